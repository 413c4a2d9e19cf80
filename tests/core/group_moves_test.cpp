/*
 * Tests the group and peak moves in a P-1 cell with 10 Å edges. Applying a move picks the symmetry
 * operator and lattice shift that bring the picked group nearest the rest of the structure, or
 * nearest a chosen destination atom. It shows that image as pending until it is committed or
 * undone. Peaks are moved one by one to the image nearest an atom, and the move is refused while
 * extra unit cells are shown. A randomised trial checks the fast search against an all-pairs
 * reference.
 */
#include "editing/group_moves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "crystal/geometry.h"
#include "edit_fixture.h"
#include "peak_move_reference.h"

namespace ruvo::testing {
namespace {

// P-1 in the fixture's 10 Å cubic cell.
struct GroupMoveFixture : EditFixture {
  GroupMoveFixture() {
    // Operators 1 and 2 are the identity and the inversion through the origin.
    ws.spaceGroup.operators.ops = {kIdentityOp, SymOp{{-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0}}};
    UnitCellClick(ws);
  }
  int atomAt(const std::string& label, double x, double y, double z) {
    const int i = atom(label, 1, 0, 0, 0);
    m.FracX[kNonH][static_cast<std::size_t>(i)] = x;
    m.FracY[kNonH][static_cast<std::size_t>(i)] = y;
    m.FracZ[kNonH][static_cast<std::size_t>(i)] = z;
    return i;
  }
  int peakAt(double x, double y, double z) {
    const int i = peak(1.0, 0, 0, 0);
    m.FracX[kPeak][static_cast<std::size_t>(i)] = x;
    m.FracY[kPeak][static_cast<std::size_t>(i)] = y;
    m.FracZ[kPeak][static_cast<std::size_t>(i)] = z;
    return i;
  }
  // Enters group definition mode and picks each atom in the given order.
  void group(const std::vector<int>& atoms) {
    mode("MoveGroupdefinegroup1Click");
    for (int i : atoms) appendPick(m, {kNonH, i});
  }
  std::array<double, 3> frac(int kind, int i) const {
    const auto k = static_cast<std::size_t>(kind), n = static_cast<std::size_t>(i);
    return {m.FracX[k][n], m.FracY[k][n], m.FracZ[k][n]};
  }
  // The operator number, counted from 1, followed by the lattice shift applied with it.
  std::array<int, 4> chosen() const {
    const auto& s = ws.spaceGroup.latticeShift;
    return {ws.spaceGroup.operatorNumber, s[0], s[1], s[2]};
  }
};

TEST(GroupMoves, FindsTheImageNearestTheRestThenUndoesOrCommitsIt) {
  GroupMoveFixture f;
  f.atomAt("C1", 0.1, 0.1, 0.1);
  f.atomAt("C2", 0.2, 0.1, 0.1);
  const int moved = f.atomAt("C3", -0.15, -0.1, -0.1);
  f.group({moved});
  ApplyButtonClick(f.ws);
  // Inversion takes C3 to (0.15, 0.1, 0.1), which is 0.05 × 10 = 0.5 Å from C1, so operator 2 with
  // no shift wins.
  EXPECT_EQ(f.chosen(), (std::array<int, 4>{2, 0, 0, 0}));
  EXPECT_TRUE(f.ws.edit.MovePending);
  EXPECT_NEAR(AtomDistance(f.m, kNonH, moved, kNonH, 1), 0.5, 1e-9);  // shown at the image
  EXPECT_EQ(f.frac(kNonH, moved), (std::array<double, 3>{-0.15, -0.1, -0.1}));  // not yet

  UndoMoveClick(f.ws);
  EXPECT_FALSE(f.ws.edit.MovePending);
  // Back at its stored place, C3 − C1 = (−2.5, −2, −2) Å.
  EXPECT_NEAR(AtomDistance(f.m, kNonH, moved, kNonH, 1), std::sqrt(2.5 * 2.5 + 4 + 4), 1e-9);

  ApplyButtonClick(f.ws);
  // Committing writes the pending image into the fractional coordinates.
  MVUpdateClick(f.ws);
  EXPECT_FALSE(f.ws.edit.MovePending);
  const auto now = f.frac(kNonH, moved);
  EXPECT_NEAR(now[0], 0.15, 1e-12);
  EXPECT_NEAR(now[1], 0.1, 1e-12);
  EXPECT_NEAR(now[2], 0.1, 1e-12);

  // A group already nearest stays with the identity and no shift.
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.chosen(), (std::array<int, 4>{1, 0, 0, 0}));

