/*
 * Turns a mouse press on the drawing into picks. PaintBox1MouseDown maps pixels to view-plane
 * Ångström, and pressAtViewPoint sends Ctrl-right, rotate-state and middle-button presses to menus
 * or view dragging. Otherwise nearestItem finds the closest eligible item for the current edit
 * mode, and applyClickRule applies that mode's rule through pick_state's append and remove, so
 * marks stay in step with the list. Pair modes fill MeasuredPair and measure, and Dst sets mark 2
 * on a group-move destination. atomMenuCommand runs a mode's apply on the last pick from the
 * popup, and findItemByLabel resolves typed labels.
 */
#include "editing/picking.h"

#include <cmath>

#include "app/workspace.h"
#include "common/text.h"
#include "crystal/distance_tables.h"
#include "editing/apply.h"
#include "editing/fragment_locating.h"
#include "editing/modes.h"
#include "editing/pick_state.h"
#include "graphics/mouse_drag.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

using M = EditMode;

constexpr const char* kPartLimit =
    "Maximum allowed number of atoms for this process is now limited as 12 so as not to "
    "exceed the 80-character limitation!";

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// Which indices nearestItem searches: All takes model items and copies, ModelAtoms only model
// non-H and H atoms, ModelItems model items including peaks, and Copies only indices beyond the
// model count.
enum class Range { All, ModelAtoms, ModelItems, Copies };

Range rangeOf(EditMode mode) {
  switch (mode) {
    case M::Count:
    case M::Distance:
    case M::DistAng:
    case M::Center:
    case M::CalcPlane:
    case M::AlignVec:
      return Range::All;
    case M::MemSelect:
    case M::MemUnselc:
    case M::Edit:
      return Range::ModelAtoms;
    case M::Adopt:
      return Range::Copies;
    default:
      return Range::ModelItems;
  }
}

// A peak is drawn and picked only above the height threshold; a copy goes by the height
// of the model peak it came from.
bool peakAboveThreshold(const Workspace& ws, int index) {
  const StructureModel& model = ws.model;
  // With no peaks nothing passes, and the modulo below never divides by zero.
  if (model.PeakCount < 1) return false;
  int source = index;
  if (index > model.PeakCount) {
    // A copy maps back to a model peak by modulo: with PeakCount 5, copy 12 gives 2, and copy 10
    // gives 0, which becomes 5.
    source = index % model.PeakCount;
    if (source == 0) source = model.PeakCount;
  }
  return model.PeakHeight[at(source)] > ws.crystal.thresholds.PeakThreshold;
}

void redraw(Workspace& ws) {
  DrawMolecule(ws);
}

// Only the menu name and the pixel position are recorded here.
void openPopup(Workspace& ws, const char* menu, const MousePress& press) {
  ws.edit.popupMenu = menu;
  ws.edit.popupX = press.x;
  ws.edit.popupY = press.y;
}

bool isModelItem(const Workspace& ws, const ItemRef& item) {
  // An index at or below the kind's model count is a model item; above it, a copy.
  return item.index <= modelCount(ws.model, item.kind);
}

void setMeasuredPair(Workspace& ws) {
  StructureModel& model = ws.model;
  EditState& edit = ws.edit;
  const ItemRef first = pickAt(model, 1), second = pickAt(model, 2);
  edit.MeasuredPair = {first.kind, first.index, second.kind, second.index};
  measurePickedPair(ws, first.kind, first.index, second.kind, second.index);
}

// --- Click rules ---------------------------------------------------------------------

void toggle(Workspace& ws, const NearestItem& found) {
  // A press beyond the tolerance changes nothing and does not redraw.
  if (found.distance >= kPickTolerance) return;
  StructureModel& model = ws.model;
  if (int n = pickPosition(model, found.item)) {
    removePickAt(model, n);
  } else {
    appendPick(model, found.item);
  }
  redraw(ws);
}

