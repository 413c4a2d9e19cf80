/*
 * Checks the crystal geometry helpers: the orthogonalisation matrix built from the six cell
 * constants, conversion between fractional and Cartesian coordinates, the cell origin and packing
 * range placed around the model's centroid, and interatomic distances and bond angles. Each cell
 * is set through setCell, which writes the constants and then rebuilds OrthMatrix. FracToCart
 * reads only OrthMatrix, never the constants. UnitCellClick fills ws.crystal.cellPoints and the
 * packing range from the current atoms and matrix, so atoms must be placed before it runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/text.h"
#include "crystal/geometry.h"
#include "crystal_fixture.h"

namespace ruvo {
namespace {

using testing::CrystalTest;

// Writes the six constants and then rebuilds OrthMatrix. Without the rebuild, conversions would
// still use the previous cell's matrix.
void setCell(StructureModel& m, double a, double b, double c, double alpha, double beta,
             double gamma) {
  m.CellA = a;
  m.CellB = b;
  m.CellC = c;
  m.CellAlpha = alpha;
  m.CellBeta = beta;
  m.CellGamma = gamma;
  BuildOrthoMatrix(m);
}

double length(const std::array<double, 3>& v) {
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
// Returns degrees from the arccosine of the normalised dot product. It is used to read the cell
// angles back from the matrix rows.
double angle(const std::array<double, 3>& u, const std::array<double, 3>& v) {
  return std::acos((u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / length(u) / length(v)) * kDegPerRad;
}

TEST_F(CrystalTest, OrthogonalisationOfCubicAndHexagonalCells) {
  StructureModel& m = ws.model;
  setCell(m, 10, 10, 10, 90, 90, 90);
  for (std::size_t r = 0; r < 3; ++r) {
    // A cubic 10 Å cell gives ten times the identity matrix.
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(m.OrthMatrix[r][c], r == c ? 10 : 0, 1e-12);
  }
  m.FracX[kNonH][1] = 0.1;
  m.FracY[kNonH][1] = 0.2;
  m.FracZ[kNonH][1] = 0.3;
  // Fractional 0.1 times the 10 Å edge gives 1 Å. The second argument picks the axis from 1 to 3.
  EXPECT_NEAR(FracToCart(m, kNonH, 1, 1), 1, 1e-12);
  EXPECT_NEAR(FracToCart(m, kNonH, 2, 1), 2, 1e-12);
  EXPECT_NEAR(FracToCart(m, kNonH, 3, 1), 3, 1e-12);
  // An axis number outside 1 to 3 yields 0.
  EXPECT_EQ(FracToCart(m, kNonH, 4, 1), 0);

  setCell(m, 5, 5, 7, 90, 90, 120);
  // With γ = 120°, the b row is 5·(cos γ, sin γ, 0) = (−2.5, 4.330, 0). So a lies along x and b
  // lies in the xy plane.
  EXPECT_NEAR(m.OrthMatrix[1][0], -2.5, 1e-12);
  EXPECT_NEAR(m.OrthMatrix[1][1], 5 * 0.8660254, 1e-6);
  EXPECT_EQ(m.OrthMatrix[1][2], 0);
  EXPECT_NEAR(m.OrthMatrix[2][2], 7, 1e-12);
}

TEST_F(CrystalTest, TheMatrixRowsAreTheCellEdgesOfATriclinicCell) {
  StructureModel& m = ws.model;
  setCell(m, 7.1, 9.3, 11.7, 81.5, 103.2, 95.4);
  const auto& rows = m.OrthMatrix;
  // Each row's length equals its cell edge. The row pairs (b,c), (a,c) and (a,b) make α, β and γ.
  EXPECT_NEAR(length(rows[0]), 7.1, 1e-12);
  EXPECT_NEAR(length(rows[1]), 9.3, 1e-12);
  EXPECT_NEAR(length(rows[2]), 11.7, 1e-12);
  EXPECT_NEAR(angle(rows[1], rows[2]), 81.5, 1e-9);
  EXPECT_NEAR(angle(rows[0], rows[2]), 103.2, 1e-9);
  EXPECT_NEAR(angle(rows[0], rows[1]), 95.4, 1e-9);
  // Angles that cannot close a cell give a flat cell, not a failure.
  setCell(m, 5, 5, 5, 10, 100, 10);
  // Only the z term of the c row is checked. The impossible angles must not produce NaN there.
  EXPECT_TRUE(std::isfinite(m.OrthMatrix[2][2]));
}

TEST_F(CrystalTest, CartesianToFractionalInvertsTheTurnedFrame) {
  StructureModel& m = ws.model;
  setCell(m, 7.1, 9.3, 11.7, 81.5, 103.2, 95.4);
  m.NonHCount = m.NonHTotal = 1;
  m.FracX[kNonH][1] = 0.31;
  m.FracY[kNonH][1] = -0.42;
  m.FracZ[kNonH][1] = 1.27;
  // Fills ws.crystal.cellPoints, whose points 0 to 10 are used below as frame corners.
  UnitCellClick(ws);
  // The frame as the view keeps it: centred on point 0, then turned about an odd axis.
  const double c = std::cos(0.7), s = std::sin(0.7);
  // A turn about z by 0.7 rad keeps every length and angle, so the turned frame still describes
  // the same cell.
  auto turn = [&](std::array<double, 3> p) {
    return std::array<double, 3>{c * p[0] - s * p[1], s * p[0] + c * p[1], p[2]};
  };
  auto frameOf = [&](int point) {
    std::array<double, 3> p{};
    for (int k = 0; k < 3; ++k) {
      p[static_cast<std::size_t>(k)] = FracToCart(m, ws.crystal.cellPoints, k + 1, point) -
                                       FracToCart(m, ws.crystal.cellPoints, k + 1, 0);
    }
    return turn(p);
  };
  FramePoints frame{};
  // Frame slots 1 to 8 take the corner points 1 to 8, and slot 9 takes point 10. Slot 0 stays
  // zero.
  for (int point = 1; point <= 8; ++point) frame[static_cast<std::size_t>(point)] = frameOf(point);
  frame[9] = frameOf(10);
  std::array<double, 3> atom{};
  for (int k = 0; k < 3; ++k) {
    atom[static_cast<std::size_t>(k)] =
        FracToCart(m, kNonH, k + 1, 1) - FracToCart(m, ws.crystal.cellPoints, k + 1, 0);
  }
  atom = turn(atom);
  // Measuring the atom from slot 9 (point 10) yields its absolute fractional coordinates 0.31,
  // −0.42 and 1.27, even after the turn.
  const double x = atom[0] - frame[9][0], y = atom[1] - frame[9][1], z = atom[2] - frame[9][2];
  EXPECT_NEAR(CartToFrac(frame, 1, x, y, z), 0.31, 1e-12);
  EXPECT_NEAR(CartToFrac(frame, 2, x, y, z), -0.42, 1e-12);
  EXPECT_NEAR(CartToFrac(frame, 3, x, y, z), 1.27, 1e-12);
  EXPECT_EQ(CartToFrac(frame, 0, x, y, z), 0);
  EXPECT_EQ(CartToFrac(FramePoints{}, 1, x, y, z), 0);  // no cell yet
}

TEST_F(CrystalTest, CellOriginAndDefaultPackingRange) {
  struct Case {
    double coordinate;
    int origin;
  };
  // The origin rounds down, but a negative whole number drops one further (−1.0 gives −2), while
  // 0.0 and 1.0 stay as they are.
  for (const Case& c : {Case{0.7, 0}, Case{-0.3, -1}, Case{-1.0, -2}, Case{0.0, 0}, Case{1.0, 1},
                        Case{2.5, 2}, Case{-2.5, -3}}) {
    EXPECT_EQ(cellOriginOf(c.coordinate), c.origin) << c.coordinate;
  }
  StructureModel& m = ws.model;
  m.NonHCount = m.NonHTotal = 2;
  // The centroid of the two atoms is (0.7, −0.3, −1.0), so by the cases above the origin is (0,
  // −1, −2).
  const double xs[] = {0.6, 0.8}, ys[] = {-0.2, -0.4}, zs[] = {-1.5, -0.5};
  for (std::size_t i = 1; i <= 2; ++i) {
    m.FracX[kNonH][i] = xs[i - 1];
    m.FracY[kNonH][i] = ys[i - 1];
    m.FracZ[kNonH][i] = zs[i - 1];
  }
  // H atoms and peaks do not move the centroid.
  m.HCount = m.HTotal = 1;
  // An x of 5 would shift the centroid far off if hydrogens were counted.
  m.FracX[kHydrogen][1] = 5;
  UnitCellClick(ws);
  const CellReferencePoints& p = ws.crystal.cellPoints;
  EXPECT_NEAR(p.frac[0][0], 0.7, 1e-12);
  EXPECT_NEAR(p.frac[0][1], -0.3, 1e-12);
  EXPECT_NEAR(p.frac[0][2], -1.0, 1e-12);
  EXPECT_EQ((std::array<int, 3>{p.u, p.v, p.w}), (std::array<int, 3>{0, -1, -2}));
  // Corner 1 is the origin itself. Corners 3, 7 and 8 are the origin plus (1,1,0), (1,1,1) and
  // (0,1,1).
  EXPECT_EQ(p.frac[1], (std::array<double, 3>{0, -1, -2}));
  EXPECT_EQ(p.frac[3], (std::array<double, 3>{1, 0, -2}));
  EXPECT_EQ(p.frac[7], (std::array<double, 3>{1, 0, -1}));
  EXPECT_EQ(p.frac[8], (std::array<double, 3>{0, 0, -1}));
  EXPECT_EQ(p.frac[10], (std::array<double, 3>{0, 0, 0}));
  // Each axis runs from origin − 0.1 to origin + 1.1; for y that is −1 − 0.1 = −1.1 up to −1 + 1.1
  // = 0.1. tenthSteps holds the same bounds counted in tenths.
  EXPECT_EQ(ws.crystal.packingRange.bounds,
            (std::array<std::string, 6>{"-0.1", "1.1", "-1.1", "0.1", "-2.1", "-0.9"}));
  EXPECT_EQ(ws.crystal.packingRange.tenthSteps, (std::array<int, 6>{-1, 11, -11, 1, -21, -9}));
}

TEST_F(CrystalTest, AModelWithoutNonHAtomsIsCentredOnWhatItHolds) {
  StructureModel& m = ws.model;
  // With no atoms of any kind, the centroid falls back to (0, 0, 0).
  UnitCellClick(ws);  // nothing at all
  EXPECT_EQ(ws.crystal.cellPoints.frac[0], (std::array<double, 3>{0, 0, 0}));
  m.PeakCount = m.PeakTotal = 2;
  m.FracX[kPeak][1] = 0.2;
  m.FracX[kPeak][2] = 0.4;
  m.FracZ[kPeak][2] = -0.5;
  // Only peaks are present, so they set the centroid. x is (0.2 + 0.4)/2 = 0.3, z is (0 − 0.5)/2 =
  // −0.25, and w = origin of −0.25 = −1.
  UnitCellClick(ws);
  EXPECT_NEAR(ws.crystal.cellPoints.frac[0][0], 0.3, 1e-12);
  EXPECT_NEAR(ws.crystal.cellPoints.frac[0][2], -0.25, 1e-12);
  EXPECT_EQ(ws.crystal.cellPoints.w, -1);
}

TEST_F(CrystalTest, DistancesAndAngles) {
  atom(kNonH, "A", 1, 1, 0, 0);
  atom(kNonH, "B", 1, 0, 0, 0);
  atom(kNonH, "C", 1, 0, 2, 0);
  atom(kNonH, "D", 1, -3, 0, 0);
  atom(kNonH, "E", 1, 0, 0, 0);
  const StructureModel& m = ws.model;
  // The third argument of atom is the element and the last three are coordinates. A(1,0,0) to
  // C(0,2,0) is √(1 + 4) = √5.
  EXPECT_DOUBLE_EQ(AtomDistance(m, kNonH, 1, kNonH, 3), std::sqrt(5.0));
  // The angle sits at the middle atom B. The arms (1,0,0) and (0,2,0) give 90°, D on the opposite
  // side gives 180°, and the same partner twice gives 0°.
  EXPECT_DOUBLE_EQ(BondAngle(m, kNonH, 1, kNonH, 2, kNonH, 3), 90);
  EXPECT_DOUBLE_EQ(BondAngle(m, kNonH, 1, kNonH, 2, kNonH, 4), 180);
  EXPECT_DOUBLE_EQ(BondAngle(m, kNonH, 1, kNonH, 2, kNonH, 1), 0);
  EXPECT_EQ(BondAngle(m, kNonH, 1, kNonH, 2, kNonH, 5), 0);  // a partner on the centre

  // Straight angles whose cosine rounds past -1 still give 180.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-20, 20), step(0.1, 3);
  StructureModel& mm = ws.model;
  // The fixed seed 7 repeats the same 2000 collinear triples on every run. a is positive and c is
  // negative, so atoms 1 and 3 lie on opposite sides of atom 2. This tests that an arccosine
  // argument rounded just below −1 does not give NaN.
  for (int n = 0; n < 2000; ++n) {
    const std::array<double, 3> centre{coordinate(random), coordinate(random), coordinate(random)};
    const std::array<double, 3> dir{coordinate(random), coordinate(random), coordinate(random)};
    const double a = step(random), c = -step(random);
    for (std::size_t k = 0; k < 3; ++k) {
      // Writes the Cartesian arrays directly, since BondAngle works from these without any cell.
      auto& axis = k == 0 ? mm.CartX : k == 1 ? mm.CartY : mm.CartZ;
      axis[kNonH][1] = centre[k] + a * dir[k];
      axis[kNonH][2] = centre[k];
      axis[kNonH][3] = centre[k] + c * dir[k];
    }
    const double straight = BondAngle(mm, kNonH, 1, kNonH, 2, kNonH, 3);
    ASSERT_FALSE(std::isnan(straight));
    ASSERT_NEAR(straight, 180, 1e-5);
  }
}

}  // namespace
}  // namespace ruvo