  // After the picks are released both buttons say so and nothing changes.
  unpickAll(f.m);
  MVUpdateClick(f.ws);
  UndoMoveClick(f.ws);
  ASSERT_EQ(f.platform.messages.size(), 2u);
  EXPECT_EQ(f.platform.messages[0], "Please update the group shifts while they are selected!");
  EXPECT_EQ(f.platform.messages[1], "Cannot undo after the selection is released!!");
}

TEST(GroupMoves, ADestinationAtomWinsOverTheRestOfTheStructure) {
  GroupMoveFixture f;
  f.atomAt("C1", 0.1, 0.1, 0.1);
  f.atomAt("C2", 0.12, 0.1, 0.1);
  const int dest = f.atomAt("O1", 0.9, 0.5, 0.5);
  const int moved = f.atomAt("C3", 0.15, 0.5, 0.5);
  f.group({moved});
  f.ws.edit.MoveDestList[1] = {kNonH, dest};
  f.ws.edit.MoveDestCount = 1;
  ApplyButtonClick(f.ws);
  // -x + 1 puts C3 at x = 0.85, 0.5 Å from O1.
  EXPECT_EQ(f.chosen(), (std::array<int, 4>{2, 1, 1, 1}));
}

TEST(GroupMoves, PeaksMoveToTheImageNearestAnAtomUnlessCopiesAreShown) {
  GroupMoveFixture f;
  f.atomAt("C1", 0.1, 0.1, 0.1);
  const int far = f.peakAt(-0.25, -0.1, -0.1);  // its inversion image is 1.5 Å from C1
  const int near = f.peakAt(0.1, 0.1, 0.25);
  f.ws.edit.UnitsShown = 1;
  // With one unit shown the move is refused, and the peak keeps x = −0.25.
  MovePksClick(f.ws);
  ASSERT_EQ(f.platform.messages.size(), 1u);
  EXPECT_EQ(f.platform.messages[0], "Permission Denied with Expanded Peaks!!");
  EXPECT_EQ(f.frac(kPeak, far)[0], -0.25);

  f.ws.edit.UnitsShown = 0;
  MovePksClick(f.ws);
  EXPECT_NEAR(f.frac(kPeak, far)[0], 0.25, 1e-12);
  EXPECT_NEAR(f.frac(kPeak, far)[1], 0.1, 1e-12);
  // The near peak is already 1.5 Å from C1 where it is, so it stays.
  EXPECT_EQ(f.frac(kPeak, near), (std::array<double, 3>{0.1, 0.1, 0.25}));
  EXPECT_NEAR(AtomDistance(f.m, kPeak, far, kNonH, 1), 1.5, 1e-9);
}

TEST(GroupMoves, PeakSearchThroughTheCellListAgreesWithMeasuringEveryAtom) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> anywhere(-0.6, 1.6);
  // Five trials, each with three operators, 30 atoms in [−0.3, 0.8) and 12 peaks in [−0.6, 1.6);
  // the fixed seed makes every run the same.
  for (int trial = 0; trial < 5; ++trial) {
    GroupMoveFixture f;
    f.ws.spaceGroup.operators.ops = {kIdentityOp, SymOp{{-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0}},
                                     SymOp{{-1, 0, 0, 0, 0, 1, 0, 1, 0, 0, -1, 1}}};
    for (int i = 1; i <= 30; ++i) {
      f.atomAt("C" + std::to_string(i), anywhere(random) / 2, anywhere(random) / 2,
               anywhere(random) / 2);
    }
    for (int i = 1; i <= 12; ++i) f.peakAt(anywhere(random), anywhere(random), anywhere(random));
    // The reference measures each peak's images against every atom; expected[i − 1] holds the
    // place of peak i.
    const std::vector<std::array<double, 3>> expected =
        movedPeaksAllPairs(f.m, f.ws.spaceGroup.operators);
    MovePksClick(f.ws);
    for (int i = 1; i <= f.m.PeakCount; ++i) {
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(f.frac(kPeak, i)[k], expected[static_cast<std::size_t>(i - 1)][k], 1e-9)
            << trial << " peak " << i;
      }
    }
  }
}

}  // namespace
}  // namespace ruvo::testing
