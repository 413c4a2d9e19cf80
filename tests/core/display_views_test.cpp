// The ellipse and stereo views, the display options and their switches, the graphics
// settings window's fields and step buttons, and the displacement-ellipsoid view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/commands.h"
#include "app/menus.h"
#include "app/settings_commands.h"
#include "common/text.h"
#include "editing/modes.h"
#include "graphics/displacement_ellipsoid.h"
#include "graphics/display_options.h"
#include "graphics/redraw_pacing.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"
#include "graphics_scene.h"
#include "ins_file_fixture.h"
#include "test_support.h"

namespace ruvo {
namespace {

using testing::GraphicsScene;

// Attaches three recording canvases (main, left and right stereo halves) to the view, then places
// the stereo halves so tests can read the ops each surface receives.
class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest() {
    s.ws.view.leftCanvas = &left;
    s.ws.view.rightCanvas = &right;
    s.ws.view.canvas = &main;
    placeStereoHalves(s.ws);
  }
  // An anisotropic model atom with the given diagonal terms.
  int aniso(const std::string& label, double x, double y, double u11, double u22, double u33) {
    // Sets the anisotropic flag and only the three diagonal terms. U12, U13 and U23 are left as
    // add stored them.
    const int i = s.add(kNonH, label, x, y);
    const auto u = static_cast<std::size_t>(i);
    s.ws.model.NonHAniso[u] = 1;
    s.ws.model.NonHU11[u] = u11;
    s.ws.model.NonHU22[u] = u22;
    s.ws.model.NonHU33[u] = u33;
    return i;
  }
  // Clears the canvas first, so the returned ops hold a single frame and two calls can be
  // compared.
  std::vector<CanvasOp> draw(RecordingCanvas& canvas) {
    canvas.ops.clear();
    drawMoleculeOn(s.ws, canvas);
    return canvas.ops;
  }
  // Keeps draw order, so tests can index ellipses in the order the atoms were added.
  static std::vector<CanvasOp> of(const std::vector<CanvasOp>& ops, CanvasOp::Kind kind) {
    std::vector<CanvasOp> out;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
                 [kind](const CanvasOp& op) { return op.kind == kind; });
    return out;
  }
  static bool hasText(const std::vector<CanvasOp>& ops, const std::string& text) {
    return std::any_of(ops.begin(), ops.end(), [&](const CanvasOp& op) {
      return op.kind == CanvasOp::Text && op.text == text;
    });
  }

  GraphicsScene s;
  RecordingCanvas main, left, right;
};

TEST_F(DisplayTest, EllipseViewSemiAxesFollowTheImageMode) {
  // P 25, E 20: U 0.04 gives round(45 × 25 × 0.2 / 20) = 11 pixels.
  aniso("C1", 0, 0, 0.04, 0.01, 0.09);
  // This atom is left isotropic, and its U11 = 0.05 sets its radius.
  const int iso = s.add(kNonH, "C2", 5, 0);
  s.ws.model.NonHU11[static_cast<std::size_t>(iso)] = 0.05;
  s.freezeModel();
  s.ws.view.display.Ellipse = true;
  const int x = ScreenX(s.ws.view, 0), y = ScreenY(s.ws.view, 0);
  const int xIso = ScreenX(s.ws.view, 5);
  // 45 × 25 × √0.05 / 20 = 12.58, which rounds to 13 pixels.
  const int rIso = static_cast<int>(roundHalfEven(45 * 25 * std::sqrt(0.05) / 20));
  struct Case {
    int mode;
    int a, b;
    const char* caption;
  } cases[] = {{1, 11, 6, "Image for U11 and U22"},
               {2, 6, 17, "Image for U22 and U33"},  // three times taller than wide
               {3, 17, 11, "Image for U33 and U11"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    s.ws.view.display.SpinEdit25 = c.mode;
    const auto ops = draw(main);
    const auto ellipses = of(ops, CanvasOp::Ellipse);
    // Two atoms give exactly two ellipses: the anisotropic one first, then the circle.
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0].x1, x - c.a);
    EXPECT_EQ(ellipses[0].y1, y - c.b);
    EXPECT_EQ(ellipses[0].x2, x + c.a);
    EXPECT_EQ(ellipses[0].y2, y + c.b);
    EXPECT_EQ(ellipses[0].state.penColor, 0x00AA00);
    EXPECT_EQ(ellipses[0].state.penWidth, s.ws.graphics.ellipseLineWidth);
    // The isotropic atom: a circle in "Selection-1 Color" whatever the mode.
    EXPECT_EQ(ellipses[1].x1, xIso - rIso);
    EXPECT_EQ(ellipses[1].y2 - ellipses[1].y1, 2 * rIso);
    EXPECT_EQ(ellipses[1].state.penColor, s.ws.graphics.selection1Color());
    EXPECT_TRUE(hasText(ops, c.caption));
    EXPECT_TRUE(hasText(ops, "C1"));
  }
}

