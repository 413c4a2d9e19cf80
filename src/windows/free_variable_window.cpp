/*
 * Keeps the window's fixing codes and free-variable values, with the model's ParamCode and Fvar as
 * the store. fillTables rebuilds the free-variable list at once but only points codeSource_ at the
 * model. codeTable builds the code table on its first read, and until then codeCell reads cells
 * straight from the model. Handlers either write a code to the model directly, or put text into a
 * table and call Update3Click or Update2Click. Those parse back only the cells whose text differs
 * from fixingCellText of the stored value.
 */
#include "windows/free_variable_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "graphics/renderer.h"
#include "model/free_variables.h"
#include "model/param_codes.h"

namespace ruvo {

namespace {

constexpr const char* kEmptyValueBox = "No Value in the ValueBox!";
constexpr const char* kAddFvarFirst = "New FVAR should be added before assigning it!!";
constexpr const char* kScaleFactor = "The scaling factor, fv(1), must be handled with care!!";
constexpr const char* kNotACode =
    "Use 0 (refined), 10 (fixed) or a free-variable code such as 21, -31 or 30.5!";
constexpr const char* kTooManyFvars =
    "No room for another free variable!  Raise atm_max in array_max.inf.";

const char* const kCodeHeaders[] = {"Label",    "X_info",   "Y_info",   "Z_info",
                                    "sof_info", "U11_info", "U22_info", "U33_info",
                                    "U23_info", "U13_info", "U12_info"};
const char* const kParameterNames[] = {"",         "X-info",   "Y-info",   "Z-info",
                                       "sof-info", "U11-info", "U22-info", "U33-info",
                                       "U23-info", "U13-info", "U12-info"};

// Throws CommandError on text that is not a number, so a handler stops before any later write.
double parsedOrThrow(const std::string& text) {
  std::optional<double> value = parseNumber(text);
  if (!value) throw CommandError(notANumberMessage(text));
  return *value;
}

std::string padCell(const std::string& text) {
  return padOrCut(text, 10);
}

}  // namespace

// Read-back compares cells against this same text, so a value shown cut short never replaces the
// full value of an untouched cell.
std::string fixingCellText(double value) {
  return cutText(shortestText(value), 8);
}

std::vector<std::pair<std::string, std::string>> FreeVariableWindow::fields() const {
  return {{"Legend", kLegend},
          {"CellLabel", cellLabel},
          {"CellParameter", cellParameter},
          {"CellCode", cellCode},
          {"FvarEditor", fvarEditor},
          {"ValueBox", valueBox},
          {"CheckBox1", doubleClickMode ? "1" : "0"},
          {"Enabled", doubleClickMode ? "ValueBox Button3 Button4"
                                      : "CellCode FvarEditor Button1 Button2 AddNewFVAR1"}};
}

// Rows 1 to NonHCount are non-H atoms and later rows are hydrogens: with NonHCount 5, row 7 is H
// atom 2. Cells outside the table are empty, and column 0 is the label.
std::string FreeVariableWindow::codeCellText(const StructureModel& m, int row, int col) {
  const bool nonH = row <= m.NonHCount;
  const int kind = nonH ? kNonH : kHydrogen;
  const auto atom = static_cast<std::size_t>(nonH ? row : row - m.NonHCount);
  if (row < 1 || row > m.NonHCount + m.HCount || col < 0 || col > 10) return {};
  if (col == 0) return nonH ? m.NonHLabel[atom] : m.HLabel[atom];
  return fixingCellText(
      m.ParamCode[static_cast<std::size_t>(kind)][atom][static_cast<std::size_t>(col)]);
}

const StringGrid& FreeVariableWindow::codeTable() const {
  // codeSource_ is cleared first, so there is one build per fillTables and later reads return the
  // table with its edits. Row 0 holds the headers, so row r is atom row r.
  if (codeSource_) {
    const StructureModel& m = *codeSource_;
    codeSource_ = nullptr;
    codeTable_ =
        StringGrid(std::vector<std::string>(std::begin(kCodeHeaders), std::end(kCodeHeaders)));
    for (int row = 1; row <= m.NonHCount + m.HCount; ++row) {
      std::vector<std::string> cells;
      cells.reserve(11);
      for (int col = 0; col <= 10; ++col) cells.push_back(codeCellText(m, row, col));
      codeTable_.appendRow(std::move(cells));
    }
  }
  return codeTable_;
}

StringGrid& FreeVariableWindow::codeTable() {
  // Reuses the lazy build; the returned table is a mutable member, so writing through it is
  // allowed.
  return const_cast<StringGrid&>(std::as_const(*this).codeTable());
}

std::string FreeVariableWindow::codeCell(int row, int col) const {
  return codeSource_ ? codeCellText(*codeSource_, row, col) : codeTable_.cell(row, col);
}

void FreeVariableWindow::fillTables(const Workspace& ws) {
  const StructureModel& m = ws.model;
  codeSource_ = &m;
  // Row f holds free variable f, below the header in row 0.
  FvarList = StringGrid({"No.", "FVAR"});
  for (int f = 1; f <= m.FvarCount; ++f) {
    FvarList.appendRow({std::to_string(f), fixingCellText(m.Fvar[static_cast<std::size_t>(f)])});
  }
  // A selection that reaches past the new tables falls back to the single first cell before the
  // editors are refreshed.
  if (codeSelection.bottom > m.NonHCount + m.HCount) codeSelection = GridSelection{};
  if (fvarSelection.bottom >= FvarList.rowCount()) fvarSelection = GridSelection{};
  selectCodes(codeSelection);
}

void FreeVariableWindow::selectCodes(GridSelection selection) {
  // Codes live in columns 1 to 10, so the label column is never selected: a block of zeros becomes
  // row 1, column 1.
  selection.left = std::clamp(selection.left, 1, 10);
  selection.right = std::clamp(selection.right, selection.left, 10);
  selection.top = std::max(selection.top, 1);
  selection.bottom = std::max(selection.bottom, selection.top);
  codeSelection = selection;
  // Rows are not capped here; codeCellSelected checks the top row before any edit.
  cellLabel = trimText(codeCell(selection.top, 0));
  cellParameter = kParameterNames[selection.left];
  cellCode = codeCell(selection.top, selection.left);
}

void FreeVariableWindow::selectFvars(int top, int bottom) {
  top = std::max(top, 1);
  fvarSelection = {top, 0, std::max(bottom, top), 1};
  fvarEditor = FvarList.cell(top, 1);
}

bool FreeVariableWindow::codeCellSelected() const {
  // Calling codeTable here builds the table if it was still waiting.
  return codeSelection.top >= 1 && codeSelection.top < codeTable().rowCount();
}

FreeVariableWindow::CellTarget FreeVariableWindow::cellTarget(const Workspace& ws, int row,
                                                              int col) const {
  const StructureModel& m = ws.model;
  if (row <= m.NonHCount) return {kNonH, row, col};
  return {kHydrogen, row - m.NonHCount, col};
}

std::optional<std::string> FreeVariableWindow::valueBoxText(Workspace& ws) const {
  std::string text = trimText(valueBox);
  if (text.empty()) {
    ws.platform.message(kEmptyValueBox);
    return std::nullopt;
  }
  return text;
}

std::optional<double> FreeVariableWindow::acceptedCode(Workspace& ws,
                                                       const std::string& text) const {
  const double code = parsedOrThrow(text);
  // The free-variable number is the tens of the magnitude: 31, -31 and 30.5 all need FvarCount of
  // at least 3. This check comes first, so 15 with no free variables gets this message rather than
  // the next one.
  if (truncToward0(std::fabs(code) / 10) > ws.model.FvarCount) {
    ws.platform.message(kAddFvarFirst);
    return std::nullopt;
  }
  // Anything else would be written as a number SHELXL reads as a fixed value or a value.
  if (code != 0 && code != 10 && std::fabs(code) < 20) {
    // For example, 5, 15 or -10 end up here, since below magnitude 20 only 0 and exactly 10 pass.
    ws.platform.message(kNotACode);
    return std::nullopt;
  }
  return code;
}

void FreeVariableWindow::Button1Click(Workspace& ws) {
  if (!codeCellSelected()) return;
  std::string text;
  if (doubleClickMode) {
    std::optional<std::string> box = valueBoxText(ws);
    if (!box) return;
    text = *box;
  } else {
    text = trimText(cellCode);
  }
  std::optional<double> code = acceptedCode(ws, text);
  if (!code) return;
  const int row = codeSelection.top, col = codeSelection.left;
  const CellTarget target = cellTarget(ws, row, col);
  StructureModel& m = ws.model;
  // This is a reference, so after Update1Click the check below reads the code as it stands then.
  auto& stored =
      m.ParamCode[static_cast<std::size_t>(target.kind)][static_cast<std::size_t>(target.atom)]
                 [static_cast<std::size_t>(target.param)];
  codeTable().setCell(row, col, text);
  stored = *code;
  ws.modified = true;
  if (doubleClickMode) Update1Click(ws);  // the clean-up may renumber this very code
  // Codes of magnitude 20 and up, with a small tolerance, tie the parameter to a free variable, so
  // its value is set from decodeParam. Codes 0 and 10 leave the value alone.
  if (std::fabs(stored) > 19.99999) {
    setParamValue(m, target.kind, target.atom, target.param, decodeParam(m, stored));
  }
}

void FreeVariableWindow::Button2Click(Workspace& ws) {
  if (doubleClickMode) return;
  const double value = parsedOrThrow(fvarEditor);
  const int row = fvarSelection.top;
  // Row 1 is fv(1), the scale factor, and cannot be set here; rows past FvarCount are ignored
  // without a message.
  if (row <= 1 || row > ws.model.FvarCount) return;
  ws.model.Fvar[static_cast<std::size_t>(row)] = value;
  FvarList.setCell(row, 1, fixingCellText(value));
  // Parameters tied to this free variable take its new value at once.
  Update4Click(ws.model);
  ws.modified = true;
}

void FreeVariableWindow::AddNewFVAR1Click(Workspace& ws) {
  if (doubleClickMode) return;
  const double value = parsedOrThrow(fvarEditor);
  StructureModel& m = ws.model;
  // Fvar is indexed from 1, so a store of size 11 holds at most ten free variables; a further add
  // is refused.
  if (m.FvarCount + 1 >= static_cast<int>(m.Fvar.size())) {
    ws.platform.message(kTooManyFvars);
    return;
  }
  ++m.FvarCount;
  m.Fvar[static_cast<std::size_t>(m.FvarCount)] = value;
  FvarList.setRow(m.FvarCount, {std::to_string(m.FvarCount), fixingCellText(value)});
  ws.modified = true;
}

void FreeVariableWindow::StringGrid2DblClick(Workspace& ws) {
  if (!doubleClickMode) return;
  std::optional<std::string> text = valueBoxText(ws);
  if (!text) return;
  const int row = fvarSelection.top;
  if (row == 1) {
    ws.platform.message(kScaleFactor);
    return;
  }
  if (row > ws.model.FvarCount) return;
  // This only validates the text. The cell gets the text as typed, and Update2Click parses changed
  // rows into Fvar before Update4Click runs.
  parsedOrThrow(*text);
  FvarList.setCell(row, 1, *text);
  Update2Click(ws);
  Update4Click(ws.model);
  ws.modified = true;
}

void FreeVariableWindow::Button3Click(Workspace& ws) {
  if (!doubleClickMode) return;
  std::optional<std::string> text = valueBoxText(ws);
  if (!text) return;
  if (fvarSelection.top <= 1) {
    ws.platform.message(kScaleFactor);
    return;
  }
  parsedOrThrow(*text);
  // Fills rows from top to the lesser of bottom and FvarCount with the same text: top 2, bottom 9
  // and FvarCount 4 fill rows 2 to 4.
  const int last = std::min(fvarSelection.bottom, ws.model.FvarCount);
  for (int row = fvarSelection.top; row <= last; ++row) FvarList.setCell(row, 1, *text);
  Update2Click(ws);
  Update4Click(ws.model);
  ws.modified = true;
}

void FreeVariableWindow::Button4Click(Workspace& ws) {
  if (!doubleClickMode || !codeCellSelected()) return;
  std::optional<std::string> text = valueBoxText(ws);
  if (!text) return;
  if (!acceptedCode(ws, *text)) return;
  // Calling codeTable builds a waiting table, so Update3Click below gets past its early return;
  // rows are capped at the last table row.
  const int last = std::min(codeSelection.bottom, codeTable().rowCount() - 1);
  for (int row = codeSelection.top; row <= last; ++row) {
    for (int col = codeSelection.left; col <= codeSelection.right; ++col) {
      codeTable().setCell(row, col, *text);
    }
  }
  // The codes reach ParamCode before Update4Click and Update1Click run on the model.
  Update3Click(ws);
  Update4Click(ws.model);
  Update1Click(ws);
  ws.modified = true;
}

void FreeVariableWindow::Update3Click(Workspace& ws) {
  if (codeSource_) return;  // not written yet, so not edited either
  StructureModel& m = ws.model;
  const int rows = std::min(codeTable_.rowCount() - 1, m.NonHCount + m.HCount);
  for (int row = 1; row <= rows; ++row) {
    const CellTarget atom = cellTarget(ws, row, 0);
    const std::string& label = atom.kind == kNonH ? m.NonHLabel[static_cast<std::size_t>(atom.atom)]
                                                  : m.HLabel[static_cast<std::size_t>(atom.atom)];
    if (codeTable_.cell(row, 0) != label) continue;  // a table from before an edit
    auto& codes =
        m.ParamCode[static_cast<std::size_t>(atom.kind)][static_cast<std::size_t>(atom.atom)];
    for (int p = 1; p <= 10; ++p) {
      double& code = codes[static_cast<std::size_t>(p)];
      const std::string& text = codeTable_.cell(row, p);
      // A cell that does not parse throws here, and rows before it keep the codes already written.
      if (text != fixingCellText(code)) code = parsedOrThrow(text);
    }
  }
}

void FreeVariableWindow::Update2Click(Workspace& ws) {
  StructureModel& m = ws.model;
  const int rows = std::min(FvarList.rowCount() - 1, m.FvarCount);
  // Starts at row 2, so fv(1) is never read back from the list.
  for (int row = 2; row <= rows; ++row) {
    double& value = m.Fvar[static_cast<std::size_t>(row)];
    const std::string& text = FvarList.cell(row, 1);
    if (text != fixingCellText(value)) value = parsedOrThrow(text);
  }
}

std::vector<std::string> FreeVariableWindow::printedLines() const {
  // The free-variable rows come first, then every code-table row including its header, each cell
  // padded to ten characters.
  std::vector<std::string> lines = {" List of Free Variables", std::string(24, '_')};
  for (int r = 1; r < FvarList.rowCount(); ++r) {
    lines.push_back(padCell(FvarList.cell(r, 0)) + FvarList.cell(r, 1));
  }
  lines.push_back("");
  lines.push_back(" Fixing and FVAR Information");
  lines.push_back(std::string(29, '_'));
  const StringGrid& table = codeTable();
  for (int r = 0; r < table.rowCount(); ++r) {
    std::string line;
    for (int c = 0; c <= 10; ++c) line += padCell(table.cell(r, c));
    lines.push_back(trimText(line));
  }
  return lines;
}

void FreeVariableWindow::Print1Click(Workspace& ws) {
  ws.platform.message("Recommended: A4,Landscape,Courier,8");
  FontChoice font;
  font.family = "Courier";
  font.size = 8;
  ws.platform.printLines(caption, printedLines(), ws.platform.fontDialog(font).value_or(font));
}

void FreeVariables1Click(Workspace& ws) {
  FreeVariableWindow& window = ws.windows.freeVariables;
  // Works as a toggle: a visible window is hidden and the molecule redrawn; otherwise Update1Click
  // runs before the window is shown.
  if (window.visible) {
    window.visible = false;
    DrawMolecule(ws);
    return;
  }
  Update1Click(ws);
  window.visible = true;
}

}  // namespace ruvo
