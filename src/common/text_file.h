// Whole-file text reading and safe writing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ruvo {

struct TextFileRead {
  bool ok = false;
  std::vector<std::string> lines;  // as in the file, not trimmed
  std::string error;               // a sentence for the user when !ok
};

// Reads a text file as lines. Refuses files that cannot be opened and files holding
// NUL bytes (binary data); an empty file gives ok with no lines.
TextFileRead readTextFile(const std::filesystem::path& path);

// Removes the carriage return that ends each line of a file written with CR LF line ends,
// for readers that keep the lines as written (not trimmed).
void dropCarriageReturns(std::vector<std::string>& lines);

// Writes the lines (each followed by "\n") to a temporary file in the same folder and
// then moves it over `path`, so a failed write never leaves a half-written file.
// Returns an empty string on success, else a sentence for the user.
std::string writeTextFileSafely(const std::filesystem::path& path,
                                const std::vector<std::string>& lines);

}  // namespace ruvo