void toggleAndGrow(Workspace& ws, const NearestItem& found, const MousePress& press) {
  if (found.distance < kPickTolerance) {
    toggle(ws, found);
  } else if (press.alt && found.distance < 1000 && !pickPosition(ws.model, found.item)) {
    appendPick(ws.model, found.item);
    redraw(ws);
  }
}

// How the status bar names a picked item.
std::string shownLabel(const StructureModel& model, const ItemRef& item) {
  // Peaks have no stored label, so peak 3 shows as "Q3"; atom labels lose their padding.
  return item.kind == kPeak ? "Q" + std::to_string(item.index) : trimText(itemLabel(model, item));
}

void appendNonH(Workspace& ws, const NearestItem& found) {
  // SADI picks only ever grow the list; a click never removes one, and copies are refused.
  if (found.distance >= kPickTolerance || found.item.kind != kNonH ||
      !isModelItem(ws, found.item)) {
    return;
  }
  appendPick(ws.model, found.item);
  redraw(ws);
}

void toggleNonH(Workspace& ws, const NearestItem& found, bool isotropicOnly) {
  if (found.distance >= kPickTolerance || found.item.kind != kNonH) return;
  StructureModel& model = ws.model;
  // A nonzero NonHAniso means anisotropic: the status line explains, and the pick list is left as
  // it is.
  if (isotropicOnly && model.NonHAniso[at(found.item.index)] != 0) {
    ws.status =
        shownLabel(model, found.item) + " is anisotropic already: ANIS takes isotropic atoms";
    return;
  }
  // A picked atom can always be dropped, but only model atoms are newly picked.
  if (int n = pickPosition(model, found.item)) {
    removePickAt(model, n);
  } else if (isModelItem(ws, found.item)) {
    appendPick(model, found.item);
  } else {
    return;
  }
  redraw(ws);
}

void toggleElement(Workspace& ws, const NearestItem& found) {
  const StructureModel& model = ws.model;
  const int e = ws.edit.ElementChoice;
  const ItemRef& item = found.item;
  // The item fits when its NonHSfac or HSfac value equals ElementChoice; peaks never fit. toggle
  // still applies the distance tolerance.
  const bool fits = (item.kind == kNonH && model.NonHSfac[at(item.index)] == e) ||
                    (item.kind == kHydrogen && model.HSfac[at(item.index)] == e);
  if (fits) {
    toggle(ws, found);
  } else if (found.distance < kPickTolerance && item.kind != kPeak) {
    ws.status = shownLabel(model, item) + " is not " + elementChoiceSymbol(ws) +
                ": the mode takes the chosen element only";
  }
}

// The number of non-H neighbours an HFIX code's geometry needs (-1: any of 4 and 5).
bool bondCountFits(int m, int bonds) {
  // For example m=1 needs 3 non-H bonds, m=15 needs 4 or 5, and an unlisted m never fits.
  switch (m) {
    case 1:
      return bonds == 3;
    case 2:
    case 4:
      return bonds == 2;
    case 3:
    case 8:
    case 9:
    case 12:
    case 13:
    case 14:
    case 16:
      return bonds == 1;
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
      return bonds == 0;
    case 15:
      return bonds == 4 || bonds == 5;
    default:
      return false;
  }
}

// What bondCountFits asks for, in words.
std::string bondsNeeded(int m) {
  // Gives the first bond count from 0 to 3 that fits: m=2 gives "2" and m=5 gives "none". m=15
  // fits none of them and falls to "4 or 5".
  for (int bonds : {0, 1, 2, 3}) {
    if (bondCountFits(m, bonds)) return bonds == 0 ? "none" : std::to_string(bonds);
  }
  return m == 15 ? "4 or 5" : "a valid m";
}

