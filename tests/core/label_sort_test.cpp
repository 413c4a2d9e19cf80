// Sorting the atom list by label, the SHELXT renumbering and single-value edits in the
// parameter table.
#include "model/label_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "common/text.h"
#include "edit_fixture.h"
#include "ins_file_fixture.h"
#include "model/ins_save.h"
#include "model/parameter_table.h"
#include "windows/parameter_table_window.h"

namespace ruvo {
namespace {

// Combines the gtest fixture with EditFixture, which supplies the model m, the workspace ws,
// platform messages and the atom and hydrogen helpers used below.
class LabelSortTest : public ::testing::Test, public testing::EditFixture {
 protected:
  ParameterTableWindow& table = ws.windows.parameterTable;

  LabelSortTest() {
    // Standard atomic weights of C, H, N and O, indexed by SFAC number. The sort puts heavier
    // elements first, as in O1, N1, C1.
    const double weights[] = {0, 12.011, 1.008, 14.007, 15.999};
    for (int e = 1; e <= 4; ++e) m.ElemWeight[static_cast<std::size_t>(e)] = weights[e];
  }
  void atoms(const std::vector<std::string>& labels) {
    // Each atom gets x = 0.1 times the count before it, so every x is distinct and can be followed
    // through the sort.
    for (const std::string& label : labels) atom(label, 1, 0.1 * m.NonHCount, 0, 0);
  }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (int i = 1; i <= m.NonHCount; ++i)
      out.push_back(trimText(m.NonHLabel[static_cast<std::size_t>(i)]));
    return out;
  }
};

TEST_F(LabelSortTest, OrdersByElementWeightNumberAndLetterKeepingTies) {
  struct Case {
    std::vector<std::string> in, out;
  };
  // The several-digit-run case traces as C1A (nothing after A), then C1A2 and C1A10 (2 < 10 as
  // numbers), then C1B.
  const Case cases[] = {
      {{"O1", "N1", "C2", "C10", "C1A", "C1"}, {"O1", "N1", "C1", "C1A", "C2", "C10"}},
      {{"C1a", "C1A", "C1"}, {"C1", "C1a", "C1A"}},  // equal keys keep their order
      {{"C1A", "C1a", "C1"}, {"C1", "C1A", "C1a"}},
      // Several digit runs: the rest of the suffix decides, digits as numbers.
      {{"C1A10", "C1A2", "C1B", "C1A"}, {"C1A", "C1A2", "C1A10", "C1B"}},
      // Other first characters come before letters; labels of no SFAC element come last.
      // A first character that is no letter has the code -1: before the plain number.
      {{"C1A", "C1'", "XX9", "C", "1", "C1"}, {"C", "C1'", "C1", "C1A", "1", "XX9"}},
      {{"C9999999", "C0", "O00"}, {"O00", "C0", "C9999999"}},
  };
  for (const Case& c : cases) {
    // Both counts are reset so each case starts from an empty atom list.
    m.NonHCount = m.NonHTotal = 0;
    atoms(c.in);
    const double firstX = m.FracX[kNonH][1];
    table.SortLabelsClick(ws);
    EXPECT_EQ(labels(), c.out);
    // The coordinates went with their labels.
    const auto moved = std::find(c.out.begin(), c.out.end(), c.in[0]) - c.out.begin() + 1;
    EXPECT_DOUBLE_EQ(m.FracX[kNonH][static_cast<std::size_t>(moved)], firstX);
  }
  // At least one case breaks the Element+Numeral+Alphabet rule, so the sort warns but still runs.
  EXPECT_EQ(platform.messages.front(),
            "Labels must consist of Element+Numeral+Alphabet! Adopt this rule!");
  // The working grid of the last sort.
  ASSERT_EQ(table.sortTable.rowCount(), 4);
  EXPECT_EQ(table.sortTable.row(1),
            (std::vector<std::string>{"C9999999", "01111111", "1", "7", "0", "3", "9999999", "0",
                                      "1002999900", "1", "O00"}));
}

// Kept lines before atoms 4, 6 and 8, the PART 1 pair and the free H before atom 9 cut the list
// into stretches: C3 | C2 C1 | O2 O1 | C9 C8 | C7 | C6. Only inside a stretch do atoms move.
TEST_F(LabelSortTest, AtomsStayWithinTheirPartAndBesideTheirKeptLines) {
  atoms({"C3", "C2", "C1", "O2", "O1", "C9", "C8", "C7", "C6"});
  m.NonHPart[2] = m.NonHPart[3] = 1;  // C2 C1 in PART 1
  m.NonHLinesBefore[4] = {"RESI 1 ABC"};
  m.NonHLinesBefore[6] = {"SAME O1 O2"};  // C9 C8 keep their order
  m.NonHLinesBefore[8] = {"DFIX 1.5 C7 C6"};
  m.HBeforeNonH[hydrogen("H9", 0, 0)] = 9;
  // A pick and a refinement code on atom 1. Both must follow C3 when it moves, and stay put while
  // it does not.
  m.PickCount = 1;
  m.PickList[1][1] = kNonH;
  m.PickList[2][1] = 1;  // C3
  m.ParamCode[kNonH][1][kParamX] = 31;
  table.SortLabelsClick(ws);
  EXPECT_EQ(labels(),
            (std::vector<std::string>{"C3", "C1", "C2", "O1", "O2", "C9", "C8", "C7", "C6"}));
  EXPECT_EQ(m.NonHPart[2], 1);
  EXPECT_EQ(m.NonHPart[1], 0);
  EXPECT_EQ(m.NonHLinesBefore[4], (std::vector<std::string>{"RESI 1 ABC"}));
  EXPECT_EQ(m.PickList[2][1], 1);
  EXPECT_EQ(m.ParamCode[kNonH][1][kParamX], 31);

  // Without the kept lines, PARTs and the free H atom one stretch sorts as a whole.
  for (int j = 1; j <= 9; ++j) {
    m.NonHLinesBefore[static_cast<std::size_t>(j)].clear();
    m.NonHPart[static_cast<std::size_t>(j)] = 0;
  }
  // Detaches the free H, so nothing splits the list any more.
  m.HBeforeNonH[1] = 0;
  table.SortLabelsClick(ws);
  EXPECT_EQ(labels(),
            (std::vector<std::string>{"O1", "O2", "C1", "C2", "C3", "C6", "C7", "C8", "C9"}));
  // In the full sort C3 moves to position 5, and the pick and the x code move with it.
  EXPECT_EQ(m.PickList[2][1], 5);  // C3 is still the pick
  EXPECT_EQ(m.ParamCode[kNonH][5][kParamX], 31);
}

// Both H atoms ride in AFIX group 1, so there is nothing to reorder; the message is shown and the
// order stays.
TEST_F(LabelSortTest, HydrogenSortRefusesWhenEveryHRides) {
  atom("C1", 1, 0, 0);
  m.NonHAfixGroup[1] = 1;
  hydrogen("H1B", 0, 0, 1);
  hydrogen("H1A", 0, 0, 1);
  table.SortHLabelsClick(ws);
  EXPECT_EQ(platform.messages,
            (std::vector<std::string>{"The sorting does not make sense only with Hs of AFIX!"}));
  EXPECT_EQ(trimText(m.HLabel[1]), "H1B");
  // Once a free H exists the sort runs, and each AFIX group number follows its atom to the new
  // index.
  hydrogen("H0", 0, 0);
  table.SortHLabelsClick(ws);
  EXPECT_EQ(trimText(m.HLabel[1]), "H0");
  EXPECT_EQ(trimText(m.HLabel[2]), "H1A");
  EXPECT_EQ(m.HAfixGroup[2], 1);
  EXPECT_EQ(m.HAfixGroup[1], 0);
}

TEST_F(LabelSortTest, SingleValuesAndBlocksAreStoredIntoTheModel) {
  atom("C1", 1, 1, 1);
  atom("C2", 1, 2, 1);
  hydrogen("H1", 1, 1);
  m.CommandLine[m.CommandCount++] = "DFIX 1.5 C1 C2";
  XYZBUpdateClick(ws);
  struct Case {
    int row, col;
    std::string value;
    std::string message;  // empty: stored
  };
  // Column 15 is the second Label column; renaming H1 to c5 collides with the upper-cased C5
  // already given to row 1.
  const Case cases[] = {
      {1, 1, "c5", ""},
      {2, 15, "c5", "The name is already in use!  Try again after solving this problem!!"},
      {1, 3, "0.25", ""},
      {1, 6, "", "No Value in the ValueBox!"},
      {3, 7, "0.04", ""},
      {1, 13, "-1", ""},
      {1, 2, "9", "SFAC must lie between 1 and 4."},
      {1, 4, "x", "'x' is not a valid floating point value"},
  };
  for (const Case& c : cases) {
    platform.messages.clear();
    table.select(c.row, c.col, c.row, c.col);
    table.valueBox = c.value;
    // runReportingErrors lets a failing store end in a platform message, which the else branch
    // checks.
    runReportingErrors(ws, [&] { table.Button1Click(ws); });
    if (c.message.empty()) {
      // Only a rename tells that the command lines followed.
      EXPECT_EQ(platform.messages.size(), c.col == 1 ? 1u : 0u) << c.value;
    } else {
      ASSERT_FALSE(platform.messages.empty()) << c.value;
      EXPECT_EQ(platform.messages.back(), c.message);
    }
  }
  EXPECT_EQ(m.NonHLabel[1], "C5");
  EXPECT_EQ(m.CommandLine[m.CommandCount - 1], "DFIX 1.5 C5 C2");
  EXPECT_DOUBLE_EQ(m.FracX[kNonH][1], 0.25);
  EXPECT_DOUBLE_EQ(m.CartX[kNonH][1], 2.5);  // drawn where it now stands
  EXPECT_DOUBLE_EQ(m.HUiso[1], 0.04);
  EXPECT_EQ(m.NonHPart[1], 255);  // PART -1
  EXPECT_DOUBLE_EQ(m.FracY[kNonH][1], 0.1);
  EXPECT_EQ(table.table.cell(1, 3), "0.25");

  // A block in the multi mode: labels excepted, and a bad cell stores nothing.
  table.doubleClickMode = true;
  table.select(1, 1, 2, 6);
  table.valueBox = "0.5";
  EXPECT_THROW(table.Button2Click(ws), CommandError);  // column 2 wants an integer
  EXPECT_DOUBLE_EQ(m.NonHSof[1], 1);
  // Columns 5 and 6 are z and sof, so both rows take 0.5.
  table.select(1, 5, 2, 6);
  table.Button2Click(ws);
  EXPECT_DOUBLE_EQ(m.FracZ[kNonH][2], 0.5);
  EXPECT_DOUBLE_EQ(m.NonHSof[1], 0.5);
  EXPECT_EQ(m.NonHLabel[1], "C5");
}

// Real files: a SHELXT solution renumbered, and a refined structure with residues and
// disorder sorted, saved and read back.
class LabelSortFileTest : public testing::InsFileFixture {
 protected:
  ParameterTableWindow& table = ws.windows.parameterTable;

