// Symmetry expansion and packing: finding the units (operator plus lattice shift) whose
// copies of the model are bonded to it or whose centroid falls in a box, and appending
// the copies of a unit list after the model's own atoms.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "crystal/symmetry.h"

namespace ruvo {

struct StructureModel;

// One added copy of the model: an operator of the operator set (1-based) followed by a
// lattice shift, and its symmetry code (the operator text with the shift).
struct SymmetryUnit {
  int op = 1;
  std::array<int, 3> shift{};
  std::string code;
  bool operator==(const SymmetryUnit&) const = default;
};

// The unit list of the last search or restore and the controls that show it.
struct UnitListState {
  std::vector<SymmetryUnit> units;
  int selector = 0;  // the yellow unit selector (SpinEdit19), 0..selectorMax
  int selectorMax = 0;
  std::string codeText;             // the "Symmetry Code" field
  bool selectorShown = false;       // the selector and the code field
  int ReExpChk = 0;                 // 1: the list was restored with "ReExp"
  bool restoreButtonsShown = true;  // "ReExp", "RePck" and "Remove"
};

// Expand stops at this many connected units.
inline constexpr int kConnectedUnitMax = 32;

// The units, in operator, shift a, b, c order (c innermost, shifts -2..2, operator 1 with
// no shift left out), whose image of the model's non-H atoms has at least one atom
// bonded to a model non-H atom: distance strictly below bndThr × (r1 + r2) / 10 with the
// element radii. Images that land on a model atom count. At most kConnectedUnitMax.
// Each image is tested through a cell grid built once over the model, so the cost grows
// linearly with the atoms.
std::vector<SymmetryUnit> findConnectedUnits(const StructureModel& model, const OperatorSet& ops,
                                             int bndThr);

// The units (operator 1 with no shift left out) that carry `centroid` strictly inside the
// box low x, high x, low y, high y, low z, high z; shifts run from nearest(low) − 2 to
// nearest(high) + 2 per axis, c innermost. At most `limit` units; `overflow` tells
// whether more qualified.
struct PackingSearch {
  std::vector<SymmetryUnit> units;
  bool overflow = false;
};
PackingSearch findPackingUnits(const OperatorSet& ops, const std::array<double, 3>& centroid,
                               const std::array<double, 6>& bounds, int limit);

// Appends the copies of units 1..shown for atoms of `kind` (1 non-H, 2 H, 3 peaks) after
// the model's own atoms: unit u's copy of atom j is atom count + (u−1)·count + j, placed at
// the Cartesian image minus `drawCentre`, with the source element, no selection mark and,
// for atoms, the label trimmed + "*" + u cut to 8 characters. The held total grows unit by
// unit. Returns the message when a copy would pass exp_max (the copies made so far stay).
std::optional<std::string> appendUnitCopies(StructureModel& model, const OperatorSet& ops,
                                            const std::vector<SymmetryUnit>& units, int shown,
                                            int kind, const std::array<double, 3>& drawCentre,
                                            int expMax);

// The label of a copy: "C1" in unit 3 is "C1*3"; the result is cut to 8 characters.
std::string copyLabel(const std::string& label, int unit);

// The unit-list files expand.txt and packing.txt: operator and shifts right-aligned in
// five columns each, five blanks, the code. Reading takes the code from column 26,
// trimmed; lines that do not hold four integers are passed over.
std::vector<std::string> unitFileLines(const std::vector<SymmetryUnit>& units);
std::vector<SymmetryUnit> readUnitFileLines(const std::vector<std::string>& lines);

}  // namespace ruvo
