/*
 * Bins atoms into a cell list for neighbour queries. The constructor sorts the finite atoms into
 * cubes at least `reach` wide and stores them cube by cube in slots_, with cellStart_ giving each
 * cube's run. gather and gatherWithin read the runs of the cubes around a point through
 * forCubesAround, and nearestBelow scans every cube while skipping those too far away.
 */
#include "crystal/cell_grid.h"

#include <algorithm>
#include <cmath>

namespace ruvo {

namespace {
// Widening the cubes a little keeps a pair just inside the reach from landing two cubes
// apart through rounding of the cube index.
constexpr double kWidening = 1.0 + 1e-6;
}  // namespace

CellGrid::CellGrid(const std::vector<double>& x, const std::vector<double>& y,
                   const std::vector<double>& z, int count, double reach) {
  std::array<double, 3> low{}, high{};
  std::vector<int> held;
  held.reserve(static_cast<std::size_t>(std::max(count, 0)));
  // Only atoms with three finite coordinates are kept, and they set the bounding box; the
  // held.empty() test lets the first kept atom set both low and high. If no atom is kept, dims_
  // stays zero and every query returns at once.
  for (int i = 1; i <= count; ++i) {
    const std::size_t j = static_cast<std::size_t>(i);
    const std::array<double, 3> p{x[j], y[j], z[j]};
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      if (held.empty() || p[axis] < low[axis]) low[axis] = p[axis];
      if (held.empty() || p[axis] > high[axis]) high[axis] = p[axis];
    }
    held.push_back(i);
  }
  if (held.empty()) return;
  origin_ = low;

  // Enough cubes for speed, but never many more than atoms: a sparse cloud (or a huge
  // coordinate) gets larger cubes, which only costs candidates, never partners.
  const double maxCells = 4.0 * static_cast<double>(held.size()) + 64.0;
  cellSize_ = reach * kWidening;
  // A zero, negative or NaN reach gives no usable size, so one unit is used instead.
  if (!(cellSize_ > 0)) cellSize_ = 1;
  std::array<double, 3> extent{};
  for (std::size_t axis = 0; axis < 3; ++axis) extent[axis] = high[axis] - low[axis];
  for (int attempt = 0; attempt < 64; ++attempt) {
    double cells = 1;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      const double n = std::isfinite(cellSize_) ? std::floor(extent[axis] / cellSize_) + 1 : 1;
      cells *= n;
    }
    if (cells <= maxCells) break;
    cellSize_ *= std::max(std::cbrt(cells / maxCells), 1.01);
  }
  for (std::size_t axis = 0; axis < 3; ++axis) {
    dims_[axis] = std::isfinite(cellSize_)
                      ? static_cast<long long>(std::floor(extent[axis] / cellSize_)) + 1
                      : 1;
  }

  // Each cube's count goes into cellStart_[c + 1], so the running sum that follows makes
  // cellStart_[c] the first slot of cube c and the last entry the atom total.
  const std::size_t cellCount = static_cast<std::size_t>(dims_[0] * dims_[1] * dims_[2]);
  std::vector<int> cellOfAtom(held.size());
  cellStart_.assign(cellCount + 1, 0);
  for (std::size_t n = 0; n < held.size(); ++n) {
    const std::size_t j = static_cast<std::size_t>(held[n]);
    const long long cx = cellIndex(x[j], 0), cy = cellIndex(y[j], 1), cz = cellIndex(z[j], 2);
    cellOfAtom[n] = static_cast<int>((cz * dims_[1] + cy) * dims_[0] + cx);
    ++cellStart_[static_cast<std::size_t>(cellOfAtom[n]) + 1];
  }
  for (std::size_t c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
  // Counting sort, stable: within a cube the atoms stay in ascending order.
  slots_.resize(held.size());
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t n = 0; n < held.size(); ++n) {
    const std::size_t j = static_cast<std::size_t>(held[n]);
    slots_[static_cast<std::size_t>(fill[static_cast<std::size_t>(cellOfAtom[n])]++)] = {
        x[j], y[j], z[j], held[n]};
  }
}

// The clamp puts the atom on the high edge of the box, whose floor lands one past the last cube,
// into the last cube; an infinite size maps everything to cube 0.
long long CellGrid::cellIndex(double value, std::size_t axis) const {
  if (!std::isfinite(cellSize_)) return 0;
  const double cell = std::floor((value - origin_[axis]) / cellSize_);
  return static_cast<long long>(std::clamp(cell, 0.0, static_cast<double>(dims_[axis] - 1)));
}

template <typename Visit>
void CellGrid::forCubesAround(double px, double py, double pz, Visit visit) const {
  if (dims_[0] == 0) return;
  const std::array<double, 3> p{px, py, pz};
  std::array<long long, 3> from{}, to{};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (!std::isfinite(p[axis])) return;
    double cell = 0;
    if (std::isfinite(cellSize_)) cell = std::floor((p[axis] - origin_[axis]) / cellSize_);
    // One cube on either side, clipped to the grid; since cubes are at least reach wide, every
    // atom within reach lies in this range.
    const double first = std::max(cell - 1, 0.0);
    const double last = std::min(cell + 1, static_cast<double>(dims_[axis] - 1));
    if (first > last) return;  // more than a cube away from every atom
    from[axis] = static_cast<long long>(first);
    to[axis] = static_cast<long long>(last);
  }
  for (long long cz = from[2]; cz <= to[2]; ++cz) {
    for (long long cy = from[1]; cy <= to[1]; ++cy) {
      // The cubes of one row are neighbours in memory: one run of atoms.
      const long long row = (cz * dims_[1] + cy) * dims_[0];
      // Cubes from[0]..to[0] of one row are adjacent, so their atoms form one run from the start
      // of the first cube to the start of the cube after the last.
      visit(static_cast<std::size_t>(cellStart_[static_cast<std::size_t>(row + from[0])]),
            static_cast<std::size_t>(cellStart_[static_cast<std::size_t>(row + to[0] + 1)]));
    }
  }
}

void CellGrid::gather(double px, double py, double pz, std::vector<int>& out) const {
  forCubesAround(px, py, pz, [&](std::size_t begin, std::size_t end) {
    for (std::size_t n = begin; n < end; ++n) out.push_back(slots_[n].atom);
  });
}

void CellGrid::gatherWithin(double px, double py, double pz, double within2,
                            std::vector<Near>& out) const {
  forCubesAround(px, py, pz, [&](std::size_t begin, std::size_t end) {
    for (std::size_t n = begin; n < end; ++n) {
      const Slot& slot = slots_[n];
      const double dx = px - slot.x, dy = py - slot.y, dz = pz - slot.z;
      const double d2 = dx * dx + dy * dy + dz * dz;
      if (d2 <= within2) out.push_back({slot.atom, d2});
    }
  });
}

}  // namespace ruvo
