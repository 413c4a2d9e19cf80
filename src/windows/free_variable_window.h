// The window "Handling Fixing Treatments and Free Variables": the code of every parameter
// of every atom and the free-variable values, with the edits of both.
//
// The model (ParamCode, Fvar) stays the store: the tables show the codes and values cut to
// eight characters, and only cells whose text was changed are read back, so the cut never
// reaches the model.
#pragma once

#include <optional>

#include "windows/side_window.h"

namespace ruvo {

class Workspace;
struct StructureModel;

// A block of selected cells, from (top, left) to (bottom, right); (top, left) is the cell
// the editors show.
struct GridSelection {
  int top = 1, left = 1, bottom = 1, right = 1;
};

class FreeVariableWindow : public SideWindow {
 public:
  FreeVariableWindow() : SideWindow("TForm23", "Handling Fixing Treatments and Free Variables") {}

  static constexpr const char* kLegend =
      "(1) None = 0.    (2) Fixed = 10.    (3) FVARs = 21, 31, 41, 30.5, -21, -31, -41, .... "
      "etc.";

  // StringGrid1: label and the ten codes of every atom. fillTables only marks it: it is
  // written from the model when first read, since most opens and edits are never followed
  // by a look at it.
  const StringGrid& codeTable() const;
  StringGrid& codeTable();
  StringGrid FvarList;  // StringGrid2: number and value of every free variable
  GridSelection codeSelection;
  GridSelection fvarSelection;

  // The cell editor: label and parameter name of the selected cell, and the code to apply.
  std::string cellLabel, cellParameter, cellCode;
  std::string fvarEditor;  // the free-variable editor
  std::string valueBox;    // the ValueBox of the double-click mode
  // CheckBox1 "Apply this by double clicking": the ValueBox and the multi-apply buttons
  // work, the editors and their buttons do not.
  bool doubleClickMode = false;

  std::vector<std::pair<std::string, std::string>> fields() const override;
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &codeTable()}, {"StringGrid2", &FvarList}};
  }

  // Both tables from the model (no clean-up).
  void fillTables(const Workspace& ws);
  // Selecting cells, as a click or a drag does; the editors show the first one.
  void selectCodes(GridSelection selection);
  void selectFvars(int top, int bottom);

  // Handlers.
  void Button1Click(Workspace& ws);      // "Apply This Value to the Selected Cell"
  void Button2Click(Workspace& ws);      // "Apply This to the Selected"
  void AddNewFVAR1Click(Workspace& ws);  // "Add This as a New FVAR"
  void StringGrid2DblClick(Workspace& ws);
  void Button3Click(Workspace& ws);  // "Multi-Apply (Left Cells with ValueBox)"
  void Button4Click(Workspace& ws);  // "Multi-Apply (Right Cells with ValueBox)"
  void Print1Click(Workspace& ws);

  // Codes whose cell text was changed, into ParamCode.
  void Update3Click(Workspace& ws);
  // Free-variable values whose row text was changed (rows 2 on), into Fvar.
  void Update2Click(Workspace& ws);

 private:
  bool codeCellSelected() const;
  // The model field behind a code cell: kind, atom and parameter number.
  struct CellTarget {
    int kind = 0, atom = 0, param = 0;
  };
  CellTarget cellTarget(const Workspace& ws, int row, int col) const;
  // The ValueBox text, or nullopt after telling the user it is empty.
  std::optional<std::string> valueBoxText(Workspace& ws) const;
  // A code the user typed, or nullopt after telling why it cannot be used.
  std::optional<double> acceptedCode(Workspace& ws, const std::string& text) const;
  std::vector<std::string> printedLines() const;
  // A code-table cell as the model has it: the label (column 0) or a code of the atom
  // of row `row`.
  static std::string codeCellText(const StructureModel& m, int row, int col);
  // A code-table cell, read from the model while the table waits to be written.
  std::string codeCell(int row, int col) const;

  mutable StringGrid codeTable_;
  mutable const StructureModel* codeSource_ = nullptr;  // while the table waits
};

// The display text of a code or a free-variable value: its shortest text cut to eight.
std::string fixingCellText(double value);

// Opens (refreshed, with clean-up) or closes the window; closing redraws.
void FreeVariables1Click(Workspace& ws);

}  // namespace ruvo
