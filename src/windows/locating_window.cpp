/*
 * Holds the state of the locating window: a list of all atoms, three gravity lists, the check
 * boxes and the text inputs. fillAtoms rebuilds the atom list from the model and empties the
 * gravity lists. Double-clicks move rows between them through addToGravity and removeGravityRow,
 * using the stored row indices. An empty list is kept as one blank row, which addToGravity
 * overwrites and removeGravityRow restores.
 */
#include "windows/locating_window.h"

#include <algorithm>

#include "common/text.h"
#include "model/structure_model.h"

namespace ruvo {

namespace {

// Three blank cells: the single row that stands for an empty list.
StringGrid emptyList() {
  return StringGrid({"", "", ""});
}

bool rowEmpty(const StringGrid& list, int row) {
  return list.cell(row, 0).empty() && list.cell(row, 1).empty() && list.cell(row, 2).empty();
}

}  // namespace

const std::array<const char*, 5>& LocatingWindow::hOptionCaptions() {
  static const std::array<const char*, 5> captions = {"Locate 1H (sp2)", "Locate 1H (sp3)",
                                                      "Locate 2Hs (sp2)", "Locate 2Hs (sp3)",
                                                      "Locate 3Hs (sp3)"};
  return captions;
}

// Rows hold the trimmed label, the kind and the one-based index within that kind, non-H atoms
// first; e.g. 2 non-H and 1 H atom give kinds kNonH, kNonH, kHydrogen with indices 1, 2, 1.
void LocatingWindow::fillAtoms(const StructureModel& model) {
  atoms = StringGrid();
  for (int kind : {kNonH, kHydrogen}) {
    const int count = kind == kNonH ? model.NonHCount : model.HCount;
    const auto& labels = kind == kNonH ? model.NonHLabel : model.HLabel;
    for (int i = 1; i <= count; ++i) {
      atoms.appendRow(
          {trimText(labels[static_cast<std::size_t>(i)]), std::to_string(kind), std::to_string(i)});
    }
  }
  if (atoms.rowCount() == 0) atoms = emptyList();
  for (StringGrid& list : gravity) list = emptyList();
  // The old row indices would point into the rebuilt lists, so they are reset together with them.
  gravityRow.fill(0);
  atomRow = 0;
}

void LocatingWindow::addToGravity(int list) {
  if (list < 0 || list > 2 || atomRow < 0 || atomRow >= atoms.rowCount()) return;
  const std::vector<std::string> entry = {atoms.cell(atomRow, 0), atoms.cell(atomRow, 1),
                                          atoms.cell(atomRow, 2)};
  // The blank row of an empty atom list is not copied; the loop below skips an atom that is
  // already listed.
  if (entry[0].empty() && entry[1].empty()) return;
  StringGrid& target = gravity[static_cast<std::size_t>(list)];
  for (int r = 0; r < target.rowCount(); ++r) {
    if (target.cell(r, 0) == entry[0] && target.cell(r, 1) == entry[1] &&
        target.cell(r, 2) == entry[2]) {
      return;
    }
  }
  // The blank placeholder row is replaced rather than left above the first atom.
  if (rowEmpty(target, 0)) {
    target.setRow(0, entry);
  } else {
    target.appendRow(entry);
  }
}

void LocatingWindow::removeGravityRow(int list) {
  if (list < 0 || list > 2) return;
  StringGrid& target = gravity[static_cast<std::size_t>(list)];
  const int row = gravityRow[static_cast<std::size_t>(list)];
  if (row < 0 || row >= target.rowCount()) return;
  // Removing the only row restores the blank placeholder instead of leaving a list with no rows.
  if (target.rowCount() == 1) {
    target = emptyList();
    return;
  }
  StringGrid kept;
  for (int r = 0; r < target.rowCount(); ++r) {
    if (r != row) kept.appendRow(target.row(r));
  }
  target = kept;
  // The selection keeps its index, or moves to the new last row; e.g. removing row 2 of rows 0..2
  // selects row 1.
  gravityRow[static_cast<std::size_t>(list)] = std::min(row, target.rowCount() - 1);
}

void LocatingWindow::setGravityBox(int list, bool on) {
  if (list < 0 || list > 2) return;
  gravityOn[static_cast<std::size_t>(list)] = on;
  // Unchecking touches only this box; checking one unchecks the other two.
  if (!on) return;
  for (int other = 0; other < 3; ++other) {
    if (other != list) gravityOn[static_cast<std::size_t>(other)] = false;
  }
}

void LocatingWindow::resetBoxes() {
  readAFile = withVectors = false;
  hOption.fill(false);
  vectorControlsEnabled = false;
}

void LocatingWindow::resetFragmentLists(int entries) {
  // Both arrays get at least two entries, all zero: entries 0 gives 2, and 5 gives 5.
  FragmentKind.assign(static_cast<std::size_t>(std::max(entries, 2)), 0);
  FragmentIndex.assign(static_cast<std::size_t>(std::max(entries, 2)), 0);
}

std::vector<std::pair<std::string, std::string>> LocatingWindow::fields() const {
  auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  std::vector<std::pair<std::string, std::string>> out = {
      {"Rigid", "Reading a Rigid group defined"},
      {"Read_A_File", flag(readAFile)},
      {"Vectors", "Defining Vectors to Locate a New Atom"},
      {"Locate with Vectors", flag(withVectors)},
      {"Grvty0", flag(gravityOn[0])},
      {"Grvty1", flag(gravityOn[1])},
      {"Grvty2", flag(gravityOn[2])},
      {"Element", std::to_string(elementChoice)},
      {"Symbol", elementSymbol},
      {"Vector_Length (A) =", vectorLength},
      {"Hs", "Locating Hs at Ideal Positions"}};
  for (std::size_t k = 0; k < hOption.size(); ++k) {
    out.emplace_back(hOptionCaptions()[k], flag(hOption[k]));
  }
  out.emplace_back("X-H (A) =", xh);
  out.emplace_back("Help",
                   "New atom = Origin + Vector_Length x (Mid(2) - Mid(1)) / |Mid(2) - Mid(1)|, "
                   "with the centres of the atoms in Grvty0 (Origin), Grvty1 and Grvty2. "
                   "Double-click an atom to list it under the checked box, a listed one to "
                   "remove it.");
  out.emplace_back("Enabled", vectorControlsEnabled ? "Vectors" : "");
  return out;
}

std::vector<std::pair<std::string, const StringGrid*>> LocatingWindow::grids() const {
  return {{"List of atoms", &atoms},
          {"Grvty0", &gravity[0]},
          {"Grvty1", &gravity[1]},
          {"Grvty2", &gravity[2]}};
}

// Unlike fillAtoms, no model is read; the atom list also becomes the blank row.
void LocatingWindow::clearFileLists() {
  atoms = emptyList();
  for (StringGrid& list : gravity) list = emptyList();
  gravityRow.fill(0);
  atomRow = 0;
}

}  // namespace ruvo
