// The space-group table: groups 1 to 65 built into the program, every higher number read
// from spcg.inf in the start folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "crystal/symmetry.h"

namespace ruvo {

struct SpaceGroupSetting {
  std::string symbol;  // as shown to the user: "P21/c", "Fdd2"
  OperatorSet operators;
};

// Groups at or below this number come from the built-in table.
inline constexpr int kBuiltInGroups = 65;

// The number of settings the built-in table holds for `number` (0 beyond the table).
int builtInSettingCount(int number);
// The built-in entry for `number` and `setting` (1-based); the setting must exist. Its
// operators are the representatives followed, for each centring vector in turn, by every
// representative with that vector added, translations reduced into [0, 1).
SpaceGroupSetting builtInGroup(int number, int setting);

// What spcg.inf holds for one group and setting.
struct SpcgFileEntry {
  enum class Status {
    Found,
    NoInfo,     // the group, its "END", the setting's "$" line or its "SEND" is missing
    Malformed,  // fewer operator lines than announced, or a header or line that is unusable
  };
  Status status = Status::NoInfo;
  int settings = 0;  // from the line after the "#" line; 0 when the group was not found
  SpaceGroupSetting group;
};

// Looks up group `number`, setting `setting` in the lines of spcg.inf: the first block
// from "#number" to "END", the number of settings on its next line, the setting from
// "$setting" to "SEND", its header (symbol, operator count, unit, unit text) and one line
// of twelve integers per operator. Lines are trimmed; fields are separated by blanks.
SpcgFileEntry findSpcgEntry(const std::vector<std::string>& lines, int number, int setting);

// The text of a "REM SPCG" line: the symbol right-aligned in 12 characters, two blanks,
// the number right-aligned in 3, four blanks and the setting.
std::string spcgLineText(const std::string& symbol, int number, int setting);

}  // namespace ruvo

namespace ruvo {

// The positions that the LATT and SYMM instructions among `lines` generate (the identity,
// each SYMM operator, the inversion for a positive LATT, the centring of |LATT|), as
// sorted operator keys; nullopt when a SYMM line cannot be read.
std::optional<std::vector<OperatorKey>> instructionOperatorKeys(
    const std::vector<std::string>& lines);

// The first group and setting of the table (built in, then spcg.inf's blocks in file
// order) whose operator set equals `keys`; number 0 when none does.
struct SpaceGroupMatch {
  int number = 0;
  int setting = 0;
  std::string symbol;
};

// Every setting spcg.inf holds beyond the built-in groups, read once: the first block of
// each number, in file order, with its operators as sorted keys. Unusable settings are left
// out.
class SpaceGroupCatalogue {
 public:
  SpaceGroupCatalogue() = default;
  explicit SpaceGroupCatalogue(const std::vector<std::string>& spcgLines);

  struct Entry {
    int number = 0;
    int setting = 0;
    std::string symbol;
    std::vector<OperatorKey> keys;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

SpaceGroupMatch findSpaceGroup(const std::vector<OperatorKey>& keys,
                               const SpaceGroupCatalogue& spcg);

}  // namespace ruvo
