/*
 * Holds the drawing frame: the cell points and every held atom in coordinates centred on the
 * structure and turned, shifted and zoomed in place, plus their mapping onto the surface. A view
 * control is changed through setViewControl, which clamps the value against the kControls table,
 * stores it and runs the control's handler. Rotation and shift handlers turn the difference from
 * the last value into a step, then call a click function that moves the frame through moveFrame,
 * redraws and pauses. DetectMaxMin builds the frame from the model and sets the extent;
 * InitGraphics resets controls and surface sizes first.
 */
#include "graphics/view_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/program_title.h"
#include "app/workspace.h"
#include "common/text.h"
#include "crystal/bonds.h"
#include "crystal/geometry.h"
#include "graphics/redraw_pacing.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

using Point3 = std::array<double, 3>;

// Clamps to the 16-bit range -32768..32767.
int toInt16(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<std::int16_t>::min(),
                                                std::numeric_limits<std::int16_t>::max()));
}

// Pixel offsets far beyond any surface are held back before rounding, so that no
// conversion overflows; they land on the 16-bit edge all the same.
long long roundedPixels(double value) {
  // A NaN fails both comparisons and lands on the negative limit.
  if (!(value > -1e9)) return -1000000000;
  if (!(value < 1e9)) return 1000000000;
  return roundHalfEven(value);
}

bool adjustOn(const Workspace& ws) {
  return ws.edit.isOn(EditMode::Adjust);
}

// Applies `move` to cell points 1-9 and every held atom; while "Adjust" is on the picked
// atoms (not peaks) stay where they are.
template <typename Move>
void moveFrame(Workspace& ws, Move move) {
  ViewState& view = ws.view;
  // Slot 0 keeps the absolute centre and never moves.
  for (int k = 1; k <= 9; ++k) {
    Point3& p = view.FramePoint[static_cast<std::size_t>(k)];
    move(p[0], p[1], p[2]);
  }
  StructureModel& m = ws.model;
  const bool adjust = adjustOn(ws);
  // Indexed by kind 1-3; slot 0 is unused padding.
  const int totals[4] = {0, m.NonHTotal, m.HTotal, m.PeakTotal};
  for (int kind = 1; kind <= 3; ++kind) {
    auto& xs = m.CartX[static_cast<std::size_t>(kind)];
    auto& ys = m.CartY[static_cast<std::size_t>(kind)];
    auto& zs = m.CartZ[static_cast<std::size_t>(kind)];
    const auto& marks = m.SelectMark[static_cast<std::size_t>(kind)];
    // Arrays are 1-based, so the last usable index is size - 1; a total larger than the array is
    // cut there.
    const int last = std::min<int>(totals[kind], static_cast<int>(xs.size()) - 1);
    for (int i = 1; i <= last; ++i) {
      const auto u = static_cast<std::size_t>(i);
      // Peaks move even under "Adjust"; a mark index past the mark array counts as unmarked.
      if (adjust && kind != kPeak && u < marks.size() && marks[u] == 1) continue;
      move(xs[u], ys[u], zs[u]);
    }
  }
}

void setPauseFactors(ViewState& view, double argScale, double countScale) {
  view.PauseArgScale = argScale;
  view.PauseCountScale = countScale;
}

void redrawAndPause(Workspace& ws) {
  DrawMolecule(ws);
  pauseAfterViewStep(ws, ws.view.PauseMs);
}

}  // namespace

void turnView(Workspace& ws, ViewAxis axis, double angle) {
  // Counter-clockwise about the axis: turning about X by 90° takes (y, z) = (1, 0) to (0, 1).
  const double c = std::cos(angle), s = std::sin(angle);
  switch (axis) {
    case ViewAxis::X:
      // The old y is kept in y1 because the new z still needs it.
      moveFrame(ws, [c, s](double&, double& y, double& z) {
        const double y1 = c * y - s * z;
        z = s * y + c * z;
        y = y1;
      });
      break;
    case ViewAxis::Y:
      moveFrame(ws, [c, s](double& x, double&, double& z) {
        const double z1 = c * z - s * x;
        x = s * z + c * x;
        z = z1;
      });
      break;
    case ViewAxis::Z:
      moveFrame(ws, [c, s](double& x, double& y, double&) {
        const double x1 = c * x - s * y;
        y = s * x + c * y;
        x = x1;
      });
      break;
  }
}

