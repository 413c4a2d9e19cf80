// The drawing frame, the screen mapping, the slab, zoom, rotations, shifts, mouse drags
// and the pacing of animated redraws.
#include "graphics/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/text.h"
#include "crystal/geometry.h"
#include "graphics/mouse_drag.h"
#include "graphics/redraw_pacing.h"
#include "graphics/renderer.h"
#include "graphics_scene.h"

namespace ruvo {
namespace {

using testing::GraphicsScene;

// Used for values computed exactly; positions read through expectAt use the looser 1e-9.
constexpr double kTol = 1e-12;

// Checks the position the scene reports for atom index of the given kind, coordinate by
// coordinate.
void expectAt(const GraphicsScene& s, int kind, int index, double x, double y, double z) {
  const auto p = s.at(kind, index);
  EXPECT_NEAR(p[0], x, 1e-9);
  EXPECT_NEAR(p[1], y, 1e-9);
  EXPECT_NEAR(p[2], z, 1e-9);
}

TEST(ScreenMapping, RoundsHalfToEvenAroundTheSurfaceCentre) {
  ViewState view;
  view.SurfaceWidth = 801;  // W div 2 = 400
  view.SurfaceHeight = 600;
  view.SurfaceSide = 600;
  view.ViewExtent = 600;  // one pixel per Å
  struct Case {
    double v;
    int x;
    int y;
  };
  // Each case traced: x is 400 + v and y is 300 − v, rounded half to even. For 1.5, x = 401.5 →
  // 402 and y = 298.5 → 298; for 2.5, x = 402.5 → 402; for −0.5, x = 399.5 → 400; for −1.5, x =
  // 398.5 → 398; for 100.4, x = 500.4 → 500 and y = 199.6 → 200.
  for (const Case& c :
       {Case{0, 400, 300}, Case{0.5, 400, 300}, Case{1.5, 402, 298}, Case{2.5, 402, 298},
        Case{-0.5, 400, 300}, Case{-1.5, 398, 302}, Case{100.4, 500, 200}}) {
    EXPECT_EQ(ScreenX(view, c.v), c.x) << c.v;
    EXPECT_EQ(ScreenY(view, c.v), c.y) << c.v;
  }
  // The scale is SurfaceSide / ViewExtent = 600 / 10 = 60, so x = 400 + 60 = 460 and y = 300 − 60
  // = 240.
  view.ViewExtent = 10;  // 60 pixels per Å
  EXPECT_EQ(ScreenX(view, 1), 460);
  EXPECT_EQ(ScreenY(view, 1), 240);
  view.ViewExtent = 1e-9;  // far beyond 16 bits: held at the edge, not wrapped around
  // Because the y axis points up on screen, the same positive value is held at opposite edges: x
  // at the top of the 16-bit range, y at its bottom.
  EXPECT_EQ(ScreenX(view, 1), 32767);
  EXPECT_EQ(ScreenY(view, 1), -32768);
  // An even smaller extent with a negative value swaps the edges, showing that both ends of the
  // range are held.
  view.ViewExtent = 1e-300;
  EXPECT_EQ(ScreenX(view, -1), -32768);
  EXPECT_EQ(ScreenY(view, -1), 32767);
}

TEST(ScreenMapping, SlabIsStrictAndScalesWithTheExtent) {
  ViewState view;
  view.ViewExtent = 10;
  // In these cases the half-thickness equals DepthSlab × ViewExtent / 20: 10 × 10 / 20 = 5, 20 ×
  // 10 / 20 = 10, and below 20 × 5 / 20 = 5.
  view.DepthSlab = 10;  // |z| < 5
  EXPECT_TRUE(InSlab(view, 4.999));
  EXPECT_TRUE(InSlab(view, -4.999));
  // The bound itself is outside, on both sides.
  EXPECT_FALSE(InSlab(view, 5));
  EXPECT_FALSE(InSlab(view, -5));
  view.DepthSlab = 20;  // |z| < 10
  EXPECT_TRUE(InSlab(view, 9.9));
  view.ViewExtent = 5;  // zooming in thins the slab
  EXPECT_FALSE(InSlab(view, 5));
}

TEST(ScreenMapping, ZeroExtentDrawsTheBackgroundOnly) {
  GraphicsScene s;
  s.ws.view.ViewExtent = 0;
  // With no extent every value maps to the surface centre, here 400, 300.
  EXPECT_EQ(ScreenX(s.ws.view, 3), 400);
  EXPECT_EQ(ScreenY(s.ws.view, 3), 300);
  s.add(kNonH, "C1", 0, 0, 0);
  s.freezeModel();
  RecordingCanvas canvas;
  drawMoleculeOn(s.ws, canvas);
  // Only a background rectangle and the present are recorded; the atom draws nothing.
  ASSERT_EQ(canvas.ops.size(), 2u);
  EXPECT_EQ(canvas.ops[0].kind, CanvasOp::Rect);
  EXPECT_EQ(canvas.ops[1].kind, CanvasOp::Present);
  s.ws.view.ViewExtent = 1e-300;  // a vanishing extent still draws, with wrapped radii
  canvas.ops.clear();
  drawMoleculeOn(s.ws, canvas);
  EXPECT_EQ(canvas.ops.back().kind, CanvasOp::Present);
}

// A cubic 10 Å cell; fractional coordinates go through the real orthogonalisation.
class FrameScene : public GraphicsScene {
 public:
  // The cell is orthogonalised once in the constructor, so every atom added by addFrac uses this
  // matrix.
  FrameScene() {
    StructureModel& m = ws.model;
    m.CellA = m.CellB = m.CellC = 10;
    m.CellAlpha = m.CellBeta = m.CellGamma = 90;
    BuildOrthoMatrix(m);
  }
  int addFrac(int kind, double x, double y, double z) {
    // The Cartesian position passed to add is only a placeholder; the fractional coordinates set
    // below are what build turns into the position the test reads.
    const int i = add(kind, "X", 0, 0, 0);
    const auto k = static_cast<std::size_t>(kind);
    const auto u = static_cast<std::size_t>(i);
    ws.model.FracX[k][u] = x;
    ws.model.FracY[k][u] = y;
    ws.model.FracZ[k][u] = z;
    return i;
  }
  void build() {
    // The model is frozen before the cell is built and the frame measured; DetectMaxMin relies on
    // the positions UnitCellClick produces.
    freezeModel();
    UnitCellClick(ws);
    DetectMaxMin(ws);
  }
};

TEST(DrawingFrame, CentresOnTheCentroidAndMeasuresTheShownAtoms) {
  FrameScene s;
  s.addFrac(kNonH, 0.1, 0.2, 0.3);
  s.addFrac(kNonH, 0.3, 0.2, 0.3);
  // The centre is the centroid of the non-hydrogen atoms only: they sit at Cartesian (1,2,3) and
  // (3,2,3), giving (2,2,3). Had the peak been included, the centroid's y would be 11/3 and the
  // peak would not end up 5 Å away.
  s.addFrac(kPeak, 0.2, 0.7, 0.3);  // 5 Å from the centre
  s.ws.model.SelectMark[1][1] = 1;
  s.build();
  expectAt(s, kNonH, 1, -1, 0, 0);
  expectAt(s, kNonH, 2, 1, 0, 0);
  expectAt(s, kPeak, 1, 0, 5, 0);
  // The selection mark set before building is cleared by it.
  EXPECT_EQ(s.ws.model.SelectMark[1][1], 0);
  EXPECT_NEAR(s.ws.view.DrawCentre[0], 2, kTol);
  EXPECT_NEAR(s.ws.view.FramePoint[1][0], -2, kTol);  // corner (0,0,0) minus the centre
  EXPECT_NEAR(s.ws.view.FramePoint[2][0], 8, kTol);
  EXPECT_NEAR(s.ws.view.FramePoint[9][2], -3, kTol);  // the origin
  // Twice the largest distance of a shown atom from the centre, plus 10 %: the peak's 5 Å gives
  // 11; after hiding peaks, the 1 Å of the non-hydrogen atoms gives 2.2.
  EXPECT_NEAR(s.ws.view.ViewExtent, 2 * 5 * 1.1, kTol);
  EXPECT_EQ(s.ws.view.BaseExtent, s.ws.view.ViewExtent);

  s.ws.view.display.ShowPks = false;
  DetectMaxMin(s.ws);
  EXPECT_NEAR(s.ws.view.ViewExtent, 2 * 1 * 1.1, kTol);
}

// A lone atom is its own centroid, so the extent is zero and drawing must still finish with a
// present.
TEST(DrawingFrame, AllAtomsAtTheCentroidGiveZeroExtent) {
  FrameScene s;
  s.addFrac(kNonH, 0.4, 0.4, 0.4);
  s.build();
  EXPECT_EQ(s.ws.view.ViewExtent, 0);
  RecordingCanvas canvas;
  drawMoleculeOn(s.ws, canvas);
  EXPECT_EQ(canvas.ops.back().kind, CanvasOp::Present);
}

TEST(Zoom, SixStepsInAndBackExactly) {
  GraphicsScene s;
  const double base = 12.345;
  s.ws.view.BaseExtent = s.ws.view.ViewExtent = base;
  setViewControl(s.ws, "SpinEdit1", 106);
  double expected = base;
  // Field value 106 is six steps of 1.06 in from 100, so the extent is the base divided six times;
  // the exact equality needs the same order of divisions.
  for (int i = 0; i < 6; ++i) expected /= 1.06;
  EXPECT_EQ(s.ws.view.ViewExtent, expected);
  EXPECT_EQ(s.ws.view.controls.TrackBar7, 106);
  setViewControl(s.ws, "TrackBar7", 100);  // the bar drives the field
  EXPECT_EQ(s.ws.view.controls.SpinEdit1, 100);
  // Back at 100 the extent must equal the base exactly, not a value rebuilt by multiplying back.
  EXPECT_EQ(s.ws.view.ViewExtent, base);
  setViewControl(s.ws, "SpinEdit1", 97);
  // Field value 97 is three steps out from 100, so the extent is multiplied three times.
  EXPECT_EQ(s.ws.view.ViewExtent, base * 1.06 * 1.06 * 1.06);
  setViewControl(s.ws, "TrackBar7", 500);  // clamped by the bar
  EXPECT_EQ(s.ws.view.controls.TrackBar7, 200);
  EXPECT_EQ(s.ws.view.controls.SpinEdit1, 200);
}

TEST(Rotation, TrackBarThenFieldTurnsByTheDifference) {
  GraphicsScene s;
  s.add(kNonH, "C1", 0, 1, 0);
  s.freezeModel();
  setViewControl(s.ws, "TrackBar1", 30);
  const double r30 = 30 / kDegPerRad;
  // The bar turns about x by 30°, taking (0,1,0) to (0, cos 30°, sin 30°).
  expectAt(s, kNonH, 1, 0, std::cos(r30), std::sin(r30));
  setViewControl(s.ws, "SpinEdit2", 20);
  // The field shares its last value with the bar, so setting 20 after 30 turns by only −10°,
  // leaving the atom at 20° in all.
  EXPECT_NEAR(s.ws.view.StepAngle, -10 / kDegPerRad, kTol);
  const double r20 = 20 / kDegPerRad;
  expectAt(s, kNonH, 1, 0, std::cos(r20), std::sin(r20));
  EXPECT_EQ(s.ws.view.LastRotX, 20);
}

TEST(Rotation, AxisRotationsFollowTheRightHandRule) {
  struct Case {
    const char* control;
    double x, y, z;
  };
  for (const Case& c :
       {Case{"TrackBar1", 1, 0, 1}, Case{"TrackBar2", 1, 1, 0}, Case{"TrackBar3", 0, 1, 1}}) {
    GraphicsScene s;
    s.add(kNonH, "C1", 1, 1, 1);
    s.freezeModel();
    setViewControl(s.ws, c.control, 90);
    // A quarter turn takes one of the other two axes onto the third.
    const auto p = s.at(kNonH, 1);
    const std::string name = c.control;
    if (name == "TrackBar1") expectAt(s, kNonH, 1, 1, -1, 1);
    if (name == "TrackBar2") expectAt(s, kNonH, 1, 1, 1, -1);
    if (name == "TrackBar3") expectAt(s, kNonH, 1, -1, 1, 1);
    (void)p;
  }
}

TEST(Rotation, AdjustKeepsPickedAtomsAndTurnsTheRest) {
  GraphicsScene s;
  s.add(kNonH, "C1", 1, 0, 0);
  s.add(kNonH, "C2", 0, 1, 0);
  s.add(kNonH, "C3", 0, 0, 1);
  s.add(kHydrogen, "H1", 1, 1, 0);
  s.add(kPeak, "", 2, 0, 0);
  s.freezeModel();
  // A frame point on the x axis, which the z turn must also carry along.
  s.ws.view.FramePoint[1] = {1, 0, 0};
  s.setMode(EditMode::Adjust);
  s.ws.model.SelectMark[1][1] = 1;
  s.ws.model.SelectMark[2][1] = 1;
  s.ws.model.SelectMark[3][1] = 1;  // peaks always turn
  // The turn is about z, so C2 (unmarked) goes from (0,1,0) to (−1,0,0), C3 on the axis keeps its
  // place, and the marked C1 and H1 stay; the peak at (2,0,0) goes to (0,2,0) despite its mark,
  // and the frame point ends at y = 1.
  setViewControl(s.ws, "TrackBar3", 90);
  expectAt(s, kNonH, 1, 1, 0, 0);
  expectAt(s, kHydrogen, 1, 1, 1, 0);
  expectAt(s, kNonH, 2, -1, 0, 0);
  expectAt(s, kNonH, 3, 0, 0, 1);
  expectAt(s, kPeak, 1, 0, 2, 0);
  EXPECT_NEAR(s.ws.view.FramePoint[1][1], 1, 1e-9);
}

TEST(Shift, BarAndFieldStepsScaleWithTheExtent) {
  GraphicsScene s;
  s.add(kNonH, "C1", 0, 0, 0);
  s.freezeModel();
  s.ws.view.ViewExtent = 20;
  setViewControl(s.ws, "TrackBar4", 10);  // 10 × 20 / 100
  expectAt(s, kNonH, 1, 2, 0, 0);
  setViewControl(s.ws, "SpinEdit8", 50);  // (50 − 10) × 20 × 100 / 40000: shared last value
  expectAt(s, kNonH, 1, 4, 0, 0);
  // The 200 in the next step's formula matches the value set here, where the SpinEdit8 step used
  // 100.
  setViewControl(s.ws, "SpinEdit32", 200);  // only redraws
  expectAt(s, kNonH, 1, 4, 0, 0);
  setViewControl(s.ws, "SpinEdit10", 60);  // (60 − 0) × 20 × 200 / 40000
  expectAt(s, kNonH, 1, 4, 0, 6);
}

TEST(RedrawPause, GrowsWithAtomsAndStep) {
  ViewState view;
  view.PauseArgScale = 1.0;
  view.PauseCountScale = 1.2;
  EXPECT_EQ(RedrawPause(view, 100, 0.25), 66);  // 10 × 1.2 × (0.5 + 5)
  // With no atoms the pause is zero whatever the step.
  EXPECT_EQ(RedrawPause(view, 0, 3), 0);
  view.PauseArgScale = 0.8;
  view.PauseCountScale = 1.0;
  EXPECT_EQ(RedrawPause(view, 400, 20), 180);  // 20 × (4 + 5)
}

class DragScene : public GraphicsScene {
 public:
  DragScene() {
    // Twenty atoms in all; the √20 in the expected drag rate below matches that count, and the
    // mouse speed of 24 is the 24 in its divisor.
    for (int i = 0; i < 19; ++i) add(kNonH, "C", 0, 0, 5);
    add(kNonH, "C20", 1, 0, 0);
    freezeModel();
    ws.graphics.mouseSpeed = 24;
  }
  void drag(int button, MouseModifiers keys, int dx, int dy) {
    // Each drag is a press at (100,100), one move by (dx, dy) and a release; button 1 means the
    // left button, anything else the right.
    startViewDrag(ws, button == 1 ? MouseButton::Left : MouseButton::Right, keys, 100, 100);
    PaintBox1MouseMove(ws, 100 + dx, 100 + dy);
    PaintBox1MouseUp(ws);
  }
};

TEST(MouseDrag, HorizontalLeftDragTurnsAboutScreenY) {
  DragScene s;
  // Ten pixels give about 0.0465 rad, checked first against the formula and then against
  // dragRadiansPerPixel.
  const double k = 10 / (57.2957795 * 24) * std::sqrt(20.0) / 7;
  EXPECT_NEAR(10 * k, 0.0465, 5e-5);
  EXPECT_NEAR(10 * dragRadiansPerPixel(s.ws), 10 * k, 1e-9);
  s.drag(1, {}, 10, 0);
  EXPECT_NEAR(s.ws.view.DragAngle, 10 * k, 1e-9);
  // Turning about screen y takes (1,0,0) to (cos a, 0, −sin a); after the release the drag is no
  // longer active.
  expectAt(s, kNonH, 20, std::cos(10 * k), 0, -std::sin(10 * k));
  EXPECT_FALSE(s.ws.view.DragActive);
}

TEST(MouseDrag, VerticalDragTurnsAboutScreenXAndNoMovementDoesNothing) {
  DragScene s;
  s.ws.view.ViewExtent = 100;
  s.drag(1, {}, 0, 0);
  expectAt(s, kNonH, 1, 0, 0, 5);
  // The redraw count is read only after a first zero drag, so a second drag without movement must
  // add no redraw.
  const int redraws = s.ws.redrawCount;
  s.drag(1, {}, 0, 0);
  EXPECT_EQ(s.ws.redrawCount, redraws);
  s.drag(1, {}, 0, 10);
  const double a = 10 * dragRadiansPerPixel(s.ws);
  // Turning about screen x by the vertical 10 px takes (0,0,5) to (0, −5 sin a, 5 cos a).
  expectAt(s, kNonH, 1, 0, -std::sin(a) * 5, std::cos(a) * 5);
}

TEST(MouseDrag, ShiftAltAndRightButtonMoveTheirBars) {
  DragScene s;
  s.ws.surfaceWidth = 800;
  // Traced: round(0.63 × 40 × 200 / 800) = round(6.3) = 6 for TrackBar4, and round(0.63 × 20 × 200
  // / 800) = round(3.15) = 3 for TrackBar5, positive although the mouse moved up.
  s.drag(1, {true, false, false}, 40, -20);  // bars move by round(0.63 × d × 200 / 800)
  EXPECT_EQ(s.ws.view.controls.TrackBar4, 6);
  EXPECT_EQ(s.ws.view.controls.TrackBar5, 3);
  s.drag(1, {false, true, false}, 40, 10);  // zoom: round(1.5 × 40 × 200 / 800)
  // The zoom bar starts at 100 and moves by round(1.5 × 40 × 200 / 800) = 15.
  EXPECT_EQ(s.ws.view.controls.TrackBar7, 115);
  s.drag(2, {false, true, false}, 5, -40);  // slab, mainly vertical: round(1.5 × 40 × 100 / 800)
  // The slab bar starts at 10 and moves by round(7.5) = 8; the 5 px horizontal part is not used.
  EXPECT_EQ(s.ws.view.controls.TrackBar8, 18);
  s.drag(2, {true, false, false}, -80, 0);  // Z shift
  // round(0.63 × 80 × 200 / 800) = round(12.6) = 13, negative for a drag to the left.
  EXPECT_EQ(s.ws.view.controls.TrackBar6, -13);
  s.drag(1, {false, false, true}, 40, 40);  // a Ctrl drag only picks
  EXPECT_EQ(s.ws.view.DragMode, 0);
  EXPECT_EQ(s.ws.view.controls.TrackBar4, 6);
}

TEST(MouseDrag, RightDragTurnsAboutTheViewingAxis) {
  DragScene s;
  s.drag(2, {}, 10, 3);
  // Only the 10 px horizontal part enters the angle; the turn about the viewing axis takes (1,0,0)
  // to (cos a, sin a, 0).
  const double a = -10 * dragRadiansPerPixel(s.ws);
  expectAt(s, kNonH, 20, std::cos(a), std::sin(a), 0);
}

TEST(MouseDrag, OnlyInTheRotateState) {
  DragScene s;
  // Outside the rotate state, a drag must leave C20 where it was.
  s.setMode(EditMode::Rotate, false);
  s.drag(1, {}, 10, 0);
  expectAt(s, kNonH, 20, 1, 0, 0);
}

TEST(Pacing, StepsDuringAPauseAreCoalescedIntoOneFrame) {
  DragScene s;
  RecordingCanvas canvas;
  s.ws.view.canvas = &canvas;
  // With a canvas and an attached pacer, the first step draws one frame and then holds redraws for
  // a pause of positive length.
  s.ws.view.pacer.attached = true;
  setViewControl(s.ws, "TrackBar2", 10);
  EXPECT_TRUE(redrawHeld(s.ws));
  EXPECT_GT(s.ws.view.pacer.holdMs, 0);
  const auto frames = [&canvas] {
    int n = 0;
    for (const CanvasOp& op : canvas.ops) n += op.kind == CanvasOp::Present;
    return n;
  };
  EXPECT_EQ(frames(), 1);
  // The ten steps during the hold all turn the model at once but present no frame.
  for (int v = 11; v <= 20; ++v) setViewControl(s.ws, "TrackBar2", v);  // all turn at once
  EXPECT_EQ(frames(), 1);
  // The model already stands at the last bar value, 20°, although it has not been drawn.
  EXPECT_NEAR(s.at(kNonH, 20)[2], -std::sin(20 / kDegPerRad), 1e-9);
  // Releasing the pause presents one frame for all the held steps and starts a new hold; the
  // second release, with nothing pending, ends the hold without drawing.
  releasePause(s.ws);
  EXPECT_EQ(frames(), 2);
  EXPECT_TRUE(redrawHeld(s.ws));  // the coalesced frame keeps the pace
  releasePause(s.ws);
  EXPECT_FALSE(redrawHeld(s.ws));
  EXPECT_EQ(frames(), 2);
  EXPECT_EQ(s.platform.sleptMs, 0);  // nothing ever blocked
  // The canvas is a local declared after s and is destroyed first, so the pointer is cleared
  // before s can hold it dangling.
  s.ws.view.canvas = nullptr;
}

TEST(ViewMenu, NumericalPositionsAndTrackingBarsExcludeEachOther) {
  GraphicsScene s;
  EXPECT_TRUE(s.ws.view.controls.NumericalPositions);
  // Turning the bars on turns the fields off, and the reverse below; a second click on
  // NumericalPositions hides the fields again.
  TrackingBars1Click(s.ws);
  EXPECT_TRUE(s.ws.view.controls.barsShown);
  EXPECT_FALSE(s.ws.view.controls.fieldsShown);
  EXPECT_FALSE(s.ws.view.controls.NumericalPositions);
  NumericalPositions1Click(s.ws);
  EXPECT_FALSE(s.ws.view.controls.TrackingBars);
  EXPECT_FALSE(s.ws.view.controls.barsShown);
  EXPECT_TRUE(s.ws.view.controls.fieldsShown);
  NumericalPositions1Click(s.ws);
  EXPECT_FALSE(s.ws.view.controls.fieldsShown);
}

TEST(ViewMenu, InitGraphicsResetsControlsWithoutTurning) {
  GraphicsScene s;
  s.add(kNonH, "C1", 0, 1, 0);
  s.freezeModel();
  setViewControl(s.ws, "TrackBar1", 40);
  setViewControl(s.ws, "SpinEdit11", 30);
  s.ws.edit.MeasuredPair = {1, 1, 1, 2};
  const auto before = s.at(kNonH, 1);
  // Controls, the last rotation value, the slab and the measured pair go back to their defaults
  // while atom positions stay untouched.
  InitGraphics(s.ws);
  EXPECT_EQ(s.ws.view.controls.TrackBar1, 0);
  EXPECT_EQ(s.ws.view.LastRotX, 0);
  EXPECT_EQ(s.ws.view.DepthSlab, 10);
  EXPECT_EQ(s.ws.edit.MeasuredPair, (std::array<int, 4>{0, 0, 0, 0}));
  const auto after = s.at(kNonH, 1);
  EXPECT_EQ(before, after);  // the orientation stays until the frame is rebuilt
  // The drag start is reset to x = 400, the centre of the scene's surface.
  EXPECT_EQ(s.ws.view.DragStart[0], 400);
}

}  // namespace
}  // namespace ruvo
