// Least-squares planes: the fit, the window's tables, the report and the Calc Plane mode.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include "crystal/plane_fit.h"
#include "edit_fixture.h"
#include "windows/plane_window.h"

namespace ruvo {
namespace {

using testing::EditFixture;

// Picks go straight onto the model's pick list, the same list DefinePlaneClick fits and then
// clears.
struct PlaneFixture : EditFixture {
  PlaneWindow& window = ws.windows.planes;

  void pickAll(const std::vector<ItemRef>& items) {
    for (const ItemRef& item : items) appendPick(m, item);
  }
  std::string atomsCell(int row, int col) const { return window.atoms.cell(row, col); }
  std::string resultCell(int row, int col) const { return window.results.cell(row, col); }
};

TEST(PlaneFit, FourCoplanarAtomsGiveTheExactPlaneWithNoResidual) {
  PlaneFixture f;
  for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {0, 10}, {10, 10}})
    f.atom("C" + std::to_string(x + y), 1, x, y, 10);
  f.atom("C9", 1, 5, 5, 13);  // 3 Å above the plane
  f.window.fillAtoms(f.ws, false);
  f.pickAll({{kNonH, 1}, {kNonH, 2}, {kNonH, 3}, {kNonH, 4}});
  // The plane aX + bY + Z + d = 0 through z = 10 has a = b = 0 and d = -10, and C9 at z = 13 lies
  // 3 Å off it.
  f.window.DefinePlaneClick(f.ws);

  EXPECT_EQ(f.resultCell(0, 1), "Plane 1");
  EXPECT_EQ(f.resultCell(1, 0), "a = ");
  EXPECT_EQ(f.resultCell(1, 1), "0");
  EXPECT_EQ(f.resultCell(2, 1), "0");
  EXPECT_EQ(f.resultCell(3, 1), "-10");
  EXPECT_EQ(f.resultCell(7, 1), "0");  // U
  EXPECT_EQ(f.resultCell(8, 1), "0");  // R.M.S.
  EXPECT_EQ(f.resultCell(10, 1), "C0");
  EXPECT_EQ(f.resultCell(13, 1), "C20");
  EXPECT_EQ(f.atomsCell(0, 4), "Shift(A)@Plane_1");
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(f.atomsCell(row, 4), "0") << row;
  EXPECT_EQ(f.atomsCell(5, 4), "3");
  EXPECT_EQ(f.m.PickCount, 0);  // every fit starts from a fresh selection
  EXPECT_EQ(f.window.fields()[4].second, "0");
}

TEST(PlaneFit, HydrogenDistancesKeepTheirSideAndPickedHydrogensAreWarnedAbout) {
  PlaneFixture f;
  f.atom("C1", 1, 0, 0, 0);
  f.atom("C2", 1, 10, 0, 0);
  f.atom("C3", 1, 0, 10, 0);
  f.atom("C4", 1, 5, 5, -2);
  f.hydrogen("H1", 5, 5);
  f.place(kHydrogen, 1, 5, 5, -1.5);
  f.hydrogen("H2", 1, 1);
  f.window.fillAtoms(f.ws, false);
  // The plane z = 0 is fitted from three carbons plus H2, and picking that one hydrogen produces a
  // single warning.
  f.pickAll({{kNonH, 1}, {kNonH, 2}, {kNonH, 3}, {kHydrogen, 2}});
  f.window.DefinePlaneClick(f.ws);
  ASSERT_EQ(f.platform.messages.size(), 1u);
  EXPECT_EQ(f.platform.messages[0].rfind("1 H atom(s) selected! Remind H atoms", 0), 0u);
  EXPECT_EQ(f.atomsCell(4, 4), "2");     // C4 below the plane: a distance
  EXPECT_EQ(f.atomsCell(5, 4), "-1.5");  // H1 below the plane: signed
}

TEST(PlaneFit, ThreeAtomsLeaveTheUncertaintiesUndefinedWithoutDividingByZero) {
  PlaneFixture f;
  // The points satisfy z = 1 + 0.1x + 0.2y, i.e. -0.1X - 0.2Y + Z - 1 = 0, giving a = -0.1, b =
  // -0.2 and d = -1 as checked below.
  f.atom("C1", 1, 0, 0, 1);
  f.atom("C2", 1, 10, 0, 2);
  f.atom("C3", 1, 0, 10, 3);
  f.pickAll({{kNonH, 1}, {kNonH, 2}, {kNonH, 3}});
  f.window.DefinePlaneClick(f.ws);
  // Three points fix the three parameters exactly and leave no degrees of freedom for
  // uncertainties, so the cells say so instead of dividing by zero.
  for (int row = 4; row <= 6; ++row) EXPECT_EQ(f.resultCell(row, 1), "n/a (3 atoms)");
  EXPECT_EQ(f.resultCell(1, 1), "-0.1");
  EXPECT_EQ(f.resultCell(2, 1), "-0.2");
  EXPECT_EQ(f.resultCell(3, 1), "-1");
}

