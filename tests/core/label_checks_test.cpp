/*
 * Tests the duplicate-label check, the non-positive-definite tensor check, the size classes and
 * the number formatting of the parameter table. Each test builds atoms in a testing::HandModel
 * from parameter lists: x, y, z and sof, then either Uiso alone (isotropic) or the six U values
 * (anisotropic). It then runs a click handler, which writes its findings into ws.WorkGrid or the
 * parameter table and its warnings into platform.messages. Label comparisons ignore case and
 * surrounding spaces, and only count within one kind (non-H or H) and one residue.
 */
#include "model/label_checks.h"

#include <gtest/gtest.h>

#include <random>

#include "common/text.h"
#include "hand_model.h"
#include "model/parameter_table.h"

namespace ruvo {
namespace {

// Every two matching atoms count as a pair, so three equal labels give 3 pairs, not 2.
TEST(LabelChecks, DuplicatedLabelsArePairsWithinEachKind) {
  struct Case {
    std::vector<std::string> nonH, h;
    int pairs;
  };
  const std::vector<Case> cases = {
      {{"C1", "c1"}, {}, 1},
      {{"C1", "C1", "C1"}, {}, 3},
      {{" C1", "C1  "}, {}, 1},
      {{"C1", "C2"}, {"C1"}, 0},  // non-H atoms are not compared with H atoms
      {{"C1"}, {"H1A", "h1a", "H1B"}, 1},
      {{"C1", "C2"}, {"H1", "H2"}, 0},
  };
  for (const Case& c : cases) {
    testing::HandModel h;
    for (const std::string& label : c.nonH) h.nonH(label, {0, 0, 0, 11, 0.05});
    for (const std::string& label : c.h) h.hydrogen(label, {0, 0, 0, 11, 0.05});
    // The stale row shows the grid is rebuilt when pairs are found and left as it was when none
    // are.
    h.ws.WorkGrid = StringGrid({"OldName", "NewName"});
    h.ws.WorkGrid.appendRow({"stale", "row"});
    DuplicationCheckClick(h.ws);
    if (c.pairs == 0) {
      EXPECT_TRUE(h.platform.messages.empty());
      EXPECT_EQ(h.ws.WorkGrid.rowCount(), 2);  // left alone
      continue;
    }
    EXPECT_EQ(h.platform.messages,
              std::vector<std::string>{std::to_string(c.pairs) +
                                       " duplicated atom labels exist!  Check them by F10!"});
    // One header row plus one row per pair.
    ASSERT_EQ(h.ws.WorkGrid.rowCount(), c.pairs + 1);
    EXPECT_EQ(h.ws.WorkGrid.cell(0, 0), "OldName");
    EXPECT_EQ(h.ws.WorkGrid.cell(1, 1), "Duplicated");
  }
  // A pair that differs only in case still reports its label as "C1" in the OldName column.
  testing::HandModel h;
  h.nonH("C1", {0, 0, 0, 11, 0.05});
  h.nonH("c1", {0, 0, 0, 11, 0.05});
  DuplicationCheckClick(h.ws);
  EXPECT_EQ(h.ws.WorkGrid.cell(1, 0), "C1");
}

// A RESI line in NonHLinesBefore[i] sets the residue from atom i onward. Tracing it gives residue
// 1: C1 C2 C2; residue 2: C1 C2 c2; residue 0: C1. That is one pair in each of residues 1 and 2.
TEST(LabelChecks, TheSameLabelInAnotherResidueIsNoDuplicate) {
  testing::HandModel h;
  for (const char* label : {"C1", "C2", "C1", "C2", "c2", "C1", "C2"}) {
    h.nonH(label, {0, 0, 0, 11, 0.05});
  }
  h.m().NonHLinesBefore[1] = {"RESI 1 MOL"};
  h.m().NonHLinesBefore[3] = {"RESI MOL 2"};  // class and number in either order
  h.m().NonHLinesBefore[6] = {"RESI 0"};
  h.m().NonHLinesBefore[7] = {"RESI mol 1"};  // residue 1 again
  h.ws.WorkGrid = StringGrid({"OldName", "NewName"});
  DuplicationCheckClick(h.ws);
  // C2 and c2 in residue 2, C2 twice in residue 1.
  EXPECT_EQ(h.platform.messages,
            std::vector<std::string>{"2 duplicated atom labels exist!  Check them by F10!"});
  EXPECT_EQ(h.ws.WorkGrid.toTsv(), "OldName\tNewName\nC2\tDuplicated\nC2\tDuplicated\n");
}

// The pairs a plain comparison of every two atoms finds, as WorkGrid rows.
std::string pairsByComparingAll(const std::vector<std::string>& labels,
                                const std::vector<int>& residues) {
  // A brute-force reference that is quadratic in the atom count. Its rows come ordered by the
  // first atom, then the second, so the click must list pairs in that same order to match.
  std::string rows;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const std::string a = upperText(trimText(labels[i]));
      if (a == upperText(trimText(labels[j])) && residues[i] == residues[j]) {
        rows += a + "\tDuplicated\n";
      }
    }
  }
  return rows;
}

