// The space-group controls: the group, setting, operator and lattice-shift selectors,
// the "Space Group" menu command and the "REM SPCG" line that remembers the choice.
#pragma once

#include <string>

namespace ruvo {

class CommandRegistry;
class Workspace;
struct OperatorSet;

// The operators of the open file's space group (the identity alone until one is chosen).
const OperatorSet& currentOperators(const Workspace& ws);

// The group or setting selector changed: loads the operator set of the chosen group and
// setting (built in up to 65, else from spcg.inf in the start folder) and writes the
// "REM SPCG" line, inserting it at the insertion point the first time. Does nothing
// while the selectors are being loaded from a file.
void SpinEdit12Change(Workspace& ws);
// The operator selector or a lattice shift changed: rebuilds the operator text.
void SpinEdit16Change(Workspace& ws);
// "Space Group": shows or hides the selectors together and redraws.
void SpaceGroup1Click(Workspace& ws);

// Control changes as the user makes them: the value is clamped to the control's range
// and its change handler runs.
void setSpaceGroupNumber(Workspace& ws, int number);       // SpinEdit12, 1..300
void setSpaceGroupSetting(Workspace& ws, int setting);     // SpinEdit13, 1..settingMax
void setOperatorNumber(Workspace& ws, int number);         // SpinEdit16, 1..count
void setLatticeShift(Workspace& ws, int axis, int shift);  // axis 0..2, shift -3..3
// Takes the group that the file's LATT and SYMM lines describe (the hint beside "Choose!!").
void takeSpaceGroupHint(Workspace& ws);

// After a file was read into the model: the operator set is reset to the identity, then
// the choice stored in the "REM SPCG" line (hasLine) is restored and its operators
// loaded, or, without the line, the selectors are shown with "Choose!!" and a hint.
void restoreSpaceGroup(Workspace& ws, bool hasLine, int number, int setting);

// `set SpinEdit12 14`, `set SpinEdit13 3`, `set SpinEdit16 2`, `set SpinEdit14 1` (a),
// `SpinEdit15` (b), `SpinEdit17` (c), SpaceGroup1Click, SpinEdit12Change,
// SpinEdit16Change, SpaceGroupHintClick and `dump SpaceGroup`.
void registerSpaceGroupCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
