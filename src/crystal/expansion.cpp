/*
 * Finds the symmetry units (operator number plus lattice shift) that the expansion and packing
 * views add, writes their copies into the model's arrays, and turns unit lists into text lines and
 * back. findConnectedUnits takes a ModelAtoms snapshot and one CellGrid over the model's non-H
 * atoms. It rejects a unit by the bounding box of its image before testing atom by atom, and stops
 * at the first bonded pair of each unit. findPackingUnits only moves the given centroid through
 * each unit and keeps those that land strictly inside the bounds. appendUnitCopies lays out the
 * copies of a list after the model's atoms.
 */
#include "crystal/expansion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/text.h"
#include "crystal/bonds.h"
#include "crystal/cell_grid.h"
#include "crystal/geometry.h"
#include "model/structure_model.h"

namespace ruvo {

namespace {

using Point = std::array<double, 3>;

// Widens the distance cuts far beyond any rounding of the distance or the limit.
constexpr double kLooseCut = 1.0 + 1e-6;

// Axis-aligned box that starts inverted (low +∞, high −∞), so the first point added sets both ends
// and empty() stays true until then.
struct Box {
  Point low{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::infinity()};
  Point high{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity()};
  void add(const Point& p) {
    for (std::size_t a = 0; a < 3; ++a) {
      low[a] = std::min(low[a], p[a]);
      high[a] = std::max(high[a], p[a]);
    }
  }
  bool empty() const { return !(low[0] <= high[0]); }
  // The eight corners.
  std::array<Point, 8> corners() const {
    std::array<Point, 8> c{};
    for (std::size_t k = 0; k < 8; ++k) {
      // Bit 0 of k picks high x, bit 1 high y and bit 2 high z: k = 5 (binary 101) is (high x, low
      // y, high z).
      c[k] = {(k & 1) ? high[0] : low[0], (k & 2) ? high[1] : low[1], (k & 4) ? high[2] : low[2]};
    }
    return c;
  }
  // True when the two boxes overlap, or come within margin of each other, on every axis.
  bool within(const Box& other, double margin) const {
    for (std::size_t a = 0; a < 3; ++a) {
      if (low[a] > other.high[a] + margin || high[a] < other.low[a] - margin) return false;
    }
    return true;
  }
};

bool finite(const Point& p) {
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

double distance(const Point& a, const Point& b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The model's non-H atoms as the search needs them.
struct ModelAtoms {
  std::vector<Point> frac, cart;  // 1-based
  std::vector<double> radius;
  std::vector<double> x, y, z;  // for the grid
  // Atoms with a non-finite coordinate are left out of the boxes so they cannot stretch them to
  // infinity.
  Box fracBox, cartBox;         // over the atoms with finite coordinates
  double largestRadius = 0;

  ModelAtoms(const StructureModel& model) {
    const int n = model.NonHCount;
    const auto size = static_cast<std::size_t>(n) + 1;
    frac.resize(size);
    cart.resize(size);
    radius.resize(size);
    x.resize(size);
    y.resize(size);
    z.resize(size);
    for (int j = 1; j <= n; ++j) {
      const auto u = static_cast<std::size_t>(j);
      frac[u] = {model.FracX[kNonH][u], model.FracY[kNonH][u], model.FracZ[kNonH][u]};
      cart[u] = fracToCartesian(model, frac[u]);
      x[u] = cart[u][0];
      y[u] = cart[u][1];
      z[u] = cart[u][2];
      radius[u] = bondRadius(model, kNonH, j);
      largestRadius = std::max(largestRadius, std::fabs(radius[u]));
      if (finite(frac[u]) && finite(cart[u])) {
        fracBox.add(frac[u]);
        cartBox.add(cart[u]);
      }
    }
  }
};

}  // namespace

std::vector<SymmetryUnit> findConnectedUnits(const StructureModel& model, const OperatorSet& ops,
                                             int bndThr) {
  std::vector<SymmetryUnit> units;
  const int n = model.NonHCount;
  if (n <= 0) return units;
  const ModelAtoms atoms(model);
  // A bond needs a distance below bndThr × (r1 + r2) / 10 and r1 + r2 is at most twice the largest
  // radius, so no bond is longer than reach: bndThr 12 and largest radius 0.77 give 12 × 1.54 / 10
  // = 1.848.
  const double reach = std::fabs(static_cast<double>(bndThr)) * 2 * atoms.largestRadius / 10.0;
  // A zero or non-finite reach, or a model with no finite atom, can bond nothing, so the list
  // stays empty.
  if (!(reach > 0) || !std::isfinite(reach) || atoms.cartBox.empty()) return units;
  const CellGrid grid(atoms.x, atoms.y, atoms.z, n, reach);
  // Squared reach for the grid query, loosened by kLooseCut so no pair at the limit is dropped
  // before withinBond decides.
  const double within2 = reach * reach * kLooseCut;
  const double margin = reach * kLooseCut + 1e-9;
  std::vector<CellGrid::Near> candidates;

  // Each operator is tried with 5 × 5 × 5 = 125 shifts; operator 1 without a shift is the model
  // itself, so it gets 124.
  for (int i = 1; i <= ops.count(); ++i) {
    for (int a = -2; a <= 2; ++a) {
      for (int b = -2; b <= 2; ++b) {
        for (int c = -2; c <= 2; ++c) {
          if (i == 1 && a == 0 && b == 0 && c == 0) continue;
          const std::array<int, 3> shift{a, b, c};
          // The image of the model's box bounds every image atom: a unit whose image box
          // stays out of reach of the model's box cannot bond.
          Box imageBox;
          for (const Point& corner : atoms.fracBox.corners()) {
            imageBox.add(fracToCartesian(model, ops.apply(i, corner, shift)));
          }
          if (!imageBox.within(atoms.cartBox, margin)) continue;
          bool connected = false;
          // Atoms are tested one at a time and the first bonded pair ends the search for this
          // unit; only the grid's candidates reach withinBond.
          for (int j = 1; j <= n && !connected; ++j) {
            const auto u = static_cast<std::size_t>(j);
            const Point image = fracToCartesian(model, ops.apply(i, atoms.frac[u], shift));
            candidates.clear();
            grid.gatherWithin(image[0], image[1], image[2], within2, candidates);
            for (const CellGrid::Near& near : candidates) {
              const auto v = static_cast<std::size_t>(near.atom);
              if (withinBond(distance(image, atoms.cart[v]), bndThr, atoms.radius[u],
                             atoms.radius[v])) {
                connected = true;
                break;
              }
            }
          }
          if (!connected) continue;
          units.push_back({i, shift, operatorText(ops.op(i), ops.unitText, shift)});
          // Reaching the cap ends the whole search at once, so later operators and shifts are
          // never tried.
          if (static_cast<int>(units.size()) == kConnectedUnitMax) return units;
        }
      }
    }
  }
  return units;
}

PackingSearch findPackingUnits(const OperatorSet& ops, const std::array<double, 3>& centroid,
                               const std::array<double, 6>& bounds, int limit) {
  PackingSearch search;
  std::array<int, 3> from{}, to{};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    // Bounds beyond any sensible cell keep the loops finite.
    auto nearest = [](double value) {
      // Non-finite bounds count as 0; values are clamped to ±100 and then rounded half to even.
      return static_cast<int>(
          roundHalfEven(std::clamp(std::isfinite(value) ? value : 0.0, -100.0, 100.0)));
    };
    // Two extra shifts on each side: x bounds −0.5 and 1.5 round to 0 and 2, so a runs from −2 to
    // 4.
    from[axis] = nearest(bounds[2 * axis]) - 2;
    to[axis] = nearest(bounds[2 * axis + 1]) + 2;
  }
  for (int i = 1; i <= ops.count(); ++i) {
    for (int a = from[0]; a <= to[0]; ++a) {
      for (int b = from[1]; b <= to[1]; ++b) {
        for (int c = from[2]; c <= to[2]; ++c) {
          if (i == 1 && a == 0 && b == 0 && c == 0) continue;
          const std::array<int, 3> shift{a, b, c};
          const Point p = ops.apply(i, centroid, shift);
          bool inside = true;
          for (std::size_t axis = 0; axis < 3; ++axis) {
            // Strict comparisons, so a centroid exactly on a bound is outside.
            inside = inside && bounds[2 * axis] < p[axis] && p[axis] < bounds[2 * axis + 1];
          }
          if (!inside) continue;
          // The check runs only once a unit qualifies, so overflow means at least limit + 1
          // qualified; with limit 0 the first qualifying unit returns an empty list with overflow
          // set.
          if (static_cast<int>(search.units.size()) >= limit) {
            search.overflow = true;
            return search;
          }
          search.units.push_back({i, shift, operatorText(ops.op(i), ops.unitText, shift)});
        }
      }
    }
  }
  return search;
}

std::string copyLabel(const std::string& label, int unit) {
  return cutText(trimText(label) + "*" + std::to_string(unit), 8);
}

std::optional<std::string> appendUnitCopies(StructureModel& model, const OperatorSet& ops,
                                            const std::vector<SymmetryUnit>& units, int shown,
                                            int kind, const std::array<double, 3>& drawCentre,
                                            int expMax) {
  const auto k = static_cast<std::size_t>(kind);
  int count = 0;
  int* total = nullptr;
  std::vector<std::string>* labels = nullptr;
  std::vector<std::uint8_t>* elements = nullptr;
  const char* what = "";
  // Peaks have no label or element arrays, so labels and elements stay null and only coordinates
  // and marks are written for them.
  switch (kind) {
    case kNonH:
      count = model.NonHCount;
      total = &model.NonHTotal;
      labels = &model.NonHLabel;
      elements = &model.NonHSfac;
      what = "Sorry, the number of nonH atoms expanded exceeds the Maximum (";
      break;
    case kHydrogen:
      count = model.HCount;
      total = &model.HTotal;
      labels = &model.HLabel;
      elements = &model.HSfac;
      what = "Sorry, the number ofH atoms expanded exceeds the Maximum (";
      break;
    default:
      count = model.PeakCount;
      total = &model.PeakTotal;
      what = "Sorry, the number of peaks expanded exceeds the Maximum (";
      break;
  }
  if (count <= 0) return std::nullopt;
  // Copies go no further than exp_max nor than the arrays that hold them.
  std::size_t room = std::min(model.CartX[k].size(), model.SelectMark[k].size());
  if (labels) room = std::min({room, labels->size(), elements->size()});
  // last is the highest index that may be written: the lower of expMax and the last slot of every
  // array used.
  const long long last = std::min<long long>(expMax, static_cast<long long>(room) - 1);
  // shown is clamped to the list size so units past the list are never read.
  shown = std::min(shown, static_cast<int>(units.size()));
  for (int unit = 1; unit <= shown; ++unit) {
    const SymmetryUnit& s = units[static_cast<std::size_t>(unit - 1)];
    for (int j = 1; j <= count; ++j) {
      // With count 10 and expMax 50, unit 4 fills 41..50 and unit 5 stops at index 51 with the
      // message, keeping units 1..4 and a total 40 above its start.
      const long long index = static_cast<long long>(count) * unit + j;
      if (index > last) return what + std::to_string(expMax) + ")!!";
      const auto src = static_cast<std::size_t>(j);
      const auto dst = static_cast<std::size_t>(index);
      // Sources are always the model's own atoms 1..count, taken from their fractional
      // coordinates, so no copy is made from a copy.
      const Point image = fracToCartesian(
          model, ops.apply(s.op, {model.FracX[k][src], model.FracY[k][src], model.FracZ[k][src]},
                           s.shift));
      model.CartX[k][dst] = image[0] - drawCentre[0];
      model.CartY[k][dst] = image[1] - drawCentre[1];
      model.CartZ[k][dst] = image[2] - drawCentre[2];
      model.SelectMark[k][dst] = 0;
      if (labels) {
        (*labels)[dst] = copyLabel((*labels)[src], unit);
        (*elements)[dst] = (*elements)[src];
      }
    }
    *total += count;
  }
  return std::nullopt;
}

std::vector<std::string> unitFileLines(const std::vector<SymmetryUnit>& units) {
  auto field = [](int value) {
    std::string text = std::to_string(value);
    // Right-aligned in five characters; a longer value gets no padding and pushes later columns
    // right. Op 2, shift (−1, 0, 1), code "x,y,z" gives "    2   -1    0    1     x,y,z".
    return std::string(text.size() < 5 ? 5 - text.size() : 0, ' ') + text;
  };
  std::vector<std::string> lines;
  for (const SymmetryUnit& unit : units) {
    lines.push_back(field(unit.op) + field(unit.shift[0]) + field(unit.shift[1]) +
                    field(unit.shift[2]) + "     " + unit.code);
  }
  return lines;
}

std::vector<SymmetryUnit> readUnitFileLines(const std::vector<std::string>& lines) {
  std::vector<SymmetryUnit> units;
  for (const std::string& line : lines) {
    std::array<long long, 4> values{};
    bool ok = true;
    for (std::size_t f = 0; f < 4 && ok; ++f) {
      std::optional<long long> value =
          line.size() > f * 5 ? parseInteger(line.substr(f * 5, 5)) : std::nullopt;
      ok = value && *value >= -128 && *value <= 127;
      if (ok) values[f] = *value;
    }
    if (!ok) continue;
    units.push_back(
        {static_cast<int>(values[0]),
         {static_cast<int>(values[1]), static_cast<int>(values[2]), static_cast<int>(values[3])},
         line.size() > 25 ? trimText(line.substr(25)) : ""});
  }
  return units;
}

}  // namespace ruvo
