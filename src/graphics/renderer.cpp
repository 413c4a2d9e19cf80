/*
 * Draws the structure view onto a Canvas. DrawMolecule either holds a request while a pacing pause
 * runs or hands it to drawMoleculeOn, which marks the picks and then chooses the ellipse, stereo,
 * SADI or normal view. Each view builds a Frame that binds the workspace parts for one draw and
 * derives pixel sizes from the view extent. It then paints its layers back to front and presents.
 * The SADI view comes in two stages; when a clock is attached and the canvas is the main one,
 * finishSadiView draws the second stage after a pause.
 */
#include "graphics/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/workspace.h"
#include "common/text.h"
#include "crystal/crystal_state.h"
#include "crystal/geometry.h"
#include "graphics/canvas.h"
#include "graphics/displacement_ellipsoid.h"
#include "graphics/recording_canvas.h"
#include "graphics/redraw_pacing.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

// Colours keep red in the low byte and blue in the third byte, which is how pickCountColor reads a
// background, so kBlue is 0xFF0000.
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;
// The pause recorded or started before and after the SADI view's second stage.
constexpr int kSadiStagePauseMs = 50;

// One frame's inputs: the view, the settings and the sizes computed from the extent.
struct Frame {
  // The Frame holds references into the workspace, so it must not outlive the draw that built it.
  // The size fields stay zero until computeSizes runs.
  Workspace& ws;
  Canvas& c;
  const StructureModel& m;
  const ViewState& view;
  const DisplayOptions& d;
  const GraphicsSettings& g;
  const BondLists& bonds;
  double peakThreshold = 0;
  bool partMode = false;
  bool alignMode = false;
  // A half of the stereo pair: no pick count, hydrogen labels early and transparent,
  // the kept distance in "Distance Color"; sizes scaled by 2 × half width / S0.
  bool stereo = false;
  int mainSide = 0;  // S0, the main surface's smaller side, while a stereo half is drawn
  int labelFontSize = 0;
  int ballRadius = 0;
  int ringRadius = 0;
  int axisLabelLift = 0;

  // The thresholds and edit modes are read once, at construction. A change made during a draw is
  // not seen until the next Frame.
  Frame(Workspace& w, Canvas& canvas)
      : ws(w),
        c(canvas),
        m(w.model),
        view(w.view),
        d(w.view.display),
        g(w.graphics),
        bonds(w.crystal.bonds),
        peakThreshold(w.crystal.thresholds.PeakThreshold),
        partMode(w.edit.isOn(EditMode::Part)),
        alignMode(w.edit.isOn(EditMode::AlignVec)) {}

  // Coordinates are indexed [kind][atom] with 1-based atom numbers, as every draw loop runs from 1
  // to its total.
  double x(int kind, int i) const { return m.CartX[kindIndex(kind)][static_cast<std::size_t>(i)]; }
  double y(int kind, int i) const { return m.CartY[kindIndex(kind)][static_cast<std::size_t>(i)]; }
  double z(int kind, int i) const { return m.CartZ[kindIndex(kind)][static_cast<std::size_t>(i)]; }
  int sx(int kind, int i) const { return ScreenX(view, x(kind, i)); }
  int sy(int kind, int i) const { return ScreenY(view, y(kind, i)); }
  bool visible(int kind, int i) const { return InSlab(view, z(kind, i)); }
  int mark(int kind, int i) const {
    return m.SelectMark[kindIndex(kind)][static_cast<std::size_t>(i)];
  }

  // A peak's number in the model: copies share the number (and height) of their peak.
  int peakNumber(int i) const {
    // Generated copies wrap round the model's peaks. With PeakCount 10, i 23 gives 3 and i 20
    // gives 10 rather than 0.
    const int n = i % m.PeakCount;
    return n == 0 ? m.PeakCount : n;
  }
  bool peakShown(int i) const {
    // PeakCount is tested first so the modulo in peakNumber never divides by zero. A peak must lie
    // in the slab and be strictly higher than the threshold.
    return m.PeakCount > 0 && visible(kPeak, i) &&
           peakThreshold < m.PeakHeight[static_cast<std::size_t>(peakNumber(i))];
  }

  // Canvas ellipses take a bounding box, so a circle is its centre plus and minus r.
  void circle(int cx, int cy, int r) { c.ellipse(cx - r, cy - r, cx + r, cy + r); }
  void circleAt(int kind, int i, int r) { circle(sx(kind, i), sy(kind, i), r); }
  void textAtAnchor(int kind, int i, const std::string& text) {
    c.textOut(sx(kind, i) + ringRadius, sy(kind, i) - ringRadius, text);
  }
  void line(int kindA, int a, int kindB, int b) {
    c.moveTo(sx(kindA, a), sy(kindA, a));
    c.lineTo(sx(kindB, b), sy(kindB, b));
  }
  // Leaves the pen width and colour and the brush changed. Every caller restores the pen it needs
  // afterwards.
  void selectionRing(int kind, int i) {
    c.setBrushColor(g.backgroundColor());
    c.setPenWidth(g.selectionWidth);
    c.setPenColor(alignMode ? kRed : g.selection1Color());
    circleAt(kind, i, ringRadius);
  }

