// The pick list and its marks. Invariant: SelectMark[k][i] is 1 exactly for the items of
// PickList[1..PickCount], and 2 for the destination of a group move.
#pragma once

#include <string>

#include "editing/edit_state.h"

namespace ruvo {

class Workspace;
struct StructureModel;

// The n-th pick (1-based).
ItemRef pickAt(const StructureModel& model, int n);
// Position (1-based) of `item` in the pick list, 0 when not picked.
int pickPosition(const StructureModel& model, const ItemRef& item);
// Appends and marks; false when the pick list is full.
bool appendPick(StructureModel& model, const ItemRef& item);
// Removes the n-th pick (later ones move up) and clears its mark.
void removePickAt(StructureModel& model, int n);
// Unmarks every pick and empties the list.
void unpickAll(StructureModel& model);

// The item's label as stored (padded labels keep their blanks); empty for peaks.
std::string itemLabel(const StructureModel& model, const ItemRef& item);
// Number of model items of the kind (NonHCount, HCount, PeakCount) and all held ones.
int modelCount(const StructureModel& model, int kind);
int totalCount(const StructureModel& model, int kind);

// The selection memory in WorkGrid: row 0 "SelMem" and the count, rows 1..n kind, index.
void SelMemClear(Workspace& ws);
void writeSelectionMemory(Workspace& ws);
bool selectionMemoryHeld(const Workspace& ws);

// Clears picks, the group-move destination and the selection memory.
void clearPickState(Workspace& ws);
// The "Clear" button: clearPickState, AdjustPending off, redraw when atoms are held.
void ClearSel(Workspace& ws);

}  // namespace ruvo
