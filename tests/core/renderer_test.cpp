// What the renderer draws, in which order and with which pen, brush and font.
#include "graphics/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/redraw_pacing.h"
#include "graphics/view_transform.h"
#include "graphics_scene.h"

namespace ruvo {
namespace {

using testing::GraphicsScene;

// Each test places atoms in the scene `s`, renders them with draw() and then inspects the recorded
// canvas ops through the helpers below. Pointers from these helpers point into canvas.ops, so they
// are only valid until the next draw().
class RendererTest : public ::testing::Test {
 protected:
  // With this flag cleared, hydrogen labels are drawn by default.
  // HydrogenSpotsComeEarlyAndLabelsLast sets it to show that the labels then disappear.
  RendererTest() {
    // Labels only where a test asks for them.
    s.ws.view.display.HideHLb = false;
  }
  const std::vector<CanvasOp>& draw() {
    // Clearing first makes the returned ops belong to this render alone. Otherwise a second draw()
    // in a test would append to the first one's ops.
    canvas.ops.clear();
    drawMoleculeOn(s.ws, canvas);
    return canvas.ops;
  }
  // The strings are kept in painting order, so comparing against an expected vector also checks
  // the order in which labels were drawn.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const CanvasOp& op : canvas.ops) {
      if (op.kind == CanvasOp::Text) out.push_back(op.text);
    }
    return out;
  }
  // Exact match on the whole string; if the same text is drawn twice, only the first occurrence is
  // returned.
  const CanvasOp* text(const std::string& t) const {
    for (const CanvasOp& op : canvas.ops) {
      if (op.kind == CanvasOp::Text && op.text == t) return &op;
    }
    return nullptr;
  }
  // Position in the recorded sequence, by pointer arithmetic into canvas.ops. Comparing two
  // indexes tells which op was painted first.
  int indexOf(const CanvasOp* op) const { return static_cast<int>(op - canvas.ops.data()); }
  // The ellipses drawn around screen point (x, y) with radius r.
  std::vector<const CanvasOp*> circles(int x, int y, int r) const {
    std::vector<const CanvasOp*> out;
    for (const CanvasOp& op : canvas.ops) {
      // The bounding box must match exactly, so a ring and a ball at the same centre are told
      // apart by r. For example, x 400, y 300, r 6 matches only the box (394, 294)–(406, 306).
      if (op.kind == CanvasOp::Ellipse && op.x1 == x - r && op.y1 == y - r && op.x2 == x + r &&
          op.y2 == y + r) {
        out.push_back(&op);
      }
    }
    return out;
  }
  int lines() const {
    // Counts lines of every pen: bonds, contacts, cell edges and pair lines alike.
    return static_cast<int>(
        std::count_if(canvas.ops.begin(), canvas.ops.end(),
                      [](const CanvasOp& op) { return op.kind == CanvasOp::Line; }));
  }

  GraphicsScene s;
  RecordingCanvas canvas;
  // Declared after `s`, so the reference binds to an already-built scene. Expected colours follow
  // whatever settings the scene holds.
  const GraphicsSettings& g = s.ws.graphics;
};