void toggleHfix(Workspace& ws, const NearestItem& found) {
  if (found.distance >= kPickTolerance || found.item.kind != kNonH) return;
  StructureModel& model = ws.model;
  if (int n = pickPosition(model, found.item)) {
    removePickAt(model, n);
    redraw(ws);
    return;
  }
  if (!isModelItem(ws, found.item)) return;
  int bonds = 0;
  for (const BondPair& bond : ws.crystal.bonds.nonH) {
    // Each bond adds one for each end equal to the atom's index.
    bonds += (bond.first == found.item.index) + (bond.second == found.item.index);
  }
  if (!bondCountFits(ws.edit.HfixM, bonds)) {
    // With HfixM 13 and HfixN 7, a two-bonded C5 reads "C5 has 2 bonds to non-H atoms: HFIX 137
    // needs 1".
    ws.status = shownLabel(model, found.item) + " has " + std::to_string(bonds) +
                (bonds == 1 ? " bond" : " bonds") + " to non-H atoms: HFIX " +
                std::to_string(ws.edit.HfixM) + std::to_string(ws.edit.HfixN) + " needs " +
                bondsNeeded(ws.edit.HfixM);
    return;
  }
  appendPick(model, found.item);
  redraw(ws);
}

void togglePart(Workspace& ws, const NearestItem& found) {
  if (found.distance >= kPickTolerance) return;
  StructureModel& model = ws.model;
  // Any picked item can be dropped; only model non-H atoms are newly picked.
  if (int n = pickPosition(model, found.item)) {
    removePickAt(model, n);
    redraw(ws);
    return;
  }
  if (found.item.kind != kNonH || !isModelItem(ws, found.item)) return;
  // The twelfth pick is the last taken; a thirteenth only shows kPartLimit.
  if (model.PickCount >= 12) {
    ws.platform.message(kPartLimit);
    return;
  }
  appendPick(model, found.item);
  redraw(ws);
}

// Keeps at most one pick. With none, a hit picks. With one, a miss unpicks it and hides the Edit
// or DistAng window, a hit on another item replaces it, and a hit on the same item keeps it. With
// more than one pick, nothing changes. A distance of exactly 0.3 is a miss for the first pick but
// a hit for replacing.
void single(Workspace& ws, const NearestItem& found, EditMode mode) {
  StructureModel& model = ws.model;
  if (model.PickCount == 0) {
    if (found.distance < kPickTolerance) {
      appendPick(model, found.item);
      redraw(ws);
    }
  } else if (model.PickCount == 1) {
    if (found.distance > kPickTolerance) {
      unpickAll(model);
      if (mode == M::Edit) ws.windows.editParameters.visible = false;
      if (mode == M::DistAng) ws.windows.distancesAngles.visible = false;
      redraw(ws);
    } else if (!(pickAt(model, 1) == found.item)) {
      unpickAll(model);
      appendPick(model, found.item);
      redraw(ws);
    }
  }
}

// Like single, but a miss never unpicks, and locateAfterPick runs after every press, even one that
// changed nothing.
void locate(Workspace& ws, const NearestItem& found) {
  StructureModel& model = ws.model;
  if (model.PickCount == 0) {
    if (found.distance < kPickTolerance) {
      appendPick(model, found.item);
      redraw(ws);
    }
  } else if (model.PickCount == 1 && found.distance <= kPickTolerance &&
             !(pickAt(model, 1) == found.item)) {
    unpickAll(model);
    appendPick(model, found.item);
    redraw(ws);
  }
  locateAfterPick(ws);
}

void pair(Workspace& ws, const NearestItem& found, EditMode mode) {
  StructureModel& model = ws.model;
  // Bind and Dfix drop the picks on a miss; Distance and AlignVec keep them.
  const bool dropOnMiss = mode == M::Bind || mode == M::Dfix;
  if (model.PickCount == 0) {
    if (found.distance < kPickTolerance) {
      appendPick(model, found.item);
      // The first pick fills only the first half of MeasuredPair; setMeasuredPair fills all four
      // once there are two.
      ws.edit.MeasuredPair[0] = found.item.kind;
      ws.edit.MeasuredPair[1] = found.item.index;
      redraw(ws);
    }
    return;
  }
  if (found.distance > kPickTolerance) {
    if (dropOnMiss) {
      unpickAll(model);
      redraw(ws);
    }
    return;
  }
  // Clicking an item already picked does nothing.
  if (pickPosition(model, found.item)) return;
  if (model.PickCount == 1) {
    appendPick(model, found.item);
  } else if (model.PickCount == 2) {
    // The pair slides: with picks A and B, clicking C drops A and gives B, C. A list of more than
    // two is left alone.
    removePickAt(model, 1);
    appendPick(model, found.item);
  } else {
    return;
  }
  setMeasuredPair(ws);
  redraw(ws);
}

