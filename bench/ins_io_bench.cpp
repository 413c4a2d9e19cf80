// Reading and writing the largest instruction file of the corpus.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "model/file_process.h"
#include "model/ins_save.h"
#include "model/ins_writer.h"
#include "model/label_checks.h"

namespace {

namespace fs = std::filesystem;
using namespace ruvo;

// A start folder with the shipped settings and room for the file's 1337 non-H atoms, and
// the file's lines from TITL on, trimmed as the open reads them.
struct BigFile {
  fs::path folder;
  std::vector<std::string> lines;

  BigFile() {
    std::random_device random;
    folder = fs::temp_directory_path() / ("ruvo-bench-" + std::to_string(random()));
    fs::create_directories(folder);
    fs::copy(fs::path(RUVO_SOURCE_DIR) / "data", folder, fs::copy_options::recursive);
    TextFileRead limits = readTextFile(folder / "array_max.inf");
    limits.lines[1] = limits.lines[1].substr(0, 70) + "     4000";
    writeTextFileSafely(folder / "array_max.inf", limits.lines);
    TextFileRead file = readTextFile(fs::path(RUVO_CORPUS_DIR) / "big/1548072_many_atoms.res");
    bool started = false;
    for (const std::string& line : file.lines) {
      std::string trimmed = trimText(line);
      started = started || beginsWith(trimmed, "TITL");
      if (started) lines.push_back(trimmed);
    }
  }
  ~BigFile() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

struct Session {
  ScriptedPlatform platform;
  Workspace ws;
  explicit Session(const BigFile& big) : ws(platform, big.folder) {
    ws.limits.atm_max = 4000;
    ws.InsFileName = (big.folder / "big.res").string();
  }
  // Reads the file once; false when it was refused.
  bool read(const BigFile& big) {
    ws.FileBuffer = big.lines;
    return FileProcess(ws);
  }
};

void BM_ReadLargestFile(benchmark::State& state) {
  BigFile big;
  Session session(big);
  for (auto _ : state) {
    if (!session.read(big)) state.SkipWithError("the file was refused");
    benchmark::DoNotOptimize(session.ws.model.NonHCount);
  }
  state.counters["atoms"] = session.ws.model.NonHCount + session.ws.model.HCount;
}
BENCHMARK(BM_ReadLargestFile)->Unit(benchmark::kMillisecond);

void BM_WriteLargestFileText(benchmark::State& state) {
  BigFile big;
  Session session(big);
  if (!session.read(big)) state.SkipWithError("the file was refused");
  for (auto _ : state) {
    std::vector<std::string> lines = insFileLines(session.ws.model);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_WriteLargestFileText)->Unit(benchmark::kMillisecond);

// The duplicate-label check that every read and save ends with.
void BM_DuplicationCheckLargestFile(benchmark::State& state) {
  BigFile big;
  Session session(big);
  if (!session.read(big)) state.SkipWithError("the file was refused");
  for (auto _ : state) {
    DuplicationCheckClick(session.ws);
    benchmark::DoNotOptimize(session.ws.WorkGrid.rowCount());
  }
}
BENCHMARK(BM_DuplicationCheckLargestFile)->Unit(benchmark::kMillisecond);

// The whole save: temporary file, numbered backup, move into place, reload, ".bak" copy.
void BM_SaveLargestFile(benchmark::State& state) {
  BigFile big;
  Session session(big);
  if (!session.read(big)) state.SkipWithError("the file was refused");
  session.ws.InsFileName = (big.folder / "big.ins").string();
  for (auto _ : state) {
    SaveIns1Click(session.ws);
    state.PauseTiming();
    // Keep the backup numbers from running out.
    for (const auto& entry : fs::directory_iterator(big.folder)) {
      if (entry.path().stem() == "big" && entry.path().extension() != ".ins")
        fs::remove(entry.path());
    }
    session.ws.model.CommandLine[0] = "TITL big";
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveLargestFile)->Unit(benchmark::kMillisecond);

}  // namespace
