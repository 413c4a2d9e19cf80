// Restraints, constraints and HFIX: the lines Apply writes above L.S. and the attributes
// it changes.
#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "editing/command_insertion.h"
#include "editing/restraints.h"
#include "windows/hfix_coding_window.h"

namespace ruvo {
namespace {

using testing::EditFixture;

// Inserting two lines into a table whose L.S. sits at row 6 (TITL is row 0) puts them at rows 6
// and 7, directly above L.S., in the order they were given.
TEST(CommandInsertion, NewLinesGoAboveLsAndEveryLaterRowMoves) {
  EditFixture f;
  f.commands({"TITL t", "CELL 1 2 3 4 90 90 90", "ZERR 4 0 0 0 0 0 0", "SFAC C H", "UNIT 1 1",
              "REM SPCG 14", "L.S. 4", "EXTI 0.1", "FMAP 2", "PLAN 5", "WGHT 0.1"});
  insertCommandLines(f.m, {"DFIX 1.5 0.03 C1 C2", "SADI C1 C2 C3 C4"});
  EXPECT_EQ(f.commandLines(),
            (std::vector<std::string>{"TITL t", "CELL 1 2 3 4 90 90 90", "ZERR 4 0 0 0 0 0 0",
                                      "SFAC C H", "UNIT 1 1", "REM SPCG 14", "DFIX 1.5 0.03 C1 C2",
                                      "SADI C1 C2 C3 C4", "L.S. 4", "EXTI 0.1", "FMAP 2", "PLAN 5",
                                      "WGHT 0.1"}));
  // Rows before L.S. stay, rows after it move with the lines.
  EXPECT_EQ(f.m.CellRow, 1);
  EXPECT_EQ(f.m.UnitRow, 4);
  EXPECT_EQ(f.m.SpcgRow, 5);
  // Rows from L.S. on shift by the number of inserted lines: L.S. 6→8, EXTI 7→9, FMAP 8→10, PLAN
  // 9→11, WGHT 10→12, and the count goes from 11 to 13.
  EXPECT_EQ(f.m.LsRow, 8);
  EXPECT_EQ(f.m.ExtiRow, 9);
  EXPECT_EQ(f.m.FmapRow, 10);
  EXPECT_EQ(f.m.PlanRow, 11);
  EXPECT_EQ(f.m.WghtRow, 12);
  EXPECT_EQ(f.m.CommandCount, 13);
}

TEST(CommandInsertion, FullCommandTableRefusesWithoutChange) {
  EditFixture f;
  f.m.CommandLine.resize(11);  // room for one more line only
  const std::vector<std::string> before = f.commandLines();
  // The fixture's ten lines plus two would need twelve slots against a table size of eleven, so
  // the call throws; the unchanged lines and LsRow of 6 show that nothing is shifted before the
  // refusal.
  EXPECT_THROW(insertCommandLines(f.m, {"A", "B"}), CommandError);
  EXPECT_EQ(f.commandLines(), before);
  EXPECT_EQ(f.m.LsRow, 6);
}

TEST(CommandInsertion, WrapsAtTheLastBlankUpToColumn78) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string eighty(80, 'x');
  std::string words = "FLAT";  // 84 characters: blanks at 5, 9, ..., 77, 81
  for (int i = 10; i <= 29; ++i) words += " C" + std::to_string(i);
  for (const Case& c : {
           // An 80-character text with no blank at all comes back as a single, unchanged line.
           Case{eighty, {eighty}},
           Case{words,
                {"FLAT C10 C11 C12 C13 C14 C15 C16 C17 C18 C19 C20 C21 C22 C23 C24 C25 C26 C27 =",
                 " C28 C29"}},
           // No blank between positions 5 and 78: the break falls after position 4.
           Case{"FLAT" + std::string(80, 'y'), {"FLAT=", "Tyyy=", std::string(78, 'y')}},
       }) {
    // For words, the last blank at or before column 78 is at 77, so line one keeps characters 1 to
    // 77 (FLAT, C10 to C27 and that blank) and adds '='; the rest, C28 C29, goes on a continuation
    // line that begins with a blank.
    std::vector<std::string> lines = wrapInstruction(c.text);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(Restraints, HfixLineAboveLsMarksTheAtoms) {
  EditFixture f;
  const int c5 = f.atom("C5", 1, 0, 0);
  const int c6 = f.atom("C6", 1, 1.4, 0);
  f.mode("HFIX1Click");
  f.m.PickCount = 0;
  appendPick(f.m, {kNonH, c5});
  appendPick(f.m, {kNonH, c6});
  ApplyButtonClick(f.ws);
  // With the default code 43 the head is HFIX 43 -1.2, the picked labels follow in pick order, and
  // the line takes L.S.'s old row 6.
  EXPECT_EQ(f.m.CommandLine[6], "HFIX 43 -1.2 C5 C6");
  EXPECT_EQ(f.m.CommandLine[7], "L.S. 10");
  EXPECT_EQ(f.m.LsRow, 7);
  EXPECT_EQ(f.m.FmapRow, 8);
  EXPECT_EQ(f.m.PlanRow, 9);
  EXPECT_EQ(f.m.WghtRow, 10);
  EXPECT_EQ(f.m.CommandCount, 11);
  // Besides writing the line, Apply sets the AFIX group of both picked atoms to -1, then clears
  // the picks and their select marks and flags the workspace as modified.
  EXPECT_EQ(f.m.NonHAfixGroup[1], -1);
  EXPECT_EQ(f.m.NonHAfixGroup[2], -1);
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_EQ(f.m.SelectMark[kNonH][1], 0);
  EXPECT_TRUE(f.ws.modified);
}

TEST(Restraints, HfixHeadEndsWithMinusOnePointFiveOnlyForN7) {
  // m and n are joined into one number, and the trailing value is -1.5 only when n is 7: (13,7)
  // gives 137 -1.5, while (14,8) gives 148 -1.2.
  EXPECT_EQ(hfixHead(13, 7), "HFIX 137 -1.5");
  EXPECT_EQ(hfixHead(4, 3), "HFIX 43 -1.2");
  EXPECT_EQ(hfixHead(14, 8), "HFIX 148 -1.2");
  EXPECT_EQ(hfixHead(2, 1), "HFIX 21 -1.2");
}

TEST(Restraints, ListInstructionsKeepPaddedLabelsAndSadiDropsTheOddPick) {
  struct Case {
    std::string handler;
    std::string line;
  };
  for (const Case& c :
       {Case{"SADI1Click", "SADI C1    C2 C3 C4"}, Case{"FLAT1Click", "FLAT C1    C2 C3 C4 C5"},
        Case{"SAME1Click", "SAME C1    C2 C3 C4 C5"}, Case{"DELU1Click", "DELU C1    C2 C3 C4 C5"},
        Case{"ANIS1Click", "ANIS C1    C2 C3 C4 C5"}}) {
    EditFixture f;
    f.atom("C1   ", 1, 0, 0);  // renumbered labels are padded to five characters
    for (int i = 2; i <= 5; ++i) f.atom("C" + std::to_string(i), 1, 1.5 * i, 0);
    f.mode(c.handler);
    // SADI lists atoms in pairs, so of the five picks it writes only the first four, while FLAT,
    // SAME, DELU and ANIS write all five.
    for (int i = 1; i <= 5; ++i) appendPick(f.m, {kNonH, i});
    ApplyButtonClick(f.ws);
    // Atom 1's label is written with its padding, which is why four blanks stand between C1 and
    // C2.
    EXPECT_EQ(f.m.CommandLine[6], c.line) << c.handler;
    EXPECT_EQ(f.m.CommandLine[7], "L.S. 10");
    EXPECT_EQ(f.m.PickCount, 0);
    // Only ANIS also changes an atom: NonHAniso of the picked atoms becomes -1 (atom 3 is
    // checked), and the other instructions leave it at 0.
    EXPECT_EQ(f.m.NonHAniso[3], c.handler == "ANIS1Click" ? -1 : 0);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(f.m.SelectMark[kNonH][static_cast<std::size_t>(i)], 0);
  }
}

TEST(Restraints, TwentyAtomFlatIsWrappedWithContinuationMarks) {
  EditFixture f;
  for (int i = 10; i <= 29; ++i) f.atom("C" + std::to_string(i), 1, 1.5 * i, 0);
  f.mode("FLAT1Click");
  // Indices 1 to 20 are C10 to C29 in the order they were added, so the text equals the
  // 84-character case of the wrap test and breaks the same way, into rows 6 and 7.
  for (int i = 1; i <= 20; ++i) appendPick(f.m, {kNonH, i});
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.CommandLine[6],
            "FLAT C10 C11 C12 C13 C14 C15 C16 C17 C18 C19 C20 C21 C22 C23 C24 C25 C26 C27 =");
  EXPECT_EQ(f.m.CommandLine[7], " C28 C29");
  EXPECT_EQ(f.m.CommandLine[8], "L.S. 10");
  EXPECT_EQ(f.m.LsRow, 8);
}

TEST(Restraints, DfixTwiceStacksInPressOrderAndNeedsTwoNonPeakPicks) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.atom("C2", 1, 1.5, 0);
  f.hydrogen("H1", 0, 1);
  f.peak(2.0, 3, 3);
  f.mode("DFIX1Click");
  f.ws.edit.DfixDistance = "1.54";
  appendPick(f.m, {kNonH, 1});
  appendPick(f.m, {kNonH, 2});
  ApplyButtonClick(f.ws);
  f.ws.edit.DfixDistance = "0.98";
  f.ws.edit.DfixError = "0.02";
  appendPick(f.m, {kHydrogen, 1});
  appendPick(f.m, {kNonH, 1});
  ApplyButtonClick(f.ws);
  // DfixError is not set before the first press, so 0.03 comes from the fixture; the second line
  // lands below the first because each press writes directly above L.S.
  EXPECT_EQ(f.m.CommandLine[6], "DFIX 1.54 0.03 C1 C2");
  EXPECT_EQ(f.m.CommandLine[7], "DFIX 0.98 0.02 H1 C1");
  EXPECT_EQ(f.m.CommandLine[8], "L.S. 10");

