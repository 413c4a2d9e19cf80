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
#include "graphics/recording_canvas.h"
#include "graphics/redraw_pacing.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

constexpr int kBlack = 0x000000;
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;
constexpr int kSadiStagePauseMs = 50;

// One frame's inputs: the view, the settings and the sizes computed from the extent.
struct Frame {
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
  int labelFontSize = 0;
  int ballRadius = 0;
  int ringRadius = 0;
  int axisLabelLift = 0;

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
    const int n = i % m.PeakCount;
    return n == 0 ? m.PeakCount : n;
  }
  bool peakShown(int i) const {
    return m.PeakCount > 0 && visible(kPeak, i) &&
           peakThreshold < m.PeakHeight[static_cast<std::size_t>(peakNumber(i))];
  }

  void circle(int cx, int cy, int r) { c.ellipse(cx - r, cy - r, cx + r, cy + r); }
  void circleAt(int kind, int i, int r) { circle(sx(kind, i), sy(kind, i), r); }
  void textAtAnchor(int kind, int i, const std::string& text) {
    c.textOut(sx(kind, i) + ringRadius, sy(kind, i) - ringRadius, text);
  }
  void line(int kindA, int a, int kindB, int b) {
    c.moveTo(sx(kindA, a), sy(kindA, a));
    c.lineTo(sx(kindB, b), sy(kindB, b));
  }
  void selectionRing(int kind, int i) {
    c.setBrushColor(g.backgroundColor());
    c.setPenWidth(g.selectionWidth);
    c.setPenColor(alignMode ? kRed : g.selection1Color());
    circleAt(kind, i, ringRadius);
  }

  static std::size_t kindIndex(int kind) { return static_cast<std::size_t>(kind); }
};

// Sizes from a vanishing extent are held back before rounding so no conversion overflows.
long long roundedSize(double value) {
  return roundHalfEven(std::clamp(value, -1e9, 1e9));
}
// Radii are 8-bit: the low byte of the rounded value.
int radius8(double value) {
  return static_cast<std::uint8_t>(roundedSize(value));
}

void computeSizes(Frame& f) {
  const double root = std::sqrt(f.view.ViewExtent);
  f.labelFontSize = static_cast<int>(roundedSize(f.d.SpinEdit26 / 5.0 * 36 / root));
  f.ballRadius = radius8(f.g.nonHBallSize / root);
  f.ringRadius = radius8(f.g.nonHBallSize / root + 2);
  f.axisLabelLift = 0;
  f.c.setFontSize(f.labelFontSize);
}

// Steps 1 and 2: the background and the pick count.
void drawBackground(Frame& f) {
  Canvas& c = f.c;
  c.setPenColor(f.g.nonHBondColor());
  c.setBrushColor(f.g.backgroundColor());
  const int w = f.view.SurfaceWidth, h = f.view.SurfaceHeight;
  c.beginFrame(w, h);
  c.fillRect(-3, -3, w + 3, h + 3);
  c.setFontColor(kBlack);
  c.setFontSize(10);
  if (f.m.PickCount > 0) c.textOut(w - 220, 0, "NSelect=" + std::to_string(f.m.PickCount));
}

void drawPeakLabels(Frame& f) {
  if (!f.d.ShowPks || f.m.PeakTotal <= 0) return;
  f.c.setFontColor(f.g.peakLabelColor());
  for (int i = 1; i <= f.m.PeakTotal; ++i) {
    if (!f.peakShown(i)) continue;
    std::string text = std::to_string(f.peakNumber(i));
    const int copy = (i - 1) / f.m.PeakCount;
    if (copy > 0) text += "*" + std::to_string(copy);
    f.textAtAnchor(kPeak, i, text);
  }
}

bool hydrogenLabelsOn(const Frame& f) {
  return f.d.ShowHs && !f.d.HideHLb && f.m.HTotal > 0;
}

void drawHydrogenMarks(Frame& f) {
  if (!hydrogenLabelsOn(f)) return;
  Canvas& c = f.c;
  c.setFontColor(f.g.hLabelColor());
  for (int i = 1; i <= f.m.HTotal; ++i) {
    if (!f.visible(kHydrogen, i)) continue;
    if (f.d.ViewHs) {
      c.setPenColor(kBlue);
      f.circleAt(kHydrogen, i, f.ringRadius / 3);
      c.setPenColor(f.g.hStickColor());
    }
    if (f.mark(kHydrogen, i) == 1) {
      f.selectionRing(kHydrogen, i);
      c.setPenWidth(f.g.hStickWidth);
      c.setPenColor(f.g.hStickColor());
    }
  }
}

