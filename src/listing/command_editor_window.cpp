#include "listing/command_editor_window.h"

#include <algorithm>
#include <utility>

#include "app/workspace.h"
#include "common/text.h"
#include "editing/command_insertion.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

std::size_t at(int row) {
  return static_cast<std::size_t>(row);
}

// Exchanges command lines a and b; remembered rows follow their lines.
void swapLines(StructureModel& model, int a, int b) {
  std::swap(model.CommandLine[at(a)], model.CommandLine[at(b)]);
  for (int* row : rememberedRows(model)) {
    if (*row == a) {
      *row = b;
    } else if (*row == b) {
      *row = a;
    }
  }
}

// The menu entry "Edit Shelxl-97 Commands", whose check mark mirrors the window.
ControlState& editorMenu(Workspace& ws) {
  ControlState& menu = ws.controls["LS1Click"];
  if (menu.caption.empty()) menu.caption = "Edit Shelxl-97 Commands";
  return menu;
}

void redrawTwiceWithAtoms(Workspace& ws) {
  if (ws.model.NonHCount <= 0) return;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

}  // namespace

void CommandEditorWindow::refill(const StructureModel& model) {
  table.truncate(1);
  for (int r = 0; r < model.CommandCount; ++r) table.appendRow({model.CommandLine[at(r)]});
}

void CommandEditorWindow::selectRow(int row) {
  const int count = table.rowCount() - 1;
  if (row < 0 || row >= count) return;
  currentRow = row;
  editText = table.cell(row + 1, 0);
}

void CommandEditorWindow::showCurrent(const StructureModel& model) {
  editText = currentRow < model.CommandCount ? model.CommandLine[at(currentRow)] : std::string();
}

void CommandEditorWindow::applyClick(Workspace& ws) {
  StructureModel& model = ws.model;
  if (currentRow >= model.CommandCount) return;
  table.setCell(currentRow + 1, 0, editText);
  model.CommandLine[at(currentRow)] = trimText(editText);
  ws.modified = true;
}

void CommandEditorWindow::quickInstruction(Workspace& ws, const std::string& line) {
  insertCommandLines(ws.model, {line});
  ws.modified = true;
  refill(ws.model);
  showCurrent(ws.model);
}

void CommandEditorWindow::deleteClick(Workspace& ws) {
  StructureModel& model = ws.model;
  const int r = currentRow;
  if (r >= model.CommandCount) return;
  for (int row = r; row + 1 < model.CommandCount; ++row) {
    model.CommandLine[at(row)] = std::move(model.CommandLine[at(row + 1)]);
  }
  --model.CommandCount;
  model.CommandLine[at(model.CommandCount)].clear();
  // A remembered row whose line is gone no longer names anything: an edit that rewrites
  // its line (SFAC, UNIT) must not overwrite the line that moved up into its place. The
  // insertion point stays where it was, in front of the line that followed.
  for (int* row : rememberedRows(model)) {
    if (*row > r) {
      --*row;
    } else if (*row == r && row != &model.LsRow) {
      *row = 0;
    }
  }
  ws.modified = true;
  refill(model);
  currentRow = std::max(0, std::min(r, model.CommandCount - 1));
  showCurrent(model);
}

void CommandEditorWindow::moveDwonwardClick(Workspace& ws) {
  StructureModel& model = ws.model;
  const int r = currentRow;
  if (r >= model.CommandCount - 1) return;
  swapLines(model, r, r + 1);
  ws.modified = true;
  refill(model);
  currentRow = r + 1;
  showCurrent(model);
}

void CommandEditorWindow::moveUpwardClick(Workspace& ws) {
  StructureModel& model = ws.model;
  const int r = currentRow;
  // Row 1 stays below row 0, the title.
  if (r <= 1 || r >= model.CommandCount) return;
  swapLines(model, r - 1, r);
  ws.modified = true;
  refill(model);
  currentRow = r - 1;
  showCurrent(model);
}

void CommandEditorWindow::print1Click(Workspace& ws) {
  std::vector<std::string> lines;
  for (int r = 1; r < table.rowCount(); ++r) lines.push_back(table.cell(r, 0));
  FontChoice font;
  font.size = 8;  // the table's font at size 8
  ws.platform.printLines(caption, lines, font);
}

void CommandEditorWindow::exitClick(Workspace& ws) {
  editorMenu(ws).checked = false;
  visible = false;
  redrawTwiceWithAtoms(ws);
}

void LS1Click(Workspace& ws) {
  CommandEditorWindow& editor = ws.windows.commandEditor;
  if (editorMenu(ws).checked) {
    editor.exitClick(ws);
    return;
  }
  editorMenu(ws).checked = true;
  editor.refill(ws.model);
  editor.currentRow = std::clamp(editor.currentRow, 0, std::max(0, ws.model.CommandCount - 1));
  editor.showCurrent(ws.model);
  editor.visible = true;
}

}  // namespace ruvo
