#include "common/text_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "common/text.h"

namespace ruvo {

TextFileRead readTextFile(const std::filesystem::path& path) {
  TextFileRead result;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    result.error = "Cannot read " + path.string() + ": it is a folder.";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "Cannot open " + path.string() + " for reading.";
    return result;
  }
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

std::string writeTextFileSafely(const std::filesystem::path& path,
                                const std::vector<std::string>& lines) {
  std::filesystem::path temp = path;
  temp += ".ruvo-tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "Cannot create " + temp.string() + ": the folder may be read-only.";
    for (const std::string& line : lines) out << line << '\n';
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return "Writing " + path.string() + " failed (is the disk full?). The file is unchanged.";
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return "Cannot replace " + path.string() + ". The file is unchanged.";
  }
  return {};
}

void dropCarriageReturns(std::vector<std::string>& lines) {
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
}

}  // namespace ruvo