// All four atoms lie on y = 0, a plane containing the z direction, which Z = -(aX + bY + d) cannot
// express; the fit reports a zero pivot, the picks are dropped and no result cell prints nan.
TEST(PlaneFit, APlaneHoldingTheZDirectionIsRefusedAndThePicksAreCleared) {
  PlaneFixture f;
  f.atom("C1", 1, 0, 0, 0);
  f.atom("C2", 1, 0, 0, 10);
  f.atom("C3", 1, 10, 0, 0);
  f.atom("C4", 1, 10, 0, 10);
  f.pickAll({{kNonH, 1}, {kNonH, 2}, {kNonH, 3}, {kNonH, 4}});
  f.window.DefinePlaneClick(f.ws);
  ASSERT_EQ(f.platform.messages.size(), 1u);
  EXPECT_EQ(f.platform.messages[0].rfind("Zero Division Error!", 0), 0u);
  EXPECT_EQ(f.m.PickCount, 0);
  for (int row = 1; row <= 9; ++row)
    EXPECT_EQ(f.resultCell(row, 1).find("nan"), std::string::npos) << f.resultCell(row, 1);
}

TEST(PlaneFit, AgreesWithAnIndependentSolutionOfTheNormalEquations) {
  // Noisy points near a tilted ring; the reference solves the 3×3 normal equations by
  // Cramer's rule in plain double precision.
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 0.02);
  std::vector<OrthPoint> points;
  double sxx = 0, sxy = 0, sx = 0, syy = 0, sy = 0, n = 0, sxz = 0, syz = 0, sz = 0;
  for (int k = 0; k < 6; ++k) {
    // Six points at 60° steps on a ring of radius 1.39 around (3, 2), lifted onto z = 0.3x - 0.7y
    // + 4 with noise of σ 0.02.
    const double t = k * 3.14159265358979 / 3;
    const double x = 3 + 1.39 * std::cos(t), y = 2 + 1.39 * std::sin(t);
    const double z = 0.3 * x - 0.7 * y + 4 + noise(random);
    points.push_back({x, y, z});
    sxx += x * x, sxy += x * y, sx += x, syy += y * y, sy += y, n += 1;
    sxz += x * z, syz += y * z, sz += z;
  }
  // Z = -(aX + bY + d): minimise Σ (aX + bY + d + Z)².
  auto det = [](double a, double b, double c, double d, double e, double f, double g, double h,
                double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  };
  // By Cramer's rule, D is the normal matrix's determinant, and each numerator swaps one column
  // for the right-hand side -Σxz, -Σyz, -Σz.
  const double D = det(sxx, sxy, sx, sxy, syy, sy, sx, sy, n);
  const double a = det(-sxz, sxy, sx, -syz, syy, sy, -sz, sy, n) / D;
  const double b = det(sxx, -sxz, sx, sxy, -syz, sy, sx, -sz, n) / D;
  const double d = det(sxx, sxy, -sxz, sxy, syy, -syz, sx, sy, -sz) / D;
  const PlaneFit fit = fitPlane(points, 7);
  ASSERT_FALSE(fit.zeroPivot);
  EXPECT_NEAR(static_cast<double>(fit.a), a, 1e-9);
  EXPECT_NEAR(static_cast<double>(fit.b), b, 1e-9);
  EXPECT_NEAR(static_cast<double>(fit.d), d, 1e-9);
  // Six points against three parameters leave three degrees of freedom, so the uncertainties are
  // defined and positive.
  EXPECT_TRUE(fit.esdDefined);
  EXPECT_GT(fit.esd[0], 0);
}

