#include "editing/group_moves.h"

#include <cmath>

#include "app/workspace.h"
#include "crystal/bonds.h"
#include "crystal/cell_grid.h"
#include "crystal/geometry.h"
#include "crystal/space_group_commands.h"
#include "editing/pick_state.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

using Vec = std::array<double, 3>;

constexpr const char* kUpdateReleased = "Please update the group shifts while they are selected!";
constexpr const char* kUndoReleased = "Cannot undo after the selection is released!!";
constexpr const char* kExpandedPeaks = "Permission Denied with Expanded Peaks!!";

Vec fracOf(const StructureModel& m, const ItemRef& item) {
  const auto k = static_cast<std::size_t>(item.kind), i = static_cast<std::size_t>(item.index);
  return {m.FracX[k][i], m.FracY[k][i], m.FracZ[k][i]};
}

void setDrawn(StructureModel& m, const ItemRef& item, const Vec& p) {
  const auto k = static_cast<std::size_t>(item.kind), i = static_cast<std::size_t>(item.index);
  m.CartX[k][i] = p[0];
  m.CartY[k][i] = p[1];
  m.CartZ[k][i] = p[2];
}

// A fractional point in the current drawing frame, from the drawn cell edges and origin.
Vec inFrame(const ViewState& view, const Vec& f) {
  const auto& p = view.FramePoint;
  Vec out{};
  for (std::size_t a = 0; a < 3; ++a) {
    out[a] = (p[2][a] - p[1][a]) * f[0] + (p[4][a] - p[1][a]) * f[1] + (p[5][a] - p[1][a]) * f[2] +
             p[9][a];
  }
  return out;
}

// A fractional point in the frame a view reset builds: Cartesian minus the centroid.
Vec inResetFrame(const Workspace& ws, const Vec& f) {
  const Vec c = fracToCartesian(ws.model, f);
  return {c[0] - ws.view.DrawCentre[0], c[1] - ws.view.DrawCentre[1], c[2] - ws.view.DrawCentre[2]};
}

bool isAtom(const ItemRef& item) {
  return item.kind == kNonH || item.kind == kHydrogen;
}

// Whether UpdtGMv or UndoGMv can act on a shown move; with the picks released, says so.
bool pendingMoveHeld(Workspace& ws, const char* releasedMessage) {
  if (ws.edit.MovePending && ws.model.PickCount == 0) {
    ws.platform.message(releasedMessage);
    return false;
  }
  return ws.edit.isOn(EditMode::MoveGrp) && ws.model.PickCount > 0 && ws.edit.MovePending;
}

// A picked atom's image under the operator and lattice shifts of the operator inputs.
Vec chosenImage(const Workspace& ws, const ItemRef& item) {
  const SpaceGroupChoice& choice = ws.spaceGroup;
  return choice.operators.apply(choice.operatorNumber, fracOf(ws.model, item), choice.latticeShift);
}

// Where the group should go: the destination, or the mean of the unpicked model atoms.
Vec groupTarget(const Workspace& ws) {
  const StructureModel& m = ws.model;
  if (ws.edit.MoveDestCount == 1) {
    const ItemRef dest = ws.edit.MoveDestList[1];
    const auto k = static_cast<std::size_t>(dest.kind), i = static_cast<std::size_t>(dest.index);
    return {m.CartX[k][i], m.CartY[k][i], m.CartZ[k][i]};
  }
  Vec sum{};
  int n = 0;
  for (int i = 1; i <= m.NonHCount; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (m.SelectMark[kNonH][u] != 0) continue;
    sum = {sum[0] + m.CartX[kNonH][u], sum[1] + m.CartY[kNonH][u], sum[2] + m.CartZ[kNonH][u]};
    ++n;
  }
  // Every atom in the group and no destination: the centre of the view.
  if (n == 0) return {0, 0, 0};
  return {sum[0] / n, sum[1] / n, sum[2] / n};
}

double distance(const Vec& a, const Vec& b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct ImageChoice {
  int op = 1;
  std::array<int, 3> shift{};
};

// Tries every operator with every lattice shift in -reach..reach (c innermost, then b,
// then a) and keeps the first whose score(op, shift, best so far) is strictly below the
// best, starting from 1000.
template <typename Score>
ImageChoice nearestImage(const OperatorSet& ops, int reach, Score score) {
  double best = 1000;
  ImageChoice choice;
  for (int s = 1; s <= ops.count(); ++s) {
    for (int a = -reach; a <= reach; ++a) {
      for (int b = -reach; b <= reach; ++b) {
        for (int c = -reach; c <= reach; ++c) {
          const double d = score(s, std::array<int, 3>{a, b, c}, best);
          if (d < best) {
            best = d;
            choice = {s, {a, b, c}};
          }
        }
      }
    }
  }
  return choice;
}

}  // namespace