void destination(Workspace& ws, const NearestItem& found) {
  if (found.distance >= kPickTolerance || found.item.kind != kNonH) return;
  StructureModel& model = ws.model;
  EditState& edit = ws.edit;
  // The destination is kept in SelectMark as 2 and in MoveDestList, apart from the pick list.
  // Clicking it again clears it, and clicking another atom moves the mark.
  std::uint8_t& mark = model.SelectMark[kNonH][at(found.item.index)];
  if (mark == 2) {
    mark = 0;
    edit.MoveDestCount = 0;
  } else {
    const ItemRef& old = edit.MoveDestList[1];
    if (edit.MoveDestCount > 0 && old.kind >= 1 && old.kind <= 3) {
      model.SelectMark[at(old.kind)][at(old.index)] = 0;
    }
    edit.MoveDestList[1] = found.item;
    mark = 2;
    edit.MoveDestCount = 1;
  }
  redraw(ws);
}

void applyClickRule(Workspace& ws, EditMode mode, const NearestItem& found,
                    const MousePress& press) {
  switch (mode) {
    case M::Delete:
      toggleAndGrow(ws, found, press);
      break;
    case M::MoveGrp:
      // Grp and Dst can both act on the same click, Grp first.
      if (ws.edit.isOn(M::Grp)) toggleAndGrow(ws, found, press);
      if (ws.edit.isOn(M::Dst)) destination(ws, found);
      break;
    case M::Sadi:
      appendNonH(ws, found);
      break;
    case M::Flat:
    case M::Same:
    case M::Delu:
      toggleNonH(ws, found, false);
      break;
    case M::Anis:
      toggleNonH(ws, found, true);
      break;
    case M::Renumber:
      toggleElement(ws, found);
      break;
    case M::Hfix:
      toggleHfix(ws, found);
      break;
    case M::Part:
      togglePart(ws, found);
      break;
    case M::Center:
      single(ws, found, mode);
      break;
    case M::DistAng:
      single(ws, found, mode);
      // The first pick's distances and angles are shown at the press point; with no pick, nothing
      // is shown.
      if (ws.model.PickCount > 0) {
        const ItemRef pick = pickAt(ws.model, 1);
        showDistancesAndAngles(ws, pick.kind, pick.index, press.x, press.y);
        redraw(ws);
      }
      break;
    case M::Edit:
      single(ws, found, mode);
      // The parameter window opens for the single pick at the press point.
      if (ws.model.PickCount > 0) {
        const ItemRef pick = pickAt(ws.model, 1);
        ws.windows.editParameters.showFor(ws, pick.kind, pick.index, press.x, press.y);
        redraw(ws);
        redraw(ws);
      }
      break;
    case M::Locate:
      locate(ws, found);
      break;
    case M::Distance:
    case M::AlignVec:
    case M::Bind:
    case M::Dfix:
      pair(ws, found, mode);
      break;
    case M::Adjust:
      // Clicks are ignored while an adjustment is pending.
      if (!ws.edit.AdjustPending) toggle(ws, found);
      break;
    case M::Name:
    case M::BeIso:
    case M::Param:
    case M::MemSelect:
    case M::Adopt:
    case M::MemUnselc:
    case M::CalcPlane:
      toggle(ws, found);
      break;
    // Count and any mode not listed ignore clicks.
    default:
      break;
  }
}

