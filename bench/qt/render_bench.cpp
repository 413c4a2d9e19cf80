// Drawing frames with QPainter into a 1200×900 picture: 1 000 and 10 000 held atoms with
// bonds and labels, and a rotation step (turn plus redraw) at 10 000 atoms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "../../tests/ui/atom_cloud.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "graphics/mouse_drag.h"
#include "graphics/redraw_pacing.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"
#include "ui/qpainter_canvas.h"

namespace {

using namespace ruvo;

// The cloud of held atoms of the drawing tests, at 1200×900.
struct Scene {
  ScriptedPlatform platform;
  Workspace ws;
  QPainterCanvas canvas{1200, 900};

  explicit Scene(int atoms) : ws(platform, std::filesystem::temp_directory_path()) {
    testing::fillAtomCloud(ws, atoms, 1200, 900);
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

// The displacement-ellipsoid view of the same cloud (its 1 000 model atoms anisotropic).
void BM_DrawEllipsoids(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  scene.ws.view.display.Ellipsoids = true;
  for (auto _ : state) {
    drawMoleculeOn(scene.ws, scene.canvas);
    benchmark::DoNotOptimize(scene.canvas.image().constBits());
  }
}
BENCHMARK(BM_DrawEllipsoids)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A mouse drag over the 10 000-atom cloud with the pacing off: every drag step draws as
// soon as the previous frame is done. "frames/s" is the rate a drag reaches; with the
// pacing on, each step would also wait "pausedMsPerStep".
void BM_DragFrames(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  Workspace& ws = scene.ws;
  ws.graphics.paceRedraws = state.range(1) != 0;
  ws.view.pacer.attached = true;
  ws.view.DragActive = true;
  ws.view.DragButton = 1;
  ws.view.DragMode = 0;
  ws.view.DragStart = {600, 450};
  int x = 600, direction = 4;
  long long frames = 0, paused = 0;
  for (auto _ : state) {
    const long long drawnBefore = ws.redrawCount - ws.view.pacer.coalescedRedraws;
    x += direction;
    if (x > 900 || x < 300) direction = -direction;
    PaintBox1MouseMove(ws, x, 450);
    paused += ws.view.pacer.holdMs;
    releasePause(ws);  // the clock: the pause is over
    frames += ws.redrawCount - ws.view.pacer.coalescedRedraws - drawnBefore;
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["pausedMsPerStep"] =
      static_cast<double>(paused) / static_cast<double>(std::max<long long>(frames, 1));
}
BENCHMARK(BM_DragFrames)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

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
