/*
 * Reads whole text files into lines with folder, size and binary checks, and writes lines to a
 * temporary file beside the target that is then renamed over it. Every disk step of a write goes
 * through the FileSystem passed in, and each failure becomes one sentence for the user instead of
 * an exception.
 */
#include "common/text_file.h"

#include <fstream>
#include <iterator>

#include "common/text.h"

namespace ruvo {

TextFileRead readTextFile(const std::filesystem::path& path) {
  TextFileRead result;
  auto tooLarge = [&] {
    return path.string() + " is larger than the " + std::to_string(kLargestTextFile / 1000000) +
           " MB that Ruvo reads from a text file.";
  };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    result.error = "Cannot read " + path.string() + ": it is a folder.";
    return result;
  }
  // A size that cannot be read leaves ec set; the read then starts from an empty buffer and the
  // loop below still caps the total.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kLargestTextFile) {
    result.error = tooLarge();
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "Cannot open " + path.string() + " for reading.";
    return result;
  }
  // The size seen first, then whatever a file still growing (or of no known size) holds.
  std::string content(ec ? 0 : static_cast<std::size_t>(size), '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  // gcount shrinks the buffer when the file held fewer bytes than its size said.
  content.resize(static_cast<std::size_t>(in.gcount()));
  char chunk[65536];
  // The comma operator reads a chunk and then tests whether it brought any bytes; end of file sets
  // the stream false and ends the loop.
  while (in && (in.read(chunk, sizeof chunk), in.gcount() > 0)) {
    content.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (content.size() > kLargestTextFile) {
      result.error = tooLarge();
      return result;
    }
  }
  if (in.bad()) {
    result.error = "Reading " + path.string() + " failed.";
    return result;
  }
  if (content.find('\0') != std::string::npos) {
    result.error = path.string() + " is not a text file.";
    return result;
  }
  result.lines = splitLines(content);
  result.ok = true;
  return result;
}

std::filesystem::path temporaryNameFor(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".ruvo-new";
  return temp;
}

std::error_code writeTemporaryFile(FileSystem& files, const std::filesystem::path& path,
                                   const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last one too, ends in "\n"; no lines give an empty file.
  for (const std::string& line : lines) text.append(line).push_back('\n');
  const std::filesystem::path temp = temporaryNameFor(path);
  std::error_code error = files.writeFile(temp, text);
  if (error) files.remove(temp);
  return error;
}

std::string writeTextFileSafely(const std::filesystem::path& path,
                                const std::vector<std::string>& lines, FileSystem& files) {
  if (std::error_code error = writeTemporaryFile(files, path, lines)) {
    return "Ruvo cannot write " + path.string() + " (" + error.message() +
           "). The file is unchanged.";
  }
  const std::filesystem::path temp = temporaryNameFor(path);
  if (std::error_code error = files.rename(temp, path)) {
    // The temporary file is removed so that a refused rename leaves only the old file.
    files.remove(temp);
    return "Ruvo cannot replace " + path.string() + " (" + error.message() +
           "). The file is unchanged.";
  }
  return {};
}

void dropCarriageReturns(std::vector<std::string>& lines) {
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
}

}  // namespace ruvo
