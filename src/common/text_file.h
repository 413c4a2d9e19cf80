// Whole-file text reading and safe writing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/file_system.h"

namespace ruvo {

struct TextFileRead {
  bool ok = false;
  std::vector<std::string> lines;  // as in the file, not trimmed
  std::string error;               // a sentence for the user when !ok
};

// The largest text file read: a full model at the largest capacities is a few MB, and
// the lines of a file need a few times its size in memory.
constexpr std::uintmax_t kLargestTextFile = 64000000;

// Reads a text file as lines. Refuses files that cannot be opened, files larger than
// kLargestTextFile and files holding NUL bytes (binary data); an empty file gives ok with
// no lines.
TextFileRead readTextFile(const std::filesystem::path& path);

// The name a new text is written under first, beside the file it is to replace.
std::filesystem::path temporaryNameFor(const std::filesystem::path& path);

// Writes the lines (each followed by "\n") under the temporary name for `path`. On a
// failure nothing is left behind and the error is returned.
std::error_code writeTemporaryFile(FileSystem& files, const std::filesystem::path& path,
                                   const std::vector<std::string>& lines);

// Writes the lines to the temporary name and then moves that over `path`, so a failed
// write never leaves a half-written file or a changed one. Returns an empty string on
// success, else a sentence for the user.
std::string writeTextFileSafely(const std::filesystem::path& path,
                                const std::vector<std::string>& lines,
                                FileSystem& files = localFileSystem());

}  // namespace ruvo
