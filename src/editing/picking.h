// Picking with the mouse: the nearest drawn item within 0.3 Å and the click rule of the
// current edit mode, or the Ctrl pick of the rotate state.
#pragma once

#include <string>

#include "editing/edit_state.h"

namespace ruvo {

class Workspace;

inline constexpr double kPickTolerance = 0.3;  // Å

struct MousePress {
  int button = 1;  // 1 left, 2 right, 3 middle
  bool shift = false, alt = false, ctrl = false;
  int x = 0, y = 0;  // pixels of the drawing surface
};

struct NearestItem {
  ItemRef item;
  double distance = 1000;  // Å in the view plane; 1000 when nothing was eligible
};

// Name, Delete, Locate and Adjust refuse to pick while symmetry copies are shown.
inline constexpr const char* kExpandedDenied =
    "Name/Delete Permission Denied when Expanded To Avoid Confusion!!";

// The nearest eligible item to the view-plane point (x, y) for `mode` (Count: the rotate
// state's Ctrl pick, all items). With the right button in Delete or MoveGrp with Grp,
// picked items are passed over.
NearestItem nearestItem(const Workspace& ws, EditMode mode, double x, double y, bool rightButton);

// A press on the drawing at pixel (press.x, press.y).
void PaintBox1MouseDown(Workspace& ws, const MousePress& press);
// The same press at a view-plane point (Å): what a click exactly on an item does.
void pressAtViewPoint(Workspace& ws, const MousePress& press, double x, double y);
// A double-click toggles the rotate state.
void PaintBox1DblClick(Workspace& ws);

// The atom menu (PopupMenu1): act on the last pick.
void atomMenuCommand(Workspace& ws, EditMode mode);

// Finds an item by label ("C12", a copy "C12*2"; peaks as "Q3"), trimmed and ignoring
// case.
bool findItemByLabel(const Workspace& ws, const std::string& label, ItemRef& item);

}  // namespace ruvo
