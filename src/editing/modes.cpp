/*
 * Keeps the edit-mode flags, the mode menu checks and the edit panel in step. modeTable lists each
 * mode with its check box, menu caption, handler, indicator text, sub-flag and panel inputs.
 * setModeFlag is the single place a flag changes: it switches the other main flags off and clears
 * the picks. modeMenuCommand records the checked command, so that when Rotate1Click leaves the
 * rotate state, RestoreMode can turn that mode back on and rebuild the picks from the rows of
 * WorkGrid. The edit-panel setters clamp their values, and Renumber's range follows the element
 * choice.
 */
#include "editing/modes.h"

#include <algorithm>

#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "editing/naming.h"
#include "editing/pick_state.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

using PI = PanelInput;

// The enum value is used directly as the index into edit.flags.
std::size_t idx(EditMode mode) {
  return static_cast<std::size_t>(mode);
}

// Returns a reference, so callers both test and assign the flag through it.
bool& flag(Workspace& ws, EditMode mode) {
  return ws.edit.flags[idx(mode)];
}

// Returns the first table row whose handler matches. An empty handler matches the first row with
// no menu command, the Grp row. So RestoreMode after allModesOff asks for Grp, which setModeFlag
// turns straight back off unless MoveGrp is on.
const ModeInfo* infoForMenu(const std::string& handler) {
  for (const ModeInfo& info : modeTable()) {
    if (handler == info.menuHandler) return &info;
  }
  return nullptr;
}

// ws.controls[handler] creates the entry on first use, and the caption is filled from the table
// only while it is still empty.
void setMenuCheck(Workspace& ws, const std::string& handler, bool checked) {
  ControlState& state = ws.controls[handler];
  state.checked = checked;
  if (state.caption.empty()) {
    for (const ModeInfo& info : modeTable()) {
      if (handler == info.menuHandler) state.caption = info.menuCaption;
    }
    if (handler == "Rotate1Click") state.caption = "Rotate";
  }
}

// Counts the atoms Renumber can number. With a hydrogen choice that is every H atom of the model;
// otherwise it is the non-H atoms 1..NonHCount whose NonHSfac equals the element choice.
int renumberCount(const Workspace& ws) {
  const StructureModel& model = ws.model;
  const int e = ws.edit.ElementChoice;
  if (isHydrogenSymbol(elementChoiceSymbol(ws))) return model.HCount;
  int count = 0;
  for (int i = 1; i <= model.NonHCount; ++i)
    count += model.NonHSfac[static_cast<std::size_t>(i)] == e;
  return count;
}

void setRenumberRange(Workspace& ws, bool resetValue) {
  EditState& edit = ws.edit;
  edit.RenumberCount = renumberCount(ws);
  // The maximum is at least 1 so setRenumberStart's clamp always has a valid range; a count of 0
  // gives a maximum of 1.
  edit.RenumberStartMax = std::max(edit.RenumberCount, 1);
  if (resetValue) edit.RenumberStart = 1;
}

// Each table window stays open only for its own mode.
void hideTableWindows(Workspace& ws, EditMode keep) {
  if (keep != EditMode::DistAng) ws.windows.distancesAngles.visible = false;
  if (keep != EditMode::Edit) ws.windows.editParameters.visible = false;
}

}  // namespace

