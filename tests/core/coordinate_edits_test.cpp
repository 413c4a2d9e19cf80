/*
 * Checks the coordinate edit commands against a hand-built model. Each command is driven through
 * the workspace the way the menus and the Apply button drive it. The results are then read back as
 * drawn positions, fractions, picks and messages. The fixture adds a per-process scratch folder,
 * so a remembered selection is written where a second workspace can read it. Positions use the
 * fixture's 10 Å cell, so an x of 3 Å reads back as a fraction of 0.3.
 */
#include "editing/coordinate_edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "edit_fixture.h"
#include "graphics/view_transform.h"
#include "test_support.h"

namespace ruvo::testing {
namespace {

struct CoordinateEditFixture : EditFixture {
  ScratchFolder scratch;  // unique per process: ctest runs these tests side by side
  // Declared after scratch, so scratch is built first and its path is ready to copy.
  std::filesystem::path folder = scratch.path();

  // Remember and ReSelect write and read their selection file in LastFolder, so each fixture
  // points it at its own scratch folder.
  CoordinateEditFixture() { ws.LastFolder = folder; }

  // Reads the drawing-frame (Cart) position of item i of the given kind; both numbers are cast to
  // size_t only to index the per-kind arrays.
  std::array<double, 3> drawn(int kind, int i) const {
    const auto k = static_cast<std::size_t>(kind), n = static_cast<std::size_t>(i);
    return {m.CartX[k][n], m.CartY[k][n], m.CartZ[k][n]};
  }
  // Picks keep the order given here; alignment uses the first pick as the anchor and the second as
  // the one set on the axis.
  void pickAll(const std::vector<ItemRef>& items) {
    for (const ItemRef& item : items) appendPick(m, item);
  }
};

TEST(CoordinateEdits, CenterMovesEveryItemByThePicksPositionAndKeepsFractions) {
  CoordinateEditFixture f;
  f.atom("C1", 1, 3, 4, 5);
  f.atom("C2", 1, 4, 4, 5);
  f.hydrogen("H1", 3, 5);
  f.peak(1.0, 1, 1, 1);
  f.pickAll({{kNonH, 1}});
  // Center subtracts the pick's drawn position (3,4,5) from every item: C2 (4,4,5) goes to
  // (1,0,0), H1 at (3,5,0) goes to (0,1,-5) and the peak at (1,1,1) goes to (-2,-3,-4).
  atomMenuCommand(f.ws, EditMode::Center);
  EXPECT_EQ(f.drawn(kNonH, 1), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(f.drawn(kNonH, 2), (std::array<double, 3>{1, 0, 0}));
  EXPECT_EQ(f.drawn(kHydrogen, 1), (std::array<double, 3>{0, 1, -5}));
  EXPECT_EQ(f.drawn(kPeak, 1), (std::array<double, 3>{-2, -3, -4}));
  EXPECT_EQ(f.ws.view.FramePoint[2], (std::array<double, 3>{7, -4, -5}));
  // Only drawn positions move: 3 Å over the 10 Å cell still reads 0.3, and the pick is used up.
  EXPECT_DOUBLE_EQ(f.m.FracX[kNonH][1], 0.3);
  EXPECT_EQ(f.m.PickCount, 0);
}

TEST(CoordinateEdits, AlignVecPutsTheSecondPickOnTheChosenAxisAndDirection) {
  struct Case {
    int axis, direction;
    std::array<double, 3> expected;  // where the second pick lands, 3 Å from the first
  };
  // Axis 1 to 3 chooses x, y or z; direction 1 is positive and 0 is negative.
  const Case cases[] = {{1, 1, {3, 0, 0}},  {1, 0, {-3, 0, 0}}, {2, 1, {0, 3, 0}},
                        {2, 0, {0, -3, 0}}, {3, 1, {0, 0, 3}},  {3, 0, {0, 0, -3}}};
  for (const Case& c : cases) {
    CoordinateEditFixture f;
    f.atom("C1", 1, 1, 2, 3);
    f.atom("C2", 1, 1 + 1, 2 + 2, 3 - 2);  // 3 Å away in a skew direction
    f.mode("AlignVector1Click");
    setAlignAxis(f.ws, c.axis);
    setAlignDirection(f.ws, c.direction);
    f.pickAll({{kNonH, 1}, {kNonH, 2}});
    // C2 sits (1,2,-2) from C1, a length of sqrt(1+4+4) = 3, so once C1 is at the origin C2 must
    // land exactly 3 Å along the chosen axis, within 1e-12.
    ApplyButtonClick(f.ws);
    const auto first = f.drawn(kNonH, 1), second = f.drawn(kNonH, 2);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(first[k], 0, 1e-12);
      EXPECT_NEAR(second[k], c.expected[k], 1e-12) << c.axis << " " << c.direction << " " << k;
    }
    EXPECT_EQ(f.m.PickCount, 2);  // the pair stays for the overlay
  }
  // A fresh fixture shows that the two setters also update the display's labels.
  CoordinateEditFixture f;
  setAlignAxis(f.ws, 2);
  setAlignDirection(f.ws, 0);
  EXPECT_EQ(f.ws.view.display.Label8, "Y axis");
  EXPECT_EQ(f.ws.view.display.Label9, "Negative");
}

TEST(CoordinateEdits, AdjustWritesThePicksDrawnPlacesBackAsFractions) {
  CoordinateEditFixture f;
  f.atom("C1", 1, 1, 2, 3);
  f.atom("C2", 1, 4, 5, 6);
  f.mode("Adjust1Click");
  f.pickAll({{kNonH, 1}});
  // Unmoved: the fractions stay as they were, up to rounding.
  ApplyButtonClick(f.ws);
  // C1 at (1,2,3) in the 10 Å cell gives back 0.1 and 0.3.
  EXPECT_NEAR(f.m.FracX[kNonH][1], 0.1, 1e-12);
  EXPECT_NEAR(f.m.FracZ[kNonH][1], 0.3, 1e-12);
  // The structure dragged by 2 Å along x while C1 stays: C1 is 0.2 further back in x.
  f.pickAll({{kNonH, 1}});
  shiftView(f.ws, 2, 0, 0);
  ApplyButtonClick(f.ws);
  // 0.1 minus 2 Å / 10 Å gives -0.1; y has not moved and keeps 0.2.
  EXPECT_NEAR(f.m.FracX[kNonH][1], -0.1, 1e-12);
  EXPECT_NEAR(f.m.FracY[kNonH][1], 0.2, 1e-12);
  EXPECT_NEAR(f.m.FracX[kNonH][2], 0.4, 1e-12);  // not picked: its fraction is kept
  // Apply ends the adjustment: picks are cleared and nothing stays pending.
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_FALSE(f.ws.edit.AdjustPending);
}

TEST(CoordinateEdits, AdoptTakesTheCopysPlaceAndAPeakCopyOnlySwapsWhereItIsDrawn) {
  CoordinateEditFixture f;
  // The second operator is the inversion; with the (1,0,0) listed for unit 2, C1's fractions
  // (0.1,0.2,0.3) map to (0.9,-0.2,-0.3), which is (9,-2,-3) Å, where C1*2 is drawn.
  f.ws.spaceGroup.operators.ops = {kIdentityOp, SymOp{{-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0}}};
  f.ws.crystal.unitList.units = {{1, {0, 0, 1}, ""}, {2, {1, 0, 0}, ""}};
  f.atom("C1", 1, 1, 2, 3);  // fractional (0.1, 0.2, 0.3)
  f.atom("C1*2", 1, 9, -2, -3);
  f.atom("C1", 1, 5, 5, 5);  // a copy whose label lost its "*"
  // A count of 1 against a total of 3 makes items 2 and 3 generated copies rather than model
  // atoms.
  f.m.NonHCount = 1;
  f.peak(1.0, 4, 4, 4);
  f.peak(1.0, 6, 6, 6);  // a copy of the peak
  // The same holds for peaks: peak 2 is a copy of peak 1.
  f.m.PeakCount = 1;
  f.mode("Adopt1Click");
  f.pickAll({{kNonH, 2}, {kNonH, 3}, {kPeak, 2}});
  // C1 adopts the copy's fractions and the two swap drawn places; the copy without a star raises
  // one message, and for the peak only the drawn places swap.
  ApplyButtonClick(f.ws);
  EXPECT_NEAR(f.m.FracX[kNonH][1], 0.9, 1e-12);
  EXPECT_NEAR(f.m.FracY[kNonH][1], -0.2, 1e-12);
  EXPECT_NEAR(f.m.FracZ[kNonH][1], -0.3, 1e-12);
  EXPECT_EQ(f.drawn(kNonH, 1), (std::array<double, 3>{9, -2, -3}));
  EXPECT_EQ(f.drawn(kNonH, 2), (std::array<double, 3>{1, 2, 3}));
  ASSERT_EQ(f.platform.messages.size(), 1u);
  EXPECT_EQ(f.platform.messages[0],
            "There is no * in the name of expanded atom!  Something Wrong!");
  EXPECT_EQ(f.drawn(kPeak, 1), (std::array<double, 3>{6, 6, 6}));
  EXPECT_DOUBLE_EQ(f.m.FracX[kPeak][1], 0.4);  // the saved peak keeps its coordinates
  EXPECT_EQ(f.m.PickCount, 0);
}

TEST(CoordinateEdits, RememberedComplementIsWrittenAndRestoredInANewRun) {
  CoordinateEditFixture f;
  // Ten non-H atoms, five hydrogens and one peak are built; picking C2 and C7 leaves 8 + 5 = 13
  // unpicked atoms, and the peak is not counted.
  for (int i = 1; i <= 10; ++i) f.atom("C" + std::to_string(i), 1, i, 0, 0);
  for (int i = 1; i <= 5; ++i) f.hydrogen("H" + std::to_string(i), i, 1);
  f.peak(1.0, 0, 5);
  f.mode("RememberUnselected1Click");
  f.pickAll({{kNonH, 2}, {kNonH, 7}});
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.PickCount, 0);
  ASSERT_EQ(f.ws.edit.MemoryList.size(), 13u);
  EXPECT_EQ(f.ws.edit.MemoryList[0], (ItemRef{kNonH, 1}));
  EXPECT_EQ(f.ws.edit.MemoryList[7], (ItemRef{kNonH, 10}));
  EXPECT_EQ(f.ws.edit.MemoryList[8], (ItemRef{kHydrogen, 1}));

