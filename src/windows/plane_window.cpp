/*
 * Fits least-squares planes to the picked atoms and keeps the results in three text tables: the
 * atoms table (coordinates plus one distance column per plane), the results table (a column per
 * plane) and the dihedral table. The fields planeCount and planeNumber pick which column a fit
 * writes into. AddPlaneClick and DecreasePlaneClick grow and shrink those columns, and
 * writeHeaders relabels them. DefinePlaneClick takes the picks, calls fitPlane, fills the plane's
 * column, refreshes the dihedral angles and clears the picks. reportLines flattens the tables into
 * the text that SaveClick writes.
 */
#include "windows/plane_window.h"

#include <algorithm>
#include <cmath>

#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "crystal/geometry.h"
#include "crystal/plane_fit.h"
#include "editing/pick_state.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

const char* const kZeroPivotMessage =
    "Zero Division Error! Check the validity of the Initial Parameters defined! It is also "
    "probable that the partial differential equations you defined have some serious problems!!";
const char* const kHydrogenWarning =
    " H atom(s) selected! Remind H atoms are often not adopted in such plane calculations! "
    "Particularly, the use of H atoms located by X-ray diffraction does not make sense!";
const char* const kTooFewPicks =
    "At least 3 atoms should be selected to conduct plane calculation!";
// Shown in the esd rows when three atoms define the plane exactly (no degree of freedom).
const char* const kNoEsd = "n/a (3 atoms)";

// Cut toward zero to 8 decimals, then the shortest text: 0.123456789 shows as 0.12345678.
// A value within rounding noise (1E-12) of an 8-decimal step counts as on it, so that an
// exact -1.5 computed as -1.4999999999999 does not show as -1.49999999.
std::string planeText(long double value) {
  // The tolerance is applied after scaling, so 1e-4 here is 1e-12 in the value itself. For
  // example, -1.4999999999999 scales to -149999999.99999, which snaps to -150000000 before
  // truncation.
  long double scaled = value * 1e8L;
  const long double nearest = std::round(scaled);
  if (std::fabs(scaled - nearest) < 1e-4L) scaled = nearest;
  return shortestText(static_cast<double>(std::trunc(scaled) / 1e8L));
}

// Orthogonal coordinates in Å of a held item: model atoms from their fractional
// coordinates, copies and moved items from where they are drawn.
OrthPoint orthogonalOf(const Workspace& ws, int kind, int index) {
  const StructureModel& m = ws.model;
  const auto k = static_cast<std::size_t>(kind), i = static_cast<std::size_t>(index);
  std::array<double, 3> frac{};
  // Indices up to the model's count are model atoms and use their stored fractional coordinates.
  // Higher indices are converted back from drawn Cartesian positions, measured from FramePoint[9].
  if (index <= modelCount(m, kind)) {
    frac = {m.FracX[k][i], m.FracY[k][i], m.FracZ[k][i]};
  } else {
    const auto& frame = ws.view.FramePoint;
    const double x = m.CartX[k][i] - frame[9][0];
    const double y = m.CartY[k][i] - frame[9][1];
    const double z = m.CartZ[k][i] - frame[9][2];
    for (int c = 1; c <= 3; ++c)
      frac[static_cast<std::size_t>(c - 1)] = CartToFrac(frame, c, x, y, z);
  }
  // Applies OrthMatrix to the fractional vector, p = OrthMatrix · frac, in long double.
  OrthPoint p{};
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t c = 0; c < 3; ++c)
      p[r] += static_cast<long double>(m.OrthMatrix[r][c]) * frac[c];
  }
  return p;
}

std::string planeName(const std::string& prefix, int number) {
  return prefix + std::to_string(number);
}

