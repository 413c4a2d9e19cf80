// MovePks by its plain definition: every image of every peak (each operator, lattice
// shifts -2..2, c innermost) measured against every model non-H atom; the first strict
// minimum wins. The grid search must choose exactly these images.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "crystal/geometry.h"
#include "crystal/symmetry.h"
#include "model/structure_model.h"

namespace ruvo::testing {

inline std::vector<std::array<double, 3>> movedPeaksAllPairs(const StructureModel& m,
                                                             const OperatorSet& ops) {
  std::vector<std::array<double, 3>> atoms;
  for (int j = 1; j <= m.NonHCount; ++j) {
    const auto u = static_cast<std::size_t>(j);
    atoms.push_back(fracToCartesian(m, {m.FracX[kNonH][u], m.FracY[kNonH][u], m.FracZ[kNonH][u]}));
  }
  std::vector<std::array<double, 3>> moved;
  for (int i = 1; i <= m.PeakCount; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const std::array<double, 3> frac = {m.FracX[kPeak][u], m.FracY[kPeak][u], m.FracZ[kPeak][u]};
    double best = 1000;
    std::array<double, 3> chosen = frac;
    for (int s = 1; s <= ops.count(); ++s)
      for (int a = -2; a <= 2; ++a)
        for (int b = -2; b <= 2; ++b)
          for (int c = -2; c <= 2; ++c) {
            const std::array<double, 3> image = ops.apply(s, frac, {a, b, c});
            const std::array<double, 3> p = fracToCartesian(m, image);
            for (const std::array<double, 3>& q : atoms) {
              const double d =
                  std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                            (p[2] - q[2]) * (p[2] - q[2]));
              if (d < best) {
                best = d;
                chosen = image;
              }
            }
          }
    moved.push_back(chosen);
  }
  return moved;
}

}  // namespace ruvo::testing