  // "label in RESI … / PART n" for every atom line of an instruction file's text (residues
  // reuse labels).
  std::multiset<std::string> contexts(const std::string& text) {
    // Known labels from the model, upper-cased, so text lines can be matched to atoms.
    std::set<std::string> labels;
    const StructureModel& m = ws.model;
    for (int i = 1; i <= m.NonHCount; ++i)
      labels.insert(upperText(trimText(m.NonHLabel[static_cast<std::size_t>(i)])));
    for (int k = 1; k <= m.HCount; ++k)
      labels.insert(upperText(trimText(m.HLabel[static_cast<std::size_t>(k)])));
    // A multiset, because residues reuse labels and the same context can occur more than once.
    std::multiset<std::string> found;
    std::istringstream in(text);
    std::string line, resi = "0", part = "0";
    bool atoms = false;
    while (std::getline(in, line)) {
      std::vector<std::string> f = splitFields(line);
      if (f.empty()) continue;
      const std::string word = upperText(f[0]);
      // Only lines from FVAR up to HKLF are scanned, so header instructions are never taken for
      // atoms.
      if (word == "FVAR") atoms = true;
      if (word == "HKLF") break;
      if (!atoms) continue;
      // The rest of the RESI line is kept as text, so class and number together name the residue.
      if (word == "RESI") resi = trimText(line.substr(4));
      if (word == "PART" && f.size() > 1) part = f[1];
      // An atom line starts with a known label and has more than five fields; shorter lines
      // starting with a label are ignored.
      if (labels.count(word) && f.size() > 5)
        found.insert(word + " in " + resi + " / PART " + part);
    }
    return found;
  }
};

TEST_F(LabelSortFileTest, SortedDisorderedResiduesReadBackInTheirResidueAndPart) {
  openCorpus("p21c_final.res");
  std::ifstream in(std::filesystem::path(RUVO_CORPUS_DIR) / "shelx" / "p21c_final.res");
  const std::string original((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  const std::multiset<std::string> before = contexts(original);
  // Guards against a corpus file that yields too few atom lines for the comparison to mean
  // anything.
  ASSERT_GT(before.size(), 100u);
  const int atoms = ws.model.NonHCount, hydrogens = ws.model.HCount;
  std::vector<std::string> order;
  for (int i = 1; i <= atoms; ++i) order.push_back(ws.model.NonHLabel[static_cast<std::size_t>(i)]);

  table.SortLabelsClick(ws);
  std::vector<std::string> sorted;
  for (int i = 1; i <= atoms; ++i)
    sorted.push_back(ws.model.NonHLabel[static_cast<std::size_t>(i)]);
  // Confirms the sort really reordered atoms, so that the context comparison below tests
  // something.
  EXPECT_NE(sorted, order);
  SaveIns1Click(ws);
  std::string saved = read(std::filesystem::path(ws.InsFileName).filename().string());
  // Saving the sorted model must keep every atom in its residue and PART.
  EXPECT_EQ(contexts(saved), before);
  ASSERT_TRUE(open(ws.InsFileName));
  EXPECT_EQ(ws.model.NonHCount, atoms);
  EXPECT_EQ(ws.model.HCount, hydrogens);
  std::vector<std::string> reread;
  for (int i = 1; i <= atoms; ++i)
    reread.push_back(ws.model.NonHLabel[static_cast<std::size_t>(i)]);
  // Reading the saved file back gives the sorted order, so the save wrote atoms in their new
  // order.
  EXPECT_EQ(reread, sorted);
}

TEST_F(LabelSortFileTest, SimplifyingASolutionGivesElementAndRunningNumber) {
  openCorpus("p21n_cf3.res");
  StructureModel& m = ws.model;
  ASSERT_GT(m.NonHCount, 5);
  std::multiset<std::string> elements;
  for (int i = 1; i <= m.NonHCount; ++i)
    elements.insert(upperText(trimText(m.ElemSymbol[m.NonHSfac[static_cast<std::size_t>(i)]])));
  // Renames each atom to its element symbol plus its 1-based position, ordered by element rank,
  // while the multiset of elements stays the same.
  table.SimplifytheLabelingfromShelxt1Click(ws);
  std::multiset<std::string> after;
  int previousRank = 0;
  const std::vector<int> ranks = elementRanks(m);
  for (int i = 1; i <= m.NonHCount; ++i) {
    const auto a = static_cast<std::size_t>(i);
    const std::string symbol = trimText(m.ElemSymbol[m.NonHSfac[a]]);
    EXPECT_EQ(m.NonHLabel[a], symbol + std::to_string(i));
    after.insert(upperText(symbol));
    // Ranks never decrease along the list; per the comment, lower rank means heavier.
    EXPECT_GE(ranks[m.NonHSfac[a]], previousRank);  // heavier elements first
    previousRank = ranks[m.NonHSfac[a]];
  }
  EXPECT_EQ(after, elements);
  // The parameter table is refreshed with the new labels.
  EXPECT_EQ(table.table.cell(1, 1), trimText(m.NonHLabel[1]));
}

}  // namespace
}  // namespace ruvo
