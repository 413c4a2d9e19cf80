// Bond detection on a packed organic crystal: the grid scan, the plain all-pairs scan it
// replaces, and the whole DetectConnection (scan plus the distance table).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "../tests/core/bond_reference.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "bench_support.h"
#include "crystal/bonds.h"

namespace ruvo {
namespace {

// Benzene-like rings (six C at 1.39 Å, six H at 1.08 Å) stacked 3.5 Å apart in columns
// 6.6 Å apart, each ring turned at random about the stacking axis: about 12.7 Å³ per
// atom, as in a packed aromatic crystal, with no contact between rings that bonds.
void fillPackedRings(StructureModel& m, int atoms) {
  m.ElementCount = 2;
  m.ElemSymbol[1] = "C";
  m.ElemRadius[1] = 0.77;
  m.ElemSymbol[2] = "H";
  m.ElemRadius[2] = 0.8;
  m.ElemRadius[0] = 0.8;
  m.NonHTotal = m.HTotal = m.PeakTotal = 0;
  const int rings = (atoms + 11) / 12;
  int side = 1;
  while (side * side * static_cast<int>(std::lround(side * 6.6 / 3.5)) < rings) ++side;
  const int layers = static_cast<int>(std::lround(side * 6.6 / 3.5));
  std::mt19937 random(12);
  std::uniform_real_distribution<double> turn(0, 2 * M_PI);
  int placed = 0;
  for (int l = 0; l < layers && placed < atoms; ++l) {
    for (int j = 0; j < side && placed < atoms; ++j) {
      for (int i = 0; i < side && placed < atoms; ++i) {
        const double phi = turn(random);
        for (int a = 0; a < 6 && placed < atoms; ++a) {
          const double angle = phi + a * M_PI / 3;
          for (int kind : {kNonH, kHydrogen}) {
            if (placed >= atoms) break;
            const double r = kind == kNonH ? 1.39 : 1.39 + 1.08;
            int& total = kind == kNonH ? m.NonHTotal : m.HTotal;
            const std::size_t k = static_cast<std::size_t>(kind);
            const std::size_t n = static_cast<std::size_t>(++total);
            m.CartX[k][n] = i * 6.6 + r * std::cos(angle);
            m.CartY[k][n] = j * 6.6 + r * std::sin(angle);
            m.CartZ[k][n] = l * 3.5;
            (kind == kNonH ? m.NonHSfac : m.HSfac)[n] = static_cast<std::uint8_t>(kind);
            ++placed;
          }
        }
      }
    }
  }
  m.NonHCount = m.NonHTotal;
  m.HCount = m.HTotal;
}

struct Scene {
  ScriptedPlatform platform;
  Workspace ws{platform, "."};
  explicit Scene(int atoms) {
    ws.limits.exp_max = std::max(ws.limits.exp_max, atoms + 1);
    ws.limits.atm_max = std::max(ws.limits.atm_max, atoms + 1);
    ws.limits.con_max = std::max(ws.limits.con_max, 4 * atoms);
    ws.model.resize(ws.limits);
    fillPackedRings(ws.model, atoms);
  }
};

void BM_GridScan(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  BondLists lists;
  for (auto _ : state) {
    detectBonds(scene.ws.model, {}, lists);
    benchmark::DoNotOptimize(lists.nonH.data());
  }
  state.counters["bonds"] = static_cast<double>(lists.nonH.size() + lists.hydrogen.size());
}

void BM_AllPairsScan(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  BondLists lists;
  for (auto _ : state) {
    testing::detectBondsAllPairs(scene.ws.model, {}, lists);
    benchmark::DoNotOptimize(lists.nonH.data());
  }
  state.counters["bonds"] = static_cast<double>(lists.nonH.size() + lists.hydrogen.size());
}

// "ratio": the whole DetectConnection against its grid scan alone, fastest runs of each.
void BM_DetectConnection(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  BondLists lists;
  const double scan = bench::fastestSeconds(5, [&] { detectBonds(scene.ws.model, {}, lists); });
  bench::FastestRun whole;
  for (auto _ : state) {
    whole.start();
    DetectConnection(scene.ws);
    whole.stop();
    benchmark::DoNotOptimize(scene.ws.crystal.bonds.nonH.data());
  }
  state.counters["scan_ms"] = scan * 1e3;
  state.counters["ratio"] = whole.seconds() / scan;
}

BENCHMARK(BM_GridScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllPairsScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetectConnection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ruvo
