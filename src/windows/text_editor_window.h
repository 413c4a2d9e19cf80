// "Editor": a plain text editor for any text file (typically the listing, a CIF or an
// instruction file), with printing.
#pragma once

#include <string>
#include <vector>

#include "app/platform.h"
#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class TextEditorWindow : public SideWindow {
 public:
  TextEditorWindow() : SideWindow("TForm11", "Editor") {}

  std::string path;                // Edit1: the full name of the file being edited
  std::vector<std::string> lines;  // Memo1
  FontChoice font{"Liberation Mono", 9};

  // "Open": the editor's own open dialog.
  void Open1Click(Workspace& ws);
  // "Save and Quit": writes every line to the file in the path field, then hides.
  void SaveandQuit1Click(Workspace& ws);
  // "Print": the print dialog, then the font dialog; prints in that font at size 8.
  void Print1Click(Workspace& ws);
  void PrinterSettings1Click(Workspace& ws);
  // "Exit" and closing: hides the window and redraws the structure twice.
  void Exit1Click(Workspace& ws);

  // Puts `chosen` into the path field and loads it when it exists.
  void load(Workspace& ws, const std::string& chosen);
  // The memo's whole text, one line per "\n".
  void setText(const std::string& text);

  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Edit1", path}};
  }
  const std::vector<std::string>* textLines() const override { return &lines; }
};

// "Text Editor" (menu Options): chooses a file in the main window's open dialog and
// shows it in the editor.
void Editor1Click(Workspace& ws);

}  // namespace ruvo
