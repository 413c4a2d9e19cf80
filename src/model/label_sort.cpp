/*
 * Sorts atom labels into a standard order: heavier elements first by ElemWeight, then the label's
 * number, its first suffix letter and the rest of its suffix. sortNonHLabels and sortHLabels cut
 * the atoms into stretches wherever kept lines, a PART change or a free H atom stand between
 * atoms. Each stretch not opened by a SAME, AFIX or FRAG line is sorted on its own. Every per-atom
 * array and the pick list then move by the one order that sortedOrder returns. sortedOrder also
 * fills a table showing how each label was split and keyed.
 */
#include "model/label_sort.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "common/text.h"
#include "model/structure_model.h"
#include "windows/string_grid.h"

namespace ruvo {

namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Digit runs compare as numbers, everything else as upper-case characters.
bool naturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      std::string ra = a.substr(i, ei - i), rb = b.substr(j, ej - j);
      // Leading zeros are stripped, so "007" and "7" compare equal and the walk goes on past them.
      // A longer stripped run is the larger number, so "A9" sorts before "A10".
      ra.erase(0, std::min(ra.find_first_not_of('0'), ra.size()));
      rb.erase(0, std::min(rb.find_first_not_of('0'), rb.size()));
      if (ra.size() != rb.size()) return ra.size() < rb.size();
      if (ra != rb) return ra < rb;
      i = ei;
      j = ej;
      continue;
    }
    const char ca = static_cast<char>(std::toupper(static_cast<unsigned char>(a[i])));
    const char cb = static_cast<char>(std::toupper(static_cast<unsigned char>(b[j])));
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  // When one side runs out, the side with less text left sorts first, so "B" comes before "B2".
  // Equal remainders give false both ways.
  return a.size() - i < b.size() - j;
}

// Kept lines that give the atoms after them a context: anything but blank and REM lines.
bool setsContext(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    const std::string word = trimText(commandWord(trimText(line)));
    return !word.empty() && word != "REM";
  });
}

// Lines that make the order of the atoms after them matter.
bool opensOrderedStretch(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    const std::string word = commandWord(line);
    return word == "SAME" || word == "AFIX" || word == "FRAG";
  });
}

// Atoms first..last, sorted among themselves unless `ordered`.
struct Stretch {
  int first = 1, last = 0;
  bool ordered = false;
};

// The new order of atoms 1..count: order[position] = old index.
std::vector<int> sortedOrder(const std::vector<std::string>& labels, int count,
                             const std::vector<Stretch>& stretches, const StructureModel& model,
                             StringGrid& table) {
  const std::vector<int> ranks = elementRanks(model);
  std::vector<SortKey> keys(at(count + 1));
  for (int i = 1; i <= count; ++i) keys[at(i)] = sortKey(labels[at(i)], model, ranks);
  std::vector<int> order(at(count + 1));
  // order starts as the identity with slot 0 unused. Only unordered stretches are sorted, each
  // within its own bounds. The sort is stable, so equal keys keep file order.
  std::iota(order.begin(), order.end(), 0);
  for (const Stretch& s : stretches) {
    if (s.ordered) continue;
    std::stable_sort(order.begin() + s.first, order.begin() + s.last + 1,
                     [&keys](int a, int b) { return sortsBefore(keys[at(a)], keys[at(b)]); });
  }

  table = StringGrid({"Label", "Digit Mask", "Element Length", "Digit Count", "Suffix Length",
                      "Element Rank", "Number", "Letter Code", "Sort Key", "Done", "Sorted Label"});
  // Each row describes old atom i, except the last column, which shows the label now at position
  // i.
  for (int i = 1; i <= count; ++i) {
    const std::string label = trimText(labels[at(i)]);
    const LabelParts parts = splitLabel(label);
    std::string mask;
    for (char c : label) mask += isDigit(c) ? '1' : '0';
    const SortKey& key = keys[at(i)];
    table.appendRow({label, mask, std::to_string(parts.element.size()),
                     std::to_string(parts.digits.size()), std::to_string(parts.suffix.size()),
                     std::to_string(key.rank), std::to_string(key.number),
                     std::to_string(key.letter), std::to_string(key.shownKey()), "1",
                     trimText(labels[at(order[at(i)])])});
  }
  return order;
}