TEST(LabelChecks, DuplicatesAreThePairsOfComparingEveryTwoAtoms) {
  // A fixed seed makes every round reproducible; the round number is printed on failure.
  std::mt19937 random(7);
  const std::vector<std::string> names = {"C1", "c1", "C2 ", "N1", "O1", "C10"};
  for (int round = 0; round < 20; ++round) {
    testing::HandModel h;
    std::vector<std::string> labels;
    std::vector<int> residues;
    int residue = 0;
    // Between 1 and 45 atoms, which stays under the hand model's capacity.
    const int count = 1 + static_cast<int>(random() % 45);  // the hand model holds 50
    for (int i = 1; i <= count; ++i) {
      labels.push_back(names[random() % names.size()]);
      h.nonH(labels.back(), {0, 0, 0, 11, 0.05});
      // About one atom in eight opens a new residue numbered 0 to 3, so residue numbers repeat and
      // the same label often appears in several residues.
      if (random() % 8 == 0) {
        residue = static_cast<int>(random() % 4);
        h.m().NonHLinesBefore[static_cast<std::size_t>(i)] = {"RESI " + std::to_string(residue) +
                                                              " RES"};
      }
      // Records the residue in effect for atom i, mirroring what the RESI lines imply.
      residues.push_back(residue);
    }
    h.ws.WorkGrid = StringGrid({"OldName", "NewName"});
    DuplicationCheckClick(h.ws);
    EXPECT_EQ(h.ws.WorkGrid.toTsv(), "OldName\tNewName\n" + pairsByComparingAll(labels, residues))
        << round;
  }
}

// Trace of the 2x2 minor cases: u11*u22 - u12^2 is 0.0001 - 0.0004 < 0 for the first and exactly 0
// for the second, and zero already counts as non-positive. The last case has positive minors, but
// its determinant works out to about -0.0000875.
TEST(LabelChecks, NonPositiveDefiniteTensors) {
  struct Case {
    double u11, u22, u33, u23, u13, u12;
    bool nonPositive;
  };
  for (const Case& c :
       {Case{0.05, 0.05, 0.05, 0, 0, 0, false}, Case{0.05, 0.04, 0.06, 0.01, -0.01, 0.005, false},
        Case{0, 0.05, 0.05, 0, 0, 0, true}, Case{-0.01, 0.05, 0.05, 0, 0, 0, true},
        Case{0.01, 0.01, 0.05, 0, 0, 0.02, true},  // 2x2 minor below zero
        Case{0.01, 0.01, 0.05, 0, 0, 0.01, true},  // 2x2 minor exactly zero
        Case{0.05, 0.05, 0.05, 0.049, 0.049, 0.049, false},
        Case{0.05, 0.05, 0.001, 0.03, 0.03, 0, true}}) {  // determinant
    EXPECT_EQ(isNonPositiveDefinite(c.u11, c.u22, c.u33, c.u23, c.u13, c.u12), c.nonPositive)
        << c.u11 << " " << c.u22 << " " << c.u33 << " " << c.u23 << " " << c.u13 << " " << c.u12;
  }

  // Ten numbers make an anisotropic atom. Rows list the 1-based atom number and the trimmed label,
  // so "C4 " shows as C4.
  testing::HandModel h;
  h.nonH("C1", {0, 0, 0, 11, 0.05, 0.05, 0.05, 0, 0, 0});
  h.nonH("C2", {0, 0, 0, 11, -0.01, 0.05, 0.05, 0, 0, 0});
  h.nonH("C3", {0, 0, 0, 11, -0.02});  // isotropic: not this check's business
  h.nonH("C4 ", {0, 0, 0, 11, 0.01, 0.01, 0.05, 0, 0, 0.02});
  NonPosCheckClick(h.ws);
  EXPECT_EQ(h.ws.WorkGrid.toTsv(), "No.\tNon-Positive\n2\tC2\n4\tC4\n");
  EXPECT_EQ(h.platform.messages,
            std::vector<std::string>{
                "Warning!: 2 Non-Positive Definite Atoms Exist!  Check them by F10!"});
}