TEST_F(DisplayTest, EllipseViewDrawsCopiesWithTheirModelAtomsParameters) {
  for (int i = 1; i <= 10; ++i) {
    aniso("C" + std::to_string(i), i - 5.0, 0, 0.001 * i * i, 0.001 * i * i, 0.01);
  }
  s.freezeModel();
  // Ten copies named with "*1" are added after freezeModel and carry no U values of their own.
  for (int i = 1; i <= 10; ++i) s.add(kNonH, "C" + std::to_string(i) + "*1", i - 5.0, 3);
  s.ws.view.display.Ellipse = true;
  const auto ellipses = of(draw(main), CanvasOp::Ellipse);
  ASSERT_EQ(ellipses.size(), 20u);
  // Ellipse 13 is the copy of C3, which is ellipse 3, and ellipse 20 is the copy of C10. Copies
  // must take their model atom's semi-axes.
  for (int copy : {13, 20}) {
    const CanvasOp& c = ellipses[static_cast<std::size_t>(copy - 1)];
    const CanvasOp& m = ellipses[static_cast<std::size_t>(copy - 11)];
    EXPECT_EQ(c.x2 - c.x1, m.x2 - m.x1) << copy;
    EXPECT_EQ(c.y2 - c.y1, m.y2 - m.y1) << copy;
  }
  // C3 and C10 have different U11, so the equal sizes above are not equal by accident.
  EXPECT_NE(ellipses[2].x2 - ellipses[2].x1, ellipses[9].x2 - ellipses[9].x1);
}

TEST_F(DisplayTest, StereoPairTurnsTheRightHalfAndGivesTheOrientationBack) {
  s.add(kNonH, "C1", 0, 0, 5);
  s.add(kNonH, "C2", 3, -2, 1);
  s.freezeModel();
  s.pick(kNonH, 1);
  const std::array<double, 3> before = s.at(kNonH, 1), before2 = s.at(kNonH, 2);
  ASSERT_EQ(s.ws.graphics.stereoAngle, 5);
  s.ws.view.display.Stereo = true;
  main.ops.clear();
  DrawMolecule(s.ws);
  EXPECT_TRUE(main.ops.empty());  // the pair is drawn on the halves only
  // Half width 280, E 20: the atom 5 Å deep sits on the centre line on the left and
  // moves by round(280 × 5 × sin(−5°) / 20) = −6 pixels on the right.
  auto atomCentre = [](const RecordingCanvas& half) {
    for (const CanvasOp& op : half.ops) {
      if (op.kind == CanvasOp::Ellipse && op.state.penColor == 0x00AA00) return (op.x1 + op.x2) / 2;
    }
    return -1;
  };
  // The left half is 280 wide, so the atom's centre is at 140. The right half moves it by −6 to
  // 134.
  EXPECT_EQ(atomCentre(left), 140);
  EXPECT_EQ(atomCentre(right), 134);
  EXPECT_EQ(left.ops.front().kind, CanvasOp::Rect);
  EXPECT_EQ(left.ops.front().x2, 283);
  for (const RecordingCanvas* half : {&left, &right}) {
    // The pick count text is drawn on neither stereo half.
    EXPECT_FALSE(hasText(half->ops, "NSelect=1"));
  }
  // Sizes scale by 2 × 280 / 600 against the main surface's side.
  const int ball = static_cast<int>(roundHalfEven(20 / std::sqrt(20.0) * 2 * 280 / 600));
  const auto balls = of(left.ops, CanvasOp::Ellipse);
  EXPECT_EQ(balls.back().x2 - balls.back().x1, 2 * ball);
  // Turning the right half leaves the model's coordinates unchanged.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(s.at(kNonH, 1)[k], before[k], 1e-12);
    EXPECT_NEAR(s.at(kNonH, 2)[k], before2[k], 1e-12);
  }
  EXPECT_EQ(s.ws.view.SurfaceWidth, 800);
  EXPECT_EQ(s.ws.view.SurfaceSide, 600);
}