  static std::size_t kindIndex(int kind) { return static_cast<std::size_t>(kind); }
};

// Weights the channels 299, 587 and 114 per thousand and compares with 128 × 1000. A white
// background (255000) gives black text; 0x800000 gives 114 × 128 = 14592, so the text is white.
int pickCountColor(int background) {
  const int r = background & 0xFF, g = (background >> 8) & 0xFF, b = (background >> 16) & 0xFF;
  return 299 * r + 587 * g + 114 * b >= 128000 ? kBlack : kWhite;
}

// Sizes from a vanishing extent are held back before rounding so no conversion overflows.
long long roundedSize(double value) {
  return roundHalfEven(std::clamp(value, -1e9, 1e9));
}
// Radii are 8-bit: the low byte of the rounded value.
int radius8(double value) {
  // Only the low byte survives, so radii fall in 0..255.
  return static_cast<std::uint8_t>(roundedSize(value));
}

// Sizes shrink with the square root of the extent. With SpinEdit26 at 5 and extent 36, the label
// font is 5/5 × 36/6 = 6. A ball size of 12 gives a radius of 2, and the ring is always 2 larger
// before rounding.
void computeSizes(Frame& f) {
  const double root = std::sqrt(f.view.ViewExtent);
  const double ball = f.g.nonHBallSize;
  if (f.stereo) {
    // S0 is at least 1 so a missing main size cannot divide by zero. A 300-wide half of a 600 main
    // side scales by 2 × 300/600 = 1.
    const double wh = f.view.SurfaceSide, s0 = std::max(f.mainSide, 1);
    f.labelFontSize = static_cast<int>(roundedSize(f.d.SpinEdit26 / 5.0 * 36 * 2 * wh / s0 / root));
    f.ballRadius = radius8(ball / root * 2 * wh / s0);
    f.ringRadius = radius8((ball / root + 2) * 2 * wh / s0);
  } else {
    f.labelFontSize = static_cast<int>(roundedSize(f.d.SpinEdit26 / 5.0 * 36 / root));
    f.ballRadius = radius8(ball / root);
    f.ringRadius = radius8(ball / root + 2);
  }
  // Only the ellipse view lifts axis letters and distance texts, so every other view resets the
  // lift here.
  f.axisLabelLift = 0;
  f.c.setFontSize(f.labelFontSize);
}

// Step 1: the surface filled with the background.
void fillBackground(Frame& f) {
  Canvas& c = f.c;
  c.setPenColor(f.g.nonHBondColor());
  c.setBrushColor(f.g.backgroundColor());
  const int w = f.view.SurfaceWidth, h = f.view.SurfaceHeight;
  c.beginFrame(w, h);
  // The rectangle overhangs the surface by 3 pixels on every side.
  c.fillRect(-3, -3, w + 3, h + 3);
}

// Steps 1 and 2: the background and the pick count, which stands out against the
// background in use: black on a light one, white on a dark one.
void drawBackground(Frame& f) {
  fillBackground(f);
  Canvas& c = f.c;
  c.setFontColor(pickCountColor(f.g.backgroundColor()));
  c.setFontSize(10);
  // The count sits 220 pixels left of the right edge at font size 10. It is skipped on stereo
  // halves.
  if (f.m.PickCount > 0 && !f.stereo) {
    c.textOut(f.view.SurfaceWidth - 220, 0, "NSelect=" + std::to_string(f.m.PickCount));
  }
}

void drawPeakLabels(Frame& f) {
  if (!f.d.ShowPks || f.m.PeakTotal <= 0) return;
  f.c.setFontColor(f.g.peakLabelColor());
  for (int i = 1; i <= f.m.PeakTotal; ++i) {
    if (!f.peakShown(i)) continue;
    std::string text = std::to_string(f.peakNumber(i));
    // peakShown has already made PeakCount positive here. With 10 peaks, i 23 is copy 2 and is
    // labelled "3*2"; the model peaks 1..10 have copy 0 and carry no suffix.
    const int copy = (i - 1) / f.m.PeakCount;
    if (copy > 0) text += "*" + std::to_string(copy);
    f.textAtAnchor(kPeak, i, text);
  }
}

// HideHLb switches off only the hydrogen labels; marks and sticks still follow ShowHs.
bool hydrogenLabelsOn(const Frame& f) {
  return f.d.ShowHs && !f.d.HideHLb && f.m.HTotal > 0;
}

void drawHydrogenMarks(Frame& f) {
  if (!hydrogenLabelsOn(f)) return;
  Canvas& c = f.c;
  c.setFontColor(f.g.hLabelColor());
  for (int i = 1; i <= f.m.HTotal; ++i) {
    if (!f.visible(kHydrogen, i)) continue;
    // A blue ring a third of the selection ring marks each hydrogen position.
    if (f.d.ViewHs) {
      c.setPenColor(kBlue);
      f.circleAt(kHydrogen, i, f.ringRadius / 3);
      c.setPenColor(f.g.hStickColor());
    }
    // Only mark 1 rings a hydrogen. The pen is then put back to the stick settings because
    // selectionRing changed it.
    if (f.mark(kHydrogen, i) == 1) {
      f.selectionRing(kHydrogen, i);
      c.setPenWidth(f.g.hStickWidth);
      c.setPenColor(f.g.hStickColor());
    }
  }
}

