// The drawing frame and the view: the mapping onto the surface, the depth slab, and the
// rotations, shifts and zoom applied in place to the drawing-frame coordinates.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ruvo {

class Workspace;
struct ViewState;

// Resets the view controls and view state, and shows the program title.
void InitGraphics(Workspace& ws);
// Turns the model's coordinates into the drawing frame and finds the extent.
void DetectMaxMin(Workspace& ws);
// Puts one atom whose fractional coordinates changed where the current view draws them,
// from the drawing-frame images of the cell edges and the origin.
void placeInFrame(Workspace& ws, int kind, int index);

// Pixel column and row of a drawing-frame position (orthographic; z plays no part).
int ScreenX(const ViewState& view, double x);
int ScreenY(const ViewState& view, double y);
// Inside the depth slab: only such items are drawn or picked.
bool InSlab(const ViewState& view, double z);

// Milliseconds to pause after a step, growing with the atoms held and the step size.
int RedrawPause(const ViewState& view, int count, double step);
// NonHTotal + HTotal + PeakTotal.
int heldAtomCount(const Workspace& ws);

// The mouse wheel: `steps` zoom steps (1.06 each, positive enlarges) about the pixel
// (x, y), which keeps showing the same point of the structure.
void zoomAtPoint(Workspace& ws, int steps, int x, int y);

// Turns the drawing frame (cell points 1-9 and every held atom) about a view axis by
// `angle` radians, and moves it by a vector; neither redraws. While "Adjust" is on the
// picked atoms stay where they are.
enum class ViewAxis { X, Y, Z };
void turnView(Workspace& ws, ViewAxis axis, double angle);
void shiftView(Workspace& ws, double dx, double dy, double dz);

// Steps on the whole frame (cell points and every held atom; "Adjust" keeps picked
// atoms still), each followed by a redraw and a pause.
void RXClick(Workspace& ws);
void RYClick(Workspace& ws);
void RZClick(Workspace& ws);
void RotateMClick(Workspace& ws);
void RotYStereo1Click(Workspace& ws);  // no redraw, no pause
void SXClick(Workspace& ws);
void SYClick(Workspace& ws);
void SZClick(Workspace& ws);

// Change handlers of the view controls; each reads its control's value from the view.
void RotateX(Workspace& ws);
void RotateY(Workspace& ws);
void RotateZ(Workspace& ws);
void SpinX(Workspace& ws);
void SpinY(Workspace& ws);
void SpinZ(Workspace& ws);
void TrackBar4Change(Workspace& ws);
void TrackBar5Change(Workspace& ws);
void TrackBar6Change(Workspace& ws);
void SpinEdit8Change(Workspace& ws);
void SpinEdit9Change(Workspace& ws);
void SpinEdit10Change(Workspace& ws);
void TrackBar7Change(Workspace& ws);
void SpinEdit1Change(Workspace& ws);
void TrackBar8Change(Workspace& ws);
void SpinEdit11Change(Workspace& ws);

// Sets a view control by its component name as the user would: the value is clamped to
// the control's range and its change handler runs only when the value changed. False
// for a name that is not a view control.
bool setViewControl(Workspace& ws, const std::string& name, int value);
// The value of a view control, or nullopt for a name that is not one.
std::optional<int> viewControlValue(const Workspace& ws, const std::string& name);
struct ViewControlRange {
  int min, max;
};
ViewControlRange viewControlRange(const std::string& name);
// Every view control's name, in layout order.
const std::vector<std::string>& viewControlNames();

// The View menu entries of the view transform.
void InitializeView1Click(Workspace& ws);
// The view rebuilt from the model's coordinates as after opening a file: view reset, cell
// reference points, extent, bonds, redraw.
void rebuildViewFromModel(Workspace& ws);
// Held counts back to the model counts, view reset, bonds detected, redraw.
void dropCopiesAndResetView(Workspace& ws);
void NumericalPositions1Click(Workspace& ws);
void TrackingBars1Click(Workspace& ws);

}  // namespace ruvo
