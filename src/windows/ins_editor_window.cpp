/*
 * A line editor over a copy of the last saved instruction file. EditIns1Click reads the file into
 * the workspace buffer and the editor, then selects the line after the last L.S. or CGLS. Each
 * editing command changes lines around currentLine and ends in selectLine, so the edit field shows
 * the current line. Saving writes the lines to the file and to a .bak beside it.
 */
#include "windows/ins_editor_window.h"

#include <algorithm>
#include <utility>

#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {
std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}
}  // namespace

void InsEditorWindow::selectLine(int line) {
  // With no lines the selector rests at 0 and the field is empty; otherwise the line is clamped,
  // so -3 gives 0 and 99 on a 10-line file gives 9.
  if (lines.empty()) {
    currentLine = 0;
    editText.clear();
    return;
  }
  currentLine = std::clamp(line, 0, static_cast<int>(lines.size()) - 1);
  editText = lines[at(currentLine)];
}

void InsEditorWindow::applyClick() {
  if (currentLine >= 0 && currentLine < static_cast<int>(lines.size())) {
    lines[at(currentLine)] = editText;
  }
}

void InsEditorWindow::insertLine(const std::string& text) {
  // The place may be one past the end, so an out-of-range current line appends; the new line
  // becomes current.
  int place = std::clamp(currentLine, 0, static_cast<int>(lines.size()));
  lines.insert(lines.begin() + place, text);
  selectLine(place);
}

void InsEditorWindow::deleteClick() {
  if (currentLine < 0 || currentLine >= static_cast<int>(lines.size())) return;
  // After erasing, the same index names the next line; selectLine clamps it when the last line was
  // removed.
  lines.erase(lines.begin() + currentLine);
  selectLine(currentLine);
}

void InsEditorWindow::moveUpwardClick() {
  if (currentLine < 1 || currentLine >= static_cast<int>(lines.size())) return;
  std::swap(lines[at(currentLine)], lines[at(currentLine - 1)]);
  selectLine(currentLine - 1);
}

void InsEditorWindow::moveDwonwardClick() {
  if (currentLine < 0 || currentLine + 1 >= static_cast<int>(lines.size())) return;
  std::swap(lines[at(currentLine)], lines[at(currentLine + 1)]);
  selectLine(currentLine + 1);
}

void InsEditorWindow::saveInsClick(Workspace& ws) {
  // The last four characters are cut off to build the .bak name, e.g. "abc.ins" gives "abc.bak".
  if (fileName.size() < 4) {
    ws.platform.message("Give the name of the file to save in the file name field.");
    return;
  }
  std::string error = writeTextFileSafely(fileName, lines, *ws.fileSystem);
  if (error.empty()) {
    // The backup is written only if the main file succeeded; the first error is the one shown.
    error = writeTextFileSafely(fileName.substr(0, fileName.size() - 4) + ".bak", lines,
                                *ws.fileSystem);
  }
  if (!error.empty()) ws.platform.message(error);
}

void InsEditorWindow::exitClick(Workspace& ws) {
  ws.platform.message(kExitNote);
  visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

void EditIns1Click(Workspace& ws) {
  if (ws.InsFileName.empty()) return;
  TextFileRead file = readTextFile(ws.InsFileName);
  if (!file.ok) {
    ws.platform.message(file.error);
    return;
  }
  ws.FileBuffer = file.lines;
  InsEditorWindow& editor = ws.windows.insEditor;
  editor.lines = std::move(file.lines);
  editor.fileName = ws.InsFileName;
  int lastLs = -1;
  for (std::size_t i = 0; i < editor.lines.size(); ++i) {
    std::string line = trimText(editor.lines[i]);
    if (beginsWith(line, "L.S.") || beginsWith(line, "CGLS")) lastLs = static_cast<int>(i);
  }
  editor.selectLine(lastLs >= 0 ? lastLs + 1 : 11);
  editor.visible = true;
}

}  // namespace ruvo
