/*
 * Builds the text lines of the Cartesian, PDB, fractional XYZ and fragment exports from the
 * structure model and writes them through a save dialog. The first three commands check that atoms
 * are held, propose a numbered name beside the open file, and hand the built lines to
 * writeExportFile, which reports write failures. Model arrays are read 1-based, with a kind index
 * choosing non-H or H atoms. The fragment command instead needs a Cartesian import with no
 * expanded atoms, takes an atom at the Cartesian origin, and opens its dialog in a fixed fragments
 * folder.
 */
#include "exchange/coordinate_export.h"

#include <system_error>

#include "app/commands.h"
#include "app/program_title.h"
#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "exchange/fragment_file.h"

namespace ruvo {

namespace fs = std::filesystem;

namespace {

// Converts a 1-based model index to a vector subscript.
std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// The PDB atom-name field of an element: a blank, the symbol in columns 13-14 (one
// letter right-aligned, two letters as "Cl"), three blanks.
std::string pdbElementField(const std::string& symbol) {
  std::string s = trimText(symbol);
  // With one letter or none, the field is two blanks, the upper-cased letter or a blank, then
  // three blanks, always six characters: "c" gives "  C   ".
  if (s.size() <= 1) return "  " + upperText(s) + (s.empty() ? " " : "") + "   ";
  // Longer symbols keep only their first two letters, so "CL" or "cl" gives " Cl   ".
  std::string two = upperText(s.substr(0, 1)) + static_cast<char>(std::tolower(s[1]));
  return " " + two + "   ";
}

// With the serial in five columns and the six-character name field, the fixed residue text puts x,
// y and z after column 30, where the PDB import reads them (31-38, 39-46, 47-54).
std::string pdbAtomRecord(int serial, const std::string& nameField, double x, double y, double z) {
  return "HETATM" + fixedText(serial, 5, 0) + nameField + "UNK  0001    " + fixedText(x, 8, 3) +
         fixedText(y, 8, 3) + fixedText(z, 8, 3);
}

FragmentAtom fragmentAtom(const std::string& symbol, const StructureModel& m, int kind, int index) {
  const std::size_t k = at(kind), i = at(index);
  return {symbol, m.CartX[k][i], m.CartY[k][i], m.CartZ[k][i]};
}

}  // namespace

std::string labelField(const std::string& label) {
  return padOrCut(label, 8);
}

// kind picks the label array (kNonH, otherwise the H labels) and the first index of the Cart
// arrays.
std::string cartesianRow(const StructureModel& m, int kind, int index) {
  const std::size_t k = at(kind), i = at(index);
  const std::string& label = kind == kNonH ? m.NonHLabel[i] : m.HLabel[i];
  return labelField(label) + fixedText(m.CartX[k][i], 10, 5) + fixedText(m.CartY[k][i], 10, 5) +
         fixedText(m.CartZ[k][i], 10, 5);
}

// Runs to the totals, so atoms beyond NonHCount and HCount are written too.
std::vector<std::string> cartesianFileLines(const StructureModel& m) {
  std::vector<std::string> lines;
  for (int i = 1; i <= m.NonHTotal; ++i) lines.push_back(cartesianRow(m, kNonH, i));
  for (int j = 1; j <= m.HTotal; ++j) lines.push_back(cartesianRow(m, kHydrogen, j));
  return lines;
}

std::vector<std::string> pdbFileLines(const StructureModel& m, const BondLists& bonds) {
  // Serials are 1..NonHTotal for the non-H atoms and NonHTotal + j for H atom j; the CONECT
  // records reuse them.
  std::vector<std::string> lines = {"HEADER", std::string("REMARK   1 WRITTEN BY ") + kVersion};
  for (int i = 1; i <= m.NonHTotal; ++i) {
    const std::string& symbol = m.ElemSymbol[m.NonHSfac[at(i)]];
    lines.push_back(pdbAtomRecord(i, pdbElementField(symbol), m.CartX[1][at(i)], m.CartY[1][at(i)],
                                  m.CartZ[1][at(i)]));
  }
  for (int j = 1; j <= m.HTotal; ++j) {
    lines.push_back(pdbAtomRecord(m.NonHTotal + j, "  H   ", m.CartX[2][at(j)], m.CartY[2][at(j)],
                                  m.CartZ[2][at(j)]));
  }
  // A non-H atom lists every non-H partner, whichever end of the pair it is, then each H whose
  // pair names it second: with NonHTotal 10 and an H pair (3, 4), atom 4's line gains serial 13.
  for (int i = 1; i <= m.NonHTotal; ++i) {
    std::string line = "CONECT" + fixedText(i, 5, 0);
    for (const BondPair& bond : bonds.nonH) {
      if (bond.first == i) line += fixedText(bond.second, 5, 0);
      if (bond.second == i) line += fixedText(bond.first, 5, 0);
    }
    for (const BondPair& bond : bonds.hydrogen) {
      if (bond.second == i) line += fixedText(m.NonHTotal + bond.first, 5, 0);
    }
    lines.push_back(line);
  }
  // An H atom lists the non-H index stored second in each of its pairs, so that example writes
  // CONECT 13 followed by 4.
  for (int j = 1; j <= m.HTotal; ++j) {
    std::string line = "CONECT" + fixedText(m.NonHTotal + j, 5, 0);
    for (const BondPair& bond : bonds.hydrogen) {
      if (bond.first == j) line += fixedText(bond.second, 5, 0);
    }
    lines.push_back(line);
  }
  lines.push_back("END");
  return lines;
}

std::vector<std::string> xyzFileLines(const StructureModel& m, const SpaceGroupChoice& group) {
  const std::string symbol = group.symbol.empty() ? "Choose!!" : group.symbol;
  std::vector<std::string> lines = {fixedText(m.CellA, 10, 6) + fixedText(m.CellB, 10, 6) +
                                    fixedText(m.CellC, 10, 6) + fixedText(m.CellAlpha, 10, 5) +
                                    fixedText(m.CellBeta, 10, 5) + fixedText(m.CellGamma, 10, 5) +
                                    "  " + symbol + "  No." + std::to_string(group.number)};
  auto row = [&](const std::string& label, int kind, int index) {
    const std::size_t k = at(kind), i = at(index);
    lines.push_back(label + "   " + fixedText(m.FracX[k][i], 12, 6) +
                    fixedText(m.FracY[k][i], 12, 6) + fixedText(m.FracZ[k][i], 12, 6));
  };
  // Only NonHCount and HCount atoms are written, unlike the Cartesian and PDB exports, which run
  // to the totals.
  for (int i = 1; i <= m.NonHCount; ++i) row(m.NonHLabel[at(i)], kNonH, i);
  for (int j = 1; j <= m.HCount; ++j) row(m.HLabel[at(j)], kHydrogen, j);
  return lines;
}

// The origin atom comes first and is skipped in the loop; H atoms are always written with the
// symbol "H", whatever their SFAC.
std::vector<std::string> fragmentFileLines(const StructureModel& m, int origin) {
  Fragment fragment;
  fragment.origin = fragmentAtom(m.ElemSymbol[m.NonHSfac[at(origin)]], m, kNonH, origin);
  for (int i = 1; i <= m.NonHCount; ++i) {
    if (i != origin)
      fragment.atoms.push_back(fragmentAtom(m.ElemSymbol[m.NonHSfac[at(i)]], m, kNonH, i));
  }
  for (int j = 1; j <= m.HCount; ++j) fragment.atoms.push_back(fragmentAtom("H", m, kHydrogen, j));
  return fragmentLines(fragment);
}

fs::path defaultExportName(const Workspace& ws, const std::string& extension) {
  const std::string& open = ws.InsFileName;
  // Drops the last four characters, so "x.ins" gives the stem "x"; a name shorter than four
  // characters gives an empty stem and a bare "_1" name in the working directory.
  const std::string stem = open.size() >= 4 ? open.substr(0, open.size() - 4) : std::string();
  // Counts up from 1 until a name is free: with x_1.pdb present, ".pdb" proposes x_2.pdb. An error
  // from exists counts as free, because this overload returns false then.
  for (int n = 1;; ++n) {
    fs::path name = stem + "_" + std::to_string(n) + extension;
    std::error_code ec;
    if (!fs::exists(name, ec)) return name;
  }
}

std::optional<fs::path> chooseExportFile(Workspace& ws, const std::string& extension,
                                         const std::string& title) {
  const fs::path name = defaultExportName(ws, extension);
  // The dialog opens in the proposed file's folder, or in LastFolder when the name has no
  // directory part.
  const fs::path folder = name.has_parent_path() ? name.parent_path() : ws.LastFolder;
  return ws.platform.saveFileDialog({folder, name.filename().string(), "*" + extension, title});
}

bool writeExportFile(Workspace& ws, const fs::path& path, const std::vector<std::string>& lines) {
  // An empty error string means the write succeeded.
  std::string error = writeTextFileSafely(path, lines, *ws.fileSystem);
  if (error.empty()) return true;
  ws.platform.message(error);
  return false;
}

bool holdsAtomsToExport(Workspace& ws) {
  if (ws.holdsAtoms()) return true;
  ws.platform.message("There are no atoms to save: open or import a structure first.");
  return false;
}

void SaveCartesian1Click(Workspace& ws) {
  if (!holdsAtomsToExport(ws)) return;
  if (auto path = chooseExportFile(ws, ".abc", "Save Cartesian")) {
    writeExportFile(ws, *path, cartesianFileLines(ws.model));
  }
}

void SavePDB1Click(Workspace& ws) {
  if (!holdsAtomsToExport(ws)) return;
  if (auto path = chooseExportFile(ws, ".pdb", "Save PDB")) {
    writeExportFile(ws, *path, pdbFileLines(ws.model, ws.crystal.bonds));
  }
}

void ExportXYZClick(Workspace& ws) {
  if (!holdsAtomsToExport(ws)) return;
  if (auto path = chooseExportFile(ws, ".xyz", "Save XYZ (Label X Y Z)")) {
    writeExportFile(ws, *path, xyzFileLines(ws.model, ws.spaceGroup));
  }
}

void SaveFragment1Click(Workspace& ws) {
  const StructureModel& m = ws.model;
  if (m.NonHTotal == 0) {
    ws.platform.message("Import Cartesian Coordinatesa and Make Alignment of the Fragment First!");
    return;
  }
  if (!ws.CartesianImport) {
    ws.platform.message(
        "Currently, this option is only applicable for jobs initiated by importing cartesian "
        "coordinates!!");
    return;
  }
  if (m.NonHTotal != m.NonHCount) {
    ws.platform.message("Currently, expanded atoms are not to be saved with this mode!");
    return;
  }
  int origin = 0;
  // The loop does not stop at a match, so the last non-H atom lying exactly at (0, 0, 0) becomes
  // the origin.
  for (int i = 1; i <= m.NonHTotal; ++i) {
    if (m.CartX[1][at(i)] == 0 && m.CartY[1][at(i)] == 0 && m.CartZ[1][at(i)] == 0) origin = i;
  }
  if (origin == 0) {
    ws.platform.message(
        "Currently, the atom at the origin should be non-hydrogen atom in the molecule!! Please "
        "check it out and retry!");
    return;
  }
  // Opens in the fragments folder under StartFolder, with no proposed name or filter.
  std::optional<fs::path> path =
      ws.platform.saveFileDialog({ws.StartFolder / "fragments", "", "", "Save Fragment"});
  if (path) writeExportFile(ws, *path, fragmentFileLines(m, origin));
}

// Each lambda keeps a reference to ws, so the workspace must outlive the registry's commands.
void registerExportCommands(CommandRegistry& r, Workspace& ws) {
  r.add("SaveCartesian1Click", [&ws] { SaveCartesian1Click(ws); });
  r.add("SavePDB1Click", [&ws] { SavePDB1Click(ws); });
  r.add("ExportXYZClick", [&ws] { ExportXYZClick(ws); });
  r.add("SaveFragment1Click", [&ws] { SaveFragment1Click(ws); });
}

}  // namespace ruvo
