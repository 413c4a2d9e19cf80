#include "model/atom_section.h"

#include <cstdint>

#include "model/structure_model.h"

namespace ruvo {

namespace {

using Lines = std::vector<std::string>;

void prependTo(Lines& target, const Lines& lines) {
  target.insert(target.begin(), lines.begin(), lines.end());
}

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// The first free H atom after `after` (in model order) standing before non-H atom `place`.
int nextFreeH(const StructureModel& m, int place, int after) {
  for (int k = after + 1; k <= m.HCount; ++k) {
    if (m.HAfixGroup[at(k)] == 0 && m.HBeforeNonH[at(k)] == place) return k;
  }
  return 0;
}

// Where lines that stood at the place before non-H atom `place` go (0 = after the last).
Lines& linesAtPlace(StructureModel& m, int place) {
  if (int h = nextFreeH(m, place, 0)) return m.HLinesBefore[at(h)];
  if (place >= 1 && place <= m.NonHCount) return m.NonHLinesBefore[at(place)];
  return m.LinesAfterAtoms;
}

template <typename T>
void shiftDown(std::vector<T>& array, int index, int count) {
  for (int i = index; i < count; ++i) array[at(i)] = std::move(array[at(i + 1)]);
  array[at(count)] = T();
}

void removeNonH(StructureModel& m, int j) {
  // The lines and free H atoms before j now stand before the next non-H atom.
  int next = j < m.NonHCount ? j + 1 : 0;
  Lines moved = std::move(m.NonHLinesBefore[at(j)]);
  prependTo(linesAtPlace(m, next), moved);
  shiftDown(m.NonHLinesBefore, j, m.NonHCount);
  for (int k = 1; k <= m.HCount; ++k) {
    int& place = m.HBeforeNonH[at(k)];
    if (place == j && next == 0) place = 0;
    else if (place > j) --place;
  }
}

void removeH(StructureModel& m, int k) {
  Lines moved = std::move(m.HLinesBefore[at(k)]);
  int group = m.HAfixGroup[at(k)];
  if (group == 0) {
    int place = m.HBeforeNonH[at(k)];
    if (int h = nextFreeH(m, place, k)) {
      prependTo(m.HLinesBefore[at(h)], moved);
    } else if (place >= 1 && place <= m.NonHCount) {
      prependTo(m.NonHLinesBefore[at(place)], moved);
    } else {
      prependTo(m.LinesAfterAtoms, moved);
    }
  } else {
    int h = 0;
    for (int i = k + 1; i <= m.HCount && h == 0; ++i) {
      if (m.HAfixGroup[at(i)] == group) h = i;
    }
    if (h) {
      prependTo(m.HLinesBefore[at(h)], moved);
    } else {
      // After the group: before whatever follows the group's parent.
      int parent = 0;
      for (int i = 1; i <= m.NonHCount && parent == 0; ++i) {
        if (m.NonHAfixGroup[at(i)] == group) parent = i;
      }
      int next = parent >= 1 && parent < m.NonHCount ? parent + 1 : 0;
      prependTo(linesAtPlace(m, next), moved);
    }
  }
  shiftDown(m.HLinesBefore, k, m.HCount);
  shiftDown(m.HBeforeNonH, k, m.HCount);
}

}  // namespace

void removeAtomSectionLines(StructureModel& model, int kind, int index) {
  if (kind == 1 && index >= 1 && index <= model.NonHCount) removeNonH(model, index);
  if (kind == 2 && index >= 1 && index <= model.HCount) removeH(model, index);
}

std::vector<CommandLineRange> atomSectionLineRanges(StructureModel& model) {
  std::vector<CommandLineRange> ranges;
  auto add = [&ranges](std::vector<std::string>& lines) {
    if (!lines.empty()) ranges.push_back({&lines, 0, static_cast<int>(lines.size())});
  };
  for (int j = 1; j <= model.NonHCount; ++j) add(model.NonHLinesBefore[at(j)]);
  for (int k = 1; k <= model.HCount; ++k) add(model.HLinesBefore[at(k)]);
  add(model.LinesAfterAtoms);
  return ranges;
}

int heldPartNumber(long long written) { return static_cast<std::uint8_t>(written); }

int writtenPartNumber(int held) { return held > 127 ? held - 256 : held; }

}  // namespace ruvo
