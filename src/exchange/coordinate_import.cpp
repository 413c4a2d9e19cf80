/*
 * Reads coordinate files of five formats into ImportedCoordinates and installs them as the open
 * structure. Each parser turns the lines into a cell and an atom list, and throws ImportError with
 * a 1-based line number, or 0 for none. importCoordinates then checks the cell, matches every atom
 * to an element-table row through planImport, and checks capacity with capacityProblem; only after
 * that does installImport replace the model. The parsers and checks change neither the model, the
 * file name nor the buffer, so a failure among them returns after a message.
 */
#include "exchange/coordinate_import.h"

#include <algorithm>
#include <optional>

#include "app/commands.h"
#include "app/open_file.h"
#include "app/program_title.h"
#include "app/settings_commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "crystal/bonds.h"
#include "crystal/elements.h"
#include "crystal/geometry.h"
#include "editing/modes.h"
#include "editing/unsaved_changes.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"
#include "model/free_variables.h"

namespace ruvo {

namespace fs = std::filesystem;

namespace {

// Labels are cut to this many characters when installed.
constexpr std::size_t kLabelLength = 8;

// The blank-separated fields of a coordinate line; tabs separate like blanks.
std::vector<std::string> coordinateFields(std::string line) {
  std::replace(line.begin(), line.end(), '\t', ' ');
  return splitFields(line);
}

// line is the 1-based line number that goes into the message.
double coordinate(const std::string& text, int line) {
  std::optional<double> value = parseNumber(text);
  if (!value) throw ImportError(line, notANumberMessage(text));
  return *value;
}

// An atom line: label, x, y and z as the first four fields (further fields are ignored).
ImportedAtom atomLine(const std::string& line, int number) {
  std::vector<std::string> f = coordinateFields(line);
  if (f.size() < 4) {
    throw ImportError(
        number, "An atom line needs a label and three coordinates: '" + trimText(line) + "'.");
  }
  ImportedAtom atom;
  atom.label = f[0];
  atom.x = coordinate(f[1], number);
  atom.y = coordinate(f[2], number);
  atom.z = coordinate(f[3], number);
  return atom;
}

bool blank(const std::string& line) {
  return trimText(line).empty();
}

// Characters `from`..`to` (1-based, inclusive) of a line; shorter lines give less.
std::string columns(const std::string& line, std::size_t from, std::size_t to) {
  // A line that ends before `from` gives empty text, and substr stops at the end: columns 13..16
  // of "ATOM" are empty, and a 13-character line gives one character.
  if (line.size() < from) return {};
  return line.substr(from - 1, to - from + 1);
}

}  // namespace

// Takes one letter when the second character is "(", a blank or a digit, otherwise two: "C12"
// gives "C", "Cl1" gives "Cl", "C(3)" gives "C" and "CA" gives "CA".
std::string elementSymbolOfLabel(std::string_view label) {
  if (label.empty()) return {};
  if (label.size() == 1) return std::string(label);
  const char second = label[1];
  if (second == '(' || second == ' ' || (second >= '0' && second <= '9')) {
    return std::string(label.substr(0, 1));
  }
  return std::string(label.substr(0, 2));
}

// Row 0 is never searched, which lets 0 mean no match. The first row holding the symbol exactly in
// any of columns 0-2 wins, and an empty symbol matches nothing.
int elementTableRowOf(const StringGrid& table, const std::string& symbol) {
  if (symbol.empty()) return 0;
  for (int row = 1; row < table.rowCount(); ++row) {
    for (int col = 0; col < 3; ++col) {
      if (table.cell(row, col) == symbol) return row;
    }
  }
  return 0;
}

ImportedCoordinates parseXyzCoordinates(const std::vector<std::string>& lines) {
  ImportedCoordinates result;
  std::vector<std::string> cell =
      lines.empty() ? std::vector<std::string>{} : coordinateFields(lines[0]);
  if (cell.size() < 6) {
    throw ImportError(1,
                      "The first line must hold the cell: a, b, c, alpha, beta and gamma. "
                      "Files of Cartesian coordinates are read by Import/Cartesian.");
  }
  for (std::size_t i = 0; i < 6; ++i) result.cell[i] = coordinate(cell[i], 1);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!blank(lines[i])) result.atoms.push_back(atomLine(lines[i], static_cast<int>(i) + 1));
  }
  return result;
}

