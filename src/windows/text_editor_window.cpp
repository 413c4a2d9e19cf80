/*
 * Loads, edits, saves and prints one text file held as a list of lines. The load function sets the
 * path and caption and replaces the lines. SaveandQuit1Click writes the lines back to the path and
 * hides the window only on success. Both open commands start their dialog in the remembered
 * folder, which is set to the current directory when it is blank.
 */
#include "windows/text_editor_window.h"

#include <filesystem>

#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

// The last folder, or the current directory when none is remembered.
std::filesystem::path dialogFolder(Workspace& ws) {
  // A blank or whitespace-only folder is replaced with the current directory and stored back, so
  // later dialogs start there too.
  if (trimText(ws.LastFolder.string()).empty()) ws.LastFolder = std::filesystem::current_path();
  return ws.LastFolder;
}

}  // namespace

void TextEditorWindow::load(Workspace& ws, const std::string& chosen) {
  // The path is set even when the file is missing or unreadable. In that case the old lines and
  // caption stay, and a later save writes them to this path.
  path = chosen;
  std::error_code error;
  // The error_code overload returns false on a filesystem error instead of throwing.
  if (!std::filesystem::exists(chosen, error)) return;
  TextFileRead read = readTextFile(chosen);
  if (!read.ok) {
    ws.platform.message(read.error);
    return;
  }
  // Lines are kept as they stand, leading blanks included: a save must not change what the
  // user did not edit.
  lines = std::move(read.lines);
  for (std::string& line : lines) {
    // Strips the carriage return of CRLF line endings, leaving every other character in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  caption = "Editor :  " + chosen;
}

void TextEditorWindow::setText(const std::string& text) {
  lines.clear();
  // Empty text gives no lines, while text ending in '\n' gives a final empty line. For example,
  // "a\nb\n" gives "a", "b" and "".
  if (text.empty()) return;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return;
    start = end + 1;
  }
}

void TextEditorWindow::Open1Click(Workspace& ws) {
  FileDialogRequest request;
  request.folder = dialogFolder(ws);
  request.title = "Open";
  std::optional<std::filesystem::path> chosen = ws.platform.openFileDialog(request);
  if (!chosen) return;
  load(ws, chosen->string());
  visible = true;
}

void TextEditorWindow::SaveandQuit1Click(Workspace& ws) {
  if (trimText(path).empty()) {
    ws.platform.message("No file name in the path field!");
    return;
  }
  const std::string error = writeTextFileSafely(path, lines);
  // On a failed write the window stays open, so the lines are not lost.
  if (!error.empty()) {
    ws.platform.message(error);
    return;
  }
  visible = false;
}

void TextEditorWindow::Print1Click(Workspace& ws) {
  FontChoice printed = font;
  // The window's own font is kept, and only the printed copy is set to size 8.
  printed.size = 8;
  ws.platform.printLines(caption, lines, printed, true);
}

void TextEditorWindow::PrinterSettings1Click(Workspace& ws) {
  ws.platform.printerSetup();
}

void TextEditorWindow::Exit1Click(Workspace& ws) {
  visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

void Editor1Click(Workspace& ws) {
  FileDialogRequest request;
  request.folder = dialogFolder(ws);
  std::optional<std::filesystem::path> chosen = ws.platform.openFileDialog(request);
  if (!chosen) return;
  TextEditorWindow& editor = ws.windows.textEditor;
  editor.load(ws, chosen->string());
  editor.visible = true;
}

}  // namespace ruvo