TEST_F(RendererTest, NormalViewDrawsInItsOrder) {
  const int c1 = s.add(kNonH, "C1", -2, 0);
  const int c2 = s.add(kNonH, "C2", 2, 0);
  s.add(kHydrogen, "H1", -2, 1.5);
  s.add(kPeak, "", 0, 3);
  s.freezeModel();
  // Model arrays here are indexed from 1, so index 1 is the first peak or the first non-H atom.
  s.ws.model.PeakHeight[1] = 0.5;
  s.ws.model.NonHAniso[1] = 1;
  s.ws.model.NonHAniso[2] = 1;
  s.ws.crystal.bonds.nonH = {{c1, c2}};
  s.ws.crystal.bonds.hydrogen = {{1, c1}};
  // Peak 1 is tied to C2, which gives the dotted contact line checked below.
  s.ws.crystal.bonds.peakAtom = {{1, c2}};
  s.ws.view.display.ShowCell = s.ws.view.display.LabAxes = true;
  // One pick yields the "NSelect=1" status text and a selection ring around C2.
  s.pick(kNonH, c2);
  const auto& ops = draw();

  ASSERT_GE(ops.size(), 10u);
  // The first op is the background rectangle filled with the background colour. Its pen is
  // expected to carry the non-H bond colour.
  EXPECT_EQ(ops.front().kind, CanvasOp::Rect);
  EXPECT_EQ(ops.front().x1, -3);
  EXPECT_EQ(ops.front().x2, 803);
  EXPECT_EQ(ops.front().state.brushColor, g.backgroundColor());
  EXPECT_EQ(ops.front().state.penColor, g.nonHBondColor());
  // Each frame ends with a Present, so nothing after it belongs to this view.
  EXPECT_EQ(ops.back().kind, CanvasOp::Present);
  // Expected order: status text, peak label, atom labels, the four cell-frame labels, and the
  // hydrogen label last.
  EXPECT_EQ(texts(),
            (std::vector<std::string>{"NSelect=1", "1", "C1", "C2", "0", "A", "B", "C", "H1"}));
  EXPECT_EQ(text("NSelect=1")->x1, 580);

  // Peak contact (dotted), hydrogen stick, 12 cell edges, the bond: in that order.
  std::vector<const CanvasOp*> drawn;
  for (const CanvasOp& op : ops) {
    if (op.kind == CanvasOp::Line) drawn.push_back(&op);
  }
  // Index 14 is the bond, so drawn[2] to drawn[13] are the cell edges; only the first edge's
  // colour is checked.
  ASSERT_EQ(drawn.size(), 15u);
  EXPECT_EQ(drawn[0]->state.penStyle, PenStyle::Dotted);
  EXPECT_EQ(drawn[0]->state.penColor, g.peakBondColor());
  EXPECT_EQ(drawn[1]->state.penColor, g.hStickColor());
  EXPECT_EQ(drawn[1]->state.penStyle, PenStyle::Solid);
  EXPECT_EQ(drawn[2]->state.penColor, g.cellBoxColor());
  EXPECT_EQ(drawn[14]->state.penColor, g.nonHBondColor());
  EXPECT_EQ(drawn[14]->state.penWidth, g.nonHBondWidth);

  // Sizes for E = 20: ball round(20/√20) = 4, ring 6, peak dot round(2.8) = 3.
  const int x2 = ScreenX(s.ws.view, 2), y0 = ScreenY(s.ws.view, 0);
  ASSERT_EQ(circles(x2, y0, 4).size(), 1u);
  ASSERT_EQ(circles(x2, y0, 6).size(), 1u);  // the pick's ring comes first
  // Both pointers lie in the same vector, so < compares their painting order.
  EXPECT_LT(circles(x2, y0, 6)[0], circles(x2, y0, 4)[0]);
  EXPECT_EQ(circles(x2, y0, 6)[0]->state.penColor, g.selection1Color());
  EXPECT_EQ(circles(ScreenX(s.ws.view, 0), ScreenY(s.ws.view, 3), 3).size(), 1u);
  EXPECT_LT(indexOf(drawn[14]), indexOf(circles(x2, y0, 4)[0]));  // atoms over bonds
  EXPECT_EQ(s.ws.model.SelectMark[1][c2], 1);                     // picks are marked before drawing

  // Label anchors and backgrounds: opaque early, hydrogen labels last and transparent.
  EXPECT_EQ(text("C2")->x1, x2 + 6);
  EXPECT_EQ(text("C2")->y1, y0 - 6);
  EXPECT_TRUE(text("C2")->opaque());
  EXPECT_TRUE(text("A")->opaque());
  EXPECT_FALSE(text("H1")->opaque());
  EXPECT_EQ(text("H1")->state.fontColor, g.hLabelColor());
  EXPECT_EQ(text("0")->y1, ScreenY(s.ws.view, s.ws.view.FramePoint[1][1]));  // no lift
}

