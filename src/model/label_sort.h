// Bringing the atom list into a conventional order before it is written: heavier elements
// first, then by number, then by letter suffix.
#pragma once

#include <string>
#include <vector>

namespace ruvo {

class StringGrid;
struct StructureModel;

// A label split at its first digit: the element part before it, the number of the digit
// run that follows (0 without one) and the rest. A label without digits is all element.
struct LabelParts {
  std::string element;
  long long number = 0;
  std::string digits;
  std::string suffix;
};
LabelParts splitLabel(const std::string& label);

// 0 without a suffix; "A"/"a" 1 … "Z"/"z" 26 from its first character; -1 for any other.
int letterCode(const std::string& suffix);

// Ranks 1..ElementCount of the SFAC elements (index 0 unused): by decreasing weight, and
// in SFAC order among elements of one weight.
std::vector<int> elementRanks(const StructureModel& model);

// How atoms are ordered: element rank, number, letter code; atoms that tie on all three
// are ordered by the rest of their suffix (digit runs as numbers, letters ignoring case),
// and atoms that tie on that too keep their relative order. The order is total for any
// label, so a sort never fails and never loses an atom.
struct SortKey {
  int rank = 0;
  long long number = 0;
  int letter = 0;
  std::string rest;
  // The key as the working grid shows it: rank × 1000000 + number × 100 + letter code.
  long long shownKey() const { return rank * 1000000LL + number * 100 + letter; }
};
SortKey sortKey(const std::string& label, const StructureModel& model,
                const std::vector<int>& ranks);
bool sortsBefore(const SortKey& a, const SortKey& b);

// Sorts the non-H atoms 1..NonHCount (or the H atoms 1..HCount) by their labels and
// fills `sortTable` with the working grid of the sort. Atoms move only among neighbours
// that share their context in the file: the lines kept among the atoms (RESI, PART,
// restraints, rigid groups; blank and REM lines aside) and the places of free H atoms stay
// where they stand, and an atom never crosses them or a change of PART. A stretch opened by an
// order-sensitive line (SAME, a rigid-group AFIX, FRAG) keeps its order. Picks follow their atoms.
void sortNonHLabels(StructureModel& model, StringGrid& sortTable);
void sortHLabels(StructureModel& model, StringGrid& sortTable);

}  // namespace ruvo
