/*
 * Keeps the pick list and the SelectMark flags in step: appending sets an item's mark to 1, and
 * removing or unpicking clears it, so the marks answer "is it picked" while PickList keeps the
 * order of picks. PickList row 1 holds kinds and row 2 indices, at 1-based positions 1..PickCount.
 * The selection memory copies the picks into WorkGrid as text rows. clearPickState and ClearSel
 * reset the picks, the group-move destination (mark 2) and that memory together.
 */
#include "editing/pick_state.h"

#include "app/workspace.h"
#include "common/text.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {
// SelectMark is indexed by kind, then by 1-based index, with no bounds check, so `item` must hold
// a real kind and index.
std::uint8_t& markOf(StructureModel& model, const ItemRef& item) {
  return model
      .SelectMark[static_cast<std::size_t>(item.kind)][static_cast<std::size_t>(item.index)];
}
}  // namespace

ItemRef pickAt(const StructureModel& model, int n) {
  return {model.PickList[1][static_cast<std::size_t>(n)],
          model.PickList[2][static_cast<std::size_t>(n)]};
}

int pickPosition(const StructureModel& model, const ItemRef& item) {
  for (int n = 1; n <= model.PickCount; ++n) {
    if (pickAt(model, n) == item) return n;
  }
  return 0;
}

bool appendPick(StructureModel& model, const ItemRef& item) {
  // The list holds atm_max entries; a pick beyond that is not taken.
  if (model.PickCount + 1 >= static_cast<int>(model.PickList[1].size())) return false;
  // The first pick goes in slot 1. With rows of size 101, PickCount 99 passes the test and fills
  // slot 100, while PickCount 100 gives 101 >= 101 and is refused.
  const auto n = static_cast<std::size_t>(++model.PickCount);
  model.PickList[1][n] = static_cast<std::int32_t>(item.kind);
  model.PickList[2][n] = static_cast<std::int32_t>(item.index);
  // No duplicate test is made here; an item already listed would be added again.
  markOf(model, item) = 1;
  return true;
}

void removePickAt(StructureModel& model, int n) {
  // Out-of-range n is ignored, so passing pickPosition's 0 for "not found" does nothing.
  if (n < 1 || n > model.PickCount) return;
  markOf(model, pickAt(model, n)) = 0;
  // Later picks shift up one slot in both rows: removing n=2 of 4 copies 3 to 2 and 4 to 3. Slot 4
  // keeps its old value but lies beyond PickCount.
  for (int m = n; m < model.PickCount; ++m) {
    for (int col : {1, 2}) {
      model.PickList[static_cast<std::size_t>(col)][static_cast<std::size_t>(m)] =
          model.PickList[static_cast<std::size_t>(col)][static_cast<std::size_t>(m) + 1];
    }
  }
  --model.PickCount;
}

void unpickAll(StructureModel& model) {
  // Only listed items are unmarked; a destination mark of 2 stays.
  for (int n = 1; n <= model.PickCount; ++n) markOf(model, pickAt(model, n)) = 0;
  model.PickCount = 0;
}

std::string itemLabel(const StructureModel& model, const ItemRef& item) {
  const auto i = static_cast<std::size_t>(item.index);
  if (item.kind == kNonH) return model.NonHLabel[i];
  if (item.kind == kHydrogen) return model.HLabel[i];
  return {};
}

int modelCount(const StructureModel& model, int kind) {
  // Any kind other than non-H or H takes the peak count.
  return kind == kNonH ? model.NonHCount : kind == kHydrogen ? model.HCount : model.PeakCount;
}

int totalCount(const StructureModel& model, int kind) {
  return kind == kNonH ? model.NonHTotal : kind == kHydrogen ? model.HTotal : model.PeakTotal;
}

void SelMemClear(Workspace& ws) {
  // An empty grid, so cell(0,0) no longer reads "SelMem".
  ws.WorkGrid = StringGrid({"", ""});
}

void writeSelectionMemory(Workspace& ws) {
  const StructureModel& model = ws.model;
  StringGrid memory({"SelMem", std::to_string(model.PickCount)});
  for (int n = 1; n <= model.PickCount; ++n) {
    ItemRef item = pickAt(model, n);
    memory.appendRow({std::to_string(item.kind), std::to_string(item.index)});
  }
  ws.WorkGrid = std::move(memory);
}

bool selectionMemoryHeld(const Workspace& ws) {
  return ws.WorkGrid.cell(0, 0) == "SelMem";
}

void clearPickState(Workspace& ws) {
  StructureModel& model = ws.model;
  // Marks are touched only on a sized model; the counters below are reset either way.
  if (model.isSized()) {
    unpickAll(model);
    if (ws.edit.MoveDestCount > 0) {
      ItemRef& dest = ws.edit.MoveDestList[1];
      // The destination mark is cleared only for kinds 1..3, so an empty ItemRef is never used as
      // an index.
      if (dest.kind >= 1 && dest.kind <= 3) markOf(model, dest) = 0;
      dest = {};
    }
  }
  model.PickCount = 0;
  ws.edit.MoveDestCount = 0;
  SelMemClear(ws);
}

void ClearSel(Workspace& ws) {
  StructureModel& model = ws.model;
  if (model.isSized()) {
    // Every mark of every held item, copies included, is cleared, so destination marks go too
    // without reading MoveDestList.
    for (int kind = 1; kind <= 3; ++kind) {
      for (int i = 1; i <= totalCount(model, kind); ++i) markOf(model, {kind, i}) = 0;
    }
  }
  model.PickCount = 0;
  ws.edit.MoveDestCount = 0;
  ws.edit.MoveDestList[1] = {};
  SelMemClear(ws);
  ws.edit.AdjustPending = false;
  if (ws.holdsAtoms()) DrawMolecule(ws);
}

}  // namespace ruvo