// With part mode on, a label "C1" in part 2 reads "C1<2".
std::string withPart(const std::string& label, bool partMode, int part) {
  return partMode ? label + "<" + std::to_string(part) : label;
}

void drawHydrogenLabels(Frame& f) {
  f.c.setFontColor(f.g.hLabelColor());
  // A clear brush keeps label backgrounds transparent over what is already drawn.
  f.c.setBrushClear();
  for (int i = 1; i <= f.m.HTotal; ++i) {
    if (!f.visible(kHydrogen, i)) continue;
    const auto u = static_cast<std::size_t>(i);
    // An atom without a part entry counts as part 0. The label array itself is indexed unchecked.
    const int part = u < f.m.HPart.size() ? f.m.HPart[u] : 0;
    f.textAtAnchor(kHydrogen, i, withPart(f.m.HLabel[u], f.partMode, part));
  }
}

void drawAtomLabels(Frame& f) {
  f.c.setFontColor(f.g.nonHLabelColor());
  for (int i = 1; i <= f.m.NonHTotal; ++i) {
    if (!f.visible(kNonH, i)) continue;
    const auto u = static_cast<std::size_t>(i);
    const int part = u < f.m.NonHPart.size() ? f.m.NonHPart[u] : 0;
    f.textAtAnchor(kNonH, i, withPart(f.m.NonHLabel[u], f.partMode, part));
  }
}

void drawPeakContacts(Frame& f) {
  if (!f.d.ShowPks || f.m.PeakTotal <= 0) return;
  Canvas& c = f.c;
  c.setPenWidth(f.g.peakDotWidth);
  c.setPenColor(f.g.peakBondColor());
  c.setPenStyle(PenStyle::Dotted);
  // A contact is drawn only when its peak passes the threshold and its other end lies in the slab.
  for (const BondPair& b : f.bonds.peakAtom) {
    if (f.peakShown(b.first) && f.visible(kNonH, b.second)) f.line(kPeak, b.first, kNonH, b.second);
  }
  for (const BondPair& b : f.bonds.peakPeak) {
    if (f.peakShown(b.first) && f.peakShown(b.second)) f.line(kPeak, b.first, kPeak, b.second);
  }
  // The dotted style would otherwise carry into every later stroke of the frame.
  c.setPenStyle(PenStyle::Solid);
}

void drawHydrogenSticks(Frame& f) {
  if (!f.d.ShowHs || f.m.HTotal <= 0) return;
  Canvas& c = f.c;
  c.setPenWidth(f.g.hStickWidth);
  c.setPenColor(f.g.hStickColor());
  for (const BondPair& b : f.bonds.hydrogen) {
    if (!f.visible(kHydrogen, b.first) || !f.visible(kNonH, b.second)) continue;
    f.line(kHydrogen, b.first, kNonH, b.second);
    if (f.mark(kHydrogen, b.first) == 1) {
      f.selectionRing(kHydrogen, b.first);
      c.setPenWidth(f.g.hStickWidth);
      c.setPenColor(f.g.hStickColor());
    }
  }
}

void drawCellBox(Frame& f) {
  if (!f.d.ShowCell) return;
  Canvas& c = f.c;
  c.setPenWidth(f.g.cellLineWidth);
  c.setPenColor(f.g.cellBoxColor());
  auto px = [&f](int k) {
    return ScreenX(f.view, f.view.FramePoint[static_cast<std::size_t>(k)][0]);
  };
  auto py = [&f](int k) {
    return ScreenY(f.view, f.view.FramePoint[static_cast<std::size_t>(k)][1]);
  };
  c.moveTo(px(1), py(1));
  // Corners 1..4 form one face and 5..8 the opposite face. The path draws the first face, the edge
  // from 1 to 5 and the second face.
  for (int k : {2, 3, 4, 1, 5, 6, 7, 8, 5}) c.lineTo(px(k), py(k));
  // The three remaining parallel edges 2–6, 3–7 and 4–8 close the box to twelve edges.
  for (int k : {2, 3, 4}) {
    c.moveTo(px(k), py(k));
    c.lineTo(px(k + 4), py(k + 4));
  }
  if (f.d.LabAxes) {
    c.setFontColor(f.g.cellBoxColor());
    // The axis font also shrinks with the square root of the extent: extent 16 gives 64/4 = 16.
    c.setFontSize(static_cast<int>(roundedSize(64 / std::sqrt(f.view.ViewExtent))));
    // Corner 1 is the origin, and corners 2, 4 and 5 end the a, b and c edges, matching cellEdges.
    const std::pair<int, const char*> letters[] = {{1, "0"}, {2, "A"}, {4, "B"}, {5, "C"}};
    for (const auto& [k, text] : letters) {
      c.textOut(px(k) + f.ringRadius, py(k) - f.axisLabelLift, text);
    }
    // Restores the label size that later text in the frame expects.
    c.setFontSize(f.labelFontSize);
  }
}

