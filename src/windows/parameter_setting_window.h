// "Setting the Parameter": gives one parameter of every picked atom the same
// free-variable code and the value that code implies.
#pragma once

#include <array>
#include <string>

#include "windows/side_window.h"
#include "windows/string_grid.h"

namespace ruvo {

class Workspace;

class ParameterSettingWindow : public SideWindow {
 public:
  ParameterSettingWindow();

  int parameter = 4;               // SpinEdit1, 1..10
  std::string edit1 = "sof-info";  // name of the parameter, read only
  std::string edit2 = "21";        // "Definition": the code to store
  std::string edit3 = "2";         // the free-variable number, for information
  std::string edit4 = "0.5";       // the free variable's value, or the value itself
  bool edit2ReadOnly = false, edit3Enabled = true, edit4ReadOnly = false;
  bool gridEnabled = true;
  StringGrid StringGrid1;
  // "Add New FVAR", "Use PreDefined", "Fixed Value", "Unfixed Value" (index 0 unused).
  std::array<bool, 5> checkBox{false, false, true, false, false};

  // Opened by Apply in the PARAM mode, centred on the main window.
  void open(Workspace& ws);
  void setParameter(int value);
  // Choosing a row of the FVAR table; rows 0 and 1 (the scale factor) are ignored.
  void selectRow(Workspace& ws, int row);
  // A check box turned on or off; only turning one on does anything.
  void setCheckBox(Workspace& ws, int box, bool on);
  void UpdateClick(Workspace& ws);
  void cancel(Workspace& ws);

  std::vector<std::pair<std::string, std::string>> fields() const override;
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &StringGrid1}};
  }

 private:
  void fillTable(const Workspace& ws);
};

}  // namespace ruvo
