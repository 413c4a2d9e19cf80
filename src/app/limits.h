// Capacity limits read from array_max.inf in the start folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_system.h"

namespace ruvo {

class Platform;

struct Limits {
  int exp_max = 10000;
  int atm_max = 1000;
  int elem_max = 30;
  int sym_max = 200;
  int con_max = 30000;
  int cmd_max = 500;
  std::uint16_t frg_max = 300;
};

// The nine lines written when array_max.inf is missing.
const std::vector<std::string>& defaultArrayMaxLines();

// Reads start/array_max.inf into `limits`, creating the file with the defaults (after
// telling the user) when it is missing. On a value that is not an integer it shows a
// message naming the text, leaves `limits` as it was and returns false.
bool readArrayMax(const std::filesystem::path& startFolder, Limits& limits, Platform& platform,
                  FileSystem& files = localFileSystem());

}  // namespace ruvo