TEST_F(RendererTest, IsotropicModelAtomsAreHollowAndCopiesFilled) {
  const int iso = s.add(kNonH, "C1", 0, 0);
  const int aniso = s.add(kNonH, "C2", 4, 0);
  s.freezeModel();
  s.ws.model.NonHAniso[aniso] = 1;
  const int copy = s.add(kNonH, "C1", -4, 0);
  draw();
  // Model y is 0 for every atom here, so each centre lies on screen row 300. Returning a default
  // state after a failed find lets the remaining expectations run instead of crashing.
  auto ball = [&](int i) {
    const auto found = circles(ScreenX(s.ws.view, s.at(kNonH, i)[0]), 300, 4);
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? CanvasState{} : found[0]->state;
  };
  // A model atom without anisotropy is hollow: background fill with a coloured outline. The
  // anisotropic atom and the copy added after freezeModel are both filled with the outline colour.
  EXPECT_FALSE(ball(iso).brushClear);
  EXPECT_EQ(ball(iso).brushColor, g.backgroundColor());
  EXPECT_EQ(ball(iso).penColor, 0x00AA00);
  EXPECT_EQ(ball(aniso).brushColor, 0x00AA00);
  EXPECT_EQ(ball(copy).brushColor, 0x00AA00);
}

TEST_F(RendererTest, PeakThresholdHidesAPeakWithAllItsCopies) {
  // Entry 0 is unused because peaks are numbered from 1; peak i sits at x = i.
  const double heights[] = {0, 2.0, 1.8, 0.9, 1.5, 1.1};
  for (int i = 1; i <= 5; ++i) {
    s.add(kPeak, "", i, 0);
    s.ws.model.PeakHeight[static_cast<std::size_t>(i)] = heights[i];
  }
  s.freezeModel();
  for (int copy = 1; copy <= 2; ++copy) {
    // Copies of all five peaks are added at y = 1 and y = 2; their labels carry a "*copy" suffix.
    for (int i = 1; i <= 5; ++i) s.add(kPeak, "", i, copy);
  }
  // A height equal to the threshold hides the peak. So peak 3 (0.9) disappears with both of its
  // copies, while peak 5 (1.1) stays.
  s.ws.crystal.thresholds.PeakThreshold = 0.9;  // peak 3 is not above it
  draw();
  EXPECT_EQ(texts(), (std::vector<std::string>{"1", "2", "4", "5", "1*1", "2*1", "4*1", "5*1",
                                               "1*2", "2*2", "4*2", "5*2"}));
  // Copy 1 of peak 3 would sit at (3, 1); no dot is drawn there, while peak 2's copy at (2, 1)
  // gets one.
  EXPECT_EQ(circles(ScreenX(s.ws.view, 3), ScreenY(s.ws.view, 1), 3).size(), 0u);
  EXPECT_EQ(circles(ScreenX(s.ws.view, 2), ScreenY(s.ws.view, 1), 3).size(), 1u);
  s.ws.view.display.ShowPks = false;
  draw();
  // The scene holds only peaks, so hiding peaks leaves no text at all.
  EXPECT_TRUE(texts().empty());
}

TEST_F(RendererTest, PartModeLabelsCarryThePartNumber) {
  const int c1 = s.add(kNonH, "C1", 0, 0);
  const int h1 = s.add(kHydrogen, "H1A", 1, 0);
  s.freezeModel();
  s.ws.model.NonHPart[c1] = 2;
  s.ws.model.HPart[h1] = 0;
  s.setMode(EditMode::Part);
  draw();
  // The part number is appended after '<', even when it is 0.
  EXPECT_EQ(texts(), (std::vector<std::string>{"C1<2", "H1A<0"}));
  s.setMode(EditMode::Part, false);
  draw();
  EXPECT_EQ(texts(), (std::vector<std::string>{"C1", "H1A"}));
}

TEST_F(RendererTest, NothingReachesOutsideTheSlab) {
  const int inside = s.add(kNonH, "C1", 0, 0, 0);
  const int outside = s.add(kNonH, "C2", 1, 0, 12);  // slab 10 at E 20: |z| < 10
  const int h = s.add(kHydrogen, "H2", 1, 1, 0);
  s.freezeModel();
  s.ws.crystal.bonds.nonH = {{inside, outside}};
  s.ws.crystal.bonds.hydrogen = {{h, outside}};
  draw();
  // The outside atom drops both of its bonds, so no line is drawn even though C1 and H2 are
  // inside.
  EXPECT_EQ(lines(), 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"C1", "H2"}));
  s.ws.view.DepthSlab = 20;
  draw();
  // Widening the slab to 20 takes in z = 12, and both bonds return.
  EXPECT_EQ(lines(), 2);
}