ImportedCoordinates parseCartesianCoordinates(const std::vector<std::string>& lines) {
  ImportedCoordinates result;
  result.cartesian = true;
  std::size_t first = 0, last = lines.size();
  // The common XYZ layout: an atom count, a comment line, then that many atom lines.
  std::vector<std::string> head =
      lines.empty() ? std::vector<std::string>{} : coordinateFields(lines[0]);
  // A first line counts as an atom-count header only when it holds a single integer and at least
  // one more line follows; otherwise every line, the first included, is read as an atom line.
  if (head.size() == 1 && parseInteger(head[0]) && lines.size() >= 2) {
    const long long count = *parseInteger(head[0]);
    // The announced count must fit the lines after the comment: "5" with only four such lines is
    // refused, and lines past the count are ignored.
    if (count < 0 || static_cast<std::size_t>(count) > lines.size() - 2) {
      throw ImportError(1, "The file announces " + head[0] + " atoms but holds only " +
                               std::to_string(lines.size() - 2) + " lines after its comment.");
    }
    first = 2;
    last = first + static_cast<std::size_t>(count);
  }
  for (std::size_t i = first; i < last; ++i) {
    if (!blank(lines[i])) result.atoms.push_back(atomLine(lines[i], static_cast<int>(i) + 1));
  }
  return result;
}

ImportedCoordinates parsePdbCoordinates(const std::vector<std::string>& lines) {
  ImportedCoordinates result;
  result.cartesian = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int number = static_cast<int>(i) + 1;
    // Reading stops at the first TER or ENDMDL, so only the first chain or model is taken.
    if (beginsWith(line, "TER") || beginsWith(line, "ENDMDL")) break;
    if (!beginsWith(line, "ATOM") && !beginsWith(line, "HETATM")) continue;
    if (line.size() < 54) {
      throw ImportError(number, "The atom record is too short to hold x, y and z (columns 31-54).");
    }
    ImportedAtom atom;
    atom.label = trimText(columns(line, 13, 16));
    // Columns 77-78 are kept only when they hold nothing but letters; otherwise the element stays
    // empty and planImport derives it from the label.
    atom.element = trimText(columns(line, 77, 78));
    if (!std::all_of(atom.element.begin(), atom.element.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); })) {
      atom.element.clear();
    }
    atom.x = coordinate(columns(line, 31, 38), number);
    atom.y = coordinate(columns(line, 39, 46), number);
    atom.z = coordinate(columns(line, 47, 54), number);
    result.atoms.push_back(std::move(atom));
  }
  return result;
}