TEST_F(DisplayTest, StereoSwitchHalvesAndDoublesTheTwoSizes) {
  s.ws.FileOpenedFlag = true;
  struct Case {
    int width, ball, widthOn, ballOn, widthOff, ballOff;
  } cases[] = {
      {5, 20, 2, 10, 4, 20}, {1, 1, 1, 1, 2, 2}, {2, 100, 1, 50, 2, 100}, {10, 99, 5, 50, 10, 100}};
  const DisplayOption& stereo = *findDisplayOption("Stereo");
  for (const Case& c : cases) {
    s.ws.graphics.nonHBondWidth = c.width;
    s.ws.graphics.nonHBallSize = c.ball;
    toggleDisplayOption(s.ws, stereo);
    EXPECT_EQ(s.ws.graphics.nonHBondWidth, c.widthOn) << c.width;
    EXPECT_EQ(s.ws.graphics.nonHBallSize, c.ballOn) << c.ball;
    EXPECT_TRUE(s.ws.controls["Stereo1Click"].checked);
    toggleDisplayOption(s.ws, stereo);
    EXPECT_EQ(s.ws.graphics.nonHBondWidth, c.widthOff) << c.width;
    EXPECT_EQ(s.ws.graphics.nonHBallSize, c.ballOff) << c.ball;
    EXPECT_FALSE(s.ws.controls["Stereo1Click"].checked);
  }
}

// Either view switches the Sadi mode off, and turning one view on clears the other and its menu
// check.
TEST_F(DisplayTest, EllipseAndStereoExcludeEachOtherAndTheSadiMode) {
  const DisplayOption& ellipse = *findDisplayOption("Ellipse");
  const DisplayOption& stereo = *findDisplayOption("Stereo");
  s.setMode(EditMode::Sadi);
  toggleDisplayOption(s.ws, stereo);
  EXPECT_FALSE(s.ws.edit.isOn(EditMode::Sadi));
  s.setMode(EditMode::Sadi);
  toggleDisplayOption(s.ws, ellipse);
  EXPECT_FALSE(s.ws.edit.isOn(EditMode::Sadi));
  EXPECT_FALSE(s.ws.view.display.Stereo);
  EXPECT_FALSE(s.ws.controls["Stereo1Click"].checked);
  EXPECT_TRUE(s.ws.controls["Ellipse1Click"].checked);
  toggleDisplayOption(s.ws, stereo);
  EXPECT_FALSE(s.ws.view.display.Ellipse);
  EXPECT_FALSE(s.ws.controls["Ellipse1Click"].checked);
}

TEST_F(DisplayTest, ShowCellsTurnsSadiOffAndLettersTheCorners) {
  s.add(kNonH, "C1", 0, 0);
  s.freezeModel();
  s.ws.view.FramePoint[2] = {5, 0, 0};
  s.ws.view.FramePoint[4] = {0, 5, 0};
  s.ws.view.FramePoint[5] = {0, 0, 5};
  // Sadi is on before ShowCell, so the check below proves the switch turns it off.
  s.setMode(EditMode::Sadi);
  toggleDisplayOption(s.ws, *findDisplayOption("ShowCell"));
  EXPECT_FALSE(s.ws.edit.isOn(EditMode::Sadi));
  EXPECT_TRUE(s.ws.view.display.LabAxes);
  const auto ops = draw(main);
  for (const char* letter : {"0", "A", "B", "C"}) EXPECT_TRUE(hasText(ops, letter)) << letter;
  // Twelve lines are the edges of the cell built from FramePoint 2, 4 and 5. The corners are
  // lettered 0, A, B and C.
  EXPECT_EQ(of(ops, CanvasOp::Line).size(), 12u);
}