// Rows are looked up by handler (first match) and iterated in this order. MoveGrp has two rows,
// one per sub-flag, and a subFlag of Count means the row sets no sub-flag.
const std::vector<ModeInfo>& modeTable() {
  using M = EditMode;
  static const std::vector<ModeInfo> table = {
      {M::Rotate, "CheckBox10", "Rotate", "Rotate1Click", "", M::Count, {}},
      {M::Name, "CheckBox5", "Name", "Name1Click", "Name", M::Count, {PI::ElementChoice}},
      {M::Renumber,
       "CheckBox6",
       "Renumber",
       "Renumber1Click",
       "Renumber",
       M::Count,
       {PI::ElementChoice, PI::RenumberCount, PI::RenumberStart, PI::Abc}},
      {M::Delete, "CheckBox7", "Delete", "Delete1Click", "Delete", M::Count, {}},
      {M::Distance, "CheckBox8", "Distance", "Distance1Click", "Dsitance", M::Count, {}},
      {M::DistAng,
       "CheckBox9",
       "Distances and Angles",
       "DistancesandAngles1Click",
       "Distance/Angles",
       M::Count,
       {}},
      {M::Hfix, "CheckBox11", "HFIX", "HFIX1Click", "HFIX", M::Count, {PI::HfixM, PI::HfixN}},
      {M::Anis, "CheckBox12", "ANIS", "ANIS1Click", "ANIS", M::Count, {}},
      {M::Bind, "CheckBox13", "BIND", "BIND1Click", "BIND", M::Count, {}},
      {M::Dfix,
       "CheckBox14",
       "DFIX",
       "DFIX1Click",
       "DFIX",
       M::Count,
       {PI::DfixDistance, PI::DfixError}},
      {M::Sadi, "CheckBox15", "SADI", "SADI1Click", "SADI", M::Count, {}},
      {M::Flat, "CheckBox16", "FLAT", "FLAT1Click", "FLAT", M::Count, {}},
      {M::MoveGrp,
       "CheckBox17",
       "Move Group (define group)",
       "MoveGroupdefinegroup1Click",
       "Define Group",
       M::Grp,
       {}},
      {M::MoveGrp,
       "CheckBox17",
       "Move Group (define destination)",
       "MoveGroupdefinedestination1Click",
       "Define Dstntn.",
       M::Dst,
       {}},
      {M::Grp, "CheckBox18", "", "", "", M::Count, {}},
      {M::Dst, "CheckBox19", "", "", "", M::Count, {}},
      {M::Same, "CheckBox20", "SAME", "SAME1Click", "SAME", M::Count, {}},
      {M::Delu, "CheckBox21", "DELU", "DELU1Click", "DELU", M::Count, {}},
      {M::BeIso, "CheckBox22", "BeISO", "BeISO1Click", "BeISO", M::Count, {}},
      {M::Param, "CheckBox23", "PARAM", "PARAM1Click", "PARAM", M::Count, {}},
      {M::Center, "CheckBox24", "", "", "", M::Count, {}},
      {M::Locate, "CheckBox25", "", "", "", M::Count, {}},
      {M::Adjust, "CheckBox26", "Adjust", "Adjust1Click", "Adjust", M::Count, {}},
      {M::MemSelect,
       "CheckBox27",
       "Remember Selected",
       "RememberSelected1Click",
       "MemSelect",
       M::Count,
       {}},
      {M::Part, "CheckBox28", "PART", "PART1Click", "PART", M::Count, {PI::PartNumber}},
      {M::Adopt, "CheckBox38", "Adopt", "Adopt1Click", "Adopt", M::Count, {}},
      {M::Edit, "CheckBox39", "Edit", "Edit1Click", "Edit", M::Count, {}},
      {M::MemUnselc,
       "CheckBox41",
       "Remember Unselected",
       "RememberUnselected1Click",
       "MemUnSel",
       M::Count,
       {}},
      {M::AlignVec,
       "CheckBox42",
       "Align Vector",
       "AlignVector1Click",
       "AlgnVctr",
       M::Count,
       {PI::AlignAxis, PI::AlignDirection}},
      {M::CalcPlane,
       "CalcPlane",
       "Plane Calculation",
       "PlaneCalculation1Click",
       "Calc Plane",
       M::Count,
       {}},
  };
  return table;
}

EditMode currentMode(const Workspace& ws) {
  // Scans in enum order and returns the first main flag that is on. setModeFlag keeps at most one
  // of them on. Rotate, Grp and Dst lie over or under a mode, so they are skipped.
  for (int m = 0; m < kEditModeCount; ++m) {
    const auto mode = static_cast<EditMode>(m);
    if (mode == EditMode::Rotate || mode == EditMode::Grp || mode == EditMode::Dst) continue;
    if (ws.edit.isOn(mode)) return mode;
  }
  return EditMode::Count;
}