  // A peak among the picks, or a third pick: nothing is written and the picks stay.
  appendPick(f.m, {kNonH, 1});
  appendPick(f.m, {kPeak, 1});
  ApplyButtonClick(f.ws);
  // Ten fixture lines plus the two DFIX lines: the press with a peak among the picks adds nothing
  // and, unlike a successful press, leaves both picks in place.
  EXPECT_EQ(f.m.CommandCount, 12);
  EXPECT_EQ(f.m.PickCount, 2);
}

TEST(Restraints, DfixWithoutADistanceOrWithAWordForTheErrorIsRefused) {
  struct Case {
    const char* distance;
    const char* error;
  };
  for (const Case& c : {Case{"", "0.03"}, Case{"0", "0.03"}, Case{"-1.5", "0.03"},
                        Case{"abc", "0.03"}, Case{"1.54", "C3"}}) {
    EditFixture f;
    f.atom("C1", 1, 0, 0);
    f.atom("C2", 1, 1.5, 0);
    f.mode("DFIX1Click");
    f.ws.edit.DfixDistance = c.distance;
    f.ws.edit.DfixError = c.error;
    const std::vector<std::string> before = f.commandLines();
    appendPick(f.m, {kNonH, 1});
    appendPick(f.m, {kNonH, 2});
    ApplyButtonClick(f.ws);
    EXPECT_EQ(f.commandLines(), before) << c.distance << " " << c.error;
    EXPECT_EQ(f.m.PickCount, 2);
    // Empty, zero, negative and non-numeric distances and a non-numeric error are each refused
    // with exactly one message, and both picks are kept.
    EXPECT_EQ(f.platform.messages.size(), 1u) << c.distance << " " << c.error;
  }
}

TEST(Restraints, BindAddsTheBondAtOnce) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.atom("C2", 1, 5, 0);
  f.hydrogen("H1", 0, 1);
  f.mode("BIND1Click");
  appendPick(f.m, {kNonH, 1});
  appendPick(f.m, {kHydrogen, 1});
  ApplyButtonClick(f.ws);  // not two non-H atoms: nothing
  EXPECT_EQ(f.m.CommandCount, 10);
  EXPECT_EQ(f.m.PickCount, 2);
  // The refused press kept its two picks, so they are cleared before the two carbons are picked.
  unpickAll(f.m);
  appendPick(f.m, {kNonH, 1});
  appendPick(f.m, {kNonH, 2});
  const std::size_t bonds = f.ws.crystal.bonds.nonH.size();
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.CommandLine[6], "BIND C1 C2");
  // In the same press, BIND also appends the pair (1, 2) to the non-H bond list.
  ASSERT_EQ(f.ws.crystal.bonds.nonH.size(), bonds + 1);
  EXPECT_EQ(f.ws.crystal.bonds.nonH.back(), (BondPair{1, 2}));
}

