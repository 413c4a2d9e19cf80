// The file-system steps of every write, behind one seam: the real disk in the program,
// a double in tests that makes any step fail (a full disk, a read-only folder, a refused
// rename) to show that no failure loses or half-writes a file.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace ruvo {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Creates or replaces `path` with `content`. A failure may leave part of it behind.
  virtual std::error_code writeFile(const std::filesystem::path& path, std::string_view content);
  virtual std::error_code rename(const std::filesystem::path& from,
                                 const std::filesystem::path& to);
  // Best effort: a file that cannot be removed stays.
  virtual void remove(const std::filesystem::path& path);
  virtual bool exists(const std::filesystem::path& path);
};

// The local disk.
FileSystem& localFileSystem();

}  // namespace ruvo