void setModeFlag(Workspace& ws, EditMode mode, bool on) {
  // This early return also ends the recursion below: switching off a flag that is already off
  // returns at once.
  if (flag(ws, mode) == on) return;
  flag(ws, mode) = on;
  switch (mode) {
    // Setting Rotate returns before the exclusivity loop, so the underlying mode's flag stays as
    // it was.
    case EditMode::Rotate:
      return;  // the rotation track bars follow the flag (view controls)
    case EditMode::Grp:
    case EditMode::Dst: {
      // Grp and Dst exist only under MoveGrp. Turning one on without MoveGrp is reverted; with
      // MoveGrp on, the other sub-flag is switched off.
      if (!on) return;
      if (!ws.edit.isOn(EditMode::MoveGrp)) {
        flag(ws, mode) = false;
        return;
      }
      setModeFlag(ws, mode == EditMode::Grp ? EditMode::Dst : EditMode::Grp, false);
      return;
    }
    default:
      break;
  }
  if (!on) {
    // Leaving MoveGrp takes both sub-flags with it.
    if (mode == EditMode::MoveGrp) {
      setModeFlag(ws, EditMode::Grp, false);
      setModeFlag(ws, EditMode::Dst, false);
    }
    return;
  }
  // Switches off every other main flag, Rotate included. Grp and Dst are skipped so a sub-flag set
  // for MoveGrp is not undone here.
  for (int m = 0; m < kEditModeCount; ++m) {
    const auto other = static_cast<EditMode>(m);
    if (other == mode || other == EditMode::Grp || other == EditMode::Dst) continue;
    setModeFlag(ws, other, false);
  }
  if (mode == EditMode::Renumber) setRenumberRange(ws, false);
  // Adjust keeps the picks, and so does MoveGrp while no ins file name is set; every other mode
  // starts with no picks and a redraw.
  const bool keepPicks =
      mode == EditMode::Adjust || (mode == EditMode::MoveGrp && ws.InsFileName.empty());
  if (!keepPicks) {
    clearPickState(ws);
    DrawMolecule(ws);
  }
}

void modeMenuCommand(Workspace& ws, const ModeInfo& info) {
  EditState& edit = ws.edit;
  // Any menu mode command ends the rotate state first.
  setModeFlag(ws, EditMode::Rotate, false);
  setMenuCheck(ws, "Rotate1Click", false);
  edit.rotationIndicatorShown = false;
  edit.modeIndicatorText = info.indicator;
  edit.modeIndicatorShown = true;
  for (const ModeInfo& other : modeTable()) {
    // `*other.menuHandler` tests for a non-empty handler, so rows without a command are skipped.
    // Each of the two MoveGrp rows gets its own check.
    if (*other.menuHandler && other.menuHandler != std::string("Rotate1Click")) {
      setMenuCheck(ws, other.menuHandler, other.menuHandler == std::string(info.menuHandler));
    }
  }
  edit.checkedMenuCommand = info.menuHandler;
  hideTableWindows(ws, info.mode);
  // The main flag goes on before the sub-flag, because setModeFlag reverts Grp or Dst while
  // MoveGrp is off.
  setModeFlag(ws, info.mode, true);
  if (info.subFlag != EditMode::Count) setModeFlag(ws, info.subFlag, true);
  // All panel inputs are hidden first, then only this row's inputs are shown.
  edit.inputShown.fill(false);
  for (PanelInput input : info.inputs) edit.inputShown[static_cast<std::size_t>(input)] = true;
  if (info.mode == EditMode::Hfix) ws.windows.hfixCoding.open(ws);
  // These modes leave the edit panel as it is; every other mode opens it and sets the toggle's
  // caption to "Hide".
  const bool panelExempt = info.mode == EditMode::Edit || info.mode == EditMode::Distance ||
                           info.mode == EditMode::DistAng || info.mode == EditMode::Dfix ||
                           info.mode == EditMode::CalcPlane;
  if (!panelExempt && !ws.editPanelShown) {
    ws.editPanelShown = true;
    ws.controls["ShowHideClick"].caption = "Hide";
  }
  // Redraws only when the model has non-H atoms.
  if (ws.model.NonHTotal > 0) {
    DrawMolecule(ws);
    DrawMolecule(ws);
  }
}

void allModesOff(Workspace& ws) {
  for (const ModeInfo& info : modeTable()) {
    // Rotate is skipped, so the rotate state outlives this call. The second MoveGrp row finds its
    // flag already off and does nothing.
    if (info.mode == EditMode::Rotate) continue;
    setModeFlag(ws, info.mode, false);
    if (*info.menuHandler) setMenuCheck(ws, info.menuHandler, false);
  }
  ws.edit.checkedMenuCommand.clear();
}

void Rotate1Click(Workspace& ws) {
  EditState& edit = ws.edit;
  // Entering rotate saves the current picks into the selection memory, or drops a stale memory
  // when nothing is picked, so that RestoreMode can bring them back when rotate ends.
  if (!edit.isOn(EditMode::Rotate)) {
    if (ws.model.PickCount > 0) {
      writeSelectionMemory(ws);
    } else if (selectionMemoryHeld(ws)) {
      SelMemClear(ws);
    }
    setModeFlag(ws, EditMode::Rotate, true);
    setMenuCheck(ws, "Rotate1Click", true);
    edit.modeIndicatorShown = false;
    edit.rotationIndicatorShown = true;
  } else {
    setModeFlag(ws, EditMode::Rotate, false);
    setMenuCheck(ws, "Rotate1Click", false);
    edit.rotationIndicatorShown = false;
    edit.modeIndicatorShown = true;
    RestoreMode(ws);
  }
}