// Boundaries shown here: 0.076 on each diagonal is still Normal, and isotropic 0.16 is already
// *Large.
TEST(ParameterTable, SizeClasses) {
  testing::HandModel h;
  struct Case {
    std::vector<double> numbers;  // 5 isotropic, 10 anisotropic
    const char* sizeClass;
  };
  const std::vector<Case> nonH = {
      {{0, 0, 0, 11, 0.3, 0.3, 0.3, 0, 0, 0}, "**tooLarge"},
      {{0, 0, 0, 11, 0.05, 0.05, 0.05, 0, 0, 0}, "Normal"},
      {{0, 0, 0, 11, 0.2, 0.2, 0.2, 0, 0, 0}, "*Large"},
      {{0, 0, 0, 11, 0.1, 0.1, 0.1, 0, 0, 0}, "aBitLarge"},
      {{0, 0, 0, 11, 0.076, 0.076, 0.076, 0, 0, 0}, "Normal"},  // not above 0.076
      {{0, 0, 0, 11, 0.5, 0.01, 0.01, 0, 0, 0}, "**tooLarge"},  // q = 0.289
      {{0, 0, 0, 11, -0.3, 0.3, 0.3, 0, 0, 0}, "###nonPos!"},
      {{0, 0, 0, 11, 0.16}, "*Large"},
      {{0, 0, 0, 11, 0.0}, "Normal"},
      {{0, 0, 0, 11, -0.01}, "###nonPos!"},
  };
  for (const Case& c : nonH) {
    const int a = h.nonH("C" + std::to_string(h.m().NonHCount + 1), {});
    h.m().NonHAniso[static_cast<std::size_t>(a)] = c.numbers.size() == 10 ? 1 : 0;
    for (std::size_t p = 0; p < c.numbers.size(); ++p) {
      setParamValue(h.m(), kNonH, a, static_cast<int>(p) + 1, c.numbers[p]);
    }
    EXPECT_EQ(nonHSizeClass(h.m(), a), c.sizeClass) << "atom " << a;
  }
  // The last argument is passed through to the hydrogen. With 1, even Uiso -1.2 classes as Riding;
  // with 0 and the same Uiso the class is empty.
  const int riding = h.hydrogen("H1", {0, 0, 0, 11, -1.2}, 1);
  const int free = h.hydrogen("H2", {0, 0, 0, 11, -1.2}, 0);
  const int large = h.hydrogen("H3", {0, 0, 0, 11, 0.3}, 0);
  const int normal = h.hydrogen("H4", {0, 0, 0, 11, 0.05}, 2);
  EXPECT_EQ(hydrogenSizeClass(h.m(), riding), "Riding");
  EXPECT_EQ(hydrogenSizeClass(h.m(), free), "");
  EXPECT_EQ(hydrogenSizeClass(h.m(), large), "**tooLarge");
  EXPECT_EQ(hydrogenSizeClass(h.m(), normal), "Normal");
}

// Seven decimals, then trailing zeros dropped. So 123.456789012 gives 123.4567890, shown as
// 123.456789, and 0.00000004 rounds to "0".
TEST(ParameterTable, RowsShowDecodedValuesRoundedToSevenDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : {Case{0.123456789, "0.1234568"}, Case{-0.123456789, "-0.1234568"},
                        Case{12.3456789012, "12.3456789"}, Case{123.456789012, "123.456789"},
                        Case{0.00000004, "0"}, Case{0.5, "0.5"}, Case{-1.2, "-1.2"}}) {
    EXPECT_EQ(parameterText(c.value), c.text) << c.value;
  }

  testing::HandModel h;
  // The sof column uses the SHELX free-variable codes. With free variable 2 at 0.7, sof 21 shows
  // 0.7 and -21 shows 1 - 0.7 = 0.3; y 10.5 is the fixed value 0.5.
  h.fvars({1.0, 0.7});
  const int c1 = h.nonH("C1", {0.25, 10.5, 0.123456789, 21, 0.03, 0.04, 0.05, 0.001, 0.002, 0.003});
  h.m().NonHPart[static_cast<std::size_t>(c1)] = 1;
  h.m().NonHAfixGroup[static_cast<std::size_t>(c1)] = 1;
  h.hydrogen("H1", {0.3, 0.4, 0.5, -21, -1.2}, 1);
  XYZBUpdateClick(h.ws);
  const StringGrid& t = h.ws.windows.parameterTable.table;
  // H1 is isotropic, so its U22 to U12 and ANI? cells stay empty, while its Uiso shows -1.2 as
  // stored.
  EXPECT_EQ(t.toTsv(),
            "No.\tLabel\tSFAC\tX\tY\tZ\tsof\tU11/Uiso\tU22\tU33\tU23\tU13\tU12\tPART\tAFIX\tLabel\t"
            "ANI?\tPOSTV?\n"
            "1\tC1\t1\t0.25\t0.5\t0.1234568\t0.7\t0.03\t0.04\t0.05\t0.001\t0.002\t0.003\t1\t1\tC1\t"
            "1\tNormal\n"
            "2\tH1\t2\t0.3\t0.4\t0.5\t0.3\t-1.2\t\t\t\t\t\t0\t1\tH1\t\tRiding\n");
}

}  // namespace
}  // namespace ruvo