void drawBonds(Frame& f) {
  f.c.setPenWidth(f.g.nonHBondWidth);
  f.c.setPenColor(f.g.nonHBondColor());
  for (const BondPair& b : f.bonds.nonH) {
    if (f.visible(kNonH, b.first) && f.visible(kNonH, b.second))
      f.line(kNonH, b.first, kNonH, b.second);
  }
}

void drawPeaks(Frame& f) {
  if (!f.d.ShowPks || f.m.PeakTotal <= 0) return;
  Canvas& c = f.c;
  // Peak dots are 0.7 of the ball radius, drawn hollow with the background brush.
  const int dot = radius8(0.7 * f.ballRadius);
  c.setPenWidth(f.g.peakDotWidth);
  c.setPenColor(f.g.peakBondColor());
  c.setBrushColor(f.g.backgroundColor());
  for (int i = 1; i <= f.m.PeakTotal; ++i) {
    if (!f.peakShown(i)) continue;
    // The pen is restored after the ring so the dot keeps the peak pen.
    if (f.mark(kPeak, i) == 1) {
      f.selectionRing(kPeak, i);
      c.setPenWidth(f.g.peakDotWidth);
      c.setPenColor(f.g.peakBondColor());
    }
    f.circleAt(kPeak, i, dot);
  }
}

void drawEllipsoid(Frame& f, int i, int x, int y);

void drawAtoms(Frame& f) {
  Canvas& c = f.c;
  const StructureModel& m = f.m;
  for (int i = 1; i <= m.NonHTotal; ++i) {
    if (!f.visible(kNonH, i)) continue;
    const auto u = static_cast<std::size_t>(i);
    const int x = f.sx(kNonH, i), y = f.sy(kNonH, i);
    const int mark = f.mark(kNonH, i);
    // Mark 1 rings in the first selection colour, or red in align mode. Any other nonzero mark
    // rings in the second colour.
    if (mark != 0) {
      c.setBrushColor(f.g.backgroundColor());
      c.setPenWidth(f.g.selectionWidth);
      if (mark == 1) {
        c.setPenColor(f.alignMode ? kRed : f.g.selection1Color());
      } else {
        c.setPenColor(f.g.selection2Color());
      }
      f.circle(x, y, f.ringRadius);
    }
    // The element index is unchecked; an element colour missing from the table falls back to 0.
    const std::size_t sfac = m.NonHSfac[u];
    const int color = sfac < m.ElemColor.size() ? m.ElemColor[sfac] : 0;
    const bool model = i <= m.NonHCount;
    const int aniso = model && u < m.NonHAniso.size() ? m.NonHAniso[u] : 0;
    c.setPenWidth(f.g.nonHBondWidth);
    c.setPenColor(color);
    // Generated copies and atoms with a nonzero anisotropy flag are filled. Isotropic model atoms
    // are drawn hollow in the background colour.
    c.setBrushColor(!model || aniso != 0 ? color : f.g.backgroundColor());
    if (f.d.Ellipsoids) {
      drawEllipsoid(f, i, x, y);
    } else {
      f.circle(x, y, f.ballRadius);
    }
    // Copies get no AFIX or anisotropy markers; only model atoms 1..NonHCount do.
    if (!model) continue;
    const int r = f.ballRadius;
    // AFIX group −1 crosses the atom with two diagonals of half-length 2r in the hydrogen stick
    // pen.
    if (u < m.NonHAfixGroup.size() && m.NonHAfixGroup[u] == -1) {
      c.setPenWidth(f.g.hStickWidth);
      c.setPenColor(f.g.hStickColor());
      c.moveTo(x - 2 * r, y - 2 * r);
      c.lineTo(x + 2 * r, y + 2 * r);
      c.moveTo(x - 2 * r, y + 2 * r);
      c.lineTo(x + 2 * r, y - 2 * r);
    }
    // A flag of −1 overlays two crossed ellipses of 1.2r by 0.2r. Their pen width is the stick
    // width only when the AFIX cross was drawn too.
    if (aniso == -1) {
      c.setPenColor(f.g.hStickColor());
      const int r1 = radius8(1.2 * r), r2 = radius8(0.2 * r);
      c.ellipse(x - r1, y - r2, x + r1, y + r2);
      c.ellipse(x - r2, y - r1, x + r2, y + r1);
    }
  }
}

// The cell edges a, b, c as the drawing frame holds them now (the frame has no view
// matrix: its rotation is read back from the turned cell corners).
struct CellEdges {
  Vec3 a{}, b{}, c{};
};

CellEdges cellEdges(const ViewState& view) {
  auto edge = [&view](int k) {
    Vec3 out{};
    for (std::size_t i = 0; i < 3; ++i) out[i] = view.FramePoint[k][i] - view.FramePoint[1][i];
    return out;
  };
  // Corners 2, 4 and 5 minus corner 1 give a, b and c.
  return {edge(2), edge(4), edge(5)};
}