  std::ifstream in(f.folder / "selection_mem.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The file starts with the count, then one kind-TAB-number line per item, each ended by CRLF: C1
  // comes first, then C3, since C2 was picked.
  EXPECT_EQ(text.str().substr(0, 14), "13\r\n1\t1\r\n1\t3\r\n");

  // A new run of the program: the memory comes from the file.
  CoordinateEditFixture g;
  // The new workspace holds no memory of its own, so pointing it at the same folder makes ReSelect
  // load the memory from the file.
  g.ws.LastFolder = f.folder;
  for (int i = 1; i <= 10; ++i) g.atom("C" + std::to_string(i), 1, i, 0, 0);
  for (int i = 1; i <= 5; ++i) g.hydrogen("H" + std::to_string(i), i, 1);
  ReSelectClick(g.ws);
  // All 13 come back picked; C2, which was picked before, stays unmarked, while H5 is marked.
  EXPECT_EQ(g.m.PickCount, 13);
  EXPECT_EQ(g.m.SelectMark[kNonH][2], 0);
  EXPECT_EQ(g.m.SelectMark[kHydrogen][5], 1);
}

TEST(CoordinateEdits, ReverseSelectionSwapsAtomsForTheirComplementAndIgnoresPeaks) {
  CoordinateEditFixture f;
  f.atom("C1", 1, 0, 0, 0);
  f.atom("C2", 1, 1, 0, 0);
  f.hydrogen("H1", 0, 1);
  f.peak(1.0, 3, 3);
  ReverseSelectClick(f.ws);  // no picks: nothing happens
  EXPECT_EQ(f.m.PickCount, 0);
  f.pickAll({{kNonH, 1}, {kPeak, 1}});
  // The complement is taken over atoms only: picking C1 gives C2 and H1, and the picked peak is
  // dropped and unmarked.
  ReverseSelectClick(f.ws);
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 2}, {kHydrogen, 1}}));
  EXPECT_EQ(f.m.SelectMark[kNonH][1], 0);
  EXPECT_EQ(f.m.SelectMark[kPeak][1], 0);
  // Without a memory file or memory, ReSelect leaves nothing picked.
  ReSelectClick(f.ws);
  EXPECT_EQ(f.m.PickCount, 0);
}

}  // namespace
}  // namespace ruvo::testing
