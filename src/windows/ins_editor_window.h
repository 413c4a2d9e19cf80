// "Edit and Save *.ins file": a line editor on the last saved instruction file as it is on
// disk. What is edited here is saved only from this window; the model is not touched.
#pragma once

#include <string>
#include <vector>

#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class InsEditorWindow : public SideWindow {
 public:
  static constexpr const char* kExitNote =
      "Note that the modification here can only be saved at this window!";

  InsEditorWindow() : SideWindow("TForm6", "Edit and Save *.ins file") {}

  std::vector<std::string> lines;  // the file's lines as on disk
  int currentLine = 0;             // the current-line selector, 0..lines-1
  std::string editText;            // the edit field
  std::string fileName;            // the file name field

  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {
        {"FileName", fileName}, {"CurrentLine", std::to_string(currentLine)}, {"Edit", editText}};
  }
  const std::vector<std::string>* textLines() const override { return &lines; }

  // Selecting a line or changing the current-line number shows the line in the edit field.
  void selectLine(int line);
  void applyClick();                         // "Apply": the edit field replaces the line
  void addClick() { insertLine(""); }        // "Add": an empty line at the current place
  void deleteClick();                        // "Delete"
  void moveUpwardClick();                    // "MoveUpward"
  void moveDwonwardClick();                  // "MoveDwonward"
  void insertLine(const std::string& text);  // the command buttons ("All Aniso" ...)
  void saveInsClick(Workspace& ws);          // menu "File", "SaveIns"
  void exitClick(Workspace& ws);             // "Exit" or closing the window
};

// "Edit *.ins (the last saved)": the file on disk into the buffer and the editor.
void EditIns1Click(Workspace& ws);

}  // namespace ruvo
