/*
 * Registers the editing commands with a CommandRegistry. It adds plain actions for the edit
 * panel's buttons and menus, setters that take a text value for the mode check boxes and panel
 * inputs, the "pick" and "click" verbs that simulate mouse presses, a text dump of the edit panel,
 * and handlers of three dialogs (TForm4 HFIX coding, TForm24 edit parameters, TForm30 parameter
 * setting). Every lambda holds the workspace by reference, so the registry must not be used after
 * ws is gone. Text values pass through switchValue or integerInput, and several numeric inputs are
 * clamped into a range.
 */
#include "editing/editing_commands.h"

#include <algorithm>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "editing/apply.h"
#include "editing/coordinate_edits.h"
#include "editing/group_moves.h"
#include "editing/modes.h"
#include "editing/pick_state.h"
#include "editing/picking.h"
#include "editing/typed_input.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

bool switchValue(const std::string& value) {
  // Compares the trimmed, uppercased value, so " on " is true and "yes" throws. The message quotes
  // the value as given.
  const std::string v = upperText(trimText(value));
  if (v == "1" || v == "ON" || v == "TRUE") return true;
  if (v == "0" || v == "OFF" || v == "FALSE") return false;
  throw CommandError("'" + value + "' is not a switch value: give 1 or 0");
}

// Modifier words after a label or a position: right, middle, shift, alt, ctrl.
MousePress pressFrom(const std::vector<std::string>& args, std::size_t first) {
  MousePress press;
  // The words are read in order, so a later button word wins: "right left" gives button 1.
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string word = upperText(args[i]);
    if (word == "RIGHT")
      press.button = 2;
    else if (word == "MIDDLE")
      press.button = 3;
    else if (word == "LEFT")
      press.button = 1;
    else if (word == "SHIFT")
      press.shift = true;
    else if (word == "ALT")
      press.alt = true;
    else if (word == "CTRL")
      press.ctrl = true;
    else
      throw CommandError("'" + args[i] + "' is not a mouse button or modifier");
  }
  return press;
}

std::string dumpEditState(const Workspace& ws) {
  const EditState& edit = ws.edit;
  const StructureModel& model = ws.model;
  // Output is tab-separated lines: a window line, field lines, then a PickList table of kind,
  // index and label.
  std::string out = "window\tEditPanel\n";
  std::string on;
  for (const ModeInfo& info : modeTable()) {
    // Several table entries can name the same check box, so each name is listed once, in table
    // order.
    if (edit.isOn(info.mode) && on.find(info.checkBox) == std::string::npos) {
      on += std::string(on.empty() ? "" : " ") + info.checkBox;
    }
  }
  out += "field\tFlags\t" + on + "\n";
  out += "field\tCheckedCommand\t" + edit.checkedMenuCommand + "\n";
  out += "field\tPanel3\t" + edit.modeIndicatorText + "\t" + (edit.modeIndicatorShown ? "1" : "0") +
         "\n";
  out += std::string("field\tPanel2\tMouse Rotation\t") +
         (edit.rotationIndicatorShown ? "1" : "0") + "\n";
  out += "field\tElementChoice\t" + std::to_string(edit.ElementChoice) + "\t" +
         elementChoiceSymbol(ws) + "\n";
  out += "field\tRenumberCount\t" + std::to_string(edit.RenumberCount) + "\n";
  out += "field\tRenumberStart\t" + std::to_string(edit.RenumberStart) + "\n";
  out += std::string("field\tABC\t") + (edit.ABC ? "1" : "0") + "\n";
  out += "field\tHfixM\t" + std::to_string(edit.HfixM) + "\n";
  out += "field\tHfixN\t" + std::to_string(edit.HfixN) + "\n";
  out += "field\tDfixDistance\t" + edit.DfixDistance + "\n";
  out += "field\tDfixError\t" + edit.DfixError + "\n";
  out += "field\tPartNumber\t" + std::to_string(edit.PartNumber) + "\n";
  out +=
      "field\tAlignAxis\t" + std::to_string(edit.AlignAxis) + "\t" + ws.view.display.Label8 + "\n";
  out += "field\tAlignDirection\t" + std::to_string(edit.AlignDirection) + "\t" +
         ws.view.display.Label9 + "\n";
  out += "field\tPopupMenu\t" + edit.popupMenu + "\n";
  out += "table\tPickList\n";
  for (int n = 1; n <= model.PickCount; ++n) {
    const ItemRef item = pickAt(model, n);
    std::string label =
        item.kind == kPeak ? "Q" + std::to_string(item.index) : trimText(itemLabel(model, item));
    out += std::to_string(item.kind) + "\t" + std::to_string(item.index) + "\t" + label + "\n";
  }
  return out;
}

}  // namespace