// Every option reachable from the View menu (with its caption) changes the picture.
TEST_F(DisplayTest, EveryViewItemHasACaptionAndChangesThePicture) {
  // The model gives each option something to change: an anisotropic atom with an off-diagonal U13,
  // a bond, a hydrogen bond, a peak with a height and a cell frame.
  const int c = aniso("C1", 0, 0, 0.04, 0.02, 0.03);
  s.ws.model.NonHU13[static_cast<std::size_t>(c)] = 0.005;
  s.add(kNonH, "C2", 1.5, 0);
  s.add(kHydrogen, "H1", 0, 1);
  s.add(kPeak, "Q1", -1.5, 0);
  s.freezeModel();
  s.ws.model.PeakHeight[1] = 1;
  s.ws.crystal.bonds.nonH.push_back({1, 2});
  s.ws.crystal.bonds.hydrogen.push_back({1, 1});
  s.ws.view.FramePoint[2] = {5, 0, 0};
  s.ws.view.FramePoint[4] = {0, 5, 0};
  s.ws.view.FramePoint[5] = {0, 0, 5};
  s.ws.view.display.HideHLb = false;
  s.ws.view.display.ViewHs = false;
  const auto popup = [](const std::string& handler) {
    for (const MenuEntry& e : menuEntries()) {
      if (e.menu == "PopupMenu2" && e.handler == handler) return e.caption;
    }
    return std::string();
  };
  // Packs the kind, coordinates, text and a of each op into one string, so any change in the
  // picture changes the string.
  auto picture = [this] {
    std::vector<CanvasOp> ops = draw(main);
    // Left-half ops are added because under Stereo the main canvas stays empty. draw does not
    // clear the left canvas, so the loop clears it before each picture.
    ops.insert(ops.end(), left.ops.begin(), left.ops.end());
    std::string out;
    for (const CanvasOp& op : ops) {
      out += std::to_string(op.kind) + " " + std::to_string(op.x1) + " " + std::to_string(op.y1) +
             " " + std::to_string(op.x2) + " " + op.text + " " + std::to_string(op.a) + ";";
    }
    return out;
  };
  for (const DisplayOption& option : displayOptions()) {
    if (option.menuHandler.empty()) continue;
    SCOPED_TRACE(option.box);
    const MenuEntry* entry = findMenuEntry("View/" + option.menuCaption);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->handler, option.menuHandler);
    EXPECT_EQ(entry->shortcut, option.shortcut);
    EXPECT_EQ(popup(option.menuHandler), option.popupCaption);
    if (option.box == "HExpOn" || option.box == "PkExpOn") continue;  // read by expansion
    left.ops.clear();
    const std::string before = picture();
    toggleDisplayOption(s.ws, option);
    // Each toggle must change the picture, and toggling again must restore it exactly.
    EXPECT_NE(picture(), before);
    toggleDisplayOption(s.ws, option);
    left.ops.clear();
    EXPECT_EQ(picture(), before);
  }
}

TEST_F(DisplayTest, PickCountStandsOutAgainstTheBackground) {
  s.add(kNonH, "C1", 0, 0);
  s.freezeModel();
  s.pick(kNonH, 1);
  struct Case {
    int background, font;
  } cases[] = {
      {0x000000, 0xFFFFFF}, {0x301E1E, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0xC0E0F0, 0x000000}};
  for (const Case& c : cases) {
    s.ws.graphics.colors[0] = c.background;
    for (const CanvasOp& op : draw(main)) {
      if (op.kind == CanvasOp::Text && op.text == "NSelect=1") {
        EXPECT_EQ(op.state.fontColor, c.font) << c.background;
      }
    }
  }
}

TEST_F(DisplayTest, StepButtonsMoveTheWidthsWithinTheirBounds) {
  GraphicsSettings& g = s.ws.graphics;
  g.nonHBondWidth = 2;
  g.nonHBallSize = 20;
  SpinButton1UpClick(s.ws);
  SpinButton1UpClick(s.ws);
  // One up step doubles both sizes, 2 → 4 and 20 → 40. Fields 2 to 6 then hold half the bond
  // width, 2.
  EXPECT_EQ(g.nonHBondWidth, 4);
  EXPECT_EQ(g.nonHBallSize, 40);
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(g.value(k), 2) << k;
  g.nonHBondWidth = 1;
  g.nonHBallSize = 10;
  SpinButton1DownClick(s.ws);
  EXPECT_EQ(g.nonHBondWidth, 1);
  EXPECT_EQ(g.nonHBallSize, 10);
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(g.value(k), 1) << k;  // round(0.5) = 0, clamped
  g.nonHBondWidth = 10;
  g.nonHBallSize = 95;
  SpinButton1UpClick(s.ws);
  // The bond width stays at its top of 10, and the ball size 95 doubles to 190 but is capped at
  // 100.
  EXPECT_EQ(g.nonHBondWidth, 10);
  EXPECT_EQ(g.nonHBallSize, 100);
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(g.value(k), 5) << k;
}

