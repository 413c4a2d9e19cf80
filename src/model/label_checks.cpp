#include "model/label_checks.h"

#include <string>

#include "app/workspace.h"
#include "common/text.h"

namespace ruvo {

namespace {

// Appends a row for every pair i < j of equal labels among labels[1..count].
int listDuplicatedPairs(const std::vector<std::string>& labels, int count, StringGrid& grid,
                        bool& cleared) {
  std::vector<std::string> keys;
  for (int i = 1; i <= count; ++i) keys.push_back(upperText(trimText(labels[i])));
  int pairs = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    for (std::size_t j = i + 1; j < keys.size(); ++j) {
      if (keys[i] != keys[j]) continue;
      if (!cleared) {
        grid.truncate(1);
        cleared = true;
      }
      grid.appendRow({keys[i], "Duplicated"});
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
  int pairs = listDuplicatedPairs(m.NonHLabel, m.NonHCount, ws.WorkGrid, cleared);
  pairs += listDuplicatedPairs(m.HLabel, m.HCount, ws.WorkGrid, cleared);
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