TEST(Restraints, PartAndBeIsoChangeAttributesOnly) {
  EditFixture f;
  f.atom("C1", 1, 0, 0, 0, true);
  f.atom("C2", 1, 1.5, 0);
  f.hydrogen("H1", 0, 1);
  f.m.NonHPart[2] = 2;
  f.m.ParamCode[kNonH][1][kParamU11] = 31;
  f.m.ParamCode[kNonH][1][kParamU22] = 10;
  f.mode("PART1Click");
  f.ws.edit.PartNumber = 0;
  appendPick(f.m, {kNonH, 2});
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.NonHPart[2], 0);
  f.ws.edit.PartNumber = 3;
  appendPick(f.m, {kNonH, 1});
  appendPick(f.m, {kHydrogen, 1});
  // One press sets the part of both a non-H atom and a hydrogen; no line is added, as the
  // unchanged count of 10 shows.
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.NonHPart[1], 3);
  EXPECT_EQ(f.m.HPart[1], 3);
  EXPECT_EQ(f.m.CommandCount, 10);

  f.mode("BeISO1Click");
  appendPick(f.m, {kNonH, 1});
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.NonHAniso[1], 0);
  // BeISO makes atom 1 isotropic with U11 0.05 and the other U terms 0; its U22 parameter code is
  // reset to 0, while the U11 code 31 is kept.
  EXPECT_DOUBLE_EQ(f.m.NonHU11[1], 0.05);
  EXPECT_EQ(f.m.NonHU22[1], 0);
  EXPECT_EQ(f.m.NonHU23[1], 0);
  EXPECT_EQ(f.m.ParamCode[kNonH][1][kParamU11], 31);
  EXPECT_EQ(f.m.ParamCode[kNonH][1][kParamU22], 0);
  EXPECT_EQ(f.m.AnisoCount, 1);  // the counts are not changed by BeISO
  EXPECT_EQ(f.m.CommandCount, 10);
}

