// What every fuzz target shares: a start folder seeded with the shipped settings, and the
// open of an instruction file from bytes, as the program opens one from disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scripted_platform.h"
#include "app/workspace.h"

namespace ruvo::fuzzing {

// A folder of its own for this process, seeded with the shipped settings files once.
const std::filesystem::path& startFolder();

// The content of `name` in the start folder (the shipped file until a target writes it).
std::string startFileContent(const std::string& name);

// Writes `content` to `name` in the start folder.
void writeStartFile(const std::string& name, const std::string& content);

// A fresh workspace on the start folder, its settings read and its arrays sized.
struct Session {
  Session();
  ScriptedPlatform platform;
  std::unique_ptr<Workspace> ws;
};

// The lines of a text file's bytes as the open reads them (trimmed); empty when the open
// refuses the bytes (NUL bytes, no lines).
std::vector<std::string> openedLines(const std::string& bytes);

// Opens the lines as the instruction file `name` (the spine: read, bonds, drawing); true
// when the model took the file.
bool openLines(Workspace& ws, std::vector<std::string> lines, const std::string& name);

// A small structure with H atoms, a riding group and a peak, for targets that fuzz a
// settings file and then open something against it.
std::vector<std::string> sampleLines();

// The fuzz input as text.
std::string textOf(const std::uint8_t* data, std::size_t size);

// A fresh session with the sample structure open as sample.ins in the start folder.
struct SampleSession : Session {
  SampleSession();
};

// Draws the current view into a recording canvas, as the window would after a command.
void draw(Workspace& ws);

// Stops the run with the reason on stderr, so libFuzzer keeps the input.
[[noreturn]] void fault(const std::string& why);

}  // namespace ruvo::fuzzing