TEST_F(DisplayTest, StereoSeparationPlacesBothHalvesAtTheCentreLine) {
  s.ws.surfaceWidth = 800;
  settingsValueChange(s.ws, 7, 300);
  // With no file open, 300 reaches only the field, and the half width keeps its 280.
  EXPECT_EQ(s.ws.view.stereoHalfWidth, 280);  // no file open: the field only
  s.ws.FileOpenedFlag = true;
  settingsValueChange(s.ws, 7, 320);
  settingsValueChange(s.ws, 7, 300);
  EXPECT_EQ(s.ws.view.stereoHalfWidth, 300);
  // The surface width is 800, so the centre line is at 400, and a 300 half width puts the left
  // half at x = 100.
  EXPECT_EQ(s.ws.view.stereoLeftX + 300, 400);
  settingsValueChange(s.ws, 7, 9999);
  // An oversized separation is clamped to 400.
  EXPECT_EQ(s.ws.graphics.stereoSeparation, 400);
}

TEST_F(DisplayTest, ThresholdPanelTogglesWithItsMenuItem) {
  Thresholds1Click(s.ws);
  EXPECT_TRUE(s.ws.view.display.ThresholdPanelShown);
  EXPECT_TRUE(s.ws.controls["Thresholds1Click"].checked);
  Thresholds1Click(s.ws);
  EXPECT_FALSE(s.ws.view.display.ThresholdPanelShown);
  EXPECT_EQ(findMenuEntry("View/Bonds/Peaks Thresholds")->shortcut, "F2");
}

TEST_F(DisplayTest, ColourFieldTakesTheConfirmedColourOnly) {
  // Queues the answer the colour dialog will return. With an empty queue, the next click is
  // treated as cancelled and leaves the colour alone.
  s.platform.queue("color", std::to_string(0x123456));
  settingsColorClick(s.ws, 0);
  EXPECT_EQ(s.ws.graphics.backgroundColor(), 0x123456);
  EXPECT_EQ(s.ws.graphics.colorTexts[0], std::to_string(0x123456));
  settingsColorClick(s.ws, 0);  // no answer queued: cancelled
  EXPECT_EQ(s.ws.graphics.backgroundColor(), 0x123456);
}

// Without pacing a view step holds no pause (the next frame follows at once, requests
// still coalesced); the SADI view's stages keep their 50 ms either way.
TEST_F(DisplayTest, PacingSwitchDropsOnlyTheViewStepPauses) {
  s.add(kNonH, "C1", 1, 0);
  s.freezeModel();
  FramePacer& pacer = s.ws.view.pacer;
  pacer.attached = true;
  for (bool pace : {true, false}) {
    SCOPED_TRACE(pace);
    s.ws.graphics.paceRedraws = pace;
    // A fresh pacer each pass resets holding, holdMs and the coalesced count, and attached must be
    // set again.
    pacer = FramePacer{};
    pacer.attached = true;
    // The trackbar values differ per pass, so each set is a real change that starts a view step.
    setViewControl(s.ws, "TrackBar1", pace ? 30 : 60);
    EXPECT_TRUE(pacer.holding);
    EXPECT_EQ(pacer.holdMs > 0, pace);
    setViewControl(s.ws, "TrackBar1", pace ? 40 : 70);
    // The second change arrives while the first is still held and is merged into one redraw.
    EXPECT_EQ(pacer.coalescedRedraws, 1);
    releasePause(s.ws);
    s.setMode(EditMode::Sadi);
    pacer = FramePacer{};
    pacer.attached = true;
    DrawMolecule(s.ws);
    // Under Sadi, the stage pause is 50 ms whether pacing is on or off.
    EXPECT_EQ(pacer.holdMs, 50);
    s.setMode(EditMode::Sadi, false);
  }
}

// --- displacement ellipsoids