ImportedCoordinates parseFdatCoordinates(const std::vector<std::string>& lines) {
  ImportedCoordinates result;
  if (lines.size() < 2) throw ImportError(0, "The file has no cell line (line 2).");
  const std::string& cellLine = lines[1];
  for (std::size_t i = 0; i < 6; ++i) {
    const std::string text = trimText(columns(cellLine, 6 * i + 1, 6 * i + 6));
    std::optional<double> value = parseNumber(text);
    if (!value) {
      throw ImportError(2, "Columns " + std::to_string(6 * i + 1) + "-" +
                               std::to_string(6 * i + 6) + " of the cell line hold '" + text +
                               "', not a number.");
    }
    double v = *value;
    // Lengths are divided by 10, then by 10 again while 50 or more: "  9876" gives 987.6, 98.76,
    // then 9.876. Angles other than exactly 90 or 120 are divided while above 180, so "  9350"
    // gives 935, then 93.5.
    if (i < 3) {
      v /= 10;
      while (v >= 50) v /= 10;
    } else if (v != 90 && v != 120) {
      while (v > 180) v /= 10;
    }
    // A zero or negative field after scaling is refused here, before validCell sees the cell.
    if (v <= 0) throw ImportError(2, "The cell line gives a length or angle of zero.");
    result.cell[i] = v;
  }
  result.spaceGroupNumber =
      static_cast<int>(parseInteger(trimText(columns(cellLine, 61, 63))).value_or(0));
  result.spaceGroupSymbol = trimText(columns(cellLine, 64, 73));

  std::size_t start = lines.size();
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string line = trimText(lines[i]);
    if (line.rfind("C  ", 0) == 0 || line.rfind("START", 0) == 0 || line.rfind("###", 0) == 0) {
      start = i + 1;
      break;
    }
  }
  for (std::size_t i = start; i < lines.size(); ++i) {
    const std::string& raw = lines[i];
    const std::string trimmed = trimText(raw);
    if (trimmed.rfind("END", 0) == 0 || trimmed.rfind("###", 0) == 0) break;
    const int number = static_cast<int>(i) + 1;
    // Up to three atom blocks of 26 characters, one character apart.
    for (std::size_t block = 0; block < 3; ++block) {
      // A block is read only when the trimmed line is longer than 20, 47 or 74 characters; the
      // blocks sit at columns 1-26, 28-53 and 55-80.
      if (trimmed.size() <= 20 + 27 * block) break;
      ImportedAtom atom = atomLine(columns(raw, 27 * block + 1, 27 * block + 26), number);
      // Coordinates are divided by 100000, so 12345 becomes 0.12345.
      atom.x /= 100000;
      atom.y /= 100000;
      atom.z /= 100000;
      result.atoms.push_back(std::move(atom));
    }
  }
  return result;
}

