/*
 * Implements FileSystem on the real disk through std::filesystem and std::ofstream, turning each
 * failure into a std::error_code; remove and exists drop their errors.
 */
#include "common/file_system.h"

#include <cerrno>
#include <fstream>

namespace ruvo {

namespace fs = std::filesystem;

std::error_code FileSystem::writeFile(const fs::path& path, std::string_view content) {
  // Cleared so that a failure that sets no errno reports EIO rather than an older code; closing
  // before the last test counts a failed flush as a failure too.
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) {
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (out) return {};
  }
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

std::error_code FileSystem::rename(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec;
}

void FileSystem::remove(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

bool FileSystem::exists(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

FileSystem& localFileSystem() {
  static FileSystem disk;  // holds no state
  return disk;
}

}  // namespace ruvo