void shiftView(Workspace& ws, double dx, double dy, double dz) {
  moveFrame(ws, [dx, dy, dz](double& x, double& y, double& z) {
    x += dx;
    y += dy;
    z += dz;
  });
}

namespace {

double shiftPauseStep(const ViewState& view) {
  // The shift step as a percentage of the extent, e.g. 2 Å of a 40 Å extent gives 5; zero when no
  // extent is set.
  return view.ViewExtent > 0 ? std::abs(view.ShiftStep * 100 / view.ViewExtent) : 0.0;
}

// Control-driven rotation: the bar and the field of one axis share the last value.
void rotateFromControl(Workspace& ws, int value, int& last, double argScale, double countScale,
                       void (*click)(Workspace&)) {
  ViewState& view = ws.view;
  // A bar moving from 10 to 25 gives 15° ≈ 0.262 rad; the bar and field of one axis share `last`,
  // so switching between them continues from the shared value.
  view.StepAngle = (value - last) / kDegPerRad;
  last = value;
  setPauseFactors(view, argScale, countScale);
  // Computed before the click, which reads PauseMs in redrawAndPause.
  view.PauseMs = RedrawPause(view, heldAtomCount(ws), std::abs(view.StepAngle));
  click(ws);
}

void shiftFromBar(Workspace& ws, int position, int& last, void (*click)(Workspace&)) {
  // One bar unit is 1% of the extent: with extent 40, a move from 0 to 5 shifts by 2 Å.
  ws.view.ShiftStep = (position - last) * ws.view.ViewExtent / 100;
  last = position;
  click(ws);
}

void shiftFromField(Workspace& ws, int value, int& last, void (*click)(Workspace&)) {
  // With SpinEdit32 at 100 one field unit is 0.25% of the extent: extent 40 and a change of 4 give
  // 0.4 Å.
  ws.view.ShiftStep = (value - last) * ws.view.ViewExtent * ws.view.controls.SpinEdit32 / 40000.0;
  last = value;
  click(ws);
}

// A view control: its member in ViewControls, its range and its change handler.
struct ControlEntry {
  const char* name;
  int ViewControls::*field;
  int min, max;
  void (*handler)(Workspace&);
};

// A new step reruns the X field handler, measured against the shared LastShiftX, so it ends in
// SXClick.
void spinEdit32Change(Workspace& ws) {
  SpinEdit8Change(ws);
}

// In the order the bars sit along the bottom, then the fields.
const ControlEntry kControls[] = {
    {"TrackBar7", &ViewControls::TrackBar7, 0, 200, TrackBar7Change},
    {"TrackBar1", &ViewControls::TrackBar1, -180, 180, RotateX},
    {"TrackBar2", &ViewControls::TrackBar2, -180, 180, RotateY},
    {"TrackBar3", &ViewControls::TrackBar3, -180, 180, RotateZ},
    {"TrackBar8", &ViewControls::TrackBar8, 1, 100, TrackBar8Change},
    {"TrackBar4", &ViewControls::TrackBar4, -200, 200, TrackBar4Change},
    {"TrackBar5", &ViewControls::TrackBar5, -200, 200, TrackBar5Change},
    {"TrackBar6", &ViewControls::TrackBar6, -200, 200, TrackBar6Change},
    {"SpinEdit1", &ViewControls::SpinEdit1, 0, 300, SpinEdit1Change},
    {"SpinEdit2", &ViewControls::SpinEdit2, -360, 360, SpinX},
    {"SpinEdit3", &ViewControls::SpinEdit3, -360, 360, SpinY},
    {"SpinEdit4", &ViewControls::SpinEdit4, -360, 360, SpinZ},
    {"SpinEdit11", &ViewControls::SpinEdit11, 1, 100, SpinEdit11Change},
    {"SpinEdit8", &ViewControls::SpinEdit8, -1000, 1000, SpinEdit8Change},
    {"SpinEdit9", &ViewControls::SpinEdit9, -1000, 1000, SpinEdit9Change},
    {"SpinEdit10", &ViewControls::SpinEdit10, -1000, 1000, SpinEdit10Change},
    {"SpinEdit32", &ViewControls::SpinEdit32, 1, 300, spinEdit32Change},
};

// Linear search; nullptr for a name not in the table.
const ControlEntry* findControl(const std::string& name) {
  for (const ControlEntry& entry : kControls) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

}  // namespace

int heldAtomCount(const Workspace& ws) {
  return ws.model.NonHTotal + ws.model.HTotal + ws.model.PeakTotal;
}

void InitGraphics(Workspace& ws) {
  ViewState& view = ws.view;
  view.LastRotX = view.LastRotY = view.LastRotZ = 0;
  view.LastShiftX = view.LastShiftY = view.LastShiftZ = 0;
  // Last values are zeroed first, so the handlers fired by resetting a control compute a zero step
  // and redraw without moving the frame.
  for (const char* name :
       {"TrackBar1", "TrackBar2", "TrackBar3", "SpinEdit2", "SpinEdit3", "SpinEdit4", "TrackBar4",
        "TrackBar5", "TrackBar6", "SpinEdit8", "SpinEdit9", "SpinEdit10"}) {
    setViewControl(ws, name, 0);
  }
  // Runs SpinEdit11Change when the value changes, which mirrors the bar and sets DepthSlab.
  setViewControl(ws, "SpinEdit11", 10);
  // At least one pixel each way, so the centre and side stay positive.
  view.SurfaceHeight = std::max(ws.surfaceHeight, 1);
  view.SurfaceWidth = std::max(ws.surfaceWidth, 1);
  // The shorter side, so the extent fits inside both dimensions.
  view.SurfaceSide = std::min(view.SurfaceWidth, view.SurfaceHeight);
  if (!ws.edit.isOn(EditMode::MoveGrp)) ws.model.PickCount = 0;
  // Integer halving: a width of 801 starts the drag at 400.
  view.DragStart = {static_cast<double>(view.SurfaceWidth / 2),
                    static_cast<double>(view.SurfaceHeight / 2)};
  view.PauseArgScale = 1.0;
  ws.edit.MeasuredPair = {0, 0, 0, 0};
  showProgramTitle(ws);
}

void placeInFrame(Workspace& ws, int kind, int index) {
  StructureModel& m = ws.model;
  const auto& frame = ws.view.FramePoint;
  const auto k = static_cast<std::size_t>(kind), i = static_cast<std::size_t>(index);
  std::array<double, 3> position{};
  for (std::size_t c = 0; c < 3; ++c) {
    // Frame points 2, 4 and 5 minus point 1 are the current images of the three cell edges; the
    // fractional coordinates weight them, then the origin image (slot 9) is added.
    position[c] = m.FracX[k][i] * (frame[2][c] - frame[1][c]) +
                  m.FracY[k][i] * (frame[4][c] - frame[1][c]) +
                  m.FracZ[k][i] * (frame[5][c] - frame[1][c]) + frame[9][c];
  }
  m.CartX[k][i] = position[0];
  m.CartY[k][i] = position[1];
  m.CartZ[k][i] = position[2];
}

void DetectMaxMin(Workspace& ws) {
  StructureModel& m = ws.model;
  ViewState& view = ws.view;
  // Nothing changes before the model arrays are sized.
  if (!m.isSized()) return;
  const CellReferencePoints& points = ws.crystal.cellPoints;
  auto cartesian = [&](int point) {
    return Point3{FracToCart(m, points, 1, point), FracToCart(m, points, 2, point),
                  FracToCart(m, points, 3, point)};
  };
  const Point3 centre = cartesian(0);
  view.FramePoint[0] = centre;
  for (int k = 1; k <= 9; ++k) {
    // Slot 9 takes cell reference point 10, the crystallographic origin.
    const Point3 p = cartesian(k == 9 ? 10 : k);
    view.FramePoint[static_cast<std::size_t>(k)] = {p[0] - centre[0], p[1] - centre[1],
                                                    p[2] - centre[2]};
  }
  view.DrawCentre = centre;

  // While "MoveGrp" is on the selection marks survive the rebuild.
  const bool keepMarks = ws.edit.isOn(EditMode::MoveGrp);
  const int counts[4] = {0, m.NonHCount, m.HCount, m.PeakCount};
  for (int kind = 1; kind <= 3; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    // Only the model atoms (the Counts) are recomputed; held entries past them keep their values.
    for (int i = 1; i <= counts[kind]; ++i) {
      const auto u = static_cast<std::size_t>(i);
      m.CartX[k][u] = FracToCart(m, kind, 1, i) - centre[0];
      m.CartY[k][u] = FracToCart(m, kind, 2, i) - centre[1];
      m.CartZ[k][u] = FracToCart(m, kind, 3, i) - centre[2];
      if (!keepMarks) m.SelectMark[k][u] = 0;
    }
  }
  m.CartX[1][0] = m.CartY[1][0] = m.CartZ[1][0] = 0;

  double extent = 0;
  // Hidden hydrogens and peaks do not enlarge the extent.
  const bool counted[4] = {false, true, view.display.ShowHs, view.display.ShowPks};
  for (int kind = 1; kind <= 3; ++kind) {
    if (!counted[kind]) continue;
    const auto k = static_cast<std::size_t>(kind);
    for (int i = 1; i <= counts[kind]; ++i) {
      const auto u = static_cast<std::size_t>(i);
      // Twice the distance from the centre: an atom 5 Å out gives 10, and an extent of 11 if it is
      // the farthest.
      const double d = 2 * std::sqrt(m.CartX[k][u] * m.CartX[k][u] + m.CartY[k][u] * m.CartY[k][u] +
                                     m.CartZ[k][u] * m.CartZ[k][u]);
      if (d > extent) extent = d;
    }
  }
  view.ViewExtent = extent * 1.1;
  view.BaseExtent = view.ViewExtent;
  // If the zoom was already 100 no handler runs, and ViewExtent already equals BaseExtent.
  setViewControl(ws, "SpinEdit1", 100);
}

int ScreenX(const ViewState& view, double x) {
  if (!(view.ViewExtent > 0)) return view.SurfaceWidth / 2;
  // The extent spans SurfaceSide pixels about the centre: side 600, width 800, extent 20 and x = 5
  // give 150 + 400 = 550.
  return toInt16(roundedPixels(view.SurfaceSide * x / view.ViewExtent) + view.SurfaceWidth / 2);
}

int ScreenY(const ViewState& view, double y) {
  if (!(view.ViewExtent > 0)) return view.SurfaceHeight / 2;
  // Rows grow downward, so positive y is subtracted: height 600, extent 20 and y = 5 give 300 -
  // 150 = 150.
  return toInt16(view.SurfaceHeight / 2 - roundedPixels(view.SurfaceSide * y / view.ViewExtent));
}

bool InSlab(const ViewState& view, double z) {
  // With DepthSlab 10 an item is inside when |z| is below half the extent; with 100, below five
  // extents.
  return view.ViewExtent > std::abs(z) * 2 * 10 / view.DepthSlab;
}

int RedrawPause(const ViewState& view, int count, double step) {
  // sqrt(count) · countScale · (sqrt(step · argScale) + 5): 100 atoms, both scales 1 and a zero
  // step give 50 ms; negative inputs count as zero.
  const double ms = std::sqrt(static_cast<double>(std::max(count, 0))) * view.PauseCountScale *
                    (std::sqrt(std::max(step, 0.0) * view.PauseArgScale) + 5);
  return toInt16(roundedPixels(ms));
}

void RXClick(Workspace& ws) {
  turnView(ws, ViewAxis::X, ws.view.StepAngle);
  redrawAndPause(ws);
}

void RYClick(Workspace& ws) {
  turnView(ws, ViewAxis::Y, ws.view.StepAngle);
  redrawAndPause(ws);
}

void RZClick(Workspace& ws) {
  turnView(ws, ViewAxis::Z, ws.view.StepAngle);
  redrawAndPause(ws);
}

// Turns against the step about Y, with no redraw and no pause.
void RotYStereo1Click(Workspace& ws) {
  turnView(ws, ViewAxis::Y, -ws.view.StepAngle);
}

void RotateMClick(Workspace& ws) {
  const double cf = std::cos(ws.view.StepAngle), sf = std::sin(ws.view.StepAngle);
  const double cp = std::cos(ws.view.DragAngle), sp = std::sin(ws.view.DragAngle);
  // The matrix turns by DragAngle about the in-plane axis (sin StepAngle, cos StepAngle, 0); with
  // StepAngle 0 it equals turnView about Y.
  const double m11 = cf * cf * cp + sf * sf, m12 = (1 - cp) * sf * cf, m13 = cf * sp;
  const double m21 = m12, m22 = sf * sf * cp + cf * cf, m23 = -sf * sp;
  const double m31 = -cf * sp, m32 = sf * sp, m33 = cp;
  moveFrame(ws, [=](double& x, double& y, double& z) {
    const double x1 = m11 * x + m12 * y + m13 * z;
    const double y1 = m21 * x + m22 * y + m23 * z;
    z = m31 * x + m32 * y + m33 * z;
    x = x1;
    y = y1;
  });
  redrawAndPause(ws);
}

void SXClick(Workspace& ws) {
  ViewState& view = ws.view;
  const double step = view.ShiftStep;
  moveFrame(ws, [step](double& x, double&, double&) { x += step; });
  // During a shift drag (DragMode 1) the frame moves without a redraw here.
  if (view.DragMode != 1) DrawMolecule(ws);
  setPauseFactors(view, 0.8, 1.0);
  view.PauseMs = RedrawPause(view, heldAtomCount(ws), shiftPauseStep(view));
  // Only outside any drag does an X shift pause.
  if (view.DragMode == 0) pauseAfterViewStep(ws, view.PauseMs);
}

void SYClick(Workspace& ws) {
  ViewState& view = ws.view;
  const double step = view.ShiftStep;
  moveFrame(ws, [step](double&, double& y, double&) { y += step; });
  if (view.DragMode != 1) DrawMolecule(ws);
  setPauseFactors(view, 0.8, 1.0);
  view.PauseMs = RedrawPause(view, heldAtomCount(ws), shiftPauseStep(view));
  // A shift drag pauses a quarter as long.
  pauseAfterViewStep(ws, view.DragMode == 1 ? view.PauseMs / 4 : view.PauseMs);
}

void SZClick(Workspace& ws) {
  ViewState& view = ws.view;
  const double step = view.ShiftStep;
  moveFrame(ws, [step](double&, double&, double& z) { z += step; });
  if (view.DragMode != 1) DrawMolecule(ws);
  setPauseFactors(view, 0.8, 1.0);
  view.PauseMs = RedrawPause(view, heldAtomCount(ws), shiftPauseStep(view));
  pauseAfterViewStep(ws, view.DragMode == 1 ? view.PauseMs / 4 : view.PauseMs);
}

void RotateX(Workspace& ws) {
  rotateFromControl(ws, ws.view.controls.TrackBar1, ws.view.LastRotX, 1.0, 1.2, RXClick);
}
void RotateY(Workspace& ws) {
  rotateFromControl(ws, ws.view.controls.TrackBar2, ws.view.LastRotY, 1.0, 1.2, RYClick);
}
void RotateZ(Workspace& ws) {
  rotateFromControl(ws, ws.view.controls.TrackBar3, ws.view.LastRotZ, 1.0, 1.2, RZClick);
}
void SpinX(Workspace& ws) {
  rotateFromControl(ws, ws.view.controls.SpinEdit2, ws.view.LastRotX, 1.0, 1.2, RXClick);
}
void SpinY(Workspace& ws) {
  rotateFromControl(ws, ws.view.controls.SpinEdit3, ws.view.LastRotY, 1.0, 1.2, RYClick);
}
void SpinZ(Workspace& ws) {
  // The Z field alone uses pause factors 0.8 and 1.6.
  rotateFromControl(ws, ws.view.controls.SpinEdit4, ws.view.LastRotZ, 0.8, 1.6, RZClick);
}

void TrackBar4Change(Workspace& ws) {
  shiftFromBar(ws, ws.view.controls.TrackBar4, ws.view.LastShiftX, SXClick);
}
void TrackBar5Change(Workspace& ws) {
  shiftFromBar(ws, ws.view.controls.TrackBar5, ws.view.LastShiftY, SYClick);
}
void TrackBar6Change(Workspace& ws) {
  shiftFromBar(ws, ws.view.controls.TrackBar6, ws.view.LastShiftZ, SZClick);
}
void SpinEdit8Change(Workspace& ws) {
  shiftFromField(ws, ws.view.controls.SpinEdit8, ws.view.LastShiftX, SXClick);
}
void SpinEdit9Change(Workspace& ws) {
  shiftFromField(ws, ws.view.controls.SpinEdit9, ws.view.LastShiftY, SYClick);
}
void SpinEdit10Change(Workspace& ws) {
  shiftFromField(ws, ws.view.controls.SpinEdit10, ws.view.LastShiftZ, SZClick);
}

void TrackBar7Change(Workspace& ws) {
  // The field's range 0-300 is wider than the bar's 0-200; the field's handler writes back to the
  // bar, where 250 is clamped to 200, and the equal-value check in setViewControl ends the
  // exchange.
  setViewControl(ws, "SpinEdit1", ws.view.controls.TrackBar7);
}

void SpinEdit1Change(Workspace& ws) {
  ViewState& view = ws.view;
  const int value = view.controls.SpinEdit1;
  setViewControl(ws, "TrackBar7", value);
  // Each step is a factor 1.06: zoom 110 gives -10 and divides the extent by about 1.79, enlarging
  // the picture.
  const auto steps = static_cast<std::int16_t>(100 - value);
  double extent = view.BaseExtent;
  for (int i = 0; i < steps; ++i) extent *= 1.06;
  for (int i = 0; i < -steps; ++i) extent /= 1.06;
  view.ViewExtent = extent;
  DrawMolecule(ws);
}

void zoomAtPoint(Workspace& ws, int steps, int x, int y) {
  ViewState& view = ws.view;
  const std::optional<int> zoom = viewControlValue(ws, "SpinEdit1");
  // Nothing happens without a zoom control, for zero steps, or without a surface or extent.
  if (!zoom || steps == 0 || view.SurfaceSide == 0 || view.ViewExtent <= 0) return;
  const double before = view.ViewExtent;
  // The structure point under the cursor, in the view plane.
  const double px = (x - view.SurfaceWidth / 2.0) * before / view.SurfaceSide;
  const double py = before * (view.SurfaceHeight / 2.0 - y) / view.SurfaceSide;
  // At the zoom limits the clamp leaves the value unchanged, the ratio is 1 and nothing moves.
  setViewControl(ws, "SpinEdit1", *zoom + steps);
  const double ratio = view.ViewExtent / before;
  if (ratio == 1) return;
  // After zooming, the pixel now maps to px · ratio; moving the frame by px · (ratio - 1) puts the
  // same structure point back under the cursor.
  const double dx = px * (ratio - 1), dy = py * (ratio - 1);
  shiftView(ws, dx, dy, 0);
  DrawMolecule(ws);
}

void TrackBar8Change(Workspace& ws) {
  setViewControl(ws, "SpinEdit11", ws.view.controls.TrackBar8);
}

void SpinEdit11Change(Workspace& ws) {
  const int value = ws.view.controls.SpinEdit11;
  setViewControl(ws, "TrackBar8", value);
  ws.view.DepthSlab = value;
  DrawMolecule(ws);
}

bool setViewControl(Workspace& ws, const std::string& name, int value) {
  const ControlEntry* entry = findControl(name);
  if (!entry) return false;
  // The table's member pointer picks the field to write.
  int& field = ws.view.controls.*(entry->field);
  value = std::clamp(value, entry->min, entry->max);
  // An unchanged value skips the handler, which ends the bar/field mirroring.
  if (field == value) return true;
  field = value;
  entry->handler(ws);
  return true;
}

std::optional<int> viewControlValue(const Workspace& ws, const std::string& name) {
  const ControlEntry* entry = findControl(name);
  if (!entry) return std::nullopt;
  return ws.view.controls.*(entry->field);
}

ViewControlRange viewControlRange(const std::string& name) {
  const ControlEntry* entry = findControl(name);
  // An unknown name reports the range {0, 0}.
  return entry ? ViewControlRange{entry->min, entry->max} : ViewControlRange{0, 0};
}

const std::vector<std::string>& viewControlNames() {
  // Built once on first use, in table order.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const ControlEntry& entry : kControls) all.emplace_back(entry.name);
    return all;
  }();
  return names;
}