TEST(DisplacementEllipsoid, ProbabilityScalesAndAKnownTensor) {
  // These are the radii that enclose 50%, 30% and 90% of a three-dimensional Gaussian, in units of
  // the root mean square displacement.
  EXPECT_NEAR(probabilityScale(50), 1.5382, 1e-4);
  EXPECT_NEAR(probabilityScale(30), 1.1932, 1e-4);
  EXPECT_NEAR(probabilityScale(90), 2.5003, 1e-4);
  // A 10 Å cube: U11 = U22 = 0.03 and U12 = 0.01 has the principal values 0.04 along
  // (1, 1, 0) and 0.02 along (1, −1, 0), and 0.05 along z.
  Sym3 u{};
  ASSERT_TRUE(cartesianU({0.03, 0.03, 0.05, 0, 0, 0.01}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}, u));
  const Eigen3 e = symmetricEigen(u);
  EXPECT_NEAR(e.values[0], 0.02, 1e-12);
  EXPECT_NEAR(e.values[1], 0.04, 1e-12);
  EXPECT_NEAR(e.values[2], 0.05, 1e-12);
  EXPECT_NEAR(std::abs(e.vectors[1][0]), std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(e.vectors[1][0] * e.vectors[1][1], 0.5, 1e-9);
  // Projecting onto xy drops the z value 0.05. The major axis is √0.04 = 0.2 and the minor is
  // √0.02, both times the scale, with the major along (1,1,0) at π/4.
  const ProjectedEllipsoid p = projectEllipsoid(u, 1.5382);
  EXPECT_TRUE(p.positiveDefinite);
  EXPECT_NEAR(p.major, 0.2 * 1.5382, 1e-9);
  EXPECT_NEAR(p.minor, std::sqrt(0.02) * 1.5382, 1e-9);
  EXPECT_NEAR(p.angle, std::numbers::pi / 4, 1e-9);
}

