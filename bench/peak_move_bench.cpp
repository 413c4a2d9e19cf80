// MovePks with 100 peaks and 1 000 atoms in Pm-3m (48 operators, 125 lattice shifts each):
// the grid search of the program against the all-pairs definition it replaces, on the
// same model in the same run. The atoms fill a lump of organic density in general
// position; the peaks lie anywhere in the cell, so most must move.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "../tests/core/peak_move_reference.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "common/text_file.h"
#include "crystal/space_groups.h"
#include "editing/group_moves.h"

namespace ruvo {
namespace {

constexpr int kAtoms = 1000, kPeaks = 100;

struct PeakScene {
  ScriptedPlatform platform;
  Workspace ws{platform, std::filesystem::temp_directory_path()};
  std::vector<std::array<double, 3>> peaks;

  PeakScene() {
    const TextFileRead spcg =
        readTextFile(std::filesystem::path(RUVO_SOURCE_DIR) / "data/spcg.inf");
    ws.spaceGroup.operators = findSpcgEntry(spcg.lines, 221, 1).group.operators;
    ws.limits.atm_max = 2 * kAtoms;
    StructureModel& m = ws.model;
    m.resize(ws.limits);
    const double volume = 12.7 * kAtoms;
    const double edge = std::cbrt(volume * 48 * 8);
    m.CellA = m.CellB = m.CellC = edge;
    m.CellAlpha = m.CellBeta = m.CellGamma = 90;
    BuildOrthoMatrix(m);
    m.ElementCount = 1;
    m.ElemSymbol[1] = "C";
    m.ElemRadius[1] = 0.77;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double side = std::cbrt(volume) / edge;
    for (int j = 1; j <= kAtoms; ++j) {
      const auto u = static_cast<std::size_t>(j);
      m.FracX[kNonH][u] = 0.3 + side * (unit(rng) - 0.5);
      m.FracY[kNonH][u] = 0.2 + side * (unit(rng) - 0.5);
      m.FracZ[kNonH][u] = 0.1 + side * (unit(rng) - 0.5);
      m.NonHSfac[u] = 1;
      m.NonHLabel[u] = "C" + std::to_string(j);
    }
    m.NonHCount = m.NonHTotal = kAtoms;
    for (int i = 0; i < kPeaks; ++i) peaks.push_back({unit(rng), unit(rng), unit(rng)});
    resetPeaks();
  }

  void resetPeaks() {
    StructureModel& m = ws.model;
    for (int i = 1; i <= kPeaks; ++i) {
      const auto u = static_cast<std::size_t>(i);
      m.FracX[kPeak][u] = peaks[u - 1][0];
      m.FracY[kPeak][u] = peaks[u - 1][1];
      m.FracZ[kPeak][u] = peaks[u - 1][2];
      m.PeakHeight[u] = 1.0;
    }
    m.PeakCount = m.PeakTotal = kPeaks;
  }
};

PeakScene& scene() {
  static PeakScene shared;
  return shared;
}

void BM_MovePksGrid(benchmark::State& state) {
  PeakScene& s = scene();
  for (auto _ : state) {
    state.PauseTiming();
    s.resetPeaks();
    state.ResumeTiming();
    MovePksClick(s.ws);
    benchmark::DoNotOptimize(s.ws.model.FracX[kPeak][1]);
  }
  // The images must be those of the definition.
  s.resetPeaks();
  const auto expected = testing::movedPeaksAllPairs(s.ws.model, s.ws.spaceGroup.operators);
  MovePksClick(s.ws);
  int differ = 0;
  for (int i = 1; i <= kPeaks; ++i) {
    const auto u = static_cast<std::size_t>(i);
    differ += std::abs(s.ws.model.FracX[kPeak][u] - expected[u - 1][0]) > 1e-9;
  }
  state.counters["peaks_differing_from_reference"] = differ;
}
BENCHMARK(BM_MovePksGrid)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MovePksAllPairs(benchmark::State& state) {
  PeakScene& s = scene();
  s.resetPeaks();
  for (auto _ : state) {
    benchmark::DoNotOptimize(testing::movedPeaksAllPairs(s.ws.model, s.ws.spaceGroup.operators));
  }
}
BENCHMARK(BM_MovePksAllPairs)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ruvo
