/*
 * Keeps the element table read from elems.inf and carries its values into the model's element
 * arrays. LoadElemsInfClick rebuilds a StringGrid whose row 0 is the header and whose later rows
 * are the tab-split lines of the file. assignRadius and appendElement match model symbols against
 * the three label columns and copy weight, radius and colour by element number. The window
 * functions edit the grid in place: select records a cell (the colour column commits at once
 * through a colour dialog), apply checks and commits the edit text, both re-run the matching and
 * redraw, and save writes the data rows back to the same file.
 */
#include "crystal/elements.h"

#include <system_error>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "crystal/bonds.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

// Column indices within a row; columns 0..2 are the three labels a symbol may match.
constexpr int kWeightCol = 3, kRadiusCol = 4, kColorCol = 5;

// Text that does not parse reads as 0, so a malformed cell gives a zero weight or radius rather
// than an error.
double numberOr0(const std::string& text) {
  return parseNumber(text).value_or(0.0);
}

std::int32_t colorOf(const std::string& text) {
  std::optional<long long> value = parseInteger(text);
  return value ? static_cast<std::int32_t>(*value) : 0;
}

// Each tab starts a new field and the text after the last tab is always kept: "C\tc\t" gives "C",
// "c", "", and an empty line gives one empty field.
std::vector<std::string> splitAtTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace

const std::vector<std::string>& elementTableHeader() {
  static const std::vector<std::string> header = {"Lab 1", "Lab 2",  "Lab 3",
                                                  "AW",    "Radius", "Color Code"};
  return header;
}

bool LoadElemsInfClick(Workspace& ws) {
  const std::filesystem::path path = ws.StartFolder / "elems.inf";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    ws.platform.message("elems.inf file does not exits!");
    ws.platform.quit(1);
    return false;
  }
  TextFileRead file = readTextFile(path);
  if (!file.ok) {
    ws.platform.message(file.error);
    ws.platform.quit(1);
    return false;
  }
  ElementTableWindow& window = ws.windows.elements;
  // The grid is rebuilt from scratch: row 0 is the header and each trimmed line of the file
  // becomes one more row, so data rows start at 1.
  window.table = StringGrid(elementTableHeader());
  for (const std::string& line : file.lines) window.table.appendRow(splitAtTabs(trimText(line)));
  // Any earlier selection is dropped, since its row and column would now name other cells.
  window.selectedRow = window.selectedCol = -1;
  // Slot 0 of ElemRadius takes the radius of the first data row; it is created here when the model
  // has no element arrays yet.
  if (ws.model.ElemRadius.empty()) ws.model.ElemRadius.resize(1);
  ws.model.ElemRadius[0] = numberOr0(window.table.cell(1, kRadiusCol));
  return true;
}

void assignRadius(StructureModel& model, const StringGrid& table) {
  // ElementCount is capped at the last ElemSymbol index so element numbers never run past the
  // symbol array.
  const int elements = std::min(model.ElementCount, static_cast<int>(model.ElemSymbol.size()) - 1);
  for (int e = 1; e <= elements; ++e) {
    const std::size_t i = static_cast<std::size_t>(e);
    // Every data row is tried and each match overwrites the values, so the last matching row wins;
    // after a match the symbol is rewritten upper-cased and cut to 2 characters, and later rows
    // are compared with that form.
    for (int row = 1; row < table.rowCount(); ++row) {
      const std::string& symbol = model.ElemSymbol[i];
      if (symbol != table.cell(row, 0) && symbol != table.cell(row, 1) &&
          symbol != table.cell(row, 2)) {
        continue;
      }
      model.ElemWeight[i] = numberOr0(table.cell(row, kWeightCol));
      model.ElemRadius[i] = numberOr0(table.cell(row, kRadiusCol));
      model.ElemColor[i] = colorOf(table.cell(row, kColorCol));
      model.ElemSymbol[i] = cutText(upperText(symbol), 2);
    }
  }
}

int elementTableRow(const StringGrid& table, const std::string& symbol) {
  for (int row = 1; row < table.rowCount(); ++row) {
    if (symbol == table.cell(row, 0) || symbol == table.cell(row, 1) ||
        symbol == table.cell(row, 2)) {
      return row;
    }
  }
  return 0;
}