TEST_F(RendererTest, HydrogenSpotsComeEarlyAndLabelsLast) {
  s.add(kNonH, "C1", 0, 0);
  s.add(kHydrogen, "H1", 1, 1);
  s.freezeModel();
  s.ws.view.display.ViewHs = true;
  draw();
  const auto spot = circles(ScreenX(s.ws.view, 1), ScreenY(s.ws.view, 1), 2);  // 6 div 3
  ASSERT_EQ(spot.size(), 1u);
  // The spot is drawn before the non-H labels.
  EXPECT_EQ(spot[0]->state.penColor, 0xFF0000);
  EXPECT_LT(indexOf(spot[0]), indexOf(text("C1")));
  // The hydrogen label is the second-to-last op, just before the closing Present.
  EXPECT_EQ(indexOf(text("H1")), static_cast<int>(canvas.ops.size()) - 2);
  s.ws.view.display.HideHLb = true;
  draw();
  EXPECT_EQ(texts(), std::vector<std::string>{"C1"});
}

TEST_F(RendererTest, DistanceTextHasThreeDecimals) {
  const int a = s.add(kNonH, "C1", -1, 0);
  const int b = s.add(kNonH, "C2", 1, 2);
  s.freezeModel();
  s.setMode(EditMode::Distance);
  s.pick(kNonH, a);
  s.pick(kNonH, b);
  // 0.9996 rounds up to "1.000", and 2.0 still prints three decimals.
  for (const auto& [distance, shown] :
       {std::pair{1.52349, "1.523"}, std::pair{0.9996, "1.000"}, std::pair{2.0, "2.000"}}) {
    s.ws.edit.PickedPairDistance = distance;
    draw();
    const CanvasOp* t = text(shown);
    ASSERT_TRUE(t) << shown;
    EXPECT_FALSE(t->opaque());
    EXPECT_EQ(t->state.fontColor, g.distanceColor());
    // The picks at (-1, 0) and (1, 2) have their midpoint at (0, 1). The text starts 6 pixels
    // right of that point's screen x, on its screen row.
    EXPECT_EQ(t->x1, ScreenX(s.ws.view, 0) + 6);  // at the midpoint
    EXPECT_EQ(t->y1, ScreenY(s.ws.view, 1));
  }
  // Index 1 is the first copy set of the Cartesian arrays; z = 15 lies outside the default slab,
  // so the distance text is gone.
  s.ws.model.CartZ[1][static_cast<std::size_t>(b)] = 15;  // the second pick leaves the slab
  draw();
  EXPECT_FALSE(text("2.000"));
}

TEST_F(RendererTest, KeptDistanceIsMeasuredAgain) {
  const int a = s.add(kNonH, "C1", 0, 0);
  const int b = s.add(kNonH, "C2", 3, 4);
  s.freezeModel();
  s.ws.view.display.DispBond = true;
  // The kept pair is measured again during drawing. (0, 0) to (3, 4) gives 5, which is written
  // back into PickedPairDistance and shown as "5.000".
  s.ws.edit.MeasuredPair = {1, a, 1, b};
  draw();
  EXPECT_EQ(s.ws.edit.PickedPairDistance, 5);
  ASSERT_TRUE(text("5.000"));
  EXPECT_EQ(text("5.000")->state.fontColor, 0xFF0000);
}

TEST_F(RendererTest, AlignmentOverlayNamesTheAxis) {
  const int a = s.add(kNonH, "C1", 0, 0);
  const int b = s.add(kNonH, "C2", 2, 0);
  s.freezeModel();
  s.setMode(EditMode::AlignVec);
  s.pick(kNonH, a);
  s.pick(kNonH, b);
  s.ws.view.display.Label8 = "Z axis";
  s.ws.view.display.Label9 = "Negative";
  draw();
  ASSERT_TRUE(text("Origin"));
  // The first pick at model (0, 0) maps to screen (400, 300); its label is placed 9 pixels below
  // that point.
  EXPECT_EQ(text("Origin")->y1, 300 + 9);
  // The overlay text is assembled from Label8 and Label9.
  ASSERT_TRUE(text("Align to Z axis in the Negative direction"));
  EXPECT_EQ(text("Origin")->state.penColor, 0x0000FF);
  // Picked atoms wear red rings while aligning.
  EXPECT_EQ(circles(400, 300, 6)[0]->state.penColor, 0x0000FF);
}