template <typename T>
void reorder(std::vector<T>& array, const std::vector<int>& order) {
  // Only slots 0..count are copied, and slot 0 keeps its value. The array must hold at least
  // order.size() entries.
  const std::vector<T> old(array.begin(), array.begin() + static_cast<long>(order.size()));
  for (std::size_t n = 1; n < order.size(); ++n) array[n] = old[at(order[n])];
}

// The parts of the model that refer to atoms of `kind` by index follow them.
void reorderCommon(StructureModel& m, int kind, const std::vector<int>& order) {
  const std::size_t k = at(kind);
  for (auto* field : {&m.FracX[k], &m.FracY[k], &m.FracZ[k], &m.CartX[k], &m.CartY[k], &m.CartZ[k]})
    reorder(*field, order);
  reorder(m.DeleteMark[k], order);
  reorder(m.SelectMark[k], order);
  reorder(m.ParamCode[k], order);
  std::vector<int> newIndex(order.size());
  // newIndex inverts order. With order {0,3,1,2}, old atom 3 becomes 1, old 1 becomes 2 and old 2
  // becomes 3. Pick-list entries of this kind are renumbered through it.
  for (std::size_t n = 1; n < order.size(); ++n) newIndex[at(order[n])] = static_cast<int>(n);
  for (int p = 1; p <= m.PickCount; ++p) {
    const int index = m.PickList[2][at(p)];
    if (m.PickList[1][at(p)] == kind && index >= 1 && at(index) < order.size())
      m.PickList[2][at(p)] = static_cast<std::int32_t>(newIndex[at(index)]);
  }
}

}  // namespace

LabelParts splitLabel(const std::string& label) {
  LabelParts parts;
  const std::string text = trimText(label);
  // With no digit, `digit` equals the length, so the whole text is the element and digits and
  // suffix are empty. "C12A" gives element "C", digits "12" and suffix "A".
  const std::size_t digit = std::find_if(text.begin(), text.end(), isDigit) - text.begin();
  parts.element = text.substr(0, digit);
  std::size_t end = digit;
  while (end < text.size() && isDigit(text[end])) ++end;
  parts.digits = text.substr(std::min(digit, text.size()), end - std::min(digit, text.size()));
  parts.suffix = text.substr(end);
  for (char c : parts.digits) {
    // Once the number reaches 10^17, further digits are not added, so it stays below 10^18 + 10.
    if (parts.number < 100000000000000000LL) parts.number = parts.number * 10 + (c - '0');
  }
  return parts;
}

int letterCode(const std::string& suffix) {
  if (suffix.empty()) return 0;
  const unsigned char c = static_cast<unsigned char>(suffix[0]);
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  // A suffix starting with a non-letter gets -1, below the 0 for no suffix. So "C1'" sorts before
  // "C1", which sorts before "C1A".
  return -1;
}

std::vector<int> elementRanks(const StructureModel& model) {
  std::vector<int> elements(at(std::max(model.ElementCount, 0)));
  std::iota(elements.begin(), elements.end(), 1);
  // The heaviest element gets rank 1. The stable sort keeps equal weights in element order.
  std::stable_sort(elements.begin(), elements.end(), [&model](int a, int b) {
    return model.ElemWeight[at(a)] > model.ElemWeight[at(b)];
  });
  std::vector<int> ranks(at(model.ElementCount + 1));
  for (std::size_t r = 0; r < elements.size(); ++r)
    ranks[at(elements[r])] = static_cast<int>(r + 1);
  return ranks;
}

