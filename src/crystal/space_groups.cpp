/*
 * Supplies space-group operator sets and recognises a group from its operators. Groups up to
 * kBuiltInGroups are expanded from a compact table of representative positions plus centring
 * translations. Higher numbers are parsed from the trimmed lines of spcg.inf, block by block, into
 * the same OperatorSet form. For recognition, a file's LATT and SYMM instructions become a sorted,
 * duplicate-free list of operator keys with translations in 24ths. findSpaceGroup compares that
 * list for equality first with every built-in setting and then with the catalogue read from
 * spcg.inf. The "REM SPCG" line text is formatted here as well.
 */
#include "crystal/space_groups.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"

namespace ruvo {

namespace {

// One setting of a built-in group. Entries sharing a number are that group's settings, numbered 1,
// 2, ... in table order: group 7 has Pc, Pn and Pa as settings 1 to 3, and group 1 has P1, C1, F1
// and I1.
struct BuiltInEntry {
  int number;
  const char* symbol;
  char centring;                // P (none), C, A, I or F
  const char* representatives;  // "; "-separated, in stored order
};

// International Tables, Vol. A, general positions; Pnnn, Pban and Pmmn in origin choice 2.
constexpr BuiltInEntry kBuiltIn[] = {
    {1, "P1", 'P', "x,y,z"},
    {1, "C1", 'C', "x,y,z"},
    {1, "F1", 'F', "x,y,z"},
    {1, "I1", 'I', "x,y,z"},
    {2, "P1-", 'P', "x,y,z; -x,-y,-z"},
    {3, "P2", 'P', "x,y,z; -x,y,-z"},
    {4, "P21", 'P', "x,y,z; -x,y+1/2,-z"},
    {5, "C2", 'C', "x,y,z; -x,y,-z"},
    {5, "I2", 'I', "x,y,z; -x,y,-z"},
    {6, "Pm", 'P', "x,y,z; x,-y,z"},
    {7, "Pc", 'P', "x,y,z; x,-y,z+1/2"},
    {7, "Pn", 'P', "x,y,z; x+1/2,-y,z+1/2"},
    {7, "Pa", 'P', "x,y,z; x+1/2,-y,z"},
    {8, "Cm", 'C', "x,y,z; x,-y,z"},
    {8, "Im", 'I', "x,y,z; x,-y,z"},
    {9, "Cc", 'C', "x,y,z; x,-y,z+1/2"},
    {9, "Ia", 'I', "x,y,z; x+1/2,-y,z"},
    {10, "P2/m", 'P', "x,y,z; x,-y,z; -x,-y,-z; -x,y,-z"},
    {11, "P21/m", 'P', "x,y,z; -x,y+1/2,-z; -x,-y,-z; x,-y+1/2,z"},
    {12, "C2/m", 'C', "x,y,z; x,-y,z; -x,-y,-z; -x,y,-z"},
    {12, "I2/m", 'I', "x,y,z; x,-y,z; -x,-y,-z; -x,y,-z"},
    {13, "P2/c", 'P', "x,y,z; -x,y,-z+1/2; -x,-y,-z; x,-y,z+1/2"},
    {13, "P2/a", 'P', "x,y,z; x+1/2,-y,z; -x,-y,-z; -x+1/2,y,-z"},
    {13, "P2/n", 'P', "x,y,z; x+1/2,-y,z+1/2; -x,-y,-z; -x+1/2,y,-z+1/2"},
    {14, "P21/c", 'P', "x,y,z; -x,y+1/2,-z+1/2; -x,-y,-z; x,-y+1/2,z+1/2"},
    {14, "P21/a", 'P', "x,y,z; -x+1/2,y+1/2,-z; -x,-y,-z; x+1/2,-y+1/2,z"},
    {14, "P21/n", 'P', "x,y,z; -x+1/2,y+1/2,-z+1/2; -x,-y,-z; x+1/2,-y+1/2,z+1/2"},
    {15, "C2/c", 'C', "x,y,z; -x,y,-z+1/2; -x,-y,-z; x,-y,z+1/2"},
    {15, "I2/a", 'I', "x,y,z; -x+1/2,y,-z; -x,-y,-z; x+1/2,-y,z"},
    {16, "P222", 'P', "x,y,z; -x,-y,z; x,-y,-z; -x,y,-z"},
    {17, "P2221", 'P', "x,y,z; x,-y,-z; -x,-y,z+1/2; -x,y,-z+1/2"},
    {18, "P21212", 'P', "x,y,z; -x,-y,z; x+1/2,-y+1/2,-z; -x+1/2,y+1/2,-z"},
    {19, "P212121", 'P', "x,y,z; -x+1/2,-y,z+1/2; x+1/2,-y+1/2,-z; -x,y+1/2,-z+1/2"},
    {20, "C2221", 'C', "x,y,z; x,-y,-z; -x,-y,z+1/2; -x,y,-z+1/2"},
    {21, "C222", 'C', "x,y,z; -x,-y,z; x,-y,-z; -x,y,-z"},
    {22, "F222", 'F', "x,y,z; -x,-y,z; x,-y,-z; -x,y,-z"},
    {23, "I222", 'I', "x,y,z; -x,-y,z; x,-y,-z; -x,y,-z"},
    {24, "I212121", 'I', "x,y,z; -x+1/2,-y,z+1/2; x+1/2,-y+1/2,-z; -x,y+1/2,-z+1/2"},
    {25, "Pmm2", 'P', "x,y,z; -x,-y,z; x,-y,z; -x,y,z"},
    {26, "Pmc21", 'P', "x,y,z; -x,y,z; -x,-y,z+1/2; x,-y,z+1/2"},
    {27, "Pcc2", 'P', "x,y,z; -x,-y,z; -x,y,z+1/2; x,-y,z+1/2"},
    {28, "Pma2", 'P', "x,y,z; -x,-y,z; -x+1/2,y,z; x+1/2,-y,z"},
    {29, "Pca21", 'P', "x,y,z; -x,-y,z+1/2; -x+1/2,y,z+1/2; x+1/2,-y,z"},
    {30, "Pnc2", 'P', "x,y,z; -x,-y,z; -x,y+1/2,z+1/2; x,-y+1/2,z+1/2"},
    {31, "Pmn21", 'P', "x,y,z; -x,y,z; -x+1/2,-y,z+1/2; x+1/2,-y,z+1/2"},
    {32, "Pba2", 'P', "x,y,z; -x,-y,z; -x+1/2,y+1/2,z; x+1/2,-y+1/2,z"},
    {33, "Pna21", 'P', "x,y,z; -x,-y,z+1/2; -x+1/2,y+1/2,z+1/2; x+1/2,-y+1/2,z"},
    {34, "Pnn2", 'P', "x,y,z; -x,-y,z; -x+1/2,y+1/2,z+1/2; x+1/2,-y+1/2,z+1/2"},
    {35, "Cmm2", 'C', "x,y,z; -x,-y,z; -x,y,z; x,-y,z"},
    {36, "Cmc21", 'C', "x,y,z; -x,y,z; -x,-y,z+1/2; x,-y,z+1/2"},
    {37, "Ccc2", 'C', "x,y,z; -x,-y,z; -x,y,z+1/2; x,-y,z+1/2"},
    {38, "Amm2", 'A', "x,y,z; -x,-y,z; -x,y,z; x,-y,z"},
    {39, "Abm2", 'A', "x,y,z; -x,-y,z; -x,y+1/2,z; x,-y+1/2,z"},
    {40, "Ama2", 'A', "x,y,z; -x,-y,z; -x+1/2,y,z; x+1/2,-y,z"},
    {41, "Aba2", 'A', "x,y,z; -x,-y,z; -x+1/2,y+1/2,z; x+1/2,-y+1/2,z"},
    {42, "Fmm2", 'F', "x,y,z; -x,-y,z; -x,y,z; x,-y,z"},
    {43, "Fdd2", 'F', "x,y,z; -x,-y,z; -x+1/4,y+1/4,z+1/4; x+1/4,-y+1/4,z+1/4"},
    {44, "Imm2", 'I', "x,y,z; -x,-y,z; -x,y,z; x,-y,z"},
    {45, "Iba2", 'I', "x,y,z; -x,-y,z; -x,y,z+1/2; x,-y,z+1/2"},
    {46, "Ima2", 'I', "x,y,z; -x,-y,z; -x+1/2,y,z; x+1/2,-y,z"},
    {47, "Pmmm", 'P', "x,y,z; -x,-y,z; x,-y,-z; -x,y,-z; -x,-y,-z; x,y,-z; -x,y,z; x,-y,z"},
    {48, "Pnnn", 'P',
     "x,y,z; x+1/2,-y,z+1/2; -x,-y,-z; -x+1/2,y,-z+1/2; -x,y+1/2,z+1/2; x+1/2,y+1/2,-z; "
     "x,-y+1/2,-z+1/2; -x+1/2,-y+1/2,z"},
    {49, "Pccm", 'P',
     "x,y,z; -x,y,z+1/2; -x,-y,-z; x,-y,-z+1/2; -x,-y,z; x,-y,z+1/2; x,y,-z; -x,y,-z+1/2"},
    {50, "Pban", 'P',
     "x,y,z; -x+1/2,y,-z; -x,-y,-z; x+1/2,-y,z; -x+1/2,-y+1/2,z; x,-y+1/2,-z; x+1/2,y+1/2,-z; "
     "-x,y+1/2,z"},
    {51, "Pmma", 'P',
     "x,y,z; -x+1/2,y,z; -x,-y,-z; x+1/2,-y,-z; -x,y,-z; x+1/2,y,-z; x,-y,z; -x+1/2,-y,z"},
    {52, "Pnna", 'P',
     "x,y,z; x,-y+1/2,-z+1/2; -x,-y,-z; -x,y+1/2,z+1/2; -x+1/2,-y,z; -x+1/2,y+1/2,-z+1/2; "
     "x+1/2,y,-z; x+1/2,-y+1/2,z+1/2"},
    {53, "Pmna", 'P',
     "x,y,z; -x+1/2,y,-z+1/2; -x,-y,-z; x+1/2,-y,z+1/2; x,-y,-z; -x+1/2,-y,z+1/2; -x,y,z; "
     "x+1/2,y,-z+1/2"},
    {54, "Pcca", 'P',
     "x,y,z; x+1/2,-y,-z+1/2; -x,-y,-z; -x+1/2,y,z+1/2; -x+1/2,-y,z; -x,y,-z+1/2; x+1/2,y,-z; "
     "x,-y,z+1/2"},
    {55, "Pbam", 'P',
     "x,y,z; x+1/2,-y+1/2,-z; -x,-y,-z; -x+1/2,y+1/2,z; -x,-y,z; -x+1/2,y+1/2,-z; x,y,-z; "
     "x+1/2,-y+1/2,z"},
    {56, "Pccn", 'P',
     "x,y,z; x+1/2,-y,-z+1/2; -x,-y,-z; -x+1/2,y,z+1/2; -x+1/2,-y+1/2,z; -x,y+1/2,-z+1/2; "
     "x+1/2,y+1/2,-z; x,-y+1/2,z+1/2"},
    {57, "Pbcm", 'P',
     "x,y,z; x,-y+1/2,-z; -x,-y,-z; -x,y+1/2,z; -x,-y,z+1/2; -x,y+1/2,-z+1/2; x,y,-z+1/2; "
     "x,-y+1/2,z+1/2"},
    {58, "Pnnm", 'P',
     "x,y,z; x+1/2,-y+1/2,-z+1/2; -x,-y,-z; -x+1/2,y+1/2,z+1/2; -x,-y,z; -x+1/2,y+1/2,-z+1/2; "
     "x,y,-z; x+1/2,-y+1/2,z+1/2"},
    {59, "Pmmn", 'P',
     "x,y,z; x,-y+1/2,z; -x,-y,-z; -x,y+1/2,-z; -x+1/2,y,z; -x+1/2,-y+1/2,z; x+1/2,-y,-z; "
     "x+1/2,y+1/2,-z"},
    {60, "Pbcn", 'P',
     "x,y,z; x+1/2,-y+1/2,-z; -x,-y,-z; -x+1/2,y+1/2,z; -x+1/2,-y+1/2,z+1/2; -x,y,-z+1/2; "
     "x+1/2,y+1/2,-z+1/2; x,-y,z+1/2"},
    {61, "Pbca", 'P',
     "x,y,z; -x,y+1/2,-z+1/2; -x,-y,-z; x,-y+1/2,z+1/2; x+1/2,-y+1/2,-z; -x+1/2,-y,z+1/2; "
     "-x+1/2,y+1/2,z; x+1/2,y,-z+1/2"},
    {62, "Pnma", 'P',
     "x,y,z; -x,y+1/2,-z; -x,-y,-z; x,-y+1/2,z; x+1/2,-y+1/2,-z+1/2; -x+1/2,-y,z+1/2; "
     "-x+1/2,y+1/2,z+1/2; x+1/2,y,-z+1/2"},
    {63, "Cmcm", 'C',
     "x,y,z; x,-y,-z; x,y,-z+1/2; x,-y,z+1/2; -x,-y,-z; -x,y,z; -x,-y,z+1/2; -x,y,-z+1/2"},
    {64, "Cmca", 'C',
     "x,y,z; x,-y,-z; x,-y+1/2,z+1/2; x,y+1/2,-z+1/2; -x,-y,-z; -x,y,z; -x,y+1/2,-z+1/2; "
     "-x,-y+1/2,z+1/2"},
    {65, "Cmmm", 'C', "x,y,z; -x,-y,z; x,-y,-z; -x,y,-z; -x,-y,-z; x,y,-z; -x,y,z; x,-y,z"},
};

// Translations added by each lattice centring, as fractions of the cell. 'P' and any other letter
// add none and F adds three, so an F entry ends with four times as many operators as
// representatives.
std::vector<std::array<double, 3>> centringVectors(char centring) {
  switch (centring) {
    case 'C':
      return {{0.5, 0.5, 0}};
    case 'A':
      return {{0, 0.5, 0.5}};
    case 'I':
      return {{0.5, 0.5, 0.5}};
    case 'F':
      return {{0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}};
    default:
      return {};
  }
}

// Pointers into the static table in table order, so index setting-1 picks the setting; empty for a
// number without entries.
std::vector<const BuiltInEntry*> entriesOf(int number) {
  std::vector<const BuiltInEntry*> found;
  for (const BuiltInEntry& entry : kBuiltIn) {
    if (entry.number == number) found.push_back(&entry);
  }
  return found;
}

SpaceGroupSetting build(const BuiltInEntry& entry) {
  SpaceGroupSetting group;
  group.symbol = entry.symbol;
  // Fdd2's quarter translations need quarter steps; every other entry has halves.
  const bool quarters = group.symbol == "Fdd2";
  group.operators.unit = quarters ? 0.25 : 0.5;
  group.operators.unitText = quarters ? "1/4" : "1/2";
  std::vector<OperatorTerms> representatives;
  const std::string_view list = entry.representatives;
  // start runs up to size inclusive so the item after the last ';' is read; find's npos is cut to
  // size, and start = size + 1 ends the loop.
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    // The result is dereferenced unchecked, so every item in the table must parse.
    representatives.push_back(*parseOperatorTerms(list.substr(start, end - start)));
    start = end + 1;
  }
  std::vector<OperatorTerms> all = representatives;
  // Each centring vector adds a full copy of the representatives. Example: C2/c's -x,y,-z+1/2 with
  // (1/2,1/2,0) gives translations (1/2,1/2,1/2); I2/a's x+1/2,-y,z with (1/2,1/2,1/2) gives x =
  // 1, reduced to 0, so (0,1/2,1/2).
  for (const std::array<double, 3>& vector : centringVectors(entry.centring)) {
    for (OperatorTerms terms : representatives) {
      for (std::size_t axis = 0; axis < 3; ++axis) {
        const double t = terms.trans[axis] + vector[axis];
        // t - floor(t) maps any t, negative ones included, into [0, 1).
        terms.trans[axis] = t - std::floor(t);
      }
      all.push_back(terms);
    }
  }
  // Cleared so the set holds exactly the operators built here, whatever a default OperatorSet
  // contains.
  group.operators.ops.clear();
  for (const OperatorTerms& terms : all)
    group.operators.ops.push_back(*toSymOp(terms, group.operators.unit));
  return group;
}

}  // namespace