void showGroupImage(Workspace& ws) {
  StructureModel& m = ws.model;
  if (!ws.edit.isOn(EditMode::MoveGrp) || m.PickCount < 1) return;
  for (int n = 1; n <= m.PickCount; ++n) {
    const ItemRef item = pickAt(m, n);
    if (isAtom(item)) setDrawn(m, item, inFrame(ws.view, chosenImage(ws, item)));
  }
  DetectConnection(ws);
  DrawMolecule(ws);
  ws.edit.MovePending = true;
}

void applyMoveGroup(Workspace& ws) {
  StructureModel& m = ws.model;
  InitGraphics(ws);
  DetectMaxMin(ws);
  const Vec target = groupTarget(ws);
  const OperatorSet& ops = currentOperators(ws);
  std::vector<ItemRef> group;
  for (int n = 1; n <= m.PickCount; ++n) {
    if (isAtom(pickAt(m, n))) group.push_back(pickAt(m, n));
  }
  if (group.empty()) return;
  const ImageChoice choice =
      nearestImage(ops, 3, [&](int s, const std::array<int, 3>& shift, double) {
        Vec sum{};
        for (const ItemRef& item : group) {
          const Vec p = inResetFrame(ws, ops.apply(s, fracOf(m, item), shift));
          sum = {sum[0] + p[0], sum[1] + p[1], sum[2] + p[2]};
        }
        const double n = static_cast<double>(m.PickCount);
        return distance({sum[0] / n, sum[1] / n, sum[2] / n}, target);
      });
  ws.spaceGroup.operatorNumber = choice.op;
  ws.spaceGroup.latticeShift = choice.shift;
  SpinEdit16Change(ws);
}

void MVUpdateClick(Workspace& ws) {
  StructureModel& m = ws.model;
  if (!pendingMoveHeld(ws, kUpdateReleased)) return;
  for (int n = 1; n <= m.PickCount; ++n) {
    const ItemRef item = pickAt(m, n);
    if (!isAtom(item)) continue;
    const Vec image = chosenImage(ws, item);
    const auto k = static_cast<std::size_t>(item.kind), i = static_cast<std::size_t>(item.index);
    m.FracX[k][i] = image[0];
    m.FracY[k][i] = image[1];
    m.FracZ[k][i] = image[2];
  }
  ws.modified = true;
  DrawMolecule(ws);
  ws.edit.MovePending = false;
}

void UndoMoveClick(Workspace& ws) {
  StructureModel& m = ws.model;
  if (!pendingMoveHeld(ws, kUndoReleased)) return;
  for (int n = 1; n <= m.PickCount; ++n) {
    const ItemRef item = pickAt(m, n);
    if (isAtom(item)) setDrawn(m, item, inFrame(ws.view, fracOf(m, item)));
  }
  DetectConnection(ws);
  DrawMolecule(ws);
  ws.edit.MovePending = false;
}

void MovePksClick(Workspace& ws) {
  StructureModel& m = ws.model;
  if (m.PeakTotal <= 0) return;
  if (ws.edit.UnitsShown != 0) {
    ws.platform.message(kExpandedPeaks);
    return;
  }
  InitGraphics(ws);
  DetectMaxMin(ws);
  const OperatorSet& ops = currentOperators(ws);
  // Nearest atoms through a cell list: only atoms that could beat the best image so far
  // are measured, so the chosen images are those of measuring every atom.
  const CellGrid grid(m.CartX[kNonH], m.CartY[kNonH], m.CartZ[kNonH], m.NonHCount, 4.0);
  auto nearest = [&](const Vec& p, double best) {
    return grid.nearestBelow(p[0], p[1], p[2], best, [&](int j) {
      const auto u = static_cast<std::size_t>(j);
      return distance(p, {m.CartX[kNonH][u], m.CartY[kNonH][u], m.CartZ[kNonH][u]});
    });
  };
  for (int i = 1; i <= m.PeakCount; ++i) {
    const ItemRef peak{kPeak, i};
    const Vec frac = fracOf(m, peak);
    const ImageChoice choice =
        nearestImage(ops, 2, [&](int s, const std::array<int, 3>& shift, double best) {
          return nearest(inResetFrame(ws, ops.apply(s, frac, shift)), best);
        });
    const Vec image = ops.apply(choice.op, frac, choice.shift);
    const auto u = static_cast<std::size_t>(i);
    m.FracX[kPeak][u] = image[0];
    m.FracY[kPeak][u] = image[1];
    m.FracZ[kPeak][u] = image[2];
    setDrawn(m, peak, inResetFrame(ws, image));
  }
  DetectConnection(ws);
  DrawMolecule(ws);
}

}  // namespace ruvo
