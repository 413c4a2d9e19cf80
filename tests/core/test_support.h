// A scratch folder for one test, with the current directory restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace ruvo::testing {

class ScratchFolder {
 public:
  // Remembers the current directory on construction and creates a temporary directory whose name
  // joins two random_device draws.
  ScratchFolder() : previous_(std::filesystem::current_path()) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("ruvo-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  // Restores the current directory before removing the folder. It adds owner permissions so that
  // read-only entries left by a test can still be deleted, and ignores errors from both steps
  // through ec.
  ~ScratchFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

  // Creates parent directories, so a name may contain subfolders. Binary mode writes the content
  // byte for byte, with no line-ending translation.
  std::filesystem::path write(const std::string& name, const std::string& content) const {
    std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  // A missing file gives an empty string, because a failed stream yields an empty iterator range.
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// The shipped default settings (graphics1.inf, elems.inf, …) copied into `folder`.
inline void seedStartFolder(const std::filesystem::path& folder) {
  const std::filesystem::path data = std::filesystem::path(RUVO_SOURCE_DIR) / "data";
  std::filesystem::copy(
      data, folder,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
}

// A small but complete instruction file whose first line is `titl`.
inline std::string minimalInstructionFile(const std::string& titl = "TITL sample") {
  return titl +
         "\nCELL 0.71073 10 10 10 90 90 90\nZERR 4 0 0 0 0 0 0\nLATT 1\nSFAC C\nUNIT 4\n"
         "L.S. 4\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11.0 0.05\nHKLF 4\nEND\n";
}

}  // namespace ruvo::testing