void InitializeView1Click(Workspace& ws) {
  DisplayOptions& d = ws.view.display;
  d.ShowLab = d.ShowHs = d.ShowPks = true;
  d.HideHLb = d.ViewHs = d.ShowCell = d.LabAxes = d.Ellipse = d.Stereo = false;
  d.Expand = d.Packing = d.HExpOn = d.PkExpOn = d.CalcPlane = false;
  dropCopiesAndResetView(ws);
}

void rebuildViewFromModel(Workspace& ws) {
  InitGraphics(ws);
  UnitCellClick(ws);
  DetectMaxMin(ws);
  DetectConnection(ws);
  DrawMolecule(ws);
}

void dropCopiesAndResetView(Workspace& ws) {
  ws.edit.UnitsShown = 0;
  ws.crystal.unitList.ReExpChk = 0;
  StructureModel& m = ws.model;
  // The held totals drop back to the model counts, so copies added beyond them are no longer
  // drawn.
  m.NonHTotal = m.NonHCount;
  m.HTotal = m.HCount;
  m.PeakTotal = m.PeakCount;
  InitGraphics(ws);
  DetectMaxMin(ws);
  DetectConnection(ws);
  DrawMolecule(ws);
}

void NumericalPositions1Click(Workspace& ws) {
  ViewControls& c = ws.view.controls;
  c.NumericalPositions = !c.NumericalPositions;
  // The fields and the bars are never shown together: turning the fields on turns the bars off.
  if (c.NumericalPositions) {
    c.TrackingBars = false;
    c.barsShown = false;
    c.fieldsShown = true;
  } else {
    c.fieldsShown = false;
  }
}

void TrackingBars1Click(Workspace& ws) {
  ViewControls& c = ws.view.controls;
  c.TrackingBars = !c.TrackingBars;
  // Turning the bars on hides the fields; turning them off shows the fields again.
  if (c.TrackingBars) {
    c.NumericalPositions = false;
    c.fieldsShown = false;
    c.barsShown = true;
  } else {
    c.barsShown = false;
    c.fieldsShown = true;
  }
}

}  // namespace ruvo
