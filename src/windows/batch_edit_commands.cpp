/*
 * Registers the handlers of the overall shift window (TForm26) and the global edition window
 * (TForm27). Button and menu names map to functions on the workspace or on the window objects held
 * in ws.windows, while setters turn script text into spin values, grid selections, check states
 * and edit texts.
 */
#include "windows/batch_edit_commands.h"

#include "app/commands.h"
#include "app/control_values.h"
#include "app/workspace.h"
#include "windows/global_edit_window.h"
#include "windows/overall_shift.h"

namespace ruvo {

namespace {

void registerOverallShift(CommandRegistry& r, Workspace& ws) {
  ShiftWindow& shift = ws.windows.overallShift;
  r.add("InvertStructure1Click", [&ws] { InvertStructure1Click(ws); });
  r.add("ShiftXYZs1Click", [&ws] { ShiftXYZs1Click(ws); });
  r.add("TForm26.OK1Click", [&ws] { shiftWindowOk(ws); });
  r.add("TForm26.Cancel1Click", [&ws] { shiftWindowCancel(ws); });
  r.add("TForm26.FormClose", [&ws] { shiftWindowCancel(ws); });
  // One setter per axis, SpinEdit1 to SpinEdit3 writing shift[0] to shift[2]; the axis is captured
  // by value so each lambda keeps its own index.
  for (int axis = 0; axis < 3; ++axis) {
    r.addSetter("TForm26.SpinEdit" + std::to_string(axis + 1),
                [&shift, axis](const std::string& value) {
                  shift.shift[static_cast<std::size_t>(axis)] = spinValue(value, -5, 5);
                });
  }
}

void registerGlobalEdit(CommandRegistry& r, Workspace& ws) {
  GlobalEditWindow& g = ws.windows.globalEdit;
  // The menu caption is set as the handler is registered.
  ws.controls["GlobalEdit1Click"].caption = "Global Edition";
  r.add("GlobalEdit1Click", [&ws, &g] { g.GlobalEdit1Click(ws); });
  r.add("TForm27.FormClose", [&ws, &g] { g.FormClose(ws); });
  r.addSetter("TForm27.StringGrid1", [&g](const std::string& value) {
    // The first and last values from gridPosition give the range of rows passed to the selection.
    const std::vector<int> rows = gridPosition(value, 1);
    g.selectAtoms(rows.front(), rows.back());
  });
  r.addSetter("TForm27.StringGrid2", [&g](const std::string& value) {
    const std::vector<int> rows = gridPosition(value, 1);
    g.selectSelected(rows.front(), rows.back());
  });
  r.add("TForm27.StringGrid1DblClick", [&g] { g.StringGrid1DblClick(); });
  r.add("TForm27.StringGrid2DblClick", [&g] { g.StringGrid2DblClick(); });
  r.add("TForm27.Button1Click", [&g] { g.Button1Click(); });
  r.add("TForm27.Button2Click", [&g] { g.Button2Click(); });
  r.add("TForm27.Button4Click", [&ws, &g] { g.Button4Click(ws); });
  // For each operation index from kDelete up to kOperationCount minus one there is a Click handler
  // that toggles the current check state and a setter that sets it from text through checkState.
  for (int op = GlobalEditWindow::kDelete; op < GlobalEditWindow::kOperationCount; ++op) {
    const std::string box = "TForm27.CheckBox" + std::to_string(op);
    r.add(box + "Click",
          [&ws, &g, op] { g.setChecked(ws, op, !g.checked[static_cast<std::size_t>(op)]); });
    r.addSetter(
        box, [&ws, &g, op](const std::string& value) { g.setChecked(ws, op, checkState(value)); });
  }
  r.addSetter("TForm27.Edit1", [&g](const std::string& value) { g.edit1 = value; });
  r.addSetter("TForm27.Edit2", [&g](const std::string& value) { g.edit2 = value; });
  r.addSetter("TForm27.Edit3", [&g](const std::string& value) { g.edit3 = value; });
  // The parameter number goes through spinValue with bounds 1 and 10.
  r.addSetter("TForm27.SpinEdit3",
              [&g](const std::string& value) { g.setParameterNumber(spinValue(value, 1, 10)); });
}

}  // namespace

void registerBatchEditCommands(CommandRegistry& r, Workspace& ws) {
  registerOverallShift(r, ws);
  registerGlobalEdit(r, ws);
}

}  // namespace ruvo
