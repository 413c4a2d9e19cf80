// A packed-crystal-like cloud of held atoms for the drawing's tests and benchmarks: atoms
// on a jittered 1.5 Å grid (about the density of an organic crystal's non-H atoms), each
// bonded to its neighbour along x, labelled "C<n>". The first 1 000 are the model's own
// atoms, the rest generated copies. The view is laid out for a surface of width × height.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "app/workspace.h"

namespace ruvo::testing {

inline void fillAtomCloud(Workspace& ws, int atoms, int width, int height) {
  ws.limits.exp_max = std::max(ws.limits.exp_max, atoms + 1);
  ws.model.resize(ws.limits);
  ws.graphics.colors = {3153950, 13813960, 10524310, 3965670,  16777215, 16768180,
                        5286655, 59135,    7923200,  16763000, 11824895};
  StructureModel& m = ws.model;
  m.ElementCount = 1;
  m.ElemColor[1] = 0xC8C8C8;
  const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(atoms))));
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(-0.1, 0.1);
  double reach = 0;
  ws.crystal.bonds.nonH.clear();
  for (int i = 1; i <= atoms; ++i) {
    const int n = i - 1;
    const auto u = static_cast<std::size_t>(i);
    m.CartX[1][u] = (n % side - side / 2.0) * 1.5 + jitter(random);
    m.CartY[1][u] = (n / side % side - side / 2.0) * 1.5 + jitter(random);
    m.CartZ[1][u] = (n / (side * side) - side / 2.0) * 1.5 + jitter(random);
    m.NonHLabel[u] = "C" + std::to_string(i);
    m.NonHSfac[u] = 1;
    reach = std::max(reach, std::hypot(m.CartX[1][u], m.CartY[1][u], m.CartZ[1][u]));
    if (n % side != 0) ws.crystal.bonds.nonH.push_back({i - 1, i});
  }
  m.NonHTotal = atoms;
  m.NonHCount = std::min(atoms, ws.limits.atm_max);
  for (int i = 1; i <= m.NonHCount; ++i) {
    const auto u = static_cast<std::size_t>(i);
    m.NonHAniso[u] = 1;
    m.NonHU11[u] = 0.02 + 0.0001 * (i % 50);
    m.NonHU22[u] = 0.03;
    m.NonHU33[u] = 0.025;
    m.NonHU12[u] = 0.004;
  }
  // A 1.5 Å cube per grid step: the frame's cell corners for the ellipsoids.
  ws.view.FramePoint[2] = {1.5, 0, 0};
  ws.view.FramePoint[4] = {0, 1.5, 0};
  ws.view.FramePoint[5] = {0, 0, 1.5};
  ws.view.SurfaceWidth = ws.surfaceWidth = width;
  ws.view.SurfaceHeight = ws.surfaceHeight = height;
  ws.view.SurfaceSide = std::min(width, height);
  ws.view.ViewExtent = ws.view.BaseExtent = 2 * reach * 1.1;
}

}  // namespace ruvo::testing
