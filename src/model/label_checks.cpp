#include "model/label_checks.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/workspace.h"
#include "common/text.h"
#include "model/ins_writer.h"

namespace ruvo {

namespace {

// Appends a row for every pair i < j of equal labels among labels[1..count] that stand in
// the same residue (SHELXL allows the same label in different residues), in the order of
// i, then j. Equal labels are found through a hash table, so the cost grows with the
// atoms and the pairs reported.
int listDuplicatedPairs(const std::vector<std::string>& labels,
                        const std::vector<std::string>& residues, int count, StringGrid& grid,
                        bool& cleared) {
  // Each atom's key: its label as compared, a line break, its residue.
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  std::vector<std::string> keys(n);
  for (std::size_t a = 1; a <= n; ++a) {
    std::string& key = keys[a - 1];
    key = upperText(trimText(labels[a]));
    key += '\n';
    key += residues[a];
  }
  // The first atom of each key, found by open addressing in a table at most half full.
  std::vector<std::size_t> first(n);
  std::size_t size = 1;
  while (size < 2 * n) size *= 2;
  constexpr std::size_t kFree = static_cast<std::size_t>(-1);
  std::vector<std::size_t> slots(size, kFree);
  for (std::size_t a = 0; a < n; ++a) {
    std::size_t s = std::hash<std::string>{}(keys[a]) & (size - 1);
    while (slots[s] != kFree && keys[slots[s]] != keys[a]) s = (s + 1) & (size - 1);
    if (slots[s] == kFree) slots[s] = a;
    first[a] = slots[s];
  }
  // Counted from the end: the atoms after each one that it duplicates.
  std::vector<std::size_t> seen(n, 0), later(n);
  for (std::size_t a = n; a-- > 0;) later[a] = seen[first[a]]++;
  int pairs = 0;
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t rest = 0; rest < later[a]; ++rest) {
      if (!cleared) {
        grid.truncate(1);
        cleared = true;
      }
      grid.appendRow({keys[a].substr(0, keys[a].find('\n')), "Duplicated"});
      ++pairs;
    }
  }
  return pairs;
}

}  // namespace

bool isNonPositiveDefinite(double u11, double u22, double u33, double u23, double u13, double u12) {
  const double minor2 = u11 * u22 - u12 * u12;
  const double det =
      2 * u12 * u23 * u13 + u11 * u22 * u33 - u11 * u23 * u23 - u22 * u13 * u13 - u33 * u12 * u12;
  return u11 <= 0 || minor2 <= 0 || det <= 0;
}

void DuplicationCheckClick(Workspace& ws) {
  const StructureModel& m = ws.model;
  if (m.NonHCount + m.HCount <= 0) return;
  bool cleared = false;
  const AtomResidues residues = atomResidues(m);
  int pairs = listDuplicatedPairs(m.NonHLabel, residues.nonH, m.NonHCount, ws.WorkGrid, cleared);
  pairs += listDuplicatedPairs(m.HLabel, residues.h, m.HCount, ws.WorkGrid, cleared);
  if (pairs > 0) {
    ws.platform.message(std::to_string(pairs) +
                        " duplicated atom labels exist!  Check them by F10!");
  }
}

void NonPosCheckClick(Workspace& ws) {
  const StructureModel& m = ws.model;
  int count = 0;
  for (int i = 1; i <= m.NonHCount; ++i) {
    const auto a = static_cast<std::size_t>(i);
    if (m.NonHAniso[a] != 1) continue;
    if (!isNonPositiveDefinite(m.NonHU11[a], m.NonHU22[a], m.NonHU33[a], m.NonHU23[a], m.NonHU13[a],
                               m.NonHU12[a])) {
      continue;
    }
    if (count == 0) ws.WorkGrid = StringGrid({"No.", "Non-Positive"});
    ws.WorkGrid.appendRow({std::to_string(i), trimText(m.NonHLabel[a])});
    ++count;
  }
  if (count > 0) {
    ws.platform.message("Warning!: " + std::to_string(count) +
                        " Non-Positive Definite Atoms Exist!  Check them by F10!");
  }
}

}  // namespace ruvo
