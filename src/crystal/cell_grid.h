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
  CellGrid(const std::vector<double>& x, const std::vector<double>& y,
           const std::vector<double>& z, int count, double reach);

  // Appends the atoms of the cubes around (px, py, pz) to `out`, in no particular order.
  void gather(double px, double py, double pz, std::vector<int>& out) const;

 private:
  std::array<double, 3> origin_{};
  double cellSize_ = 0;
  std::array<long long, 3> dims_{};  // all zero when the grid holds no atom
  std::vector<int> cellStart_;       // atoms of cell c: atoms_[cellStart_[c] .. cellStart_[c+1])
  std::vector<int> atoms_;

  long long cellIndex(double value, std::size_t axis) const;
};

}  // namespace ruvo
