// A cell list over the atoms of one kind: space is cut into cubes at least as wide as the
// longest bond sought, so every partner of a point lies in the 27 cubes around it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ruvo {

class CellGrid {
 public:
  // Atoms 1..count of the coordinate arrays; `reach` is the longest distance a query
  // must find. Atoms with a coordinate that is not finite can bond to nothing and are
  // left out.
  CellGrid(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
           int count, double reach);

  // Appends the atoms of the cubes around (px, py, pz) to `out`, in no particular order.
  void gather(double px, double py, double pz, std::vector<int>& out) const;
  // The same, keeping only atoms whose squared distance from the point is at most
  // `within2`, each with that squared distance (point minus atom, axis by axis, summed
  // x, y, z): a first cut, the caller still applies its exact test.
  struct Near {
    int atom;
    double distance2;
  };
  void gatherWithin(double px, double py, double pz, double within2, std::vector<Near>& out) const;
  // The distance from the point to its nearest atom when that is below `below`, else
  // `below`; `distance(atom)` measures one atom. Cubes no nearer than the nearest atom
  // found so far are passed over, so a far point costs a few box tests.
  template <typename Distance>
  double nearestBelow(double px, double py, double pz, double below, Distance distance) const;

 private:
  std::array<double, 3> origin_{};
  double cellSize_ = 0;
  std::array<long long, 3> dims_{};  // all zero when the grid holds no atom
  std::vector<int> cellStart_;       // atoms of cell c: slots_[cellStart_[c] .. cellStart_[c+1])
  // The atoms cube by cube, each with its coordinates beside it for the distance cut.
  struct Slot {
    double x, y, z;
    int atom;
  };
  std::vector<Slot> slots_;

  // Calls visit(begin, end) for each run of slots_ in the cubes around the point.
  template <typename Visit>
  void forCubesAround(double px, double py, double pz, Visit visit) const;

  long long cellIndex(double value, std::size_t axis) const;
};

template <typename Distance>
double CellGrid::nearestBelow(double px, double py, double pz, double below,
                              Distance distance) const {
  double best = below;
  if (dims_[0] == 0) return best;
  const std::array<double, 3> p{px, py, pz};
  // How far the point lies outside cubes from..to along one axis; the slack keeps the
  // rounding of a cube's edge from passing over an atom on it.
  auto gap = [&](std::size_t axis, long long from, long long to) {
    if (!std::isfinite(cellSize_)) return 0.0;
    const double low = origin_[axis] + static_cast<double>(from) * cellSize_;
    const double high = origin_[axis] + static_cast<double>(to + 1) * cellSize_;
    const double outside = p[axis] < low ? low - p[axis] : p[axis] > high ? p[axis] - high : 0.0;
    return std::max(outside - 1e-9, 0.0);
  };
  auto beyond = [&](double gx, double gy, double gz) {
    return gx * gx + gy * gy + gz * gz >= best * best;
  };
  if (beyond(gap(0, 0, dims_[0] - 1), gap(1, 0, dims_[1] - 1), gap(2, 0, dims_[2] - 1))) {
    return best;
  }
  for (long long cz = 0; cz < dims_[2]; ++cz) {
    const double gz = gap(2, cz, cz);
    if (beyond(0, 0, gz)) continue;
    for (long long cy = 0; cy < dims_[1]; ++cy) {
      const double gy = gap(1, cy, cy);
      if (beyond(0, gy, gz)) continue;
      const long long row = (cz * dims_[1] + cy) * dims_[0];
      for (long long cx = 0; cx < dims_[0]; ++cx) {
        if (beyond(gap(0, cx, cx), gy, gz)) continue;
        const auto cube = static_cast<std::size_t>(row + cx);
        for (auto n = static_cast<std::size_t>(cellStart_[cube]);
             n < static_cast<std::size_t>(cellStart_[cube + 1]); ++n) {
          best = std::min(best, distance(slots_[n].atom));
        }
      }
    }
  }
  return best;
}

}  // namespace ruvo
