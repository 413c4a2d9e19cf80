/*
 * Edits the model through the parameter table: table rows from 1 are the atoms, non-H atoms first
 * and then H atoms, and each column maps to one model field. store checks text against its column
 * and, unless dry-running, writes it; Apply and Apply on MultiCells run it first as a check and
 * then for real, and then rebuild the table, the bonds and the drawing. The sort commands drop the
 * generated copies, reorder the labels through the shared sort grid and refresh in the same way;
 * the relabelling also renames atoms in the command lines. Print lays the table out in padded
 * columns.
 */
#include "windows/parameter_table_window.h"

#include <algorithm>

#include "app/workspace.h"
#include "common/text.h"
#include "crystal/bonds.h"
#include "editing/typed_input.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"
#include "model/atom_section.h"
#include "model/command_lines.h"
#include "model/label_sort.h"
#include "model/parameter_table.h"

namespace ruvo {

namespace {

constexpr char kNoValue[] = "No Value in the ValueBox!";
constexpr char kLabelRule[] = "Labels must consist of Element+Numeral+Alphabet! Adopt this rule!";
constexpr char kOnlyRidingHs[] = "The sorting does not make sense only with Hs of AFIX!";

// Columns 1 and 15 both show the label; storing into either renames the atom.
constexpr int kLabelColumn = 1, kSecondLabelColumn = 15;

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

bool isLabelColumn(int c) {
  return c == kLabelColumn || c == kSecondLabelColumn;
}

// Sorting works on the model's own atoms: generated copies refer to them by index.
void dropCopies(StructureModel& m) {
  m.NonHTotal = m.NonHCount;
  m.HTotal = m.HCount;
}

}  // namespace

// The current cell is the corner given first, while the block is normalised: select(5, 3, 2, 1)
// keeps cell (5, 3) but gives the block rows 2..5 and columns 1..3.
void ParameterTableWindow::select(int top, int left, int bottom, int right) {
  row = top;
  col = left;
  blockTop = std::min(top, bottom);
  blockBottom = std::max(top, bottom);
  blockLeft = std::min(left, right);
  blockRight = std::max(left, right);
}

void ParameterTableWindow::store(Workspace& ws, int r, int c, const std::string& text,
                                 bool dryRun) {
  StructureModel& m = ws.model;
  // The header row and rows past the last atom are ignored. A row up to NonHCount is that non-H
  // atom; later rows are H atoms, so with 10 non-H atoms row 12 is H atom 2.
  if (r < 1 || r > m.NonHCount + m.HCount) return;
  const bool nonH = r <= m.NonHCount;
  const int kind = nonH ? kNonH : kHydrogen;
  const int i = nonH ? r : r - m.NonHCount;
  const std::size_t a = at(i), k = at(kind);
  if (isLabelColumn(c)) {
    // A rename is not checked in the dry run; it happens only on the real pass.
    if (!dryRun) renameAtom(ws, kind, i, text);
    return;
  }
  if (c == 2) {
    // SFAC must lie in 1..ElementCount, or be 1 when no elements are defined.
    const int sfac = integerInRange(text, 1, std::max(m.ElementCount, 1), "SFAC");
    if (!dryRun) (nonH ? m.NonHSfac : m.HSfac)[a] = static_cast<std::uint8_t>(sfac);
  } else if (c >= 3 && c <= 12) {
    // H atoms hold x, y, z, sof and Uiso only.
    if (!nonH && c > 7) return;
    const double value = numberInput(text);
    if (dryRun) return;
    // Columns 3 to 5 are x, y and z; the atom is then placed again in the frame.
    if (c <= 5) {
      (c == 3 ? m.FracX : c == 4 ? m.FracY : m.FracZ)[k][a] = value;
      placeInFrame(ws, kind, i);
    } else if (nonH) {
      // Column 6 is the sof and columns 7 to 12 are U11, U22, U33, U23, U13 and U12.
      std::vector<double>* fields[] = {&m.NonHSof, &m.NonHU11, &m.NonHU22, &m.NonHU33,
                                       &m.NonHU23, &m.NonHU13, &m.NonHU12};
      (*fields[c - 6])[a] = value;
    } else {
      (c == 6 ? m.HSof : m.HUiso)[a] = value;
    }
  } else if (c == 13) {
    // PART is read in -128..255 and stored through heldPartNumber into one byte.
    const int part = integerInRange(text, -128, 255, "PART");
    if (!dryRun) (nonH ? m.NonHPart : m.HPart)[a] = static_cast<std::uint8_t>(heldPartNumber(part));
  } else if (c == 14) {
    const int group = integerInRange(text, -1, 32767, "AFIX");
    if (!dryRun) (nonH ? m.NonHAfixGroup : m.HAfixGroup)[a] = static_cast<std::int32_t>(group);
  } else if (c == 16 && nonH) {
    const int aniso = integerInRange(text, 0, 1, "ANI?");
    if (!dryRun) m.NonHAniso[a] = static_cast<std::int8_t>(aniso);
  }
}

void ParameterTableWindow::Button1Click(Workspace& ws) {
  // The empty value box is reported even when no model is loaded.
  if (valueBox.empty()) {
    ws.platform.message(kNoValue);
    return;
  }
  if (!ws.model.isSized()) return;
  // The dry run parses with the same checks as the real store, before the modified flag is set.
  store(ws, row, col, valueBox, true);
  ws.modified = true;
  store(ws, row, col, valueBox, false);
  XYZBUpdateClick(ws);
  DetectConnection(ws);
  DrawMolecule(ws);
}

void ParameterTableWindow::StringGrid1DblClick(Workspace& ws) {
  // In double-click mode a label cell is never applied by double-click; only the Apply button
  // renames.
  if (!doubleClickMode || isLabelColumn(col)) return;
  Button1Click(ws);
}

void ParameterTableWindow::Button2Click(Workspace& ws) {
  if (!doubleClickMode || !ws.model.isSized()) return;
  if (valueBox.empty()) {
    ws.platform.message(kNoValue);
    return;
  }
  // Every cell is checked before any is stored: a bad value stores nothing.
  for (bool dryRun : {true, false}) {
    for (int r = blockTop; r <= blockBottom; ++r) {
      for (int c = blockLeft; c <= blockRight; ++c) {
        if (!isLabelColumn(c)) store(ws, r, c, valueBox, dryRun);
      }
    }
    // The flag is set after the checking pass as well as after the storing pass.
    ws.modified = true;
  }
  XYZBUpdateClick(ws);
  DetectConnection(ws);
  DrawMolecule(ws);
}

void ParameterTableWindow::finishSort(Workspace& ws) {
  ws.modified = true;
  XYZBUpdateClick(ws);
  DetectConnection(ws);
  DrawMolecule(ws);
}

void ParameterTableWindow::SortLabelsClick(Workspace& ws) {
  ws.platform.message(kLabelRule);
  if (!ws.model.isSized()) return;
  dropCopies(ws.model);
  sortNonHLabels(ws.model, sortTable);
  finishSort(ws);
}

void ParameterTableWindow::SortHLabelsClick(Workspace& ws) {
  StructureModel& m = ws.model;
  if (!m.isSized()) return;
  bool allRide = true;
  // With no H atoms at all allRide stays true, so the message appears and nothing is sorted.
  for (int k = 1; k <= m.HCount; ++k) allRide = allRide && m.HAfixGroup[at(k)] != 0;
  if (allRide) {
    ws.platform.message(kOnlyRidingHs);
    return;
  }
  ws.platform.message(kLabelRule);
  dropCopies(m);
  sortHLabels(m, sortTable);
  finishSort(ws);
}

void ParameterTableWindow::SimplifytheLabelingfromShelxt1Click(Workspace& ws) {
  // Sorting first makes the new numbers follow the sorted order.
  SortLabelsClick(ws);
  StructureModel& m = ws.model;
  if (!m.isSized()) return;
  // The new names are handed to the command lines as one map, so that restraints and
  // constraints keep naming the same atoms.
  StringGrid renames({"OldName", "NewName"});
  std::vector<std::string> labels(at(m.NonHCount + 1));
  for (int i = 1; i <= m.NonHCount; ++i) {
    const int sfac = m.NonHSfac[at(i)];
    const std::string symbol =
        sfac >= 1 && sfac <= m.ElementCount ? trimText(m.ElemSymbol[at(sfac)]) : "X";
    labels[at(i)] = cutText(symbol + std::to_string(i), 8);
    const std::string old = upperText(trimText(m.NonHLabel[at(i)]));
    // Names are compared in upper case, so "c3" against "C3" adds no rename row.
    if (old != upperText(labels[at(i)])) renames.appendRow({old, upperText(labels[at(i)])});
  }
  // More than one row means the header plus at least one real rename.
  if (renames.rowCount() > 1) {
    // The command lines are rewritten while the atoms still carry their old names.
    ws.WorkGrid = renames;
    DecodeCommandsClick(ws);
  }
  for (int i = 1; i <= m.NonHCount; ++i) m.NonHLabel[at(i)] = labels[at(i)];
  finishSort(ws);
}

void ParameterTableWindow::Print1Click(Workspace& ws) {
  ws.platform.message("Recommended: Courier,8");
  FontChoice initial;
  initial.family = "Courier";
  initial.size = 8;
  std::vector<std::size_t> widths;
  for (int r = 0; r < table.rowCount(); ++r) {
    for (int c = 0; c < table.colCount(); ++c) {
      // The widths grow with the column count; each column's width is its longest cell.
      widths.resize(std::max(widths.size(), at(c + 1)));
      widths[at(c)] = std::max(widths[at(c)], table.cell(r, c).size());
    }
  }
  std::vector<std::string> lines;
  for (int r = 0; r < table.rowCount(); ++r) {
    std::string line;
    for (int c = 0; c < table.colCount(); ++c)
      line += padOrCut(table.cell(r, c), widths[at(c)] + 1);
    lines.push_back(trimText(line));
  }
  ws.platform.printLines(caption, lines, initial, true);
}

void ParameterTableWindow::Exit1Click(Workspace& ws) {
  visible = false;
  DrawMolecule(ws);
}

std::vector<std::pair<std::string, std::string>> ParameterTableWindow::fields() const {
  return {{"ValueBox", valueBox}, {"CheckBox1", doubleClickMode ? "1" : "0"}};
}

std::vector<std::pair<std::string, const StringGrid*>> ParameterTableWindow::grids() const {
  // The sort grid is exported only while it is toggled on.
  if (sortTableShown) return {{"StringGrid1", &table}, {"SortTable", &sortTable}};
  return {{"StringGrid1", &table}};
}

void XYZUijOthers1Click(Workspace& ws) {
  // The table is filled from the model before the window is shown.
  XYZBUpdateClick(ws);
  ws.windows.parameterTable.visible = true;
}

}  // namespace ruvo
