/*
 * Builds one temporary start folder per process, copied from the data folder with a smaller
 * array_max.inf, and opens instruction text in a fresh workspace the way the program opens a file.
 * A Session builds a workspace on that folder and reads its graphics settings. A SampleSession
 * then opens a fixed small structure. Every helper finds its paths through startFolder, so the
 * first call creates the folder, seeds it and schedules its removal.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/open_file.h"
#include "app/settings_commands.h"
#include "common/text.h"
#include "graphics/recording_canvas.h"
#include "graphics/renderer.h"

namespace ruvo::fuzzing {

namespace fs = std::filesystem;

const fs::path& startFolder() {
  // Built once, on the first call; the process id in the name keeps parallel fuzzer processes out
  // of each other's folders.
  static const fs::path folder = [] {
    fs::path made = fs::temp_directory_path() / ("ruvo-fuzz-" + std::to_string(getpid()));
    fs::create_directories(made);
    fs::copy(fs::path(RUVO_SOURCE_DIR) / "data", made,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Capacities below the shipped ones: every open sizes the model afresh, and
    // smaller arrays let far more inputs run; the limits' checks are met all the sooner.
    std::ofstream limits(made / "array_max.inf", std::ios::trunc);
    // Seven lines, each the word capacity, 62 blanks and one value, replacing the copied file.
    for (const char* value : {"3000", "400", "30", "200", "10000", "300", "300"})
      limits << "capacity" << std::string(62, ' ') << value << "\n";
    // The exit handler calls startFolder again, which by then only returns the built path; removal
    // errors are ignored so the exit cannot throw.
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(startFolder(), ignored);
    });
    return made;
  }();
  return folder;
}

std::string startFileContent(const std::string& name) {
  std::ifstream in(startFolder() / name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeStartFile(const std::string& name, const std::string& content) {
  std::ofstream(startFolder() / name, std::ios::binary | std::ios::trunc) << content;
}

Session::Session() : ws(std::make_unique<Workspace>(platform, startFolder())) {
  ws->LastFolder = startFolder();
  // If the shipped settings do not read here, the data is at fault, not the input, so the run
  // aborts.
  if (!GraphicsSettings1Click(*ws)) fault("the shipped settings were not read");
}

std::vector<std::string> openedLines(const std::string& bytes) {
  // A single NUL byte refuses the whole input; the empty result is then rejected by openLines.
  if (bytes.find('\0') != std::string::npos) return {};
  std::vector<std::string> lines = splitLines(bytes);
  for (std::string& line : lines) line = trimText(line);
  return lines;
}

bool openLines(Workspace& ws, std::vector<std::string> lines, const std::string& name) {
  // The first line must be a TITL instruction; anything else is refused before the workspace is
  // touched.
  if (lines.empty() || commandWord(lines[0]) != "TITL") return false;
  ws.FileBuffer = std::move(lines);
  ws.InsFileName = (startFolder() / name).string();
  return runSpine(ws);
}

std::vector<std::string> sampleLines() {
  return openedLines(
      "TITL sample\nCELL 0.71073 10 10 10 90 90 90\nZERR 4 0 0 0 0 0 0\nLATT 1\nSFAC C H O\n"
      "UNIT 4 4 1\nL.S. 4\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11.0 0.05\nAFIX 43\n"
      "H1 2 0.1 0.3 0.3 11.0 -1.2\nAFIX 0\nO1 3 0.2 0.2 0.3 11.0 0.05\nHKLF 4\n"
      "Q1 1 0.3 0.3 0.3 11 0.05 1.0\nEND\n");
}

SampleSession::SampleSession() {
  // The sample is fixed text, so a failure to open it is a program fault rather than an input
  // fault.
  if (!openLines(*ws, sampleLines(), "sample.ins")) fault("the sample structure does not open");
}

std::string textOf(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

void draw(Workspace& ws) {
  RecordingCanvas canvas;
  drawMoleculeOn(ws, canvas);
}

void fault(const std::string& why) {
  std::fprintf(stderr, "fault: %s\n", why.c_str());
  std::abort();
}

}  // namespace ruvo::fuzzing
