// Symmetry expansion by its plain definition: every image atom tested against every model
// atom. The grid search must find exactly these units in this order.
#pragma once

#include <cmath>
#include <vector>

#include "crystal/bonds.h"
#include "crystal/expansion.h"
#include "crystal/geometry.h"
#include "model/structure_model.h"

namespace ruvo::testing {

// Returns the units in the order the loops visit them: operator i ascending, then shifts a, b and
// c each from -2 to 2. A unit is kept when any non-H atom, moved by operator i and shift (a, b,
// c), lands within bond distance of any model non-H atom. With 4 operators that is 4 × 125 − 1 =
// 499 candidates.
inline std::vector<SymmetryUnit> findConnectedUnitsAllPairs(const StructureModel& model,
                                                            const OperatorSet& ops, int bndThr) {
  const int n = model.NonHCount;
  // Atoms are numbered from 1, so both arrays get n + 1 entries and entry 0 is never read.
  std::vector<std::array<double, 3>> frac(static_cast<std::size_t>(n) + 1);
  std::vector<std::array<double, 3>> cart(frac.size());
  for (int j = 1; j <= n; ++j) {
    const auto u = static_cast<std::size_t>(j);
    frac[u] = {model.FracX[kNonH][u], model.FracY[kNonH][u], model.FracZ[kNonH][u]};
    cart[u] = fracToCartesian(model, frac[u]);
  }
  std::vector<SymmetryUnit> units;
  for (int i = 1; i <= ops.count(); ++i) {
    for (int a = -2; a <= 2; ++a) {
      for (int b = -2; b <= 2; ++b) {
        for (int c = -2; c <= 2; ++c) {
          // Operator 1 with no shift is never a unit, even when its images bond.
          if (i == 1 && a == 0 && b == 0 && c == 0) continue;
          bool connected = false;
          // Both atom loops stop at the first bonded pair, so a unit is pushed once however many
          // pairs bond.
          for (int j = 1; j <= n && !connected; ++j) {
            const std::array<double, 3> image =
                fracToCartesian(model, ops.apply(i, frac[static_cast<std::size_t>(j)], {a, b, c}));
            for (int p = 1; p <= n && !connected; ++p) {
              const auto& q = cart[static_cast<std::size_t>(p)];
              const double dx = image[0] - q[0], dy = image[1] - q[1], dz = image[2] - q[2];
              // Whether the pair bonds is left to withinBond, which gets the distance, bndThr and
              // the bond radii of both atoms.
              connected = withinBond(std::sqrt(dx * dx + dy * dy + dz * dz), bndThr,
                                     bondRadius(model, kNonH, j), bondRadius(model, kNonH, p));
            }
          }
          if (!connected) continue;
          units.push_back({i, {a, b, c}, operatorText(ops.op(i), ops.unitText, {a, b, c})});
          // The search stops as soon as the list holds kConnectedUnitMax units, so later
          // candidates are never tested. The grid search must stop at the same unit.
          if (static_cast<int>(units.size()) == kConnectedUnitMax) return units;
        }
      }
    }
  }
  return units;
}

}  // namespace ruvo::testing
