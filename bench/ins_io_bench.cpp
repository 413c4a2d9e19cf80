// Reading and saving instruction files, each path beside its floor measured in the same
// run ("ratio" = fastest run of the path / fastest run of the floor): the largest corpus
// file, and generated benzene crystals of 10 000 and 100 000 atoms for the growth with
// size ("peakMB" is the process's peak memory after the run).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/limits.h"
#include "app/open_file.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "bench_support.h"
#include "model/file_process.h"
#include "model/ins_save.h"
#include "model/ins_writer.h"
#include "model/label_checks.h"

namespace {

namespace fs = std::filesystem;
using namespace ruvo;
using namespace ruvo::bench;

// The file on disk in a start folder that holds it, and a workspace to open it in.
struct Session {
  StartFolder folder;
  ScriptedPlatform platform;
  Workspace ws;
  fs::path file;

  Session(const std::vector<std::string>& lines, int atomsOfAKind)
      : folder(atomsOfAKind), ws(platform, folder.path()), file(folder.path() / "big.res") {
    writeTextFileSafely(file, lines);
    readArrayMax(folder.path(), ws.limits, platform);
    ws.InsFileName = file.string();
  }
  // The open's read of the file: its lines from disk, then the model from them.
  bool read() {
    if (!ReadFileToBuffer(ws, file)) return false;
    return FileProcess(ws);
  }
};

// The file a benchmark argument names: 0 the largest corpus file, else a generated
// crystal of that many atoms.
std::vector<std::string> fileFor(std::int64_t atoms) {
  return atoms == 0 ? largestCorpusFile() : benzeneCrystalFile(static_cast<int>(atoms / 12));
}
int kindCapacity(std::int64_t atoms) {
  return atoms == 0 ? 4000 : static_cast<int>(atoms / 2 + 10);
}

void BM_Read(benchmark::State& state) {
  Session session(fileFor(state.range(0)), kindCapacity(state.range(0)));
  const double floor =
      fastestSeconds(5, [&] { benchmark::DoNotOptimize(readFloor(session.file)); });
  FastestRun path;
  for (auto _ : state) {
    path.start();
    if (!session.read()) state.SkipWithError("the file was refused");
    path.stop();
  }
  state.counters["atoms"] = session.ws.model.NonHCount + session.ws.model.HCount;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = path.seconds() / floor;
  state.counters["peakMB"] = peakMemoryMB();
}
BENCHMARK(BM_Read)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole save: temporary file, numbered backup, move into place, reload, ".bak" copy.
void BM_Save(benchmark::State& state) {
  const std::vector<std::string> lines = fileFor(state.range(0));
  Session session(lines, kindCapacity(state.range(0)));
  if (!session.read()) state.SkipWithError("the file was refused");
  const fs::path folder = session.folder.path();
  session.ws.InsFileName = (folder / "big.ins").string();
  const std::vector<std::vector<double>> numbers = numbersByLine(lines);
  const double floor = fastestSeconds(5, [&] { saveFloor(numbers, folder / "floor.ins"); });
  FastestRun path;
  for (auto _ : state) {
    path.start();
    SaveIns1Click(session.ws);
    path.stop();
    state.PauseTiming();
    // Keep the backup numbers from running out.
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().stem() == "big" && entry.path().extension() != ".ins")
        fs::remove(entry.path());
    }
    session.ws.model.CommandLine[0] = "TITL big";
    state.ResumeTiming();
  }
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = path.seconds() / floor;
}
BENCHMARK(BM_Save)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The parts of a read and a save, for finding where their time goes.
void BM_WriteLargestFileText(benchmark::State& state) {
  Session session(largestCorpusFile(), 4000);
  if (!session.read()) state.SkipWithError("the file was refused");
  for (auto _ : state) {
    std::vector<std::string> lines = insFileLines(session.ws.model);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_WriteLargestFileText)->Unit(benchmark::kMillisecond);

// The duplicate-label check that every read and save ends with.
void BM_DuplicationCheckLargestFile(benchmark::State& state) {
  Session session(largestCorpusFile(), 4000);
  if (!session.read()) state.SkipWithError("the file was refused");
  for (auto _ : state) {
    DuplicationCheckClick(session.ws);
    benchmark::DoNotOptimize(session.ws.WorkGrid.rowCount());
  }
}
BENCHMARK(BM_DuplicationCheckLargestFile)->Unit(benchmark::kMillisecond);

}  // namespace