// The displacement ellipsoid of atom i at the chosen probability, in the pen and brush
// set for its ball. Isotropic atoms and generated copies (whose tensor would need their
// symmetry operator) are circles of the same probability; a tensor that is not positive
// definite is a circle crossed in red.
void drawEllipsoid(Frame& f, int i, int x, int y) {
  const StructureModel& m = f.m;
  const auto u = static_cast<std::size_t>(i);
  // With a side of 600 pixels and extent 30, an ångström is 20 pixels.
  const double pixelsPerAngstrom = f.view.SurfaceSide / f.view.ViewExtent;
  const double scale = probabilityScale(f.d.EllipsoidProbability) * pixelsPerAngstrom;
  const bool model = i <= m.NonHCount;
  // Copies map back to their model atom: with 12 model atoms, i 27 gives 26 % 12 + 1 = 3.
  const std::size_t n =
      model ? u : static_cast<std::size_t>((i - 1) % std::max(m.NonHCount, 1) + 1);
  auto circleOf = [&f, x, y](double r) {
    // Keeps every circle between 1 and 10000 pixels, however small or large U is.
    const double radius = std::clamp(r, 1.0, 1e4);
    f.c.rotatedEllipse(x, y, radius, radius, 0);
  };
  // Anything not flagged 1 uses U11 as Uiso. U11 0.04 gives a radius of 0.2 × scale.
  if (n >= m.NonHAniso.size() || m.NonHAniso[n] != 1) {
    const double uiso = n < m.NonHU11.size() ? m.NonHU11[n] : 0;
    circleOf(std::sqrt(std::abs(uiso)) * scale);
    return;
  }
  const CellEdges edges = cellEdges(f.view);
  Sym3 cart{};
  // The tensor goes in as U11, U22, U33, U23, U13, U12 with the current cell edges, so it turns
  // with the view.
  const bool placed = cartesianU(
      {m.NonHU11[n], m.NonHU22[n], m.NonHU33[n], m.NonHU23[n], m.NonHU13[n], m.NonHU12[n]}, edges.a,
      edges.b, edges.c, cart);
  const ProjectedEllipsoid e = projectEllipsoid(cart, scale);
  if (!placed || !e.positiveDefinite) {
    // The fallback radius is the projected isotropic radius when positive, else the ball radius,
    // kept within 2..10000. The red cross arms reach 0.7 of it; the next atom resets the pen.
    const double r = std::clamp(e.isotropicRadius > 0 ? e.isotropicRadius : f.ballRadius, 2.0, 1e4);
    circleOf(r);
    f.c.setPenColor(kRed);
    const int d = static_cast<int>(std::lround(0.7 * r));
    f.c.moveTo(x - d, y - d);
    f.c.lineTo(x + d, y + d);
    f.c.moveTo(x - d, y + d);
    f.c.lineTo(x + d, y - d);
    return;
  }
  // Copies reach here only after a successful projection, so their circle has the tensor's
  // isotropic radius.
  if (!model) {
    circleOf(e.isotropicRadius);
    return;
  }
  // The frame's y runs up and the screen's down: the turn changes sign.
  f.c.rotatedEllipse(x, y, std::min(e.major, 1e4), std::min(e.minor, 1e4), -e.angle * kDegPerRad);
  // The principal axes, in the background colour across the filled ellipse.
  f.c.setPenColor(f.g.backgroundColor());
  f.c.setPenWidth(1);
  // Each axis runs from −axis to +axis through the centre, with y negated for the screen.
  for (const Vec3& axis : e.axes) {
    const int dx = static_cast<int>(std::lround(std::clamp(axis[0], -1e4, 1e4)));
    const int dy = static_cast<int>(std::lround(std::clamp(axis[1], -1e4, 1e4)));
    f.c.moveTo(x - dx, y + dy);
    f.c.lineTo(x + dx, y - dy);
  }
}

struct Item {
  int kind = 0, index = 0;
};

bool validItem(const Frame& f, const Item& item) {
  // Slot 0 is never used: kinds run 1..3 and indices 1..their total.
  const int totals[4] = {0, f.m.NonHTotal, f.m.HTotal, f.m.PeakTotal};
  return item.kind >= 1 && item.kind <= 3 && item.index >= 1 && item.index <= totals[item.kind];
}

Item pick(const Frame& f, int n) {
  const auto u = static_cast<std::size_t>(n);
  // Row 1 of the pick list holds kinds and row 2 indices. Nothing is bounds-checked here; callers
  // pass the result through validItem.
  return {f.m.PickList[1][u], f.m.PickList[2][u]};
}

// The line between two items and a distance text at the midpoint.
void measuringLine(Frame& f, const Item& a, const Item& b, const std::string& text) {
  f.line(a.kind, a.index, b.kind, b.index);
  const double mx = (f.x(a.kind, a.index) + f.x(b.kind, b.index)) / 2;
  const double my = (f.y(a.kind, a.index) + f.y(b.kind, b.index)) / 2;
  // The text sits right of the midpoint by the ring radius and is raised by the lift, which is
  // zero outside the ellipse view.
  f.c.textOut(ScreenX(f.view, mx) + f.ringRadius, ScreenY(f.view, my) - f.axisLabelLift, text);
}