std::string withPart(const std::string& label, bool partMode, int part) {
  return partMode ? label + "<" + std::to_string(part) : label;
}

void drawHydrogenLabels(Frame& f) {
  f.c.setFontColor(f.g.hLabelColor());
  f.c.setBrushClear();
  for (int i = 1; i <= f.m.HTotal; ++i) {
    if (!f.visible(kHydrogen, i)) continue;
    const auto u = static_cast<std::size_t>(i);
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
  for (const BondPair& b : f.bonds.peakAtom) {
    if (f.peakShown(b.first) && f.visible(kNonH, b.second)) f.line(kPeak, b.first, kNonH, b.second);
  }
  for (const BondPair& b : f.bonds.peakPeak) {
    if (f.peakShown(b.first) && f.peakShown(b.second)) f.line(kPeak, b.first, kPeak, b.second);
  }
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
  for (int k : {2, 3, 4, 1, 5, 6, 7, 8, 5}) c.lineTo(px(k), py(k));
  for (int k : {2, 3, 4}) {
    c.moveTo(px(k), py(k));
    c.lineTo(px(k + 4), py(k + 4));
  }
  if (f.d.LabAxes) {
    c.setFontColor(f.g.cellBoxColor());
    c.setFontSize(static_cast<int>(roundedSize(64 / std::sqrt(f.view.ViewExtent))));
    const std::pair<int, const char*> letters[] = {{1, "0"}, {2, "A"}, {4, "B"}, {5, "C"}};
    for (const auto& [k, text] : letters) {
      c.textOut(px(k) + f.ringRadius, py(k) - f.axisLabelLift, text);
    }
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
  const int dot = radius8(0.7 * f.ballRadius);
  c.setPenWidth(f.g.peakDotWidth);
  c.setPenColor(f.g.peakBondColor());
  c.setBrushColor(f.g.backgroundColor());
  for (int i = 1; i <= f.m.PeakTotal; ++i) {
    if (!f.peakShown(i)) continue;
    if (f.mark(kPeak, i) == 1) {
      f.selectionRing(kPeak, i);
      c.setPenWidth(f.g.peakDotWidth);
      c.setPenColor(f.g.peakBondColor());
    }
    f.circleAt(kPeak, i, dot);
  }
}

void drawAtoms(Frame& f) {
  Canvas& c = f.c;
  const StructureModel& m = f.m;
  for (int i = 1; i <= m.NonHTotal; ++i) {
    if (!f.visible(kNonH, i)) continue;
    const auto u = static_cast<std::size_t>(i);
    const int x = f.sx(kNonH, i), y = f.sy(kNonH, i);
    const int mark = f.mark(kNonH, i);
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
    const std::size_t sfac = m.NonHSfac[u];
    const int color = sfac < m.ElemColor.size() ? m.ElemColor[sfac] : 0;
    const bool model = i <= m.NonHCount;
    const int aniso = model && u < m.NonHAniso.size() ? m.NonHAniso[u] : 0;
    c.setPenWidth(f.g.nonHBondWidth);
    c.setPenColor(color);
    c.setBrushColor(!model || aniso != 0 ? color : f.g.backgroundColor());
    f.circle(x, y, f.ballRadius);
    if (!model) continue;
    const int r = f.ballRadius;
    if (u < m.NonHAfixGroup.size() && m.NonHAfixGroup[u] == -1) {
      c.setPenWidth(f.g.hStickWidth);
      c.setPenColor(f.g.hStickColor());
      c.moveTo(x - 2 * r, y - 2 * r);
      c.lineTo(x + 2 * r, y + 2 * r);
      c.moveTo(x - 2 * r, y + 2 * r);
      c.lineTo(x + 2 * r, y - 2 * r);
    }
    if (aniso == -1) {
      c.setPenColor(f.g.hStickColor());
      const int r1 = radius8(1.2 * r), r2 = radius8(0.2 * r);
      c.ellipse(x - r1, y - r2, x + r1, y + r2);
      c.ellipse(x - r2, y - r1, x + r2, y + r1);
    }
  }
}

struct Item {
  int kind = 0, index = 0;
};

bool validItem(const Frame& f, const Item& item) {
  const int totals[4] = {0, f.m.NonHTotal, f.m.HTotal, f.m.PeakTotal};
  return item.kind >= 1 && item.kind <= 3 && item.index >= 1 && item.index <= totals[item.kind];
}

Item pick(const Frame& f, int n) {
  const auto u = static_cast<std::size_t>(n);
  return {f.m.PickList[1][u], f.m.PickList[2][u]};
}

// The line between two items and a distance text at the midpoint.
void measuringLine(Frame& f, const Item& a, const Item& b, const std::string& text) {
  f.line(a.kind, a.index, b.kind, b.index);
  const double mx = (f.x(a.kind, a.index) + f.x(b.kind, b.index)) / 2;
  const double my = (f.y(a.kind, a.index) + f.y(b.kind, b.index)) / 2;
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
  if (f.d.DispBond && pair[0] != 0 && pair[1] != 0 && pair[2] != 0 && pair[3] != 0) {
    const Item a{pair[0], pair[1]}, b{pair[2], pair[3]};
    if (pairVisible(f, a, b)) {
      f.ws.edit.PickedPairDistance = AtomDistance(m, a.kind, a.index, b.kind, b.index);
      c.setPenWidth(f.g.selectionWidth);
      c.setFontColor(kBlue);
      c.setPenColor(kBlue);
      c.setBrushClear();
      measuringLine(f, a, b, distanceText(f.ws.edit.PickedPairDistance));
    }
  }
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
  if (f.d.ShowLab && hydrogenLabelsOn(f)) drawHydrogenLabels(f);
}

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
  return view.ViewExtent > 0 && std::isfinite(view.ViewExtent) && view.DepthSlab > 0;
}

void drawNormalView(Frame& f) {
  drawBackground(f);
  if (!extentUsable(f.view)) {
    f.c.present();
    return;
  }
  computeSizes(f);
  if (f.d.ShowLab) {
    drawPeakLabels(f);
    drawHydrogenMarks(f);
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

void drawSadiSecondStage(Frame& f) {
  computeSizes(f);
  drawPeakContacts(f);
  drawHydrogenSticks(f);
  drawBonds(f);
  const StructureModel& m = f.m;
  if (m.PickCount > 1) {
    f.c.setPenWidth(f.g.nonHBondWidth);
    f.c.setPenColor(f.g.selection1Color());
    for (int k = 1; k <= m.PickCount / 2; ++k) {
      const int a = pick(f, 2 * k - 1).index, b = pick(f, 2 * k).index;
      if (a < 1 || b < 1 || a > m.NonHTotal || b > m.NonHTotal) continue;
      if (f.visible(kNonH, a) && f.visible(kNonH, b)) f.line(kNonH, a, kNonH, b);
    }
    f.c.setPenColor(f.g.nonHBondColor());
  }
  f.c.setPenWidth(1);
  drawPeaks(f);
  drawAtoms(f);
  f.c.present();
}

bool paced(const Workspace& ws, const Canvas& canvas) {
  return ws.view.pacer.attached && ws.view.canvas == &canvas;
}

}  // namespace

void drawMoleculeOn(Workspace& ws, Canvas& canvas) {
  markPicks(ws);
  Frame f(ws, canvas);
  if (!ws.model.isSized()) {
    drawBackground(f);
    canvas.present();
    return;
  }
  if (!ws.edit.isOn(EditMode::Sadi)) {
    drawNormalView(f);
    return;
  }
  if (!drawSadiFirstStage(f)) return;
  if (paced(ws, canvas)) {
    // The first stage stays on screen for the pause; the clock finishes the picture.
    ws.view.pacer.sadiSecondStagePending = true;
    pauseAfterStep(ws, kSadiStagePauseMs);
    return;
  }
  // Unpaced (tests, batch, picture export): both stages at once, the pauses recorded.
  const bool record = !ws.view.pacer.attached;
  if (record) pauseAfterStep(ws, kSadiStagePauseMs);
  drawSadiSecondStage(f);
  if (record) pauseAfterStep(ws, kSadiStagePauseMs);
}

void finishSadiView(Workspace& ws) {
  if (!ws.view.canvas) return;
  Frame f(ws, *ws.view.canvas);
  if (extentUsable(ws.view)) drawSadiSecondStage(f);
  pauseAfterStep(ws, kSadiStagePauseMs);
}

void DrawMolecule(Workspace& ws) {
  ++ws.redrawCount;
  FramePacer& pacer = ws.view.pacer;
  if (redrawHeld(ws)) {
    pacer.redrawPending = true;
    ++pacer.coalescedRedraws;
    return;
  }
  if (ws.view.canvas) {
    drawMoleculeOn(ws, *ws.view.canvas);
  } else {
    NullCanvas none;
    drawMoleculeOn(ws, none);
  }
}

}  // namespace ruvo