SortKey sortKey(const std::string& label, const StructureModel& model,
                const std::vector<int>& ranks) {
  const LabelParts parts = splitLabel(label);
  SortKey key;
  // A label whose element matches no symbol gets a rank past every known one. It sorts after all
  // atoms of known elements in its stretch.
  key.rank = model.ElementCount + 1;
  const std::string element = upperText(parts.element);
  for (int e = 1; e <= model.ElementCount; ++e) {
    if (upperText(trimText(model.ElemSymbol[at(e)])) == element) {
      key.rank = ranks[at(e)];
      break;
    }
  }
  key.number = parts.number;
  key.letter = letterCode(parts.suffix);
  key.rest = parts.suffix.empty() ? "" : parts.suffix.substr(1);
  return key;
}

bool sortsBefore(const SortKey& a, const SortKey& b) {
  if (a.rank != b.rank) return a.rank < b.rank;
  if (a.number != b.number) return a.number < b.number;
  if (a.letter != b.letter) return a.letter < b.letter;
  return naturalLess(a.rest, b.rest);
}

void sortNonHLabels(StructureModel& m, StringGrid& sortTable) {
  const int count = m.NonHCount;
  std::vector<bool> freeHBefore(at(count + 1));
  for (int k = 1; k <= m.HCount; ++k) {
    const int place = m.HBeforeNonH[at(k)];
    if (m.HAfixGroup[at(k)] == 0 && place >= 1 && place <= count) freeHBefore[at(place)] = true;
  }
  std::vector<Stretch> stretches;
  for (int j = 1; j <= count; ++j) {
    // A stretch opens at the first atom, after any kept line other than a blank or REM, where a
    // free H atom stands before the atom, and where the PART changes. Lines before atoms stay at
    // their positions, so atoms move only inside a stretch and each boundary keeps its lines and
    // free H atoms.
    const bool opens = j == 1 || setsContext(m.NonHLinesBefore[at(j)]) || freeHBefore[at(j)] ||
                       m.NonHPart[at(j)] != m.NonHPart[at(j - 1)];
    // Only the lines before the stretch's first atom decide whether the stretch is left in file
    // order.
    if (opens) stretches.push_back({j, j, opensOrderedStretch(m.NonHLinesBefore[at(j)])});
    stretches.back().last = j;
  }
  const std::vector<int> order = sortedOrder(m.NonHLabel, count, stretches, m, sortTable);
  reorder(m.NonHLabel, order);
  reorder(m.NonHSfac, order);
  for (auto* field :
       {&m.NonHSof, &m.NonHU11, &m.NonHU22, &m.NonHU33, &m.NonHU23, &m.NonHU13, &m.NonHU12})
    reorder(*field, order);
  reorder(m.NonHAniso, order);
  reorder(m.NonHPart, order);
  reorder(m.NonHAfixGroup, order);
  reorderCommon(m, kNonH, order);
}

void sortHLabels(StructureModel& m, StringGrid& sortTable) {
  const int count = m.HCount;
  std::vector<Stretch> stretches;
  for (int k = 1; k <= count; ++k) {
    // Any kept line at all, even a REM or blank one, opens an H stretch, unlike the non-H rule.
    const bool opens =
        k == 1 || !m.HLinesBefore[at(k)].empty() || m.HPart[at(k)] != m.HPart[at(k - 1)];
    if (opens) stretches.push_back({k, k, opensOrderedStretch(m.HLinesBefore[at(k)])});
    stretches.back().last = k;
  }
  const std::vector<int> order = sortedOrder(m.HLabel, count, stretches, m, sortTable);
  reorder(m.HLabel, order);
  reorder(m.HSfac, order);
  reorder(m.HSof, order);
  reorder(m.HUiso, order);
  reorder(m.HPart, order);
  reorder(m.HAfixGroup, order);
  // HBeforeNonH moves with its H atom, so each free H keeps the non-H position it stands before.
  reorder(m.HBeforeNonH, order);
  reorderCommon(m, kHydrogen, order);
}

}  // namespace ruvo
