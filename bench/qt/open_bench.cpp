// From choosing a file to its first frame: the open reads the file, finds the bonds, sets
// up the view and draws into a 1200×900 picture. The largest corpus file (argument 0) and
// generated benzene crystals of 10 000 and 100 000 atoms; after the runs, the bond search
// and a frame of the open structure are timed alone ("bonds_ms", "draw_ms").
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../bench_support.h"
#include "app/open_file.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "crystal/bonds.h"
#include "graphics/renderer.h"
#include "ui/qpainter_canvas.h"

namespace {

using namespace ruvo;
using namespace ruvo::bench;

void BM_OpenToFirstFrame(benchmark::State& state) {
  const std::int64_t atoms = state.range(0);
  StartFolder folder(atoms == 0 ? 4000 : static_cast<int>(atoms / 2 + 10));
  const std::filesystem::path file = folder.path() / "crystal.res";
  writeTextFileSafely(
      file, atoms == 0 ? largestCorpusFile() : benzeneCrystalFile(static_cast<int>(atoms / 12)));
  ScriptedPlatform platform;
  Workspace ws(platform, folder.path());
  QPainterCanvas canvas{1200, 900};
  ws.view.canvas = &canvas;
  for (auto _ : state) {
    openFile(ws, file);
    if (!ws.FileOpenedFlag) state.SkipWithError("the file was not opened");
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  state.counters["atoms"] = ws.model.NonHCount + ws.model.HCount;
  state.counters["bonds_ms"] = 1e3 * fastestSeconds(3, [&] { DetectConnection(ws); });
  state.counters["draw_ms"] = 1e3 * fastestSeconds(3, [&] { drawMoleculeOn(ws, canvas); });
  state.counters["peakMB"] = peakMemoryMB();
}
BENCHMARK(BM_OpenToFirstFrame)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
