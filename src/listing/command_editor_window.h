// "Shelxl-97 Job Control Commands": edits the command lines in memory one line at a time.
// Every change keeps the remembered rows (CellRow, SfacRow, LsRow, ...) on their lines.
#pragma once

#include <string>
#include <vector>

#include "windows/side_window.h"

namespace ruvo {

class Workspace;
struct StructureModel;

class CommandEditorWindow : public SideWindow {
 public:
  CommandEditorWindow() : SideWindow("TForm5", "Shelxl-97 Job Control Commands") {
    placement = Placement::Centred;
  }

  StringGrid table{{"Command Lines"}};  // data row r + 1 shows CommandLine[r]
  int currentRow = 0;                   // r, a command-line row
  std::string editText;                 // the edit field

  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Current row", std::to_string(currentRow)}, {"Command line", editText}};
  }
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &table}};
  }

  // Shows CommandLine[0 .. CommandCount-1].
  void refill(const StructureModel& model);
  // Row selection: the row becomes current and its text goes to the edit field.
  void selectRow(int row);
  void applyClick(Workspace& ws);                                 // "Apply"
  void deleteClick(Workspace& ws);                                // "Delete"
  void moveUpwardClick(Workspace& ws);                            // the spin button's "MoveUpward"
  void moveDwonwardClick(Workspace& ws);                          // and "MoveDwonward"
  void quickInstruction(Workspace& ws, const std::string& line);  // "ACTA", "All Aniso", ...
  void print1Click(Workspace& ws);                                // "Print"
  void exitClick(Workspace& ws);                                  // "Exit" or closing
  // The edit field shows CommandLine[currentRow].
  void showCurrent(const StructureModel& model);
};

// "Edit Shelxl-97 Commands": shows or hides the window (a check-marked toggle).
void LS1Click(Workspace& ws);

}  // namespace ruvo