int appendElement(StructureModel& model, const StringGrid& table, int row) {
  // Slot 0 is reserved, so element numbers run 1..size−1: with ElemSymbol of size 11, ElementCount
  // 10 already returns 0.
  if (model.ElementCount + 1 >= static_cast<int>(model.ElemSymbol.size())) return 0;
  const int e = ++model.ElementCount;
  const auto i = static_cast<std::size_t>(e);
  // Unlike assignRadius, the symbol is taken from "Lab 1" without upper-casing.
  model.ElemSymbol[i] = cutText(table.cell(row, 0), 2);
  model.ElemWeight[i] = numberOr0(table.cell(row, kWeightCol));
  model.ElemRadius[i] = numberOr0(table.cell(row, kRadiusCol));
  model.ElemColor[i] = colorOf(table.cell(row, kColorCol));
  model.ElemUnit[i] = 0;
  return e;
}

void AssignRadius(Workspace& ws) {
  if (!ws.model.isSized()) return;
  assignRadius(ws.model, ws.windows.elements.table);
}

void DefinitionofElements1Click(Workspace& ws) {
  ws.windows.elements.visible = true;
}

void elementTableSelect(Workspace& ws, int row, int col) {
  ElementTableWindow& window = ws.windows.elements;
  // Only data rows and the six columns can be selected; row 0, the header, is refused.
  if (row < 1 || row >= window.table.rowCount() || col < 0 || col >= 6) {
    throw CommandError("There is no cell " + std::to_string(row) + ", " + std::to_string(col) +
                       " in the element table.");
  }
  window.selectedRow = row;
  window.selectedCol = col;
  window.editText = window.table.cell(row, col);
  // The colour column commits at once through the colour dialog, while other columns wait for
  // elementTableApply; a cancelled dialog leaves the cell as it was.
  if (col != kColorCol) return;
  std::optional<int> color = ws.platform.colorDialog(colorOf(window.editText));
  if (!color) return;
  window.table.setCell(row, col, std::to_string(*color));
  window.editText = window.table.cell(row, col);
  AssignRadius(ws);
  DrawMolecule(ws);
}

void elementTableApply(Workspace& ws) {
  ElementTableWindow& window = ws.windows.elements;
  if (window.selectedRow < 1 || window.selectedCol < 0) return;
  const std::string& text = window.editText;
  // The numbers are read when elements are matched; refuse text they cannot be read from.
  if (window.selectedCol == kColorCol && !parseInteger(text)) {
    throw CommandError(notAnIntegerMessage(text));
  }
  if ((window.selectedCol == kWeightCol || window.selectedCol == kRadiusCol) &&
      !parseNumber(text)) {
    throw CommandError(notANumberMessage(text));
  }
  window.table.setCell(window.selectedRow, window.selectedCol, text);
  // Row 1's radius also sets model slot 0, as loading does; parseNumber cannot fail here because
  // the text was checked above.
  if (window.selectedRow == 1 && window.selectedCol == kRadiusCol && ws.model.isSized()) {
    ws.model.ElemRadius[0] = *parseNumber(text);
  }
  AssignRadius(ws);
  // Changed radii can change which atoms count as bonded, so connections are recomputed before the
  // redraw.
  DetectConnection(ws);
  DrawMolecule(ws);
}

void elementTableAdd(Workspace& ws) {
  ws.windows.elements.table.appendRow({"NewElm1", "NewElm2", "NewElm3", "200", "1.2", "0"});
}

void elementTableSave(Workspace& ws) {
  const StringGrid& table = ws.windows.elements.table;
  std::vector<std::string> lines;
  // Row 0 is skipped because LoadElemsInfClick supplies the header itself, so the written file
  // holds data rows only and reads back with the same layout.
  for (int row = 1; row < table.rowCount(); ++row) {
    std::string line;
    for (int col = 0; col < 6; ++col) line += (col ? "\t" : "") + table.cell(row, col);
    lines.push_back(line);
  }
  std::string error = writeTextFileSafely(ws.StartFolder / "elems.inf", lines, *ws.fileSystem);
  if (!error.empty()) ws.platform.message(error);
}

void elementTableClose(Workspace& ws) {
  ws.windows.elements.visible = false;
  DrawMolecule(ws);
  AssignRadius(ws);
}

}  // namespace ruvo
