/*
 * Carries out the edit panel's Apply: it calls the handler of the first edit mode found on, in a
 * fixed order, and then recomputes the atom count of each element. Nothing happens without picks.
 * After the handler runs, recountUnits rewrites ElemUnit from the element numbers of the atoms and
 * calls ElemParamsClick to refresh the element parameters.
 */
#include "editing/apply.h"

#include "app/workspace.h"
#include "common/text.h"
#include "crystal/elements.h"
#include "editing/coordinate_edits.h"
#include "editing/fragment_locating.h"
#include "editing/group_moves.h"
#include "editing/naming.h"
#include "editing/restraints.h"
#include "windows/plane_window.h"

namespace ruvo {

void recountUnits(Workspace& ws) {
  StructureModel& model = ws.model;
  // Elements count from 1. The loop stops at ElementCount or at the end of ElemUnit, whichever
  // comes first.
  for (int e = 1; e <= model.ElementCount && e < static_cast<int>(model.ElemUnit.size()); ++e) {
    const auto element = static_cast<std::size_t>(e);
    int count = 0;
    // Hydrogen elements count only H atoms (HSfac); every other element counts only non-H atoms
    // (NonHSfac). For example, ten H atoms all with HSfac 2 give ElemUnit[2] = 10.
    if (isHydrogenSymbol(model.ElemSymbol[element])) {
      for (int i = 1; i <= model.HCount; ++i)
        count += model.HSfac[static_cast<std::size_t>(i)] == e;
    } else {
      for (int i = 1; i <= model.NonHCount; ++i)
        count += model.NonHSfac[static_cast<std::size_t>(i)] == e;
    }
    model.ElemUnit[element] = count;
  }
  ElemParamsClick(ws);
}

void ApplyButtonClick(Workspace& ws) {
  // With no picks, neither the mode's handler nor recountUnits runs.
  if (ws.model.PickCount < 1) return;
  const EditState& edit = ws.edit;
  // The order of this chain decides which mode wins when several flags are on. Modes without a
  // branch, such as Rotate, Distance or Edit, only cause a recount.
  if (edit.isOn(EditMode::Name)) {
    applyName(ws);
  } else if (edit.isOn(EditMode::Renumber)) {
    applyRenumber(ws);
  } else if (edit.isOn(EditMode::Delete)) {
    applyDelete(ws);
  } else if (edit.isOn(EditMode::Hfix)) {
    applyHfix(ws);
  } else if (edit.isOn(EditMode::Anis)) {
    applyListInstruction(ws, "ANIS");
  } else if (edit.isOn(EditMode::Sadi)) {
    applyListInstruction(ws, "SADI");
  } else if (edit.isOn(EditMode::Flat)) {
    applyListInstruction(ws, "FLAT");
  } else if (edit.isOn(EditMode::Same)) {
    applyListInstruction(ws, "SAME");
  } else if (edit.isOn(EditMode::Delu)) {
    applyListInstruction(ws, "DELU");
  } else if (edit.isOn(EditMode::Dfix)) {
    applyDfix(ws);
  } else if (edit.isOn(EditMode::Bind)) {
    applyBind(ws);
  } else if (edit.isOn(EditMode::Part)) {
    applyPart(ws);
  } else if (edit.isOn(EditMode::BeIso)) {
    applyBeIso(ws);
  } else if (edit.isOn(EditMode::Param)) {
    applyParam(ws);
  } else if (edit.isOn(EditMode::CalcPlane)) {
    applyCalcPlane(ws);
  } else if (edit.isOn(EditMode::Center)) {
    applyCenter(ws);
  } else if (edit.isOn(EditMode::AlignVec)) {
    applyAlignVec(ws);
  } else if (edit.isOn(EditMode::Adopt)) {
    applyAdopt(ws);
  } else if (edit.isOn(EditMode::Adjust)) {
    applyAdjust(ws);
  } else if (edit.isOn(EditMode::MemSelect)) {
    applyMemSelect(ws);
  } else if (edit.isOn(EditMode::MemUnselc)) {
    applyMemUnselc(ws);
  } else if (edit.isOn(EditMode::MoveGrp)) {
    applyMoveGroup(ws);
  } else if (edit.isOn(EditMode::Locate)) {
    SetupLocateClick(ws);  // shows the locating window again for the picked anchor
  }
  recountUnits(ws);
}

}  // namespace ruvo