bool pairVisible(const Frame& f, const Item& a, const Item& b) {
  return validItem(f, a) && validItem(f, b) && f.visible(a.kind, a.index) &&
         f.visible(b.kind, b.index);
}

std::string distanceText(double distance) {
  return fixedText(distance, 0, 3);
}

void drawOverlays(Frame& f) {
  Canvas& c = f.c;
  const StructureModel& m = f.m;
  // Distance mode shows the stored distance of its two picks and does not compute it.
  if (f.ws.edit.isOn(EditMode::Distance) && m.PickCount == 2) {
    const Item a = pick(f, 1), b = pick(f, 2);
    if (pairVisible(f, a, b)) {
      c.setPenWidth(f.g.selectionWidth);
      c.setFontColor(f.g.distanceColor());
      c.setPenColor(f.g.distanceColor());
      c.setBrushClear();
      measuringLine(f, a, b, distanceText(f.ws.edit.PickedPairDistance));
    }
  }
  const auto& pair = f.ws.edit.MeasuredPair;
  // A zero anywhere in the measured pair means no pair is set.
  if (f.d.DispBond && pair[0] != 0 && pair[1] != 0 && pair[2] != 0 && pair[3] != 0) {
    const Item a{pair[0], pair[1]}, b{pair[2], pair[3]};
    if (pairVisible(f, a, b)) {
      // Drawing writes the distance back. The Distance overlay above runs first, so it sees this
      // value only on a later draw.
      f.ws.edit.PickedPairDistance = AtomDistance(m, a.kind, a.index, b.kind, b.index);
      const int color = f.stereo ? f.g.distanceColor() : kBlue;
      c.setPenWidth(f.g.selectionWidth);
      c.setFontColor(color);
      c.setPenColor(color);
      c.setBrushClear();
      measuringLine(f, a, b, distanceText(f.ws.edit.PickedPairDistance));
    }
  }
  // In align mode the first pick is the origin, captioned 9 pixels below, and the line text is
  // shifted down by the same 9.
  if (f.alignMode && m.PickCount == 2) {
    const Item a = pick(f, 1), b = pick(f, 2);
    if (pairVisible(f, a, b)) {
      c.setPenWidth(f.g.selectionWidth);
      c.setFontColor(kRed);
      c.setPenColor(kRed);
      c.setBrushClear();
      c.textOut(f.sx(a.kind, a.index), f.sy(a.kind, a.index) + 9, "Origin");
      f.line(a.kind, a.index, b.kind, b.index);
      const double mx = (f.x(a.kind, a.index) + f.x(b.kind, b.index)) / 2;
      const double my = (f.y(a.kind, a.index) + f.y(b.kind, b.index)) / 2;
      c.textOut(ScreenX(f.view, mx) + f.ringRadius, ScreenY(f.view, my) - f.axisLabelLift + 9,
                "Align to " + f.d.Label8 + " in the " + f.d.Label9 + " direction");
    }
  }
  // Outside stereo, hydrogen labels come last so they lie over the atoms; stereo halves draw them
  // early instead.
  if (f.d.ShowLab && hydrogenLabelsOn(f) && !f.stereo) drawHydrogenLabels(f);
}

// Marks are only set, never cleared here, so earlier marks remain. Entries with a kind outside
// 1..3 or an index past the mark table are skipped.
void markPicks(Workspace& ws) {
  StructureModel& m = ws.model;
  for (int n = 1; n <= m.PickCount; ++n) {
    const auto u = static_cast<std::size_t>(n);
    if (u >= m.PickList[1].size()) break;
    const std::size_t kind = m.PickList[1][u], index = m.PickList[2][u];
    if (kind >= 1 && kind <= 3 && index < m.SelectMark[kind].size()) m.SelectMark[kind][index] = 1;
  }
}

// Without a usable extent nothing has a size or a place: the background only.
bool extentUsable(const ViewState& view) {
  // A NaN or infinite extent fails these tests too, so no size is computed from it.
  return view.ViewExtent > 0 && std::isfinite(view.ViewExtent) && view.DepthSlab > 0;
}

void drawNormalView(Frame& f) {
  drawBackground(f);
  if (!extentUsable(f.view)) {
    f.c.present();
    return;
  }
  computeSizes(f);
  // Labels are drawn first so sticks, bonds, peaks and atoms paint over them; later layers cover
  // earlier ones.
  if (f.d.ShowLab) {
    drawPeakLabels(f);
    if (!f.stereo) {
      drawHydrogenMarks(f);
    } else if (hydrogenLabelsOn(f)) {
      drawHydrogenLabels(f);
    }
    drawAtomLabels(f);
  }
  drawPeakContacts(f);
  drawHydrogenSticks(f);
  drawCellBox(f);
  drawBonds(f);
  drawPeaks(f);
  drawAtoms(f);
  drawOverlays(f);
  f.c.present();
}

