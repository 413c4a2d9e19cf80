// "Global Edition": one operation applied at once to a hand-made list of atoms (delete,
// set the occupancy, fix or release parameters, release riding groups, make isotropic,
// tie a parameter to a free variable), straight on the structure model.
#pragma once

#include <array>
#include <string>

#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class GlobalEditWindow : public SideWindow {
 public:
  // The operations in the order of their check boxes (CheckBox1..CheckBox14).
  enum Operation {
    kNone,
    kDelete,
    kPopulation,
    kFixXyz,
    kUnfixXyz,
    kFixPopulation,
    kUnfixPopulation,
    kFixU11,
    kUnfixU11,
    kFixAllUij,
    kUnfixAllUij,
    kReleaseAfix,
    kDeleteAllHs,
    kAnisoIntoIso,
    kSetFvar,
    kOperationCount
  };
  static const std::array<const char*, kOperationCount>& operationCaptions();

  GlobalEditWindow();

  // Rows: label, kind ("1" non-H, "2" H), index within the kind; row 0 is the header.
  StringGrid atoms;     // StringGrid1 "List of Atoms"
  StringGrid selected;  // StringGrid2 "Selcted Atoms"; the empty list is one blank row
  // The last clicked row (SpinEdit1, SpinEdit2) and the selected block of each list.
  int atomsRow = 1, selectedRow = 1;
  int atomsBlockTop = 1, atomsBlockBottom = 1;
  int selectedBlockTop = 1, selectedBlockBottom = 1;

  std::array<bool, kOperationCount> checked{};
  std::string edit1 = "0.5";   // "Population": the new occupancy
  std::string edit2 = "0.05";  // "Aniso_Into_Iso": the new Uiso
  std::string edit3 = "21";    // "Set_FVAR": the coded number
  int spinEdit3 = 4;           // "Set_FVAR": the parameter number 1..10
  bool edit1Enabled = false, edit2Enabled = false, setFvarEnabled = false;

  // The name of parameter SpinEdit3 (Edit4, read only).
  std::string edit4() const;

  // The main window's "Global Edition" toggle.
  void GlobalEdit1Click(Workspace& ws);
  // Closing the window itself.
  void FormClose(Workspace& ws);
  // A click on a row (or the first row of a dragged block) and the block's last row.
  void selectAtoms(int top, int bottom);
  void selectSelected(int top, int bottom);
  // Double-clicks: add the clicked atom; remove the clicked selected row.
  void StringGrid1DblClick();
  void StringGrid2DblClick();
  // "Multi-Selection" (Button2) and "Multi-Removal" (Button1).
  void Button2Click();
  void Button1Click();
  // Checks or unchecks an operation's box, as a click on it does.
  void setChecked(Workspace& ws, int operation, bool on);
  void setParameterNumber(int p);
  // "Apply" (Button4).
  void Button4Click(Workspace& ws);

  std::vector<std::pair<std::string, std::string>> fields() const override;
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &atoms}, {"StringGrid2", &selected}};
  }
  void clearFileLists() override;

 private:
  void fillAtoms(const Workspace& ws);
  void emptySelection();
  bool selectionEmpty() const;
  // Appends rows[first..last] of the list of atoms that are not selected yet.
  void addAtomRows(int first, int last);
  void removeSelectedRows(int first, int last);
  void apply(Workspace& ws, int operation);
};

}  // namespace ruvo
