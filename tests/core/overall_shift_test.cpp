// Inverting and shifting the whole model on a real structure with H atoms and peaks.
#include "windows/overall_shift.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "crystal/bonds.h"
#include "ins_file_fixture.h"

namespace ruvo {
namespace {

class OverallShiftTest : public testing::InsFileFixture {
 protected:
  // Coordinates of each kind are copied out 0-based, so snapshot entry i is model atom i + 1; slot
  // 0 of each array stays empty because kinds start at 1.
  struct Snapshot {
    std::array<std::vector<double>, 4> x, y, z;
    BondLists bonds;
  };
  Snapshot snapshot() const {
    const StructureModel& m = ws.model;
    Snapshot s;
    // counts is indexed by kind with kind 0 unused, which matches the loops from 1 to 3.
    const int counts[4] = {0, m.NonHCount, m.HCount, m.PeakCount};
    for (std::size_t k = 1; k <= 3; ++k) {
      s.x[k].assign(m.FracX[k].begin() + 1, m.FracX[k].begin() + 1 + counts[k]);
      s.y[k].assign(m.FracY[k].begin() + 1, m.FracY[k].begin() + 1 + counts[k]);
      s.z[k].assign(m.FracZ[k].begin() + 1, m.FracZ[k].begin() + 1 + counts[k]);
    }
    s.bonds = ws.crystal.bonds;
    return s;
  }
  // Pretends that an expansion added a copy of every kind.
  void addCopies() {
    // Totals above the counts stand for expanded copies, and expectNoCopies then shows that the
    // command brought each total back to its count.
    ++ws.model.NonHTotal;
    ++ws.model.HTotal;
    ++ws.model.PeakTotal;
  }
  void expectNoCopies() const {
    EXPECT_EQ(ws.model.NonHTotal, ws.model.NonHCount);
    EXPECT_EQ(ws.model.HTotal, ws.model.HCount);
    EXPECT_EQ(ws.model.PeakTotal, ws.model.PeakCount);
  }
  void shiftBy(const std::array<int, 3>& s) {
    ShiftXYZs1Click(ws);
    ASSERT_TRUE(ws.windows.overallShift.visible);
    ws.windows.overallShift.shift = s;
    shiftWindowOk(ws);
    EXPECT_FALSE(ws.windows.overallShift.visible);
  }
};

TEST_F(OverallShiftTest, InvertingTwiceRestoresEveryCoordinateAndDropsCopies) {
  openCorpus("jkd77.res");
  ASSERT_GT(ws.model.HCount, 0);
  ASSERT_GT(ws.model.PeakCount, 0);
  const Snapshot before = snapshot();
  const double x1 = ws.model.FracX[kPeak][1];

  addCopies();
  InvertStructure1Click(ws);
  expectNoCopies();
  // Inversion takes x to 1 - x, so a peak at 0.3 would end at 0.7.
  EXPECT_DOUBLE_EQ(ws.model.FracX[kPeak][1], 1 - x1);
  EXPECT_EQ(ws.crystal.bonds.nonH.size(), before.bonds.nonH.size());

  InvertStructure1Click(ws);
  const Snapshot after = snapshot();
  for (std::size_t k = 1; k <= 3; ++k) {
    ASSERT_EQ(after.x[k].size(), before.x[k].size());
    for (std::size_t i = 0; i < before.x[k].size(); ++i) {
      EXPECT_NEAR(after.x[k][i], before.x[k][i], 1e-12);
      EXPECT_NEAR(after.y[k][i], before.y[k][i], 1e-12);
      EXPECT_NEAR(after.z[k][i], before.z[k][i], 1e-12);
    }
  }
  // Inverting twice gives every coordinate back within 1e-12 and rebuilds identical bond lists.
  EXPECT_EQ(after.bonds, before.bonds);
}

TEST_F(OverallShiftTest, ShiftAddsLatticeTranslationsAndKeepsBondsAndCodes) {
  openCorpus("jkd77.res");
  StructureModel& m = ws.model;
  const Snapshot before = snapshot();
  const auto codes = m.ParamCode;
  const auto commands = m.CommandLine;
  // Non-H atom 1 is read from snapshot entry 0.
  const std::array<double, 3> first = {before.x[kNonH][0], before.y[kNonH][0], before.z[kNonH][0]};

  struct Case {
    std::array<int, 3> shift;
    std::array<double, 3> moved;  // non-H atom 1 afterwards, from where it began
  };
  // Shifts accumulate: after 1, 0, -1 and then a zero shift, the atom stays moved by 1, 0, -1, and
  // -1, 0, 1 brings it back to where it began.
  const Case cases[] = {{{1, 0, -1}, {1, 0, -1}}, {{0, 0, 0}, {1, 0, -1}}, {{-1, 0, 1}, {0, 0, 0}}};
  for (const Case& c : cases) {
    addCopies();
    shiftBy(c.shift);
    expectNoCopies();
    EXPECT_NEAR(m.FracX[kNonH][1], first[0] + c.moved[0], 1e-12);
    EXPECT_NEAR(m.FracY[kNonH][1], first[1] + c.moved[1], 1e-12);
    EXPECT_NEAR(m.FracZ[kNonH][1], first[2] + c.moved[2], 1e-12);
    EXPECT_EQ(ws.crystal.bonds, before.bonds);
    // Every shift leaves LastRotX at 0.
    EXPECT_EQ(ws.view.LastRotX, 0);
  }
  // Moving the coordinates leaves the parameter codes and command lines as they were.
  EXPECT_EQ(m.ParamCode, codes);
  EXPECT_EQ(m.CommandLine, commands);
  // A shift moves H atoms and peaks too.
  shiftBy({0, 2, 0});
  // Model entry 1 of each kind is snapshot entry 0, and both the H atom and the peak move by 2 in
  // y.
  EXPECT_NEAR(m.FracY[kHydrogen][1], before.y[kHydrogen][0] + 2, 1e-12);
  EXPECT_NEAR(m.FracY[kPeak][1], before.y[kPeak][0] + 2, 1e-12);
}

TEST_F(OverallShiftTest, CancelMovesNothingAndAModelWithoutHOrPeaksIsMoved) {
  ASSERT_TRUE(openText("c.ins", testing::minimalInstructionFile()));
  ShiftXYZs1Click(ws);
  ws.windows.overallShift.shift = {3, 3, 3};
  // Cancel hides the window and keeps X at 0.1 despite the shift set in it.
  shiftWindowCancel(ws);
  EXPECT_FALSE(ws.windows.overallShift.visible);
  EXPECT_DOUBLE_EQ(ws.model.FracX[kNonH][1], 0.1);
  InvertStructure1Click(ws);
  EXPECT_DOUBLE_EQ(ws.model.FracZ[kNonH][1], 0.7);
  ws.model.FracX[kNonH][1] = 0.2;
  ws.model.FracY[kNonH][1] = 0.3;
  ws.model.FracZ[kNonH][1] = 0.4;
  // With a single non-H atom, the position 0.2, 0.3, 0.4 shifted by 1, 0, -1 gives 1.2, 0.3, -0.6.
  shiftBy({1, 0, -1});
  EXPECT_DOUBLE_EQ(ws.model.FracX[kNonH][1], 1.2);
  EXPECT_DOUBLE_EQ(ws.model.FracY[kNonH][1], 0.3);
  EXPECT_DOUBLE_EQ(ws.model.FracZ[kNonH][1], -0.6);
  EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace ruvo