void registerEditingCommands(CommandRegistry& r, Workspace& ws) {
  r.add("ApplyButtonClick", [&ws] { ApplyButtonClick(ws); });
  r.add("ClearButtonClick", [&ws] { ClearSel(ws); });
  r.add("ReSelectClick", [&ws] { ReSelectClick(ws); });
  r.add("MVUpdateClick", [&ws] { MVUpdateClick(ws); });
  r.add("UndoMoveClick", [&ws] { UndoMoveClick(ws); });
  r.add("MovePksClick", [&ws] { MovePksClick(ws); });
  r.add("ReverseSelectClick", [&ws] { ReverseSelectClick(ws); });
  r.add("Rotate1Click", [&ws] { Rotate1Click(ws); });
  r.add("PaintBox1DblClick", [&ws] { PaintBox1DblClick(ws); });
  r.add("RestoreMode", [&ws] { RestoreMode(ws); });
  r.add("MaintenanceOnly1Click", [&ws] { MaintenanceOnly1Click(ws); });
  for (const char* panel : {"Panel2MouseDown", "Panel3MouseDown"}) {
    // Clicking either indicator panel opens PopupMenu3 at the top of the drawing surface's right
    // edge.
    r.add(panel, [&ws] {
      ws.edit.popupMenu = "PopupMenu3";
      ws.edit.popupX = ws.view.SurfaceWidth;
      ws.edit.popupY = 0;
    });
  }
  for (const ModeInfo& info : modeTable()) {
    const ModeInfo* entry = &info;
    // Entries with an empty handler get no menu command. Rotate1Click is skipped because it is
    // already registered above.
    if (*info.menuHandler && std::string(info.menuHandler) != "Rotate1Click") {
      r.add(info.menuHandler, [&ws, entry] { modeMenuCommand(ws, *entry); });
    }
    // The MoveGrp entry with the Dst sub-flag gets no setter of its own; the MoveGrp flag is set
    // through the other MoveGrp entry.
    if (info.mode == EditMode::MoveGrp && info.subFlag == EditMode::Dst) continue;
    const EditMode mode = info.mode;
    r.addSetter(info.checkBox, [&ws, mode](const std::string& value) {
      setModeFlag(ws, mode, switchValue(value));
    });
  }
  // The atom pop-up menu's commands run through atomMenuCommand with a fixed mode.
  r.add("Center2Click", [&ws] { atomMenuCommand(ws, EditMode::Center); });
  r.add("Adopt2Click", [&ws] { atomMenuCommand(ws, EditMode::Adopt); });
  r.add("Locate1Click", [&ws] { atomMenuCommand(ws, EditMode::Locate); });
  r.add("Delete2Click", [&ws] { atomMenuCommand(ws, EditMode::Delete); });

  r.addVerb("pick", [&ws](const std::vector<std::string>& args) {
    if (args.empty()) throw CommandError("pick needs a label, for example pick C12 or pick Q3");
    ItemRef item;
    // The label is looked up before checking that picking is possible. Words after it set the
    // button and modifiers, as in "pick C12 right shift".
    if (!findItemByLabel(ws, args[0], item))
      throw CommandError("no atom or peak is labelled " + args[0]);
    if (!ws.mouseEnabled) throw CommandError("no structure is open to pick from");
    const auto k = static_cast<std::size_t>(item.kind), i = static_cast<std::size_t>(item.index);
    MousePress press = pressFrom(args, 1);
    const ViewState& view = ws.view;
    press.x = ScreenX(view, ws.model.CartX[k][i]);
    press.y = ScreenY(view, ws.model.CartY[k][i]);
    // The press gets the pixel position computed from the atom's drawn coordinates, and
    // pressAtViewPoint also receives those exact drawn X and Y.
    pressAtViewPoint(ws, press, ws.model.CartX[k][i], ws.model.CartY[k][i]);
  });
  r.addVerb("click", [&ws](const std::vector<std::string>& args) {
    if (args.size() < 2)
      throw CommandError("click needs a pixel position: click X Y [right] [alt] ...");
    // The pixel position comes first, then optional modifiers from the third word on, as in "click
    // 120 80 alt".
    MousePress press = pressFrom(args, 2);
    press.x = integerInput(args[0]);
    press.y = integerInput(args[1]);
    PaintBox1MouseDown(ws, press);
  });

  r.addSetter("ElementChoice",
              [&ws](const std::string& v) { setElementChoice(ws, integerInput(v)); });
  r.addSetter("RenumberStart",
              [&ws](const std::string& v) { setRenumberStart(ws, integerInput(v)); });
  r.addSetter("ABC", [&ws](const std::string& v) { ws.edit.ABC = switchValue(v); });
  // HfixM is kept in 1..16 and HfixN in 1..9, so 20 becomes 16.
  r.addSetter("HfixM",
              [&ws](const std::string& v) { ws.edit.HfixM = std::clamp(integerInput(v), 1, 16); });
  r.addSetter("HfixN",
              [&ws](const std::string& v) { ws.edit.HfixN = std::clamp(integerInput(v), 1, 9); });
  r.addSetter("AlignAxis", [&ws](const std::string& v) { setAlignAxis(ws, integerInput(v)); });
  r.addSetter("AlignDirection",
              [&ws](const std::string& v) { setAlignDirection(ws, integerInput(v)); });
  // The DFIX texts are stored unchecked.
  r.addSetter("DfixDistance", [&ws](const std::string& v) { ws.edit.DfixDistance = v; });
  r.addSetter("DfixError", [&ws](const std::string& v) { ws.edit.DfixError = v; });
  r.addSetter("PartNumber", [&ws](const std::string& v) {
    // The PART number is kept in 0..100.
    ws.edit.PartNumber = std::clamp(integerInput(v), 0, 100);
  });
  r.addDump("EditPanel", [&ws] { return dumpEditState(ws); });

  // "HFIX Coding Rules".
  HfixCodingWindow& hfix = ws.windows.hfixCoding;
  r.add("HFIXSelection1Click", [&ws, &hfix] { hfix.open(ws); });
  r.addSetter("TForm4.SpinEdit1", [&hfix](const std::string& v) { hfix.setM(integerInput(v)); });
  r.addSetter("TForm4.SpinEdit2", [&hfix](const std::string& v) { hfix.setN(integerInput(v)); });
  r.add("TForm4.Button1Click", [&ws, &hfix] { hfix.adoptAndQuit(ws); });
  r.add("TForm4.Exit1Click", [&ws, &hfix] { hfix.close(ws); });
  r.add("TForm4.FormClose", [&ws, &hfix] { hfix.close(ws); });

  // "Edit Parameters".
  EditParametersWindow& params = ws.windows.editParameters;
  r.addSetter("TForm24.SpinEdit1",
              [&ws, &params](const std::string& v) { params.setKind(ws, integerInput(v)); });
  r.addSetter("TForm24.SpinEdit2",
              [&ws, &params](const std::string& v) { params.setNumber(ws, integerInput(v)); });
  // TForm24.Edit1..Edit24 write params.edit[1..24]; index 0 is not set here.
  for (int e = 1; e <= 24; ++e) {
    r.addSetter("TForm24.Edit" + std::to_string(e), [&params, e](const std::string& v) {
      params.edit[static_cast<std::size_t>(e)] = v;
    });
  }
  r.add("TForm24.Update1Click", [&ws, &params] { params.Update1Click(ws); });
  r.add("TForm24.Quit1Click", [&params] { params.quit(); });
  r.add("TForm24.FormClose", [&ws, &params] { params.close(ws); });

  // "Setting the Parameter".
  ParameterSettingWindow& setting = ws.windows.parameterSetting;
  r.addSetter("TForm30.SpinEdit1",
              [&setting](const std::string& v) { setting.setParameter(integerInput(v)); });
  r.addSetter("TForm30.Edit2", [&setting](const std::string& v) {
    // Values given to a read-only field are ignored without an error.
    if (!setting.edit2ReadOnly) setting.edit2 = v;
  });
  r.addSetter("TForm30.Edit4", [&setting](const std::string& v) {
    if (!setting.edit4ReadOnly) setting.edit4 = v;
  });
  for (int box = 1; box <= 4; ++box) {
    r.addSetter("TForm30.CheckBox" + std::to_string(box),
                [&ws, &setting, box](const std::string& v) {
                  setting.setCheckBox(ws, box, switchValue(v));
                });
  }
  r.addSetter("TForm30.StringGrid1", [&ws, &setting](const std::string& v) {
    // A row is selected only while the grid is enabled.
    if (setting.gridEnabled) setting.selectRow(ws, integerInput(v));
  });
  r.add("TForm30.UpdateClick", [&ws, &setting] { setting.UpdateClick(ws); });
  r.add("TForm30.CancelClick", [&ws, &setting] { setting.cancel(ws); });
  // Closing the window does the same as Cancel.
  r.add("TForm30.FormClose", [&ws, &setting] { setting.cancel(ws); });
}

}  // namespace ruvo