int builtInSettingCount(int number) {
  return static_cast<int>(entriesOf(number).size());
}

SpaceGroupSetting builtInGroup(int number, int setting) {
  // at() throws std::out_of_range for a setting outside 1..count, and so for any setting of a
  // number beyond the table.
  return build(*entriesOf(number).at(static_cast<std::size_t>(setting - 1)));
}

namespace {

std::string rightAligned(const std::string& text, std::size_t width) {
  // Longer text is returned whole, never cut; "P21/c" at width 12 gets seven leading blanks.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The fields of a line split at its word starts, the last one running to the end of the
// line: fields beyond `n` join the n-th.
std::vector<std::string> leadingFields(const std::string& line, std::size_t n) {
  std::vector<std::string> fields = splitAtWordStarts(line);
  // Too few fields yields an empty vector, which every caller treats as an unusable line.
  if (fields.size() < n) return {};
  // Example with n = 4: a line with five fields keeps the first three and joins the fourth and
  // fifth into the last field.
  for (std::size_t i = n; i < fields.size(); ++i) fields[n - 1] += fields[i];
  fields.resize(n);
  for (std::string& field : fields) field = trimText(field);
  return fields;
}

}  // namespace

namespace {

using Status = SpcgFileEntry::Status;

std::size_t findLine(const std::vector<std::string>& lines, std::size_t from, std::size_t to,
                     const std::string& text) {
  // Returns `to` when the text is absent, so callers compare the result with the end they passed.
  for (std::size_t i = from; i < to; ++i) {
    if (lines[i] == text) return i;
  }
  return to;
}

// The block of one group: its "#" line and its "END" line (trimmed lines).
struct GroupBlock {
  std::size_t head = 0, end = 0;
};

// Reads the settings count of a block and, when `setting` exists, that setting.
SpcgFileEntry readBlock(const std::vector<std::string>& lines, GroupBlock block, int setting) {
  SpcgFileEntry entry;
  const auto [head, end] = block;
  // The count line is read only when it lies inside the block. A missing, unreadable or
  // out-of-range count (1..1000) marks the whole block Malformed, with settings left at 0.
  std::optional<long long> settings =
      head + 1 < end ? parseInteger(lines[head + 1]) : std::optional<long long>();
  if (!settings || *settings < 1 || *settings > 1000) {
    entry.status = Status::Malformed;
    return entry;
  }
  entry.settings = static_cast<int>(*settings);
  // A setting outside 1..settings returns NoInfo with settings filled in; the catalogue calls with
  // setting 0 just to get this count.
  if (setting < 1 || setting > entry.settings) return entry;
  // The "$n" and "SEND" searches stay inside the block, so a setting's lines never come from the
  // next group.
  const std::size_t start = findLine(lines, head + 1, end, "$" + std::to_string(setting));
  if (start == end) return entry;
  const std::size_t send = findLine(lines, start + 1, end, "SEND");
  if (send == end) return entry;

  // From here on the setting exists, so any failure below reports Malformed rather than NoInfo.
  entry.status = Status::Malformed;
  if (start + 1 >= send) return entry;
  const std::vector<std::string> header = leadingFields(lines[start + 1], 4);
  if (header.empty()) return entry;
  std::optional<long long> count = parseInteger(header[1]);
  std::optional<double> unit = parseNumber(header[2]);
  // count must fit OperatorSet::kCapacity; !(*unit > 0) rejects NaN as well as zero and negative
  // units.
  if (!count || *count < 1 || *count > OperatorSet::kCapacity || !unit || !(*unit > 0)) {
    return entry;
  }
  const std::size_t first = start + 2;
  // There must be at least count lines before SEND; lines beyond count are ignored.
  if (send - first < static_cast<std::size_t>(*count)) return entry;
  OperatorSet set;
  set.unit = *unit;
  set.unitText = header[3];
  set.ops.clear();
  // A setting reads, for instance, "$2", then a header of symbol, count 4, unit 0.5 and unit text
  // 1/2, then four lines of twelve integers each, then "SEND".
  for (std::size_t row = first; row < first + static_cast<std::size_t>(*count); ++row) {
    const std::vector<std::string> fields = leadingFields(lines[row], 12);
    if (fields.empty()) return entry;
    SymOp op;
    for (std::size_t i = 0; i < 12; ++i) {
      std::optional<long long> value = parseInteger(fields[i]);
      // Each value must fit std::int8_t, the type SymOp's entries are stored in.
      if (!value || *value < -128 || *value > 127) return entry;
      op.m[i] = static_cast<std::int8_t>(*value);
    }
    set.ops.push_back(op);
  }
  entry.status = Status::Found;
  entry.group = {header[0], std::move(set)};
  return entry;
}

std::vector<std::string> trimmedLines(const std::vector<std::string>& raw) {
  std::vector<std::string> lines;
  lines.reserve(raw.size());
  for (const std::string& line : raw) lines.push_back(trimText(line));
  return lines;
}

}  // namespace

SpcgFileEntry findSpcgEntry(const std::vector<std::string>& rawLines, int number, int setting) {
  // Every line is trimmed once, so markers such as "#75" or "END" match despite surrounding
  // blanks.
  const std::vector<std::string> lines = trimmedLines(rawLines);
  const std::size_t size = lines.size();
  const std::size_t head = findLine(lines, 0, size, "#" + std::to_string(number));
  // Only the first "#number" line counts, so a later block with the same number is never reached;
  // a missing block or END returns the default entry, NoInfo with settings 0.
  if (head == size) return {};
  const std::size_t end = findLine(lines, head + 1, size, "END");
  if (end == size) return {};
  return readBlock(lines, {head, end}, setting);
}

std::optional<std::vector<OperatorKey>> instructionOperatorKeys(
    const std::vector<std::string>& lines) {
  // The identity is always listed, whether or not a SYMM line gives it.
  std::vector<OperatorTerms> listed(1);
  listed[0].rot = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  long long latt = 1;
  for (const std::string& line : lines) {
    const std::string word = commandWord(line);
    if (word == "LATT") {
      const std::vector<std::string> fields = splitFields(line);
      // A LATT line without a value counts as 1; when there are several LATT lines, the last one
      // wins.
      std::optional<long long> value = fields.size() > 1 ? parseInteger(fields[1]) : 1LL;
      // 0 and values beyond ±7 have no centring row below, so they abandon the whole hint.
      if (!value || *value == 0 || std::llabs(*value) > 7) return std::nullopt;
      latt = *value;
    } else if (word == "SYMM") {
      // After trimming, the first four characters are the instruction word, so the rest is the
      // operator text.
      std::optional<OperatorTerms> terms = parseOperatorTerms(trimText(line).substr(4));
      if (!terms) return std::nullopt;
      listed.push_back(*terms);
    }
  }
  // Centring vectors in 24ths: P, I, R (obverse), F, A, B, C.
  static const std::vector<std::vector<std::array<int, 3>>> centrings = {
      {},
      {{12, 12, 12}},
      {{16, 8, 8}, {8, 16, 16}},
      {{0, 12, 12}, {12, 0, 12}, {12, 12, 0}},
      {{0, 12, 12}},
      {{12, 0, 12}},
      {{12, 12, 0}}};
  std::vector<std::array<int, 3>> shifts = {{0, 0, 0}};
  const auto& extra = centrings[static_cast<std::size_t>(std::llabs(latt) - 1)];
  shifts.insert(shifts.end(), extra.begin(), extra.end());
  std::vector<OperatorKey> keys;
  // A positive LATT adds the inverse of every position (sign -1); a negative one does not.
  for (int sign : latt > 0 ? std::vector<int>{1, -1} : std::vector<int>{1}) {
    for (const OperatorTerms& terms : listed) {
      for (const auto& shift : shifts) {
        OperatorKey key = operatorKey(terms);
        for (std::size_t row = 0; row < 3; ++row) {
          for (std::size_t col = 0; col < 3; ++col) key[row * 4 + col] *= sign;
          // Translations are in 24ths, reduced into 0..23; C++ % keeps the sign, hence the +24.
          // Example: sign -1 and translation 6 give (-6 % 24 + 24) % 24 = 18, while translation 12
          // plus shift 12 gives 0.
          key[row * 4 + 3] = ((sign * key[row * 4 + 3] + shift[row]) % 24 + 24) % 24;
        }
        keys.push_back(key);
      }
    }
  }
  // Sorting and dropping duplicates make the list canonical: a repeated SYMM line or an explicit
  // identity leaves it unchanged, and two sets compare with ==.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

SpaceGroupCatalogue::SpaceGroupCatalogue(const std::vector<std::string>& spcgLines) {
  const std::vector<std::string> lines = trimmedLines(spcgLines);
  // seen marks numbers already taken, so only the first block of each number enters. It is set
  // before the END check, so a block without END still hides later blocks of its number.
  std::vector<bool> seen(1001, false);
  for (std::size_t head = 0; head < lines.size(); ++head) {
    if (lines[head].size() < 2 || lines[head][0] != '#') continue;
    std::optional<long long> number = parseInteger(lines[head].substr(1));
    // Built-in numbers are skipped because the table supplies them; numbers above 1000 would
    // overrun seen.
    if (!number || *number <= kBuiltInGroups || *number > 1000 ||
        seen[static_cast<std::size_t>(*number)])
      continue;
    seen[static_cast<std::size_t>(*number)] = true;
    const std::size_t end = findLine(lines, head + 1, lines.size(), "END");
    if (end == lines.size()) continue;
    // Setting 0 yields only the count. Each setting is then read on its own, and those not Found
    // are skipped, so one malformed setting does not drop the others.
    const int settings = readBlock(lines, {head, end}, 0).settings;
    for (int setting = 1; setting <= settings; ++setting) {
      SpcgFileEntry entry = readBlock(lines, {head, end}, setting);
      if (entry.status != Status::Found) continue;
      entries_.push_back({static_cast<int>(*number), setting, std::move(entry.group.symbol),
                          sortedKeys(entry.group.operators)});
    }
  }
}

namespace {

// The built-in settings with their operators as sorted keys, made once.
const std::vector<SpaceGroupCatalogue::Entry>& builtInEntries() {
  // Built once, on first use, as a function-local static, and reused by every later match.
  static const std::vector<SpaceGroupCatalogue::Entry> entries = [] {
    std::vector<SpaceGroupCatalogue::Entry> made;
    for (int number = 1; number <= kBuiltInGroups; ++number) {
      for (int setting = 1; setting <= builtInSettingCount(number); ++setting) {
        SpaceGroupSetting group = builtInGroup(number, setting);
        made.push_back({number, setting, group.symbol, sortedKeys(group.operators)});
      }
    }
    return made;
  }();
  return entries;
}

}  // namespace

SpaceGroupMatch findSpaceGroup(const std::vector<OperatorKey>& keys,
                               const SpaceGroupCatalogue& spcg) {
  // Built-in settings are searched before the catalogue and the first exact match wins, so an
  // operator set that both hold resolves to the built-in number.
  for (const auto* entries : {&builtInEntries(), &spcg.entries()}) {
    for (const SpaceGroupCatalogue::Entry& entry : *entries) {
      if (entry.keys == keys) return {entry.number, entry.setting, entry.symbol};
    }
  }
  // Number 0 tells the caller that nothing matched.
  return {};
}

std::string spcgLineText(const std::string& symbol, int number, int setting) {
  // Example: ("P21/c", 14, 1) gives "REM SPCG", seven blanks, "P21/c", two blanks, " 14", four
  // blanks and "1".
  return "REM SPCG" + rightAligned(symbol, 12) + "  " + rightAligned(std::to_string(number), 3) +
         "    " + std::to_string(setting);
}

}  // namespace ruvo
