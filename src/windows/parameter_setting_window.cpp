/*
 * Keeps the state of the window that gives one parameter of every picked atom a free-variable
 * code, and applies it. open fills the FVAR table from the model and, with Add New on, proposes
 * the next free variable; setCheckBox keeps the four modes exclusive and presets the code, number
 * and value fields; selectRow copies a table row into them. UpdateClick checks the fields, may
 * append a free variable, derives the value from the code, writes code and value into each picked
 * non-H or H atom, then refreshes the model, clears the picks and closes the window.
 */
#include "windows/parameter_setting_window.h"

#include <algorithm>
#include <cmath>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "crystal/bonds.h"
#include "editing/pick_state.h"
#include "editing/typed_input.h"
#include "graphics/renderer.h"
#include "model/free_variables.h"
#include "model/param_codes.h"
#include "windows/edit_parameters_window.h"

namespace ruvo {

namespace {

// The box numbers are the indices into checkBox, whose slot 0 is unused.
enum Box { kAddNew = 1, kPreDefined = 2, kFixed = 3, kUnfixed = 4 };

}  // namespace

ParameterSettingWindow::ParameterSettingWindow()
    : SideWindow("TForm30", "Setting the Parameter"), StringGrid1({"No.", "FVAR"}) {
  placement = Placement::Centred;
}

void ParameterSettingWindow::fillTable(const Workspace& ws) {
  // The table is rebuilt from scratch each time: header in row 0, free variable r in row r.
  StringGrid1 = StringGrid({"No.", "FVAR"});
  for (int r = 1; r <= ws.model.FvarCount; ++r) {
    StringGrid1.appendRow(
        {std::to_string(r), shortestText(ws.model.Fvar[static_cast<std::size_t>(r)])});
  }
}

void ParameterSettingWindow::open(Workspace& ws) {
  if (checkBox[kAddNew]) {
    // With two free variables this proposes code 31 (variable 3, multiplier 1) and number 3.
    edit2 = std::to_string(ws.model.FvarCount * 10 + 11);
    edit3 = std::to_string(ws.model.FvarCount + 1);
    edit4 = "0.5";
  }
  fillTable(ws);
  visible = true;
}

void ParameterSettingWindow::setParameter(int value) {
  // Out-of-range values are clamped to 1..10, which keeps the lookup of the parameter's name in
  // range.
  parameter = std::clamp(value, 1, 10);
  edit1 = parameterInfoNames()[static_cast<std::size_t>(parameter)];
}

void ParameterSettingWindow::selectRow(Workspace&, int row) {
  // Rows below 2 and beyond the table are ignored; row r holds free variable r, so row 3 gives
  // code 31.
  if (row < 2 || row >= StringGrid1.rowCount()) return;
  edit2 = std::to_string(10 * row + 1);
  edit3 = StringGrid1.cell(row, 0);
  edit4 = StringGrid1.cell(row, 1);
}

void ParameterSettingWindow::setCheckBox(Workspace& ws, int box, bool on) {
  if (box < kAddNew || box > kUnfixed) return;
  checkBox[static_cast<std::size_t>(box)] = on;
  // Turning a box off leaves the others as they are, so all four can end up off.
  if (!on) return;
  for (int other = kAddNew; other <= kUnfixed; ++other) {
    if (other != box) checkBox[static_cast<std::size_t>(other)] = false;
  }
  const int count = ws.model.FvarCount;
  switch (box) {
    case kAddNew:
      edit2ReadOnly = false;
      edit2 = std::to_string(10 * count + 11);
      edit3Enabled = true;
      edit3 = std::to_string(count + 1);
      edit4ReadOnly = false;
      edit4 = "0.5";
      break;
    case kPreDefined:
      edit2ReadOnly = false;
      edit2 = std::to_string(10 * count + 1);
      edit3Enabled = true;
      edit3 = std::to_string(count);
      edit4ReadOnly = true;
      // Shows the value of the last existing free variable, or nothing when there is none.
      edit4 = count > 0 ? shortestText(ws.model.Fvar[static_cast<std::size_t>(count)]) : "";
      gridEnabled = true;
      break;
    default:
      edit2ReadOnly = true;
      // Fixed gives code 10.0 and Unfixed 0.0; the value itself is typed into edit4.
      edit2 = box == kFixed ? "10.0" : "0.0";
      edit3Enabled = false;
      edit4ReadOnly = false;
      gridEnabled = false;
      break;
  }
}

void ParameterSettingWindow::UpdateClick(Workspace& ws) {
  StructureModel& model = ws.model;
  // Text of only blanks counts as empty.
  if (trimText(edit2).empty() || trimText(edit4).empty()) {
    ws.platform.message(
        "Some of the parameters are not reasonably defined!  Check them Again and Retry!");
    return;
  }
  // For parameters 6 to 10, a single picked H atom aborts the whole update and closes the window.
  if (parameter > 5) {
    for (int n = 1; n <= model.PickCount; ++n) {
      if (pickAt(model, n).kind == kHydrogen) {
        ws.platform.message(
            "Hydrogen atoms may not be treated anisotropically in Ruvo!  The process is aborted!");
        cancel(ws);
        return;
      }
    }
  }
  // These defaults are stored when no box is on.
  double code = 10;
  double value = 0.5;
  if (checkBox[kAddNew] || checkBox[kPreDefined]) {
    code = numberField(edit2, "Definition");
    // With Use PreDefined the value comes from the existing free variable, so edit4 is not read.
    const double newValue = checkBox[kAddNew] ? numberField(edit4, "Value") : 0;
    // The free-variable number is the code's tens: code -21 gives 21 / 10 = 2.1, truncated to 2.
    const long long m = truncToward0(std::fabs(code) / 10);
    // With Add New, the variable about to be appended already counts as available.
    const int fvarCount = model.FvarCount + (checkBox[kAddNew] ? 1 : 0);
    if (m < 1 || m > fvarCount) {
      ws.platform.message("New FVAR should be added before assigning it!!");
      return;
    }
    if (checkBox[kAddNew]) {
      // Fvar is indexed from 1, so the new number must stay below the array's size.
      if (fvarCount >= static_cast<int>(model.Fvar.size())) {
        throw CommandError("No more free variables can be added (atm_max in array_max.inf).");
      }
      model.FvarCount = fvarCount;
      model.Fvar[static_cast<std::size_t>(fvarCount)] = newValue;
    }
    // The multiplier is the code's remainder after the free-variable number: 21 → 1, 30.5 → 0.5.
    const double q = std::fabs(code) - 10.0 * static_cast<double>(m);
    const double fv = model.Fvar[static_cast<std::size_t>(m)];
    // A positive code takes the multiplier times the variable, a negative code the multiplier
    // times one minus it: with variable 2 at 0.8, code 21 gives 0.8 and code -21 gives 0.2.
    value = code > 0 ? q * fv : q * (1 - fv);
  } else if (checkBox[kFixed] || checkBox[kUnfixed]) {
    code = numberField(edit2, "Definition");
    value = numberField(edit4, "Value");
  }
  for (int n = 1; n <= model.PickCount; ++n) {
    ItemRef item = pickAt(model, n);
    // Peaks and any other kinds among the picks are skipped.
    if (item.kind != kNonH && item.kind != kHydrogen) continue;
    model.ParamCode[static_cast<std::size_t>(item.kind)][static_cast<std::size_t>(item.index)]
                   [static_cast<std::size_t>(parameter)] = code;
    // When no value field exists for this parameter, only the code is stored.
    if (double* field = parameterField(model, item.kind, item.index, parameter)) *field = value;
  }
  ws.modified = true;
  ::ruvo::Update1Click(ws);
  DetectConnection(ws);
  unpickAll(model);
  cancel(ws);
}

void ParameterSettingWindow::cancel(Workspace& ws) {
  visible = false;
  DrawMolecule(ws);
}

std::vector<std::pair<std::string, std::string>> ParameterSettingWindow::fields() const {
  return {{"SpinEdit1", std::to_string(parameter)},
          {"Edit1", edit1},
          {"Edit2", edit2},
          {"Edit3", edit3},
          {"Edit4", edit4},
          {"CheckBox1", checkBox[1] ? "1" : "0"},
          {"CheckBox2", checkBox[2] ? "1" : "0"},
          {"CheckBox3", checkBox[3] ? "1" : "0"},
          {"CheckBox4", checkBox[4] ? "1" : "0"}};
}

}  // namespace ruvo