// Columns before the last only when there are more than two; the last one always.
void appendTable(std::vector<std::string>& lines, const StringGrid& table) {
  // colCount is the widest row, so narrower rows give empty text for the missing cells. With two
  // or fewer columns only the last column is written, so a two-column results row "a = ", "0.5"
  // prints as "0.5".
  const int cols = table.colCount();
  for (int r = 0; r < table.rowCount(); ++r) {
    std::string line;
    if (cols > 2) {
      for (int c = 0; c < cols - 1; ++c) line += table.cell(r, c) + "\t";
    }
    line += table.cell(r, std::max(cols - 1, 0));
    lines.push_back(line);
  }
}

void removeLastColumn(StringGrid& table) {
  // The widest row sets the cut, and rows already narrower than that are left as they are.
  const int last = table.colCount() - 1;
  if (last < 0) return;
  for (int r = 0; r < table.rowCount(); ++r) {
    std::vector<std::string> row = table.row(r);
    if (static_cast<int>(row.size()) > last) row.resize(static_cast<std::size_t>(last));
    table.setRow(r, std::move(row));
  }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> PlaneWindow::fields() const {
  return {{"Plane Number", std::to_string(planeNumber)},
          {"Total Number", std::to_string(planeCount)},
          {"refinement cycles", std::to_string(lastCycle)},
          {"Previous_U_Value", previousU},
          {"U_Value", currentU},
          {"RMS", rms},
          {"Square-R-Factor (%)", rSquared}};
}

void PlaneWindow::fillAtoms(const Workspace& ws, bool nonHOnly) {
  const StructureModel& m = ws.model;
  // Reassigning the table drops every earlier plane column. writeHeaders then restores the plane
  // headers, but the distances stay empty until the planes are fitted again.
  atoms = StringGrid({"Atom Label", "X (angstrm)", "Y (angstrm)", "Z (angstrm)"});
  if (!m.isSized()) return;
  auto addRow = [&](int kind, int index, const std::string& label) {
    const OrthPoint p = orthogonalOf(ws, kind, index);
    atoms.appendRow({trimText(label), planeText(p[0]), planeText(p[1]), planeText(p[2])});
  };
  // Model arrays are 1-based, so table row j holds non-H atom j, and the hydrogens follow in the
  // rows after them.
  for (int j = 1; j <= m.NonHTotal; ++j) addRow(kNonH, j, m.NonHLabel[static_cast<std::size_t>(j)]);
  if (!nonHOnly) {
    for (int k = 1; k <= m.HTotal; ++k) addRow(kHydrogen, k, m.HLabel[static_cast<std::size_t>(k)]);
  }
  writeHeaders();
}

void PlaneWindow::writeHeaders() {
  for (int p = 1; p <= planeCount; ++p) {
    // Plane p's distances sit in atoms column 3 + p, after the label and X, Y, Z. Its results sit
    // in results column p, because column 0 holds the row names.
    atoms.setCell(0, 3 + p, planeName("Shift(A)@Plane_", p));
    results.setCell(0, p, planeName("Plane ", p));
  }
  static const char* const rowNames[] = {
      "a = ",      "b = ",       "d = ",      "esd(a) = ",    "esd(b) = ",
      "esd(d) = ", "U Value = ", "R.M.S. = ", "R^2 Factor = "};
  for (int r = 1; r <= 9; ++r) results.setCell(r, 0, rowNames[r - 1]);
}

void PlaneWindow::DefinePlaneClick(Workspace& ws) {
  StructureModel& m = ws.model;
  const int n = m.PickCount;
  std::vector<OrthPoint> points;
  int hydrogens = 0;
  for (int p = 1; p <= n; ++p) {
    const ItemRef item = pickAt(m, p);
    points.push_back(orthogonalOf(ws, item.kind, item.index));
    hydrogens += item.kind == kHydrogen;
  }
  // The table is filled only when it has no rows at all. A header-only or non-H-only table is kept
  // as it is.
  if (atoms.rowCount() == 0) fillAtoms(ws, false);
  writeHeaders();
  if (hydrogens > 0) ws.platform.message(std::to_string(hydrogens) + kHydrogenWarning);

  // Every cycle writes into the same column, so the cells end up holding the last cycle's a, b and
  // d.
  const PlaneFit fit = fitPlane(points, lastCycle);
  const int col = planeNumber;
  for (const PlaneFitCycle& cycle : fit.cycles) {
    results.setCell(1, col, planeText(cycle.a));
    results.setCell(2, col, planeText(cycle.b));
    results.setCell(3, col, planeText(cycle.d));
    previousU = currentU = planeText(cycle.uBefore);
  }
  // On a zero pivot, the esd, U, RMS and R² rows and the atom distances keep their earlier
  // contents. The picks are still cleared.
  if (fit.zeroPivot) {
    ws.platform.message(kZeroPivotMessage);
    unpickAll(m);
    return;
  }
  for (int k = 0; k < 3; ++k)
    results.setCell(4 + k, col,
                    fit.esdDefined ? planeText(fit.esd[static_cast<std::size_t>(k)]) : kNoEsd);
  results.setCell(7, col, planeText(fit.u));
  results.setCell(8, col, planeText(fit.rms));
  results.setCell(9, col, planeText(fit.rSquared));
  // Rows from 10 down hold the labels of the fitted atoms, one per pick. The rows are cleared
  // first so that a shorter pick list leaves no labels from an earlier fit. Peaks get an empty
  // label.
  if (results.rowCount() < n + 10) results.setRowCount(n + 10);
  for (int r = 10; r < results.rowCount(); ++r) results.setCell(r, col, "");
  for (int p = 1; p <= n; ++p) {
    const ItemRef item = pickAt(m, p);
    results.setCell(9 + p, col, item.kind == kPeak ? "" : trimText(itemLabel(m, item)));
  }
  previousU = planeText(fit.previousU);
  currentU = planeText(fit.u);
  rms = planeText(fit.rms);
  rSquared = planeText(fit.rSquared);

  int row = 1;
  for (int j = 1; j <= m.NonHTotal; ++j, ++row)
    atoms.setCell(row, 3 + col,
                  planeText(planeDistance(fit.a, fit.b, fit.d, orthogonalOf(ws, kNonH, j), false)));
  // The row < rowCount guard means hydrogens get distances only when the table already lists them,
  // as it does after fillAtoms(ws, false).
  for (int k = 1; k <= m.HTotal && row < atoms.rowCount(); ++k, ++row)
    atoms.setCell(
        row, 3 + col,
        planeText(planeDistance(fit.a, fit.b, fit.d, orthogonalOf(ws, kHydrogen, k), true)));

  // The dihedral table is rebuilt from the a and b cells of every plane, not just the current one.
  // Cell (p, q) with p < q holds the angle between planes p and q. For example, three planes give
  // rows 0..2 and fill cells (1,2), (1,3) and (2,3).
  if (planeCount > 1) {
    dihedrals = StringGrid();
    dihedrals.setRowCount(planeCount);
    for (int c = 1; c <= planeCount; ++c) dihedrals.setCell(0, c, planeName("Plane_", c));
    for (int r = 1; r < planeCount; ++r) dihedrals.setCell(r, 0, planeName("Plane_", r));
    for (int p = 1; p < planeCount; ++p) {
      for (int q = p + 1; q <= planeCount; ++q) {
        const auto ap = parseNumber(results.cell(1, p)), bp = parseNumber(results.cell(2, p));
        const auto aq = parseNumber(results.cell(1, q)), bq = parseNumber(results.cell(2, q));
        // A column whose a or b text does not parse as a number leaves its dihedral cells empty.
        if (!ap || !bp || !aq || !bq) continue;  // a plane not fitted yet
        dihedrals.setCell(p, q, shortestText(dihedralAngle(*ap, *bp, *aq, *bq)));
      }
    }
  }
  unpickAll(m);
}

// The new plane becomes the current one, so the next fit fills its column.
void PlaneWindow::AddPlaneClick() {
  ++planeCount;
  planeNumber = planeCount;
  writeHeaders();
}

void PlaneWindow::DecreasePlaneClick() {
  // With a single plane, the columns are kept and only their contents are blanked, so planeCount
  // never drops below 1.
  if (planeCount == 1) {
    for (int r = 1; r < atoms.rowCount(); ++r) atoms.setCell(r, 4, "");
    for (int r = 1; r < results.rowCount(); ++r) results.setCell(r, 1, "");
    for (int r = 0; r < dihedrals.rowCount(); ++r)
      for (int c = 0; c < dihedrals.colCount(); ++c) dihedrals.setCell(r, c, "");
    return;
  }
  const int oldCount = planeCount;
  --planeCount;
  planeNumber = planeCount;
  // Removing the last column drops the highest-numbered plane, whichever plane is current.
  // planeNumber is reset to the new last plane.
  removeLastColumn(atoms);
  removeLastColumn(results);
  // When going from three or more planes, the table loses its last column and its last row. When
  // going from two planes to one, the plane-2 cells are blanked and the table keeps its size.
  if (oldCount > 2) {
    removeLastColumn(dihedrals);
    dihedrals.truncate(std::max(dihedrals.rowCount() - 1, 0));
  } else {
    dihedrals.setCell(0, 2, "");
    dihedrals.setCell(1, 2, "");
    dihedrals.setCell(2, 0, "");
  }
}

void PlaneWindow::setPlaneNumber(int value) {
  // For example, 5 with three planes becomes 3, and 0 becomes 1.
  planeNumber = std::clamp(value, 1, planeCount);
}

void PlaneWindow::setLastCycle(int value) {
  lastCycle = std::clamp(value, 1, 100);
}

std::vector<std::string> PlaneWindow::reportLines() const {
  std::vector<std::string> lines = {"", "List of Atomic Coordinates and Shifts from the Planes"};
  for (int r = 0; r < atoms.rowCount(); ++r) {
    std::string line;
    // Unlike the other two tables, every column of the atoms table is written, joined by tabs.
    for (int c = 0; c < atoms.colCount(); ++c) line += (c ? "\t" : "") + atoms.cell(r, c);
    lines.push_back(line);
  }
  lines.push_back("");
  lines.push_back("Results of Least-Squares Calculation (plane definitino: aX+bY+Z+d=0)");
  appendTable(lines, results);
  lines.push_back("");
  lines.push_back("Summary of Interplane Dihedral Angles");
  appendTable(lines, dihedrals);
  return lines;
}

void PlaneWindow::SaveClick(Workspace& ws) {
  const std::string& name = ws.InsFileName;
  // The last four characters are dropped, so "abc.ins" proposes "abc_plane_calc.txt". Only the
  // file name is proposed, and the folder comes from LastFolder.
  const std::string stem = name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
  std::filesystem::path proposed = stem + "_plane_calc.txt";
  FileDialogRequest request{ws.LastFolder, proposed.filename().string(), "*.txt", "Save"};
  std::optional<std::filesystem::path> chosen = ws.platform.saveFileDialog(request);
  // A cancelled dialog writes nothing. A write failure shows its message text.
  if (!chosen) return;
  std::string error = writeTextFileSafely(*chosen, reportLines());
  if (!error.empty()) ws.platform.message(error);
}

void ShowPlaneCalcWindow1Click(Workspace& ws) {
  PlaneWindow& window = ws.windows.planes;
  // A table with at most its header row is filled with non-H atoms only. A fuller table, hydrogens
  // included, is left as it is.
  if (window.atoms.rowCount() <= 1) window.fillAtoms(ws, true);
  window.visible = true;
}

void applyCalcPlane(Workspace& ws) {
  // A plane needs at least three picked points. With fewer, the fit is not run and the picks are
  // kept.
  if (ws.model.PickCount < 3) {
    ws.platform.message(kTooFewPicks);
    return;
  }
  ws.windows.planes.DefinePlaneClick(ws);
  ws.windows.planes.visible = true;
  DrawMolecule(ws);
}

}  // namespace ruvo
