#include "model/atom_section.h"

#include <cstdint>

#include "model/structure_model.h"

namespace ruvo {

namespace {

using Lines = std::vector<std::string>;

void prependTo(Lines& target, const Lines& lines) {
  target.insert(target.begin(), lines.begin(), lines.end());
}

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// The atoms still held while removals go on.
struct Counts {
  int nonH = 0;
  int h = 0;
};

// The first free H atom after `after` (in model order) standing before non-H atom `place`.
int nextFreeH(const StructureModel& m, const Counts& n, int place, int after) {
  for (int k = after + 1; k <= n.h; ++k) {
    if (m.HAfixGroup[at(k)] == 0 && m.HBeforeNonH[at(k)] == place) return k;
  }
  return 0;
}

// Where lines that stood at the place before non-H atom `place` go (0 = after the last).
Lines& linesAtPlace(StructureModel& m, const Counts& n, int place) {
  if (int h = nextFreeH(m, n, place, 0)) return m.HLinesBefore[at(h)];
  if (place >= 1 && place <= n.nonH) return m.NonHLinesBefore[at(place)];
  return m.LinesAfterAtoms;
}

template <typename T>
void shiftDown(std::vector<T>& array, int index, int count) {
  for (int i = index; i < count; ++i) array[at(i)] = std::move(array[at(i + 1)]);
  array[at(count)] = T();
}

void removeNonH(StructureModel& m, Counts& n, int j) {
  // The lines and free H atoms before j now stand before the next non-H atom (added atoms
  // stand after all lines read, so none goes before them).
  int next = j < n.nonH && !m.Added[kNonH][at(j + 1)] ? j + 1 : 0;
  Lines moved = std::move(m.NonHLinesBefore[at(j)]);
  prependTo(linesAtPlace(m, n, next), moved);
  shiftDown(m.NonHLinesBefore, j, n.nonH);
  --n.nonH;
  for (int k = 1; k <= n.h; ++k) {
    int& place = m.HBeforeNonH[at(k)];
    if (place == j && next == 0)
      place = 0;
    else if (place > j)
      --place;
  }
}

void removeH(StructureModel& m, Counts& n, int k) {
  Lines moved = std::move(m.HLinesBefore[at(k)]);
  int group = m.HAfixGroup[at(k)];
  if (group == 0) {
    int place = m.HBeforeNonH[at(k)];
    if (int h = nextFreeH(m, n, place, k)) {
      prependTo(m.HLinesBefore[at(h)], moved);
    } else if (place >= 1 && place <= n.nonH) {
      prependTo(m.NonHLinesBefore[at(place)], moved);
    } else {
      prependTo(m.LinesAfterAtoms, moved);
    }
  } else {
    int h = 0;
    for (int i = k + 1; i <= n.h && h == 0; ++i) {
      if (m.HAfixGroup[at(i)] == group) h = i;
    }
    if (h) {
      prependTo(m.HLinesBefore[at(h)], moved);
    } else {
      // After the group: before whatever follows the group's parent.
      int parent = 0;
      for (int i = 1; i <= n.nonH && parent == 0; ++i) {
        if (m.NonHAfixGroup[at(i)] == group) parent = i;
      }
      int next = parent >= 1 && parent < n.nonH ? parent + 1 : 0;
      prependTo(linesAtPlace(m, n, next), moved);
    }
  }
  shiftDown(m.HLinesBefore, k, n.h);
  shiftDown(m.HBeforeNonH, k, n.h);
  --n.h;
}

void remove(StructureModel& m, Counts& n, int kind, int index) {
  if (kind == kNonH && index >= 1 && index <= n.nonH) removeNonH(m, n, index);
  if (kind == kHydrogen && index >= 1 && index <= n.h) removeH(m, n, index);
}

}  // namespace

void removeAtomSectionLines(StructureModel& model, int kind, int index) {
  Counts counts{model.NonHCount, model.HCount};
  remove(model, counts, kind, index);
}

void removeMarkedAtomSectionLines(StructureModel& model, int kind) {
  Counts counts{model.NonHCount, model.HCount};
  const int count = kind == kNonH ? model.NonHCount : kind == kHydrogen ? model.HCount : 0;
  for (int i = count; i >= 1; --i) {
    if (model.DeleteMark[at(kind)][at(i)] == 1) remove(model, counts, kind, i);
  }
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

int heldPartNumber(long long written) {
  return static_cast<std::uint8_t>(written);
}

int writtenPartNumber(int held) {
  return held > 127 ? held - 256 : held;
}

}  // namespace ruvo