TEST_F(RendererTest, SadiViewDrawsTwoStages) {
  const int a = s.add(kNonH, "C1", 0, 0);
  const int b = s.add(kNonH, "C2", 2, 0);
  const int c = s.add(kNonH, "C3", 4, 0);
  s.add(kHydrogen, "H1", 0, 1);
  s.freezeModel();
  s.ws.crystal.bonds.nonH = {{a, b}};
  s.ws.view.display.ShowCell = true;
  s.setMode(EditMode::Sadi);
  s.pick(kNonH, a);
  s.pick(kNonH, c);
  // Picks go a, c, b: a and c form a pair and b is left over.
  s.pick(kNonH, b);
  const auto& ops = draw();
  std::vector<int> presents;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].kind == CanvasOp::Present) presents.push_back(static_cast<int>(i));
  }
  // Each stage ends with its own Present.
  ASSERT_EQ(presents.size(), 2u);
  // Stage one: background and labels only (hydrogen labels transparent, before the atoms').
  EXPECT_LT(indexOf(text("H1")), indexOf(text("C1")));
  EXPECT_FALSE(text("H1")->opaque());
  EXPECT_LT(indexOf(text("C3")), presents[0]);
  // Stage two: the bond, one pair line (the odd pick has no partner), no cell box.
  EXPECT_EQ(lines(), 2);
  const CanvasOp* pairLine = nullptr;
  for (const CanvasOp& op : ops) {
    if (op.kind == CanvasOp::Line && op.state.penColor == g.selection1Color()) pairLine = &op;
  }
  ASSERT_TRUE(pairLine);
  EXPECT_EQ(pairLine->x1, 400);
  EXPECT_EQ(pairLine->x2, ScreenX(s.ws.view, 4));
  // Drawing both stages in one call records a 100 ms pause.
  EXPECT_EQ(s.ws.view.pacer.pausedMs, 100);
}

TEST_F(RendererTest, SadiStagesStayApartOnAPacedSurface) {
  s.add(kNonH, "C1", 0, 0);
  s.freezeModel();
  s.setMode(EditMode::Sadi);
  // Attaching a canvas and the pacer makes DrawMolecule stop after the first stage and wait for
  // releasePause.
  s.ws.view.canvas = &canvas;
  s.ws.view.pacer.attached = true;
  DrawMolecule(s.ws);
  auto presents = [this] {
    return std::count_if(canvas.ops.begin(), canvas.ops.end(),
                         [](const CanvasOp& op) { return op.kind == CanvasOp::Present; });
  };
  EXPECT_EQ(presents(), 1);  // the first stage is shown while the pause runs
  // The first stage is held on screen for 50 ms.
  EXPECT_EQ(s.ws.view.pacer.holdMs, 50);
  const auto before = canvas.ops.size();
  DrawMolecule(s.ws);  // a redraw asked for meanwhile waits
  // The second request records nothing while the pause runs, but it stays queued.
  EXPECT_EQ(canvas.ops.size(), before);
  releasePause(s.ws);
  EXPECT_EQ(presents(), 2);
  // Stage two is done, but the queued redraw is still waiting.
  EXPECT_TRUE(redrawHeld(s.ws));
  releasePause(s.ws);  // then the waiting redraw, two stages again
  EXPECT_EQ(presents(), 3);
  releasePause(s.ws);
  releasePause(s.ws);
  // After two more releases the count rises by one only, and nothing remains held.
  EXPECT_EQ(presents(), 4);
  EXPECT_FALSE(redrawHeld(s.ws));
  // Clearing the pointer keeps the view from referring to the fixture's canvas after the test
  // ends.
  s.ws.view.canvas = nullptr;
}

}  // namespace
}  // namespace ruvo