TEST(Restraints, ApplyRecountsUnitFromTheModelAtoms) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.atom("C2", 1, 1.5, 0);
  f.atom("N1", 3, 3, 0);
  f.hydrogen("H1", 0, 1);
  f.mode("PART1Click");
  appendPick(f.m, {kNonH, 1});
  ApplyButtonClick(f.ws);
  // PART adds no line, so these counts come from Apply's recount of the model: two carbons for
  // element 1, the hydrogen for element 2, the nitrogen for element 3 and nothing for element 4.
  EXPECT_EQ(f.m.ElemUnit[1], 2);
  EXPECT_EQ(f.m.ElemUnit[2], 1);
  EXPECT_EQ(f.m.ElemUnit[3], 1);
  EXPECT_EQ(f.m.ElemUnit[4], 0);
}

TEST(HfixCodingWindow, MChoosesTheUsualNAndTheCodeFollows) {
  EditFixture f;
  HfixCodingWindow& w = f.ws.windows.hfixCoding;
  // Before HFIX mode the window shows HFIX 43; entering the mode opens the window, and the code
  // then reads AFIX with two blanks.
  EXPECT_EQ(w.code, "HFIX 43");
  f.mode("HFIX1Click");
  EXPECT_TRUE(w.visible);
  EXPECT_EQ(w.code, "AFIX  43");
  w.setM(13);
  // m = 13 picks n = 7 by itself, and m = 16 below picks n = 3; the code and the descriptions
  // follow both values.
  EXPECT_EQ(w.n, 7);
  EXPECT_EQ(w.code, "AFIX  137");
  EXPECT_EQ(w.descriptionN,
            "(n=7) Permit rotation about Y-X for Y-X-H protons, suitable for -CH3 and -OH");
  // n is set first to show that the later m = 6 does not replace it, so the code becomes 68.
  w.setN(8);
  w.setM(6);  // m = 6 keeps n
  EXPECT_EQ(w.n, 8);
  EXPECT_EQ(w.code, "AFIX  68");
  EXPECT_EQ(w.descriptionM,
            "(m=6) Next six non-hydrogen atoms are fitted to a regular hexagon (d=1.39 A)");
  w.setM(16);
  EXPECT_EQ(w.n, 3);
  EXPECT_EQ(HfixCodingWindow::describeN(3),
            "(n=3) The so-called \"Riding Model\"; Hs are shifted in accordance with the shift "
            "of parent aniso-atom");
  w.setM(13);
  // Quitting copies the window's m and n into the edit settings that Apply uses, and hides the
  // window.
  w.adoptAndQuit(f.ws);
  EXPECT_FALSE(w.visible);
  EXPECT_EQ(f.ws.edit.HfixM, 13);
  EXPECT_EQ(f.ws.edit.HfixN, 7);
}

}  // namespace
}  // namespace ruvo