void rotateStatePress(Workspace& ws, const MousePress& press, double x, double y) {
  // Button 2 maps to Right and 3 to Middle; anything else is Left.
  const MouseButton button = press.button == 2   ? MouseButton::Right
                             : press.button == 3 ? MouseButton::Middle
                                                 : MouseButton::Left;
  startViewDrag(ws, button, {press.shift, press.alt, press.ctrl}, press.x, press.y);
  const ViewState& view = ws.view;
  // Picking goes on only when startViewDrag leaves DragMode at 3.
  if (view.DragMode != 3) return;
  StructureModel& model = ws.model;
  // The current picks are saved to the selection memory before this press can change them.
  if (model.PickCount > 0) writeSelectionMemory(ws);
  // Count searches every item, and the right-button skip does not apply to it.
  const NearestItem found = nearestItem(ws, M::Count, x, y, press.button == 2);
  // Only the left button picks; the other buttons stop after starting the drag.
  if (press.button != 1) return;
  // A hit picks as single does (first pick or a one-pick replacement) and opens PopupMenu1, even
  // when two or more picks are left unchanged; a miss opens PopupMenu3.
  if (found.distance <= kPickTolerance) {
    if (model.PickCount == 0) {
      appendPick(model, found.item);
    } else if (model.PickCount == 1 && !(pickAt(model, 1) == found.item)) {
      unpickAll(model);
      appendPick(model, found.item);
    }
    redraw(ws);
    openPopup(ws, "PopupMenu1", press);
  } else {
    openPopup(ws, "PopupMenu3", press);
  }
}

}  // namespace

NearestItem nearestItem(const Workspace& ws, EditMode mode, double x, double y, bool rightButton) {
  const StructureModel& model = ws.model;
  NearestItem best;
  // On an unsized model the default distance of 1000 tells callers nothing was found.
  if (!model.isSized()) return best;
  const Range range = rangeOf(mode);
  const bool grouping = mode == M::MoveGrp && ws.edit.isOn(M::Grp);
  // With the right button in Delete or Grp grouping, items marked 1 are passed over, so the press
  // reaches the nearest unpicked item.
  const bool skipPicked = rightButton && (mode == M::Delete || grouping);
  for (int kind : {kNonH, kHydrogen, kPeak}) {
    // Peaks are never candidates for ModelAtoms modes or Grp grouping.
    if (kind == kPeak && (range == Range::ModelAtoms || grouping)) continue;
    const int count = modelCount(model, kind);
    int first = 1, last = totalCount(model, kind);
    // With NonHCount 10 and NonHTotal 30, All searches 1..30, ModelItems 1..10 and Copies 11..30.
    if (range == Range::ModelAtoms || range == Range::ModelItems) last = count;
    if (range == Range::Copies) first = count + 1;
    const auto k = at(kind);
    for (int i = first; i <= last; ++i) {
      if (!InSlab(ws.view, model.CartZ[k][at(i)])) continue;
      if (kind == kPeak && !peakAboveThreshold(ws, i)) continue;
      if (skipPicked && model.SelectMark[k][at(i)] == 1) continue;
      const double dx = x - model.CartX[k][at(i)];
      const double dy = y - model.CartY[k][at(i)];
      // The distance is measured in the view plane only; depth matters only through the slab test.
      const double d = std::sqrt(dx * dx + dy * dy);
      // The strict test keeps the first of equal distances, searching non-H atoms, then H atoms,
      // then peaks.
      if (d < best.distance) best = {{kind, i}, d};
    }
  }
  return best;
}

