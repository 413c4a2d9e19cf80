// Symmetry expansion and packing in Pm-3m (48 operators) for models of 1 000 and 10 000
// atoms: the grid search against the plain all-pairs search it replaces, and packing's
// copies. The model is a compact lump in general position, so no image bonds and Expand
// must test every one of the 48 × 125 units (the case that shows "Wait!").
// The all-pairs search is far too slow for every unit at 10 000 atoms; both searches are
// therefore also timed on the same few operators (four at 1 000 atoms, one at 10 000), and
// the figures to compare are the units per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "../tests/core/expansion_reference.h"
#include "common/text_file.h"
#include "crystal/expansion.h"
#include "crystal/geometry.h"
#include "crystal/space_groups.h"

namespace ruvo {
namespace {

OperatorSet pm3m() {
  const TextFileRead file = readTextFile(std::filesystem::path(RUVO_SOURCE_DIR) / "data/spcg.inf");
  return findSpcgEntry(file.lines, 221, 1).group.operators;
}

OperatorSet firstOperators(const OperatorSet& all, int n) {
  OperatorSet some = all;
  some.ops.resize(static_cast<std::size_t>(n));
  return some;
}

StructureModel emptyModel(int atoms, int expanded, double edge) {
  Limits limits;
  limits.atm_max = atoms;
  limits.exp_max = expanded;
  StructureModel m;
  m.resize(limits);
  m.CellA = m.CellB = m.CellC = edge;
  m.CellAlpha = m.CellBeta = m.CellGamma = 90;
  BuildOrthoMatrix(m);
  m.ElementCount = 1;
  m.ElemRadius[1] = 0.77;
  m.NonHCount = m.NonHTotal = atoms;
  return m;
}

void place(StructureModel& m, int j, double x, double y, double z) {
  const auto u = static_cast<std::size_t>(j);
  m.FracX[kNonH][u] = x;
  m.FracY[kNonH][u] = y;
  m.FracZ[kNonH][u] = z;
  m.NonHSfac[u] = 1;
  m.NonHLabel[u] = "C" + std::to_string(j);
}

// `atoms` carbon atoms about 2.3 Å apart (12.7 Å³ each, as in an organic crystal) in a
// cube around (0.3, 0.2, 0.1) of a cubic cell, away from every symmetry element of Pm-3m:
// the images lie far from the model and the grid search passes most units at once.
StructureModel lumpModel(int atoms, int expanded) {
  const double volume = 12.7 * atoms;
  const double edge = std::cbrt(volume * 48 * 8);
  StructureModel m = emptyModel(atoms, expanded, edge);
  const double side = std::cbrt(volume) / edge;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int j = 1; j <= atoms; ++j) {
    place(m, j, 0.3 + side * (unit(rng) - 0.5), 0.2 + side * (unit(rng) - 0.5),
          0.1 + side * (unit(rng) - 0.5));
  }
  return m;
}

// The same density filling the asymmetric unit 0 <= z <= y <= x <= 1/2, on a lattice kept
// 1 Å inside its faces: the images of the neighbouring units come within 2 Å of the model
// all along its faces but never bond, so every image atom needs its neighbour search.
StructureModel fillingModel(int atoms, int expanded) {
  const double spacing = std::cbrt(12.7);
  for (double edge = std::cbrt(12.7 * atoms * 48);; edge *= 1.05) {
    const double d = 1.0 / edge, step = spacing / edge;
    std::vector<std::array<double, 3>> points;
    for (double x = d; x <= 0.5 - d; x += step) {
      for (double y = d; y <= x - std::sqrt(2.0) * d; y += step) {
        for (double z = d; z <= y - std::sqrt(2.0) * d; z += step) points.push_back({x, y, z});
      }
    }
    if (static_cast<int>(points.size()) < atoms) continue;
    StructureModel m = emptyModel(atoms, expanded, edge);
    for (int j = 1; j <= atoms; ++j) {
      const auto& p = points[static_cast<std::size_t>(j - 1)];
      place(m, j, p[0], p[1], p[2]);
    }
    return m;
  }
}

StructureModel modelFor(const benchmark::State& state) {
  const int atoms = static_cast<int>(state.range(0));
  return state.range(2) ? fillingModel(atoms, atoms + 1) : lumpModel(atoms, atoms + 1);
}

void BM_ExpandGrid(benchmark::State& state) {
  const StructureModel m = modelFor(state);
  const OperatorSet ops = firstOperators(pm3m(), static_cast<int>(state.range(1)));
  std::size_t found = 0;
  for (auto _ : state) found = findConnectedUnits(m, ops, 11).size();
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * ops.count() * 125);
}
// Arguments: atoms, operators, 0 for the lump or 1 for the filled asymmetric unit.
BENCHMARK(BM_ExpandGrid)
    ->Args({1000, 4, 0})
    ->Args({10000, 1, 0})
    ->Args({1000, 48, 0})
    ->Args({10000, 48, 0})
    ->Args({1000, 4, 1})
    ->Args({10000, 1, 1})
    ->Args({1000, 48, 1})
    ->Args({10000, 48, 1})
    ->Unit(benchmark::kMillisecond);

void BM_ExpandAllPairs(benchmark::State& state) {
  const StructureModel m = modelFor(state);
  const OperatorSet ops = firstOperators(pm3m(), static_cast<int>(state.range(1)));
  std::size_t found = 0;
  for (auto _ : state) found = testing::findConnectedUnitsAllPairs(m, ops, 11).size();
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * ops.count() * 125);
}
BENCHMARK(BM_ExpandAllPairs)
    ->Args({1000, 4, 0})
    ->Args({10000, 1, 0})
    ->Args({1000, 4, 1})
    ->Args({10000, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Packing with the cell widened by 0.1: the box test for every unit, then the copies of
// every unit found.
void BM_Packing(benchmark::State& state) {
  const int atoms = static_cast<int>(state.range(0));
  StructureModel m = lumpModel(atoms, atoms * 60);
  const OperatorSet ops = pm3m();
  const std::array<double, 6> box{-0.1, 1.1, -0.1, 1.1, -0.1, 1.1};
  std::size_t units = 0;
  for (auto _ : state) {
    const PackingSearch search = findPackingUnits(ops, {0.3, 0.2, 0.1}, box, 200);
    m.NonHTotal = m.NonHCount;
    benchmark::DoNotOptimize(appendUnitCopies(
        m, ops, search.units, static_cast<int>(search.units.size()), kNonH, {0, 0, 0}, atoms * 60));
    units = search.units.size();
  }
  state.counters["units"] = static_cast<double>(units);
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(units) * atoms);
}
BENCHMARK(BM_Packing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ruvo