// The first stage of the SADI view; true when the second stage is to follow.
bool drawSadiFirstStage(Frame& f) {
  drawBackground(f);
  if (!extentUsable(f.view)) {
    f.c.present();
    return false;
  }
  computeSizes(f);
  if (f.d.ShowLab) {
    drawPeakLabels(f);
    if (hydrogenLabelsOn(f)) drawHydrogenLabels(f);
    drawAtomLabels(f);
  }
  f.c.present();
  return true;
}

// No background is filled, so this stage draws over the first stage's picture. Sizes are
// recomputed because finishSadiView brings a fresh Frame.
void drawSadiSecondStage(Frame& f) {
  computeSizes(f);
  drawPeakContacts(f);
  drawHydrogenSticks(f);
  drawBonds(f);
  const StructureModel& m = f.m;
  if (m.PickCount > 1) {
    f.c.setPenWidth(f.g.nonHBondWidth);
    f.c.setPenColor(f.g.selection1Color());
    // Picks pair up as 1–2, 3–4 and so on. With 5 picks, the fifth has no partner.
    for (int k = 1; k <= m.PickCount / 2; ++k) {
      const int a = pick(f, 2 * k - 1).index, b = pick(f, 2 * k).index;
      // Only the indices are checked; each pick is drawn as a non-hydrogen atom whatever its kind.
      if (a < 1 || b < 1 || a > m.NonHTotal || b > m.NonHTotal) continue;
      if (f.visible(kNonH, a) && f.visible(kNonH, b)) f.line(kNonH, a, kNonH, b);
    }
    f.c.setPenColor(f.g.nonHBondColor());
  }
  f.c.setPenWidth(1);
  // Peaks and atoms come after the pair lines so their balls cover the line ends.
  drawPeaks(f);
  drawAtoms(f);
  f.c.present();
}

// The ellipse view: two diagonal displacement parameters of each atom as the semi-axes.
void drawEllipseView(Frame& f) {
  fillBackground(f);
  if (!extentUsable(f.view)) {
    f.c.present();
    return;
  }
  Canvas& c = f.c;
  const StructureModel& m = f.m;
  const double e = f.view.ViewExtent, root = std::sqrt(e);
  computeSizes(f);
  // With a ball size of 12 and extent 36, the lift is 12/6 + 7 = 9 pixels.
  f.axisLabelLift = radius8(f.g.nonHBallSize / root + 7);
  c.setPenStyle(PenStyle::Solid);
  drawCellBox(f);
  drawBonds(f);
  static const char* const kCaptions[] = {"Image for U11 and U22", "Image for U22 and U33",
                                          "Image for U33 and U11"};
  // Mode 1 pairs U11 with U22, 2 pairs U22 with U33, and 3 pairs U33 with U11 through diag[mode %
  // 3] = diag[0].
  const int mode = std::clamp(f.d.SpinEdit25, 1, 3);
  c.setFontSize(10);
  c.textOut(f.view.SurfaceWidth - 200, f.view.SurfaceHeight - 30, kCaptions[mode - 1]);
  c.setFontSize(f.labelFontSize);
  const double p = f.ws.windows.ellipseParams.OverallSizeFactor;
  // The NonHCount test guards the modulo below.
  for (int i = 1; i <= m.NonHTotal && m.NonHCount > 0; ++i) {
    if (!f.visible(kNonH, i)) continue;
    // With 12 model atoms, copy 24 maps to atom 12 and copy 25 to atom 1.
    const int rest = i % m.NonHCount;
    const auto k = static_cast<std::size_t>(rest == 0 ? m.NonHCount : rest);
    const std::size_t sfac = m.NonHSfac[static_cast<std::size_t>(i)];
    c.setPenWidth(f.g.ellipseLineWidth);
    c.setPenColor(sfac < m.ElemColor.size() ? m.ElemColor[sfac] : 0);
    c.setBrushColor(f.g.backgroundColor());
    const double diag[3] = {m.NonHU11[k], m.NonHU22[k], m.NonHU33[k]};
    double first = diag[0], second = diag[0];
    // Non-anisotropic atoms draw a circle from U11 on both axes, in the first selection colour.
    if (m.NonHAniso[k] == 1) {
      first = diag[mode - 1];
      second = diag[mode % 3];
    } else {
      c.setPenColor(f.g.selection1Color());
    }
    // With factor 1, U 0.04 and extent 10, the semi-axis is 45 × 0.2 / 10 = 0.9, which rounds to
    // 1.
    const int a = radius8(45 * p * std::sqrt(std::abs(first)) / e);
    const int b = radius8(45 * p * std::sqrt(std::abs(second)) / e);
    const int x = f.sx(kNonH, i), y = f.sy(kNonH, i);
    c.ellipse(x - a, y - b, x + a, y + b);
  }
  if (f.d.ShowLab) {
    c.setFontColor(f.g.nonHLabelColor());
    for (int i = 1; i <= m.NonHTotal; ++i) {
      if (!f.visible(kNonH, i)) continue;
      const auto u = static_cast<std::size_t>(i);
      const int part = u < m.NonHPart.size() ? m.NonHPart[u] : 0;
      // Labels sit up and left of the atom by the ring radius, unlike the right-hand anchor of the
      // other views.
      c.textOut(f.sx(kNonH, i) - f.ringRadius, f.sy(kNonH, i) - f.ringRadius,
                withPart(m.NonHLabel[u], f.partMode, part));
    }
  }
  c.present();
}