TEST(PlaneWindow, DihedralAnglesBetweenPlanesAndRemovingPlanes) {
  PlaneFixture f;
  for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {0, 10}, {10, 10}}) f.atom("C", 1, x, y, 0);
  // Plane 2 has z = x, i.e. -X + Z = 0, so a = -1; its normal (-1, 0, 1) makes 45° with plane 1's
  // normal (0, 0, 1), since cos = 1/√2.
  for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {0, 10}, {10, 10}}) f.atom("N", 3, x, y, x);
  f.window.fillAtoms(f.ws, false);
  f.pickAll({{kNonH, 1}, {kNonH, 2}, {kNonH, 3}, {kNonH, 4}});
  f.window.DefinePlaneClick(f.ws);
  // AddPlaneClick moves on to plane 2, so the next fit fills a new results column and a dihedral
  // row.
  f.window.AddPlaneClick();
  EXPECT_EQ(f.window.planeNumber, 2);
  f.pickAll({{kNonH, 5}, {kNonH, 6}, {kNonH, 7}, {kNonH, 8}});
  f.window.DefinePlaneClick(f.ws);
  EXPECT_EQ(f.resultCell(1, 2), "-1");
  EXPECT_EQ(f.window.dihedrals.cell(0, 2), "Plane_2");
  EXPECT_EQ(f.window.dihedrals.cell(1, 0), "Plane_1");
  EXPECT_EQ(f.window.dihedrals.cell(1, 2), "45");

  // Removing plane 2 leaves the label column plus one plane column and empties the dihedral cell.
  f.window.DecreasePlaneClick();
  EXPECT_EQ(f.window.planeCount, 1);
  EXPECT_EQ(f.window.results.colCount(), 2);
  EXPECT_EQ(f.window.dihedrals.cell(1, 2), "");
  f.window.DecreasePlaneClick();  // with one plane only clears
  EXPECT_EQ(f.window.planeCount, 1);
  EXPECT_EQ(f.resultCell(1, 1), "");
  // Clearing keeps the row labels.
  EXPECT_EQ(f.resultCell(1, 0), "a = ");
}

TEST(PlaneWindow, SaveWritesTheThreeTablesAsTabSeparatedText) {
  PlaneFixture f;
  f.ws.InsFileName = (std::filesystem::temp_directory_path() / "plane_save.res").string();
  // Three corners at z = 5, labelled by x + 2y as C0, C10 and C20.
  for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {0, 10}})
    f.atom("C" + std::to_string(x + 2 * y), 1, x, y, 5);
  f.window.fillAtoms(f.ws, false);
  f.pickAll({{kNonH, 1}, {kNonH, 2}, {kNonH, 3}});
  f.window.DefinePlaneClick(f.ws);
  const auto path = std::filesystem::temp_directory_path() / "plane_save_plane_calc.txt";
  // The queued answer is the path the save dialog returns.
  f.platform.queue("save", path.string());
  f.window.SaveClick(f.ws);
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The sections follow each other after a blank line: the atoms table tab-separated, the results
  // column one value per line (a, b, d, three n/a uncertainties, three zeros, then the atom
  // labels), and the dihedral heading with no rows for a single plane.
  const std::vector<std::string> expected = {
      "",
      "List of Atomic Coordinates and Shifts from the Planes",
      "Atom Label\tX (angstrm)\tY (angstrm)\tZ (angstrm)\tShift(A)@Plane_1",
      "C0\t0\t0\t5\t0",
      "C10\t10\t0\t5\t0",
      "C20\t0\t10\t5\t0",
      "",
      "Results of Least-Squares Calculation (plane definitino: aX+bY+Z+d=0)",
      "Plane 1",
      "0",
      "0",
      "-5",
      "n/a (3 atoms)",
      "n/a (3 atoms)",
      "n/a (3 atoms)",
      "0",
      "0",
      "0",
      "C0",
      "C10",
      "C20",
      "",
      "Summary of Interplane Dihedral Angles"};
  EXPECT_EQ(lines, expected);
  std::filesystem::remove(path);
}

// Apply in Calc Plane mode refuses fewer than three picks with a message and opens no window, and
// unlike the fit refusals it keeps both picks.
TEST(PlaneWindow, CalcPlaneApplyNeedsThreePicks) {
  PlaneFixture f;
  f.atom("C1", 0, 0);
  f.atom("C2", 10, 0);
  f.mode("PlaneCalculation1Click");
  f.pickAll({{kNonH, 1}, {kNonH, 2}});
  ApplyButtonClick(f.ws);
  ASSERT_EQ(f.platform.messages.size(), 1u);
  EXPECT_EQ(f.platform.messages[0],
            "At least 3 atoms should be selected to conduct plane calculation!");
  EXPECT_FALSE(f.window.visible);
  EXPECT_EQ(f.m.PickCount, 2);
}

}  // namespace
}  // namespace ruvo
