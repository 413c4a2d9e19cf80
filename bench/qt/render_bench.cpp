// Drawing frames with QPainter into a 1200×900 picture: 1 000 and 10 000 held atoms with
// bonds and labels, and a rotation step (turn plus redraw) at 10 000 atoms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"
#include "ui/qpainter_canvas.h"

namespace {

using namespace ruvo;

// A packed-crystal-like cloud: atoms on a jittered 1.5 Å grid (about the density of an
// organic crystal's non-H atoms), each bonded to its neighbour along x, labelled "C<n>".
// The first 1 000 are the model's own atoms, the rest generated copies.
struct Scene {
  ScriptedPlatform platform;
  Workspace ws;
  QPainterCanvas canvas{1200, 900};

  explicit Scene(int atoms) : ws(platform, std::filesystem::temp_directory_path()) {
    ws.limits.exp_max = atoms + 1;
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
    for (int i = 1; i <= m.NonHCount; ++i) m.NonHAniso[static_cast<std::size_t>(i)] = 1;
    ws.view.SurfaceWidth = ws.surfaceWidth = 1200;
    ws.view.SurfaceHeight = ws.surfaceHeight = 900;
    ws.view.SurfaceSide = 900;
    ws.view.ViewExtent = ws.view.BaseExtent = 2 * reach * 1.1;
    ws.view.canvas = &canvas;
  }
};

void BM_DrawMolecule(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    drawMoleculeOn(scene.ws, scene.canvas);
    benchmark::DoNotOptimize(scene.canvas.image().constBits());
  }
  state.counters["bonds"] = static_cast<double>(scene.ws.crystal.bonds.nonH.size());
}
BENCHMARK(BM_DrawMolecule)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One step of the Y rotation bar: the whole frame turns and is drawn again.
void BM_RotationStep(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  int direction = 1;
  for (auto _ : state) {
    setViewControl(scene.ws, "TrackBar2", scene.ws.view.controls.TrackBar2 + direction);
    if (std::abs(scene.ws.view.controls.TrackBar2) >= 170) direction = -direction;
  }
}
BENCHMARK(BM_RotationStep)->Arg(10000)->Unit(benchmark::kMillisecond);

// The turn alone, without the redraw.
void BM_RotationOnly(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  scene.ws.view.StepAngle = 0.01;
  for (auto _ : state) RotYStereo1Click(scene.ws);
}
BENCHMARK(BM_RotationOnly)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);  // fonts need the application
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