namespace {

// One distinct element of the import: its symbol, the number of atoms that use it (unit), and the
// weight, radius and color from its table row.
struct PlannedElement {
  std::string symbol;
  int unit = 0;
  double weight = 0, radius = 0;
  std::int32_t color = 0;
};

struct PlannedAtom {
  // Points into the ImportedCoordinates passed to planImport, which must outlive the plan.
  const ImportedAtom* source;
  int element;  // 1-based index into the planned elements
  bool hydrogen;
};

struct ImportPlan {
  std::vector<PlannedElement> elements;
  std::vector<PlannedAtom> atoms;
  std::vector<std::string> unmatched;  // labels no element-table row matches
};

ImportPlan planImport(const StringGrid& table, const ImportedCoordinates& imported) {
  ImportPlan plan;
  for (const ImportedAtom& atom : imported.atoms) {
    // A PDB element column, when present, takes the place of the symbol derived from the label.
    const std::string symbol =
        atom.element.empty() ? elementSymbolOfLabel(atom.label) : atom.element;
    const int row = elementTableRowOf(table, symbol);
    if (row == 0) {
      plan.unmatched.push_back(atom.label);
      continue;
    }
    // The model keeps element symbols upper-case, as the SFAC matching does.
    const std::string elementSymbol = cutText(upperText(table.cell(row, 0)), 2);
    auto found = std::find_if(plan.elements.begin(), plan.elements.end(),
                              [&](const PlannedElement& e) { return e.symbol == elementSymbol; });
    if (found == plan.elements.end()) {
      PlannedElement element;
      element.symbol = elementSymbol;
      element.weight = parseNumber(table.cell(row, 3)).value_or(0);
      element.radius = parseNumber(table.cell(row, 4)).value_or(0);
      element.color = static_cast<std::int32_t>(parseInteger(table.cell(row, 5)).value_or(0));
      plan.elements.push_back(element);
      // push_back may invalidate found, so it is reset to the new last element.
      found = plan.elements.end() - 1;
    }
    ++found->unit;
    // Only the symbol "H" marks a hydrogen; every other element goes to the non-H arrays.
    plan.atoms.push_back(
        {&atom, static_cast<int>(found - plan.elements.begin()) + 1, elementSymbol == "H"});
  }
  return plan;
}

std::string capacityProblem(const Workspace& ws, const ImportPlan& plan) {
  const Limits& limits = ws.limits;
  const long hydrogens = std::count_if(plan.atoms.begin(), plan.atoms.end(),
                                       [](const PlannedAtom& a) { return a.hydrogen; });
  const long nonH = static_cast<long>(plan.atoms.size()) - hydrogens;
  // Non-H and H atoms are each checked on their own against the smaller of atm_max and exp_max -
  // 1.
  const long atomRoom = std::min(limits.atm_max, limits.exp_max - 1);
  auto tooMany = [&](const std::string& what, const char* key, int limit) {
    return "The file holds more " + what + " than Ruvo can take (" + key + " = " +
           std::to_string(limit) + "). Raise " + key + " in array_max.inf in " +
           ws.StartFolder.string() + " and import the file again.";
  };
  // Element slots start at 1, so elem_max - 1 elements fit.
  if (static_cast<long>(plan.elements.size()) > limits.elem_max - 1) {
    return tooMany("elements", "elem_max", limits.elem_max);
  }
  if (nonH > atomRoom || hydrogens > atomRoom) {
    // The message names the binding limit: atm_max 500 with exp_max 400 gives room for 399 atoms
    // and names exp_max = 400.
    return tooMany("atoms", limits.atm_max <= limits.exp_max - 1 ? "atm_max" : "exp_max",
                   limits.atm_max <= limits.exp_max - 1 ? limits.atm_max : limits.exp_max);
  }
  // An empty string means the plan fits.
  return {};
}

// Puts the planned elements and atoms into the model in place of its atoms. The command
// lines, the free variables and the space group stay as the previous file left them.
void installImport(StructureModel& m, const ImportedCoordinates& imported, const ImportPlan& plan) {
  m.CellA = imported.cell[0];
  m.CellB = imported.cell[1];
  m.CellC = imported.cell[2];
  m.CellAlpha = imported.cell[3];
  m.CellBeta = imported.cell[4];
  m.CellGamma = imported.cell[5];
  m.CellZ = imported.Z;
  // Runs as soon as the six cell values are set, so it works from the new cell.
  BuildOrthoMatrix(m);

  // Every unit count is cleared first, so slots above the new element count keep no old value.
  std::fill(m.ElemUnit.begin(), m.ElemUnit.end(), 0.0);
  m.ElementCount = static_cast<int>(plan.elements.size());
  for (std::size_t e = 1; e <= plan.elements.size(); ++e) {
    const PlannedElement& element = plan.elements[e - 1];
    m.ElemSymbol[e] = element.symbol;
    m.ElemUnit[e] = element.unit;
    m.ElemWeight[e] = element.weight;
    m.ElemRadius[e] = element.radius;
    m.ElemColor[e] = element.color;
  }

  m.NonHCount = m.NonHTotal = m.HCount = m.HTotal = 0;
  m.PeakCount = m.PeakTotal = 0;
  m.IsoCount = m.AnisoCount = 0;
  m.AfixGroupCount = 0;
  m.LinesAfterAtoms.clear();
  m.FirstAtomRow = m.LastAtomRow = m.FirstPeakRow = m.LastPeakRow = 0;
  for (const PlannedAtom& planned : plan.atoms) {
    const ImportedAtom& atom = *planned.source;
    const int kind = planned.hydrogen ? kHydrogen : kNonH;
    const std::size_t k = static_cast<std::size_t>(kind);
    // Pre-increment fills the slots from 1, with the non-H and H counts advancing separately.
    const std::size_t i = static_cast<std::size_t>(planned.hydrogen ? ++m.HCount : ++m.NonHCount);
    m.FracX[k][i] = atom.x;
    m.FracY[k][i] = atom.y;
    m.FracZ[k][i] = atom.z;
    m.DeleteMark[k][i] = 0;
    m.SelectMark[k][i] = 0;
    m.ParamCode[k][i] = {};
    // Each atom gets the parameter code 10 for its SOF, with the file's occupancy as the value.
    m.ParamCode[k][i][kParamSof] = 10;
    const std::string label = cutText(atom.label, kLabelLength);
    if (planned.hydrogen) {
      m.HLabel[i] = label;
      m.HSfac[i] = static_cast<std::uint8_t>(planned.element);
      m.HPart[i] = 0;
      m.HAfixGroup[i] = 0;
      m.HSof[i] = atom.occupancy;
      // H atoms start with Uiso 0.05; non-H atoms below start isotropic, with U11 0.05 and the
      // other U terms zero, and are counted in IsoCount.
      m.HUiso[i] = 0.05;
      m.HLinesBefore[i].clear();
      m.HBeforeNonH[i] = 0;
    } else {
      m.NonHLabel[i] = label;
      m.NonHSfac[i] = static_cast<std::uint8_t>(planned.element);
      m.NonHAniso[i] = 0;
      m.NonHPart[i] = 0;
      m.NonHAfixGroup[i] = 0;
      m.NonHSof[i] = atom.occupancy;
      m.NonHU11[i] = 0.05;
      m.NonHU22[i] = m.NonHU33[i] = m.NonHU23[i] = m.NonHU13[i] = m.NonHU12[i] = 0;
      m.NonHLinesBefore[i].clear();
      ++m.IsoCount;
    }
  }
  // Totals equal the counts, so the import holds no atoms beyond the model's own.
  m.NonHTotal = m.NonHCount;
  m.HTotal = m.HCount;
}

bool validCell(const std::array<double, 6>& cell) {
  for (std::size_t i = 0; i < 6; ++i) {
    // The negated comparisons make a NaN fail; angles must lie strictly between 0 and 180.
    if (!(cell[i] > 0) || (i >= 3 && !(cell[i] < 180))) return false;
  }
  return true;
}

std::string cellText(const std::array<double, 6>& cell) {
  std::string text;
  // Joins the six values with single blanks for the error message.
  for (double value : cell) text += (text.empty() ? "" : " ") + shortestText(value);
  return text;
}

using Parser = ImportedCoordinates (*)(const std::vector<std::string>&);

// The frame every import shares: the open dialog, reading and checking the file, and the
// closing steps of an open. Bad input is reported with the file and line, and leaves the
// open structure, file name and buffer as they were.
void importCoordinates(Workspace& ws, const std::string& title, Parser parse) {
  // The unsaved-changes question and the graphics settings come before the dialog, and a false
  // result from either ends the import.
  if (!mayDiscardChanges(ws)) return;
  prepareLastFolder(ws);
  if (!GraphicsSettings1Click(ws)) return;
  std::optional<fs::path> chosen = ws.platform.openFileDialog({ws.LastFolder, "", "", title});
  if (!chosen) return;
  // The path is made absolute, so InsFileName and the messages name the full file.
  const fs::path path = fs::absolute(*chosen);

  TextFileRead file = readTextFile(path);
  if (!file.ok) {
    ws.platform.message(file.error);
    return;
  }
  for (std::string& line : file.lines) {
    // Trailing carriage returns are dropped, so files with CRLF line ends parse the same way.
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  ImportedCoordinates imported;
  try {
    imported = parse(file.lines);
  } catch (const ImportError& error) {
    const std::string where =
        error.line > 0 ? path.string() + ", line " + std::to_string(error.line) : path.string();
    ws.platform.message(where + ": " + error.what() + " Nothing was imported.");
    return;
  }
  if (!validCell(imported.cell)) {
    ws.platform.message(path.string() + ": the cell " + cellText(imported.cell) +
                        " is not a cell (lengths must be positive, angles between 0 and 180)."
                        " Nothing was imported.");
    return;
  }
  // The element table is loaded only now, after the file has parsed and its cell has passed the
  // check.
  if (!LoadElemsInfClick(ws)) return;
  ImportPlan plan = planImport(ws.windows.elements.table, imported);
  // With no atom matched nothing is installed; files that match only partly go on and report the
  // left-out labels at the end.
  if (plan.atoms.empty()) {
    ws.platform.message(path.string() +
                        ": no atom of the file could be matched with an element of the "
                        "element table. Nothing was imported.");
    return;
  }
  if (std::string problem = capacityProblem(ws, plan); !problem.empty()) {
    ws.platform.message(problem);
    return;
  }

  // From here on the model is replaced; the buffer keeps the file's lines, trimmed.
  installImport(ws.model, imported, plan);
  std::vector<std::string> buffer;
  buffer.reserve(file.lines.size());
  for (const std::string& line : file.lines) buffer.push_back(trimText(line));
  ws.FileBuffer = std::move(buffer);
  ws.InsFileName = path.string();
  ws.FileOpenedFlag = true;
  ws.CartesianImport = imported.cartesian;
  ws.mouseEnabled = true;
  ws.controls["RefleshFile"].enabled = true;
  // The import itself is not an edit, so the next mayDiscardChanges does not ask about it.
  ws.modified = false;
  showFileCaption(ws);
  rememberFolderOf(ws, path);

  // Graphics are set up again from the new model before the atoms are drawn, and the molecule is
  // drawn twice with a 20 ms pause between.
  InitGraphics(ws);
  ClearGrids1Click(ws);
  resetEditingAfterRead(ws);
  Update1Click(ws);
  UnitCellClick(ws);
  DetectMaxMin(ws);
  DetectConnection(ws);
  DrawMolecule(ws);
  ws.platform.sleepMs(20);
  DrawMolecule(ws);

  if (!plan.unmatched.empty()) {
    std::string labels;
    // Lists at most ten labels and adds ", ..." when there are more, so 12 unmatched atoms show
    // the first ten.
    for (std::size_t i = 0; i < plan.unmatched.size() && i < 10; ++i) {
      labels += (i ? ", " : "") + plan.unmatched[i];
    }
    if (plan.unmatched.size() > 10) labels += ", ...";
    ws.platform.message(std::to_string(plan.unmatched.size()) + " atom(s) of " + path.string() +
                        " were left out: no element of the element table matches the label(s) " +
                        labels + ".");
  }
}

}  // namespace

// Each import command passes its dialog title and its parser to importCoordinates.
void CIF1Click(Workspace& ws) {
  importCoordinates(ws, "CIF", parseCifCoordinates);
}

void FDAT1Click(Workspace& ws) {
  importCoordinates(ws, "FDAT (CSD)", parseFdatCoordinates);
}

void XYZFree1Click(Workspace& ws) {
  importCoordinates(ws, "XYZ Coordinates", parseXyzCoordinates);
}

void ABCFree1Click(Workspace& ws) {
  importCoordinates(ws, "Cartesian", parseCartesianCoordinates);
}

void PDB1Click(Workspace& ws) {
  importCoordinates(ws, "PDB", parsePdbCoordinates);
}

// Each lambda keeps a reference to ws, which must outlive the registry's commands.
void registerImportCommands(CommandRegistry& r, Workspace& ws) {
  r.add("CIF1Click", [&ws] { CIF1Click(ws); });
  r.add("FDAT1Click", [&ws] { FDAT1Click(ws); });
  r.add("XYZFree1Click", [&ws] { XYZFree1Click(ws); });
  r.add("ABCFree1Click", [&ws] { ABCFree1Click(ws); });
  r.add("PDB1Click", [&ws] { PDB1Click(ws); });
}

}  // namespace ruvo
