// A cell list over the atoms of one kind: space is cut into cubes at least as wide as the
// longest bond sought, so every partner of a point lies in the 27 cubes around it.
#pragma once

#include <array>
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
  // `within2` (a cheap first cut; the caller still applies its exact test).
  void gatherWithin(double px, double py, double pz, double within2, std::vector<int>& out) const;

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

}  // namespace ruvo
