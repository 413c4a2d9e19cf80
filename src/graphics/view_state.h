// The view: how the drawing frame maps onto the surface, the values of the view controls,
// the mouse drag in progress, the display options and the pacing of animated redraws.
#pragma once

#include <array>
#include <string>

namespace ruvo {

class Canvas;

// The on/off display options of the View menu and the label size.
struct DisplayOptions {
  bool ShowLab = true;
  bool ShowHs = true;
  bool HideHLb = true;
  bool ViewHs = false;
  bool ShowPks = true;
  bool HExpOn = true;
  bool PkExpOn = true;
  bool ShowCell = false;
  bool LabAxes = false;
  bool Ellipse = false;
  bool Stereo = false;
  bool Expand = false;
  bool Packing = false;
  bool CalcPlane = false;
  bool DispBond = false;
  // Displacement ellipsoids from the full tensor, at this probability in percent.
  bool Ellipsoids = false;
  int EllipsoidProbability = 50;
  int SpinEdit26 = 6;  // label size
  int SpinEdit25 = 1;  // image mode of the ellipse view: 1 U11/U22, 2 U22/U33, 3 U33/U11
  bool ThresholdPanelShown = false;
  // Captions of the alignment overlay.
  std::string Label8 = "X axis";
  std::string Label9 = "Positive";
};

// The view controls along the bottom of the drawing, by their component names.
struct ViewControls {
  int TrackBar7 = 100, SpinEdit1 = 100;              // zoom
  int TrackBar1 = 0, TrackBar2 = 0, TrackBar3 = 0;   // rotation bars
  int SpinEdit2 = 0, SpinEdit3 = 0, SpinEdit4 = 0;   // rotation fields
  int TrackBar8 = 10, SpinEdit11 = 10;               // depth slab
  int TrackBar4 = 0, TrackBar5 = 0, TrackBar6 = 0;   // shift bars
  int SpinEdit8 = 0, SpinEdit9 = 0, SpinEdit10 = 0;  // shift fields
  int SpinEdit32 = 100;                              // shift field step, percent
  bool NumericalPositions = true;                    // menu check: the nine fields are shown
  bool TrackingBars = false;                         // menu check: the track bars are shown
  bool fieldsShown = true;
  bool barsShown = false;  // the rotation bars also hide while the rotate state is on
};

// Redraws requested during an animation pause are coalesced into one frame drawn when
// the pause ends, so the window never blocks. Without a clock attached (tests, batch
// runs) nothing is held back and pauses are only recorded.
struct FramePacer {
  bool attached = false;  // a clock will call releasePause when a pause is over
  bool holding = false;   // a pause is running: redraws wait for its end
  int holdMs = 0;         // length of the running pause
  bool redrawPending = false;
  int pendingPauseMs = 0;  // pause asked for by a step whose redraw was coalesced
  bool sadiSecondStagePending = false;
  long long coalescedRedraws = 0;
  long long pausedMs = 0;  // total of the pauses asked for, for tests and figures
};

struct ViewState {
  std::array<double, 3> DrawCentre{};
  // Slot 0 the centre (absolute); 1-8 the cell corners, 9 the crystallographic origin,
  // both in the drawing frame.
  std::array<std::array<double, 3>, 10> FramePoint{};
  double BaseExtent = 0;
  double ViewExtent = 0;
  int SurfaceWidth = 800, SurfaceHeight = 600, SurfaceSide = 600;
  double StepAngle = 0;  // radians
  double DragAngle = 0;  // radians
  double ShiftStep = 0;  // Å
  int LastRotX = 0, LastRotY = 0, LastRotZ = 0;
  int LastShiftX = 0, LastShiftY = 0, LastShiftZ = 0;
  int PauseMs = 0;
  double PauseArgScale = 1.0, PauseCountScale = 1.0;
  bool DragActive = false;
  int DragButton = 1;  // 1 left, 2 right
  int DragMode = 0;    // 0 rotate, 1 shift (Shift), 2 zoom/slab (Alt), 3 pick (Ctrl)
  std::array<double, 2> DragStart{};
  double MouseDX = 0, MouseDY = 0;
  int DepthSlab = 10;

  ViewControls controls;
  DisplayOptions display;
  FramePacer pacer;
  // The main surface; none in tests and batch runs until a picture is exported.
  Canvas* canvas = nullptr;
  // The two halves of the stereo pair ("Stereo Separation" wide, as tall as the main
  // surface, meeting at its centre line); shown only while the stereo view is on.
  Canvas* leftCanvas = nullptr;
  Canvas* rightCanvas = nullptr;
  int stereoHalfWidth = 280;
  int stereoLeftX = 120;  // left edge of the left half; the right half starts at its end
};

}  // namespace ruvo
