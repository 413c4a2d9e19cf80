/*
 * Lists the atoms for which the listing suggests two split positions, and turns a chosen
 * suggestion into two new half-occupied non-H atoms. fill puts the suggestions into the grid below
 * its heading row, and selectRow derives the atom, the two new names and the six coordinates from
 * a row. AddSplitAtoms appends the two atoms after checking their names, their numbers and the
 * room left. It marks the row "Added", and it redetects bonds and redraws in every case.
 */
#include "listing/split_window.h"

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "crystal/bonds.h"
#include "crystal/geometry.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"
#include "listing/listing_sections.h"

namespace ruvo {

namespace {

// The grid's suggestion rows are padded to a multiple of this.
constexpr int kBatch = 10;

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// The last model non-H atom labelled exactly `label`, or 0.
int lastNonHNamed(const StructureModel& m, const std::string& label) {
  // Searches from the last atom down, so the last of several equal labels is found; indices are
  // 1-based, and 0 means none.
  for (int i = m.NonHCount; i >= 1; --i) {
    if (m.NonHLabel[at(i)] == label) return i;
  }
  return 0;
}

// The comparison ignores case and surrounding blanks.
bool holdsNonHLabel(const StructureModel& m, const std::string& label) {
  const std::string wanted = upperText(trimText(label));
  for (int i = 1; i <= m.NonHCount; ++i) {
    if (upperText(trimText(m.NonHLabel[at(i)])) == wanted) return true;
  }
  return false;
}

// The new atom takes the source atom's scattering factor and half its occupancy. It gets an
// isotropic U of 0.05, no PART, no AFIX group and no kept lines, and its parameter codes are zero
// except the fixed occupation.
void placeHalfAtom(StructureModel& m, int j, int from, const std::string& label,
                   const std::array<double, 3>& xyz) {
  const std::size_t n = at(j), a = at(from);
  m.NonHLabel[n] = cutText(label, 8);
  m.NonHSfac[n] = m.NonHSfac[a];
  m.DeleteMark[kNonH][n] = 0;
  m.SelectMark[kNonH][n] = 0;
  m.FracX[kNonH][n] = xyz[0];
  m.FracY[kNonH][n] = xyz[1];
  m.FracZ[kNonH][n] = xyz[2];
  m.NonHSof[n] = m.NonHSof[a] / 2;
  m.NonHU11[n] = 0.05;
  m.NonHU22[n] = m.NonHU33[n] = m.NonHU23[n] = m.NonHU13[n] = m.NonHU12[n] = 0;
  m.NonHAniso[n] = 0;
  ++m.IsoCount;
  m.NonHPart[n] = 0;
  m.NonHAfixGroup[n] = 0;
  m.NonHLinesBefore[n].clear();
  m.ParamCode[kNonH][n].fill(0);
  m.ParamCode[kNonH][n][kParamSof] = 10;  // the halved occupation stays fixed
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SplitWindow::fields() const {
  return {{"Current row", std::to_string(currentRow)},
          {"Split ", atomName},
          {"into", intoName},
          {"and", andName},
          {"x1", positions[0]},
          {"y1", positions[1]},
          {"z1", positions[2]},
          {"x2", positions[3]},
          {"y2", positions[4]},
          {"z2", positions[5]}};
}

void SplitWindow::fill(const std::vector<std::string>& listing) {
  // truncate(1) keeps only the heading row.
  table.truncate(1);
  currentRow = 0;
  const std::vector<std::string> tails = splitSuggestionTails(listing);
  // Example: 13 suggestions give 2 batches and 21 rows; none gives 0 batches and the heading row
  // alone.
  const int batches = (static_cast<int>(tails.size()) + kBatch - 1) / kBatch;
  table.setRowCount(1 + batches * kBatch);
  for (std::size_t i = 0; i < tails.size(); ++i) {
    table.setRow(static_cast<int>(i) + 1, {"", tails[i]});
  }
}

void SplitWindow::selectRow(int row) {
  // Row 0 is the heading and cannot be selected.
  if (row < 1 || row >= table.rowCount()) return;
  currentRow = row;
  const std::string& text = table.cell(row, 1);
  atomName = wordAt(text, 1);
  intoName = atomName + "A";
  andName = atomName + "B";
  for (std::size_t c = 0; c < 3; ++c) {
    // The first position is words 6 to 8 and the second is words 10 to 12; word 9 is skipped, and
    // the last coordinate runs to the end of the text.
    positions[c] = wordAt(text, 6 + c);
    positions[c + 3] = wordAt(text, 10 + c, c == 2);
  }
}

void SplitWindow::AddSplitAtoms(Workspace& ws) {
  visible = false;
  StructureModel& m = ws.model;
  m.NonHTotal = m.NonHCount;
  InitGraphics(ws);
  DetectMaxMin(ws);
  const int a = lastNonHNamed(m, atomName);
  const bool rowValid = currentRow >= 1 && currentRow < table.rowCount();
  // Nothing is added unless the atom exists, the row is valid and the row is not yet marked
  // "Added".
  if (a > 0 && rowValid && table.cell(currentRow, 0) != kAdded) {
    // Running the command again refills the table without its marks: the model itself
    // tells whether this split was added before.
    if (holdsNonHLabel(m, cutText(intoName, 8)) || holdsNonHLabel(m, cutText(andName, 8))) {
      throw CommandError("The atom " + intoName + " or " + andName +
                         " is already in the list of coordinates: the split of " + atomName +
                         " is not added again.");
    }
    // All six numbers are parsed before the model changes, so a bad number leaves it as it was.
    std::array<std::array<double, 3>, 2> xyz{};
    for (std::size_t c = 0; c < 6; ++c) {
      std::optional<double> value = parseNumber(positions[c]);
      if (!value) throw CommandError(notANumberMessage(positions[c]));
      xyz[c / 3][c % 3] = *value;
    }
    // Example with arrays of size 101: a NonHCount of 98 still fits, giving new atoms 99 and 100,
    // while 99 throws.
    if (m.NonHCount + 2 >= static_cast<int>(m.DeleteMark[kNonH].size())) {
      throw CommandError("No more atoms of this kind can be added (atm_max in array_max.inf).");
    }
    m.NonHCount += 2;
    m.NonHTotal += 2;
    // After the increase, j and j + 1 are the two new last indices.
    const int j = m.NonHCount - 1;
    placeHalfAtom(m, j, a, intoName, xyz[0]);
    placeHalfAtom(m, j + 1, a, andName, xyz[1]);
    table.setCell(currentRow, 0, kAdded);
    ws.modified = true;
    const auto& centre = ws.view.DrawCentre;
    for (int i : {j, j + 1}) {
      // Cartesian coordinates are taken relative to the drawing centre, as the displayed atoms
      // are.
      m.CartX[kNonH][at(i)] = FracToCart(m, kNonH, 1, i) - centre[0];
      m.CartY[kNonH][at(i)] = FracToCart(m, kNonH, 2, i) - centre[1];
      m.CartZ[kNonH][at(i)] = FracToCart(m, kNonH, 3, i) - centre[2];
    }
  }
  // Runs whether or not atoms were added.
  DetectConnection(ws);
  DrawMolecule(ws);
  DrawMolecule(ws);
}

void SplitWindow::exitClick(Workspace& ws) {
  visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

void SplitAtomusinglst1Click(Workspace& ws) {
  // Without a listing, the window neither fills nor opens.
  std::optional<std::vector<std::string>> listing = readListing(ws);
  if (!listing) return;
  SplitWindow& window = ws.windows.split;
  window.fill(*listing);
  window.visible = true;
}

}  // namespace ruvo
