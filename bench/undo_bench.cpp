// The cost of the undo history on a 10 000-atom model: the check after every command
// (nothing changed), and a recorded step (one copy of the model).
#include <benchmark/benchmark.h>

#include "app/scripted_platform.h"
#include "app/workspace.h"

namespace ruvo {
namespace {

// 5 000 non-H and 5 000 H atoms with labels, parameters and codes, 300 command lines.
struct Scene {
  ScriptedPlatform platform;
  Workspace ws{platform, "."};
  Scene() {
    ws.limits.atm_max = 5000;
    ws.limits.exp_max = 10000;
    StructureModel& m = ws.model;
    m.resize(ws.limits);
    m.NonHCount = m.NonHTotal = m.HCount = m.HTotal = 5000;
    for (std::size_t i = 1; i <= 5000; ++i) {
      m.NonHLabel[i] = "C" + std::to_string(i);
      m.HLabel[i] = "H" + std::to_string(i);
      for (std::size_t k : {1u, 2u}) {
        m.FracX[k][i] = 0.001 * static_cast<double>(i);
        m.CartX[k][i] = 0.01 * static_cast<double>(i);
        m.ParamCode[k][i][kParamSof] = 11;
      }
      m.NonHU11[i] = m.NonHU22[i] = m.NonHU33[i] = 0.03;
    }
    m.CommandCount = 300;
    for (std::size_t r = 0; r < 300; ++r) m.CommandLine[r] = "DFIX 1.52 0.02 C9 C10A C9 C10B";
    ws.history.record(ws);
  }
};

void BM_UndoCheckUnchanged(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.ws.history.record(scene.ws);
}

void BM_UndoRecordStep(benchmark::State& state) {
  Scene scene;
  double& x = scene.ws.model.FracX[kNonH][1];
  for (auto _ : state) {
    x += 0.001;
    scene.ws.history.record(scene.ws);
  }
  state.counters["steps"] = static_cast<double>(scene.ws.history.undoSteps());
}

BENCHMARK(BM_UndoCheckUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRecordStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ruvo