void RestoreMode(Workspace& ws) {
  StructureModel& model = ws.model;
  // If the checked mode's flag is still on, setModeFlag returns at once and keeps the picks.
  // Otherwise turning it on clears them, and the memory below refills them.
  if (const ModeInfo* info = infoForMenu(ws.edit.checkedMenuCommand)) {
    setModeFlag(ws, info->mode, true);
    if (info->subFlag != EditMode::Count) setModeFlag(ws, info->subFlag, true);
  }
  if (selectionMemoryHeld(ws) && model.isSized()) {
    unpickAll(model);
    // Row 0 is skipped. Each later row holds a kind (1..3) in column 0 and a 1-based index in
    // column 1. Rows that fail to parse, or that point past that kind's total, are dropped; for
    // example "2","5" is dropped when there are 3 H items.
    for (int row = 1; row < ws.WorkGrid.rowCount(); ++row) {
      const std::optional<long long> kind = parseInteger(ws.WorkGrid.cell(row, 0));
      const std::optional<long long> index = parseInteger(ws.WorkGrid.cell(row, 1));
      if (!kind || !index || *kind < 1 || *kind > 3 || *index < 1 ||
          *index > totalCount(model, static_cast<int>(*kind))) {
        continue;
      }
      appendPick(model, {static_cast<int>(*kind), static_cast<int>(*index)});
    }
  }
}

std::string elementChoiceSymbol(const Workspace& ws) {
  const int e = ws.edit.ElementChoice;
  // Returns an empty symbol when the choice lies outside 1..ElementCount or beyond ElemSymbol.
  if (e < 1 || e > ws.model.ElementCount || e >= static_cast<int>(ws.model.ElemSymbol.size())) {
    return {};
  }
  return ws.model.ElemSymbol[static_cast<std::size_t>(e)];
}

void setElementChoice(Workspace& ws, int value) {
  EditState& edit = ws.edit;
  // Clamps to 1..max(ElementChoiceMax,1). In Renumber mode the count follows the new element and
  // the start resets to 1.
  edit.ElementChoice = std::clamp(value, 1, std::max(edit.ElementChoiceMax, 1));
  if (edit.isOn(EditMode::Renumber)) setRenumberRange(ws, true);
}

void setRenumberStart(Workspace& ws, int value) {
  ws.edit.RenumberStart = std::clamp(value, 1, std::max(ws.edit.RenumberStartMax, 1));
}

void resetEditingAfterRead(Workspace& ws) {
  // The old picks name atoms of the previous model.
  StructureModel& model = ws.model;
  for (auto& marks : model.SelectMark) std::fill(marks.begin(), marks.end(), 0);
  model.PickCount = 0;
  ws.edit.MoveDestCount = 0;
  ws.edit.MoveDestList[1] = {};
  ws.edit.MeasuredPair = {};
  if (selectionMemoryHeld(ws)) SelMemClear(ws);
  ws.edit.UnitsShown = 0;
  // Sized so that even a model with no elements still offers choice 1.
  ws.edit.ElementChoiceMax = std::max(model.ElementCount, 1);
  ws.edit.ElementChoice = 1;
  ws.edit.AdjustPending = false;
}

void MaintenanceOnly1Click(Workspace& ws) {
  std::optional<std::filesystem::path> chosen =
      ws.platform.openFileDialog({ws.LastFolder, "", "", "Maintenance Only"});
  if (!chosen) return;
  // The panel toggles only when the chosen file's name equals the trimmed first line of
  // maintenance.inf. A cancelled dialog, an unreadable or empty file, or an empty first line
  // changes nothing.
  TextFileRead code = readTextFile(ws.StartFolder / "maintenance.inf");
  if (!code.ok || code.lines.empty()) return;
  const std::string accessCode = trimText(code.lines[0]);
  if (accessCode.empty() || chosen->filename().string() != accessCode) return;
  ws.edit.modeBoxShown = !ws.edit.modeBoxShown;
}

}  // namespace ruvo
