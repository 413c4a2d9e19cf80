// The edit modes: their flags (the check boxes of "Mouse On Graphics"), the mode menu
// (PopupMenu3), the rotate state that lies over the current mode, and the edit panel.
#pragma once

#include <string>
#include <vector>

#include "editing/edit_state.h"

namespace ruvo {

class Workspace;

struct ModeInfo {
  EditMode mode;
  const char* checkBox;     // "CheckBox5"
  const char* menuCaption;  // caption in PopupMenu3, empty when the mode has none
  const char* menuHandler;  // handler of that command
  const char* indicator;    // text of Panel3
  EditMode subFlag;         // Grp or Dst for the two move-group commands, else Count
  std::vector<PanelInput> inputs;
};

// Every mode with its check box, in table order; the move-group mode appears once per
// menu command.
const std::vector<ModeInfo>& modeTable();
// The mode whose flag is on (Rotate, Grp and Dst aside), or Count when none.
EditMode currentMode(const Workspace& ws);

// A check box changed: the mode switch (clearing the picks), the MoveGrp sub-flags, and
// the Rotate flag's rotation track bars. Setting a flag to its own value does nothing.
void setModeFlag(Workspace& ws, EditMode mode, bool on);
// A mode menu command other than "Rotate" (menuHandler names it).
void modeMenuCommand(Workspace& ws, const ModeInfo& info);
// "Rotate" in the mode menu and a double-click on the drawing: toggles the rotate state.
void Rotate1Click(Workspace& ws);
// Every mode flag but Rotate off, with its menu check.
void allModesOff(Workspace& ws);
// Turns the checked mode command's flag back on and the selection memory into picks.
void RestoreMode(Workspace& ws);

// Edit panel inputs.
void setElementChoice(Workspace& ws, int value);
void setRenumberStart(Workspace& ws, int value);
// The symbol shown beside the element choice.
std::string elementChoiceSymbol(const Workspace& ws);
// After reading a file: no picks or copies, element choice 1 of ElementCount, no Adjust
// pending.
void resetEditingAfterRead(Workspace& ws);

// "Maintenance Only": shows or hides the "Mouse On Graphics" box when the chosen file's
// name is the access code kept in the start folder's maintenance.inf.
void MaintenanceOnly1Click(Workspace& ws);

}  // namespace ruvo
