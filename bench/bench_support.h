// What the open and save benchmarks share: a start folder with raised capacities, the
// largest corpus file, a generated structure of any size, the floors each path is
// measured against, and a best-of-runs clock.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/text_file.h"

namespace ruvo::bench {

namespace fs = std::filesystem;

// Seconds taken by the fastest of `runs` calls: on a shared machine the fastest run is
// the one least disturbed, so ratios of fastest runs are the steadiest figures.
template <typename F>
double fastestSeconds(int runs, F&& f) {
  double best = std::numeric_limits<double>::infinity();
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    f();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// Keeps the fastest of the timed iterations of a benchmark loop.
class FastestRun {
 public:
  void start() { begun_ = std::chrono::steady_clock::now(); }
  void stop() {
    best_ = std::min(
        best_, std::chrono::duration<double>(std::chrono::steady_clock::now() - begun_).count());
  }
  double seconds() const { return best_; }

 private:
  std::chrono::steady_clock::time_point begun_;
  double best_ = std::numeric_limits<double>::infinity();
};

// Peak resident memory of the process so far, in MB.
inline double peakMemoryMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A temporary start folder with the shipped settings, its capacities raised to hold
// `atoms` atoms of a kind; removed with the object.
class StartFolder {
 public:
  explicit StartFolder(int atoms) {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("ruvo-bench-" + std::to_string(random()));
    fs::create_directories(path_);
    fs::copy(fs::path(RUVO_SOURCE_DIR) / "data", path_, fs::copy_options::recursive);
    TextFileRead limits = readTextFile(path_ / "array_max.inf");
    auto set = [&](std::size_t line, long long value) {
      limits.lines[line] = limits.lines[line].substr(0, 70) + "  " + std::to_string(value);
    };
    set(0, std::max<long long>(10000, 2LL * atoms + 10));  // exp_max
    set(1, std::max<long long>(1000, atoms + 10));         // atm_max
    set(4, std::max<long long>(30000, 4LL * atoms));       // con_max
    writeTextFileSafely(path_ / "array_max.inf", limits.lines);
  }
  ~StartFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  StartFolder(const StartFolder&) = delete;
  StartFolder& operator=(const StartFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The lines of the largest corpus file from TITL on, trimmed as the open reads them.
inline std::vector<std::string> largestCorpusFile() {
  std::vector<std::string> lines;
  TextFileRead file = readTextFile(fs::path(RUVO_CORPUS_DIR) / "big/1548072_many_atoms.res");
  bool started = false;
  for (const std::string& line : file.lines) {
    std::string trimmed = trimText(line);
    started = started || beginsWith(trimmed, "TITL");
    if (started) lines.push_back(trimmed);
  }
  return lines;
}

// An instruction file of benzene molecules in P1, each its own residue (C1–C6, H1–H6 with
// AFIX 43), stacked 3.5 Å apart in columns 6.6 Å apart and turned at random: the packing
// of an aromatic crystal, `molecules` × 12 atoms.
inline std::vector<std::string> benzeneCrystalFile(int molecules) {
  int side = 1;
  while (side * side * static_cast<int>(std::lround(side * 6.6 / 3.5)) < molecules) ++side;
  const int layers = static_cast<int>(std::lround(side * 6.6 / 3.5));
  const double a = side * 6.6, c = layers * 3.5;
  std::vector<std::string> lines = {
      "TITL benzene crystal",
      "CELL 0.71073 " + fixedText(a, 1, 4) + " " + fixedText(a, 1, 4) + " " + fixedText(c, 1, 4) +
          " 90 90 90",
      "ZERR 1 0.001 0.001 0.001 0 0 0",
      "LATT -1",
      "SFAC C H",
      "UNIT " + std::to_string(6 * molecules) + " " + std::to_string(6 * molecules),
      "L.S. 4",
      "PLAN 20",
      "FMAP 2",
      "FVAR 1.00000"};
  std::mt19937 random(12);
  std::uniform_real_distribution<double> turn(0, 2 * M_PI);
  auto atom = [&](const std::string& label, int sfac, double x, double y, double z, double u) {
    return label + " " + std::to_string(sfac) + fixedText(x / a, 11, 6) + fixedText(y / a, 11, 6) +
           fixedText(z / c, 11, 6) + "  11.00000" + fixedText(u, 10, 5);
  };
  int placed = 0;
  for (int l = 0; l < layers && placed < molecules; ++l) {
    for (int j = 0; j < side && placed < molecules; ++j) {
      for (int i = 0; i < side && placed < molecules; ++i) {
        ++placed;
        lines.push_back("RESI " + std::to_string(placed) + " BNZ");
        const double phi = turn(random);
        for (int k = 0; k < 6; ++k) {
          const double angle = phi + k * M_PI / 3, x = (i + 0.5) * 6.6, y = (j + 0.5) * 6.6;
          const std::string n = std::to_string(k + 1);
          lines.push_back(atom("C" + n, 1, x + 1.39 * std::cos(angle), y + 1.39 * std::sin(angle),
                               (l + 0.5) * 3.5, 0.05));
          lines.push_back("AFIX 43");
          lines.push_back(atom("H" + n, 2, x + 2.47 * std::cos(angle), y + 2.47 * std::sin(angle),
                               (l + 0.5) * 3.5, -1.2));
          lines.push_back("AFIX 0");
        }
      }
    }
  }
  lines.push_back("HKLF 4");
  lines.push_back("END");
  return lines;
}

// The floor of a read: the file's bytes, split into lines and blank-separated fields,
// every field that is a number converted with from_chars. Returns the numbers found.
inline std::size_t readFloor(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = bytes.find('\n', begin)) != std::string::npos; begin = end + 1)
    lines.emplace_back(bytes.data() + begin, end - begin);
  std::size_t numbers = 0;
  for (std::string_view line : lines) {
    std::size_t at = 0;
    while (at < line.size()) {
      while (at < line.size() && line[at] == ' ') ++at;
      std::size_t end = at;
      while (end < line.size() && line[end] != ' ') ++end;
      double value = 0;
      if (std::from_chars(line.data() + at, line.data() + end, value).ec == std::errc()) ++numbers;
      at = end;
    }
  }
  return numbers;
}

// The numbers of each line of a file, for the save floor.
inline std::vector<std::vector<double>> numbersByLine(const std::vector<std::string>& lines) {
  std::vector<std::vector<double>> numbers;
  for (const std::string& line : lines) {
    std::vector<double>& row = numbers.emplace_back();
    for (const std::string& field : splitFields(line)) {
      double value = 0;
      if (std::from_chars(field.data(), field.data() + field.size(), value).ec == std::errc())
        row.push_back(value);
    }
  }
  return numbers;
}

// The floor of a save of a file whose lines hold `numbers`: each number formatted with
// to_chars, then the save's file steps (temporary file, the previous file moved to its
// backup name, the temporary file moved into place, the file read back, the ".bak" copy).
inline void saveFloor(const std::vector<std::vector<double>>& numbers, const fs::path& target) {
  std::vector<std::string> lines;
  lines.reserve(numbers.size());
  char text[32];
  for (const std::vector<double>& row : numbers) {
    std::string& line = lines.emplace_back("LABEL 1");
    for (double value : row) {
      char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
      line.push_back(' ');
      line.append(text, end);
    }
  }
  FileSystem& files = localFileSystem();
  writeTemporaryFile(files, target, lines);
  fs::path backup = target;
  backup.replace_extension(".000");
  if (files.exists(target)) files.rename(target, backup);
  files.rename(temporaryNameFor(target), target);
  TextFileRead back = readTextFile(target);
  fs::path bak = target;
  bak.replace_extension(".bak");
  writeTextFileSafely(bak, back.lines);
  files.remove(backup);
}

}  // namespace ruvo::bench