TEST(DisplacementEllipsoid, TensorsThatAreNotPositiveDefiniteStayFinite) {
  // The cases are a negative U33, a U12 of 0.05 larger than U11 and U22, and an all-zero tensor.
  // None is positive definite, but the fallback radius must stay finite.
  for (const std::array<double, 6>& uij : {std::array<double, 6>{0.02, 0.02, -0.01, 0, 0, 0},
                                           std::array<double, 6>{0.01, 0.01, 0.01, 0, 0, 0.05},
                                           std::array<double, 6>{0, 0, 0, 0, 0, 0}}) {
    Sym3 u{};
    ASSERT_TRUE(cartesianU(uij, {7, 0, 0}, {0, 8, 0}, {-1, 0, 9}, u));
    const ProjectedEllipsoid p = projectEllipsoid(u, 1.5382);
    EXPECT_FALSE(p.positiveDefinite);
    EXPECT_TRUE(std::isfinite(p.isotropicRadius));
  }
  Sym3 flat{};
  // The a and b edges are parallel, so the cell is flat and the conversion reports failure.
  EXPECT_FALSE(cartesianU({0.01, 0.01, 0.01, 0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, flat));
}

TEST_F(DisplayTest, EllipsoidViewMarksATensorThatIsNotPositiveDefinite) {
  s.ws.view.FramePoint[2] = {10, 0, 0};
  s.ws.view.FramePoint[4] = {0, 10, 0};
  s.ws.view.FramePoint[5] = {0, 0, 10};
  aniso("C1", 0, 0, 0.02, 0.02, -0.01);
  s.freezeModel();
  s.ws.view.display.Ellipsoids = true;
  const auto ops = draw(main);
  const auto turned = of(ops, CanvasOp::TurnedEllipse);
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_TRUE(std::isfinite(turned[0].a));
  // A tensor that is not positive definite is drawn as a circle, with equal semi-axes.
  EXPECT_EQ(turned[0].a, turned[0].b);
  const auto lines = of(ops, CanvasOp::Line);
  ASSERT_EQ(lines.size(), 2u);  // the red cross
  EXPECT_EQ(lines[0].state.penColor, 0x0000FF);
}

class EllipsoidCorpusTest : public testing::InsFileFixture {};

// The outline drawn for anisotropic atoms of a monoclinic structure against a separate
// route: the tensor through the orthogonalisation matrix and the reciprocal lengths from
// the cell constants, and the outline's semi-axes found by scanning directions.
TEST_F(EllipsoidCorpusTest, ProjectedOutlinesMatchAnIndependentComputation) {
  const std::filesystem::path corpus =
      std::filesystem::path(RUVO_SOURCE_DIR) / "tests/corpus/shelx/jkd77.res";
  std::filesystem::copy_file(corpus, folder / "p.res");
  ASSERT_TRUE(open(folder / "p.res")) << ::testing::PrintToString(takeMessages());
  const StructureModel& m = ws.model;
  ws.view.display.Ellipsoids = true;
  RecordingCanvas canvas;
  drawMoleculeOn(ws, canvas);
  const double al = m.CellAlpha / kDegPerRad, be = m.CellBeta / kDegPerRad,
               ga = m.CellGamma / kDegPerRad;
  const double volume =
      m.CellA * m.CellB * m.CellC *
      std::sqrt(1 - std::cos(al) * std::cos(al) - std::cos(be) * std::cos(be) -
                std::cos(ga) * std::cos(ga) + 2 * std::cos(al) * std::cos(be) * std::cos(ga));
  // The reciprocal lengths come from the cell constants, for example a* = b·c·sin α / V.
  const double rec[3] = {m.CellB * m.CellC * std::sin(al) / volume,
                         m.CellA * m.CellC * std::sin(be) / volume,
                         m.CellA * m.CellB * std::sin(ga) / volume};
  // Pixels per ångström on the surface, times the 50% probability scale.
  const double pixels = ws.view.SurfaceSide / ws.view.ViewExtent * 1.5382;
  int checked = 0;
  for (int i = 1; i <= m.NonHCount && checked < 5; ++i) {
    const auto n = static_cast<std::size_t>(i);
    if (m.NonHAniso[n] != 1) continue;
    const double uij[3][3] = {{m.NonHU11[n], m.NonHU12[n], m.NonHU13[n]},
                              {m.NonHU12[n], m.NonHU22[n], m.NonHU23[n]},
                              {m.NonHU13[n], m.NonHU23[n], m.NonHU33[n]}};
    double c[2][2] = {};
    for (int r = 0; r < 2; ++r) {
      for (int t = 0; t < 2; ++t) {
        for (int p = 0; p < 3; ++p) {
          for (int q = 0; q < 3; ++q) {
            // Takes the x and y columns of the orthogonalisation matrix to turn the
            // fractional-based Uij into a projected Cartesian 2 × 2 tensor.
            c[r][t] += m.OrthMatrix[p][r] * rec[p] * uij[p][q] * rec[q] * m.OrthMatrix[q][t];
          }
        }
      }
    }
    // Half-width of the projected outline along direction φ is sqrt(vᵀ C v).
    double widest = 0, narrowest = 1e9;
    // 36000 steps over half a turn, 0.005° apart, are enough because the width along φ equals the
    // width along φ + π.
    for (int step = 0; step < 36000; ++step) {
      const double phi = step * std::numbers::pi / 36000;
      const double v[2] = {std::cos(phi), std::sin(phi)};
      const double w =
          std::sqrt(c[0][0] * v[0] * v[0] + 2 * c[0][1] * v[0] * v[1] + c[1][1] * v[1] * v[1]);
      widest = std::max(widest, w);
      narrowest = std::min(narrowest, w);
    }
    const int x = ScreenX(ws.view, m.CartX[1][n]), y = ScreenY(ws.view, m.CartY[1][n]);
    const CanvasOp* drawn = nullptr;
    for (const CanvasOp& op : canvas.ops) {
      // The drawn outline is found by its centre at the atom's screen position.
      if (op.kind == CanvasOp::TurnedEllipse && op.x1 == x && op.y1 == y) drawn = &op;
    }
    ASSERT_NE(drawn, nullptr) << m.NonHLabel[n];
    EXPECT_NEAR(drawn->a, widest * pixels, 1e-3) << m.NonHLabel[n];
    EXPECT_NEAR(drawn->b, narrowest * pixels, 1e-3) << m.NonHLabel[n];
    ++checked;
  }
  // The loop checks the first five anisotropic atoms, and this line fails if the file holds fewer.
  EXPECT_EQ(checked, 5);
}

}  // namespace
}  // namespace ruvo
