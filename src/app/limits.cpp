/*
 * Reads the capacity limits from array_max.inf, a fixed-column file whose value on each line
 * starts after character 70. A missing file is created from defaultArrayMaxLines and the built-in
 * Limits defaults are used. Each value that is read must be a non-negative integer no larger than
 * its key's bound in kKeys, and the results go into a copy that replaces `limits` only after every
 * line read has passed.
 */
#include "app/limits.h"

#include "app/platform.h"
#include "common/text.h"
#include "common/text_file.h"

namespace ruvo {

const std::vector<std::string>& defaultArrayMaxLines() {
  static const std::vector<std::string> lines = {
      "Maximum number of all atoms including expanded atoms (exp_max):           10000",
      "Maximum number of non-H atoms = Maximum number of H atoms (atm_max):      1000",
      "Maximum number of elements to be handled (elem_max):                       30",
      "Maximum number of symmetry operations (sym_max):                           200",
      "Maximum number of bond connections to be handled (con_max):               30000",
      "Maximum number of command lines in ins/res files (cmd_max):                500",
      "Maximum number of atoms for the locating fragments (frg_max):              300",
      "",
      "Note!: the value given in the end of each line should start, at least, after 71st "
      "letter of the line. The example starts at 76th character.",
  };
  return lines;
}

namespace {

struct LimitKey {
  const char* name;
  // kKeys is indexed by line number, so its order must match both the file's lines and the targets
  // array below.
  long long largest;  // what the model's index types and a desktop's memory can hold
};

// exp_max and atm_max are bound by memory (a model at both bounds takes about 1 GB;
// 100 000 atoms take about 100 MB), elem_max by the 8-bit SFAC numbers.
constexpr LimitKey kKeys[] = {{"exp_max", 1000000}, {"atm_max", 500000},  {"elem_max", 256},
                              {"sym_max", 10000},   {"con_max", 1000000}, {"cmd_max", 100000},
                              {"frg_max", 65535}};

}  // namespace

bool readArrayMax(const std::filesystem::path& startFolder, Limits& limits, Platform& platform,
                  FileSystem& files) {
  const std::filesystem::path path = startFolder / "array_max.inf";
  std::error_code ec;
  // A missing file resets `limits` to the defaults and returns true even if writing the new file
  // failed; the write error is only shown.
  if (!std::filesystem::exists(path, ec)) {
    platform.message("number of maximum numbers of atoms will be set in a newly created file: " +
                     startFolder.string() + "/array_max.inf");
    std::string error = writeTextFileSafely(path, defaultArrayMaxLines(), files);
    if (!error.empty()) platform.message(error);
    limits = Limits{};
    return true;
  }
  TextFileRead file = readTextFile(path);
  if (!file.ok) {
    platform.message(file.error);
    return false;
  }
  Limits read = limits;
  // This covers only the six int fields; frg_max is a std::uint16_t and is stored separately
  // below.
  int* targets[] = {&read.exp_max, &read.atm_max, &read.elem_max,
                    &read.sym_max, &read.con_max, &read.cmd_max};
  // At most seven lines are read. A shorter file leaves the remaining fields at their incoming
  // values.
  for (std::size_t n = 0; n < 7 && n < file.lines.size(); ++n) {
    std::string line = trimText(file.lines[n]);
    // Characters after the first 70 of the trimmed line form the value. A line of 70 characters or
    // fewer gives empty text, which must then pass the integer check.
    std::string valueText = line.size() > 70 ? line.substr(70) : std::string();
    std::optional<long long> value = parseInteger(valueText);
    if (!value || *value < 0) {
      platform.message(notAnIntegerMessage(trimText(valueText)) + " (array_max.inf, line " +
                       std::to_string(n + 1) + ")");
      return false;
    }
    // For example, atm_max = 600000 is above its 500000 bound, so the message is shown and nothing
    // is committed.
    if (*value > kKeys[n].largest) {
      platform.message(std::string(kKeys[n].name) + " = " + std::to_string(*value) +
                       " is more than Ruvo can hold; the largest is " +
                       std::to_string(kKeys[n].largest) + " (array_max.inf, line " +
                       std::to_string(n + 1) + "). Lower it and open the file again.");
      return false;
    }
    if (n < 6) {
      *targets[n] = static_cast<int>(*value);
    } else {
      // frg_max's bound of 65535 fits std::uint16_t, so this cast never wraps.
      read.frg_max = static_cast<std::uint16_t>(*value);
    }
  }
  limits = read;
  return true;
}

}  // namespace ruvo