// One half of the stereo pair: the normal view with the stereo differences.
void drawStereoHalf(Workspace& ws, Canvas& canvas, int mainSide) {
  // A fresh Frame lets the stereo flag and main side be in place before computeSizes runs.
  Frame f(ws, canvas);
  f.stereo = true;
  f.mainSide = mainSide;
  drawNormalView(f);
}

bool paced(const Workspace& ws, const Canvas& canvas) {
  // Paced drawing needs a clock and the main surface; drawing on any other canvas, such as an
  // export, is never paced.
  return ws.view.pacer.attached && ws.view.canvas == &canvas;
}

}  // namespace

void drawMoleculeOn(Workspace& ws, Canvas& canvas) {
  // Picks are marked before the Frame reads them, so every view shows current selections.
  markPicks(ws);
  Frame f(ws, canvas);
  if (!ws.model.isSized()) {
    drawBackground(f);
    canvas.present();
    return;
  }
  // The ellipse view takes precedence over stereo. A stereo half without a canvas draws into a
  // NullCanvas.
  if (!ws.edit.isOn(EditMode::Sadi)) {
    if (ws.view.display.Ellipse) {
      drawEllipseView(f);
    } else if (ws.view.display.Stereo) {
      NullCanvas none;
      drawStereoPair(ws, ws.view.leftCanvas ? *ws.view.leftCanvas : none,
                     ws.view.rightCanvas ? *ws.view.rightCanvas : none);
    } else {
      drawNormalView(f);
    }
    return;
  }
  if (!drawSadiFirstStage(f)) return;
  // The second stage is flagged for the clock's release, and the first stage stays on screen.
  if (paced(ws, canvas)) {
    // The first stage stays on screen for the pause; the clock finishes the picture.
    ws.view.pacer.sadiSecondStagePending = true;
    pauseAfterStep(ws, kSadiStagePauseMs);
    return;
  }
  // Unpaced (tests, batch, picture export): both stages at once, the pauses recorded.
  const bool record = !ws.view.pacer.attached;
  // With a clock attached but another canvas, both stages are drawn and no pause is recorded.
  if (record) pauseAfterStep(ws, kSadiStagePauseMs);
  drawSadiSecondStage(f);
  if (record) pauseAfterStep(ws, kSadiStagePauseMs);
}

void drawStereoPair(Workspace& ws, Canvas& left, Canvas& right) {
  ViewState& v = ws.view;
  const int mainWidth = v.SurfaceWidth, mainHeight = v.SurfaceHeight;
  const int mainSide = v.SurfaceSide;
  // Each half is as wide and as high-scaled as the stereo half width, at least 1; the height stays
  // the main one.
  v.SurfaceWidth = v.SurfaceSide = std::max(v.stereoHalfWidth, 1);
  // The stereo angle is in degrees and is turned into radians for StepAngle.
  const double angle = ws.graphics.stereoAngle / kDegPerRad;
  drawStereoHalf(ws, left, mainSide);
  v.StepAngle = angle;
  RotYStereo1Click(ws);
  drawStereoHalf(ws, right, mainSide);
  // Turning by the negative angle restores the frame, which leaves StepAngle at −angle.
  v.StepAngle = -angle;
  RotYStereo1Click(ws);
  v.SurfaceWidth = mainWidth;
  v.SurfaceHeight = mainHeight;
  // The side is taken again as the smaller of the restored width and height.
  v.SurfaceSide = std::min(mainWidth, mainHeight);
}

void finishSadiView(Workspace& ws) {
  // Without a main canvas, neither a stage nor a pause is produced.
  if (!ws.view.canvas) return;
  Frame f(ws, *ws.view.canvas);
  // The pause follows even when an unusable extent skipped the drawing.
  if (extentUsable(ws.view)) drawSadiSecondStage(f);
  pauseAfterStep(ws, kSadiStagePauseMs);
}

void DrawMolecule(Workspace& ws) {
  // Every request is counted, including held ones.
  ++ws.redrawCount;
  FramePacer& pacer = ws.view.pacer;
  // A held request only leaves a pending flag for the pause's end. Repeated requests merge into
  // that one frame.
  if (redrawHeld(ws)) {
    pacer.redrawPending = true;
    ++pacer.coalescedRedraws;
    return;
  }
  // Without a surface, a NullCanvas still runs the bookkeeping: pick marks, the measured distance
  // and the SADI pauses.
  if (ws.view.canvas) {
    drawMoleculeOn(ws, *ws.view.canvas);
  } else {
    NullCanvas none;
    drawMoleculeOn(ws, none);
  }
}

}  // namespace ruvo
