// Group moves: the symmetry image of a picked group nearest to the rest of the structure
// (or to a destination atom), shown, then committed or undone; and the same for every
// difference-map peak at once.
#pragma once

namespace ruvo {

class Workspace;

// Apply in MoveGrp mode: finds the operator and lattice shift, sets the operator inputs
// and shows the group there.
void applyMoveGroup(Workspace& ws);
// Shows the picked atoms at their image under the operator inputs (the moving half of
// the operator selector's change handler).
void showGroupImage(Workspace& ws);
// "UpdtGMv" and "UndoGMv".
void MVUpdateClick(Workspace& ws);
void UndoMoveClick(Workspace& ws);
// "MovePks".
void MovePksClick(Workspace& ws);

}  // namespace ruvo