void pressAtViewPoint(Workspace& ws, const MousePress& press, double x, double y) {
  // Ctrl+right alone opens PopupMenu2 in any mode, the rotate state included.
  if (press.ctrl && press.button == 2 && !press.shift && !press.alt) {
    openPopup(ws, "PopupMenu2", press);
    return;
  }
  if (ws.edit.isOn(M::Rotate)) {
    rotateStatePress(ws, press, x, y);
    return;
  }
  if (press.button == 3) {  // turning the view never leaves the edit mode
    startViewDrag(ws, MouseButton::Middle, {press.shift, press.alt, press.ctrl}, press.x, press.y);
    return;
  }
  const EditMode mode = currentMode(ws);
  if (mode == M::Count) return;
  bool denied = false;
  // The denial message is shown, yet the search still runs so a Ctrl+left miss can open
  // PopupMenu3.
  if (ws.edit.UnitsShown != 0 &&
      (mode == M::Name || mode == M::Delete || mode == M::Locate || mode == M::Adjust)) {
    ws.platform.message(kExpandedDenied);
    denied = true;
  }
  const NearestItem found = nearestItem(ws, mode, x, y, press.button == 2);
  // A Ctrl press never applies a click rule.
  if (press.ctrl) {
    if (found.distance > kPickTolerance && press.button == 1) openPopup(ws, "PopupMenu3", press);
    return;
  }
  if (denied) return;
  applyClickRule(ws, mode, found, press);
}

void PaintBox1MouseDown(Workspace& ws, const MousePress& press) {
  if (!ws.mouseEnabled) return;
  const ViewState& view = ws.view;
  // A zero SurfaceSide would divide by zero below.
  if (view.SurfaceSide == 0) return;
  const double e = view.ViewExtent, s = view.SurfaceSide;
  // Pixels become Å, with x positive right of centre and y positive above it. Width 800,
  // SurfaceSide 800 and ViewExtent 20 turn press.x 600 into (600-400)*20/800 = 5 Å.
  const double x = (press.x - view.SurfaceWidth / 2.0) * e / s;
  const double y = e * (view.SurfaceHeight / 2.0 - press.y) / s;
  pressAtViewPoint(ws, press, x, y);
}

void PaintBox1DblClick(Workspace& ws) {
  if (!ws.mouseEnabled) return;
  Rotate1Click(ws);
}

void atomMenuCommand(Workspace& ws, EditMode mode) {
  StructureModel& model = ws.model;
  if (model.PickCount < 1) return;
  // The last pick is read before the list is rebuilt around it.
  const ItemRef taken = pickAt(model, model.PickCount);
  // Locate keeps all the picks and hands over to Locate1Click.
  if (mode == M::Locate) {
    Locate1Click(ws);
    return;
  }
  // The mode is switched on around ApplyButtonClick, so the apply acts on just this pick; then the
  // previous mode is restored and Rotate is switched on.
  setModeFlag(ws, mode, true);
  unpickAll(model);
  appendPick(model, taken);
  ApplyButtonClick(ws);
  setModeFlag(ws, mode, false);
  RestoreMode(ws);
  setModeFlag(ws, M::Rotate, true);
}

bool findItemByLabel(const Workspace& ws, const std::string& label, ItemRef& item) {
  const StructureModel& model = ws.model;
  // An empty or all-blank label finds nothing.
  const std::string wanted = upperText(trimText(label));
  if (!model.isSized() || wanted.empty()) return false;
  // Copies carry their atom's label, "*" and the unit number, so they are found too.
  for (int i = 1; i <= model.NonHTotal; ++i) {
    if (upperText(trimText(model.NonHLabel[at(i)])) == wanted) {
      item = {kNonH, i};
      return true;
    }
  }
  for (int i = 1; i <= model.HTotal; ++i) {
    if (upperText(trimText(model.HLabel[at(i)])) == wanted) {
      item = {kHydrogen, i};
      return true;
    }
  }
  // Labels are searched first, so an atom whose label matches "Q3" wins over peak 3. Peaks are
  // found only by number within the model peaks.
  if (wanted[0] == 'Q') {
    std::optional<long long> n = parseInteger(wanted.substr(1));
    if (n && *n >= 1 && *n <= model.PeakCount) {
      item = {kPeak, static_cast<int>(*n)};
      return true;
    }
  }
  return false;
}

}  // namespace ruvo
