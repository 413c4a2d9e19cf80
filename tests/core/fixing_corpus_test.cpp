// Free variables, renames and label checks on real refinement files.
#include <gtest/gtest.h>

#include <fstream>

#include "common/text.h"
#include "ins_file_fixture.h"
#include "model/command_lines.h"
#include "model/free_variables.h"
#include "model/ins_save.h"
#include "model/param_codes.h"
#include "windows/free_variable_window.h"

namespace ruvo {
namespace {

class FixingCorpusTest : public testing::InsFileFixture {
 protected:
  // Every line kept among the atoms that begins with `word`, in file order.
  std::vector<std::string> keptLines(const std::string& word) {
    const StructureModel& m = ws.model;
    std::vector<std::string> found;
    auto take = [&](const std::vector<std::string>& lines) {
      for (const std::string& line : lines) {
        if (beginsWith(line, word)) found.push_back(line);
      }
    };
    for (int j = 1; j <= m.NonHCount; ++j) take(m.NonHLinesBefore[static_cast<std::size_t>(j)]);
    for (int k = 1; k <= m.HCount; ++k) take(m.HLinesBefore[static_cast<std::size_t>(k)]);
    take(m.LinesAfterAtoms);
    return found;
  }

  // Makes every atom parameter tied to free variable `fvar` a fixed one.
  void untie(int fvar) {
    StructureModel& m = ws.model;
    for (int kind : {kNonH, kHydrogen}) {
      const int count = kind == kNonH ? m.NonHCount : m.HCount;
      for (int a = 1; a <= count; ++a) {
        for (double& code :
             m.ParamCode[static_cast<std::size_t>(kind)][static_cast<std::size_t>(a)]) {
          if (freeVariableOf(code) == fvar) code = 10;
        }
      }
    }
  }
};

// wf5140.ins ties 26 free variables to its disorder and sums them with SUMP lines among the
// atoms. Free variable 7 is also named by a SUMP line, free variable 2 by none.
TEST_F(FixingCorpusTest, SumpKeepsItsFreeVariablesAndFollowsTheirNewNumbers) {
  openCorpus("wf5140.ins");
  StructureModel& m = ws.model;
  ASSERT_EQ(m.FvarCount, 26);
  const std::vector<double> before(m.Fvar.begin() + 1, m.Fvar.begin() + 27);
  const std::vector<std::string> sumps = keptLines("SUMP");
  ASSERT_EQ(sumps.size(), 8u);
  EXPECT_EQ(sumps[0], "SUMP 1.0 0 1 3 1 5 1 7 !3fold disorder carbazole and benzene");

  untie(2);
  untie(7);
  const std::vector<double> sofs = m.NonHSof;
  Update1Click(ws);
  ASSERT_EQ(m.FvarCount, 25);
  std::vector<double> expected = before;
  expected.erase(expected.begin() + 1);  // free variable 2
  EXPECT_EQ(std::vector<double>(m.Fvar.begin() + 1, m.Fvar.begin() + 26), expected);
  // Every SUMP number above 2 moved down by one; nothing else on the lines changed.
  std::vector<std::string> renumbered = keptLines("SUMP");
  ASSERT_EQ(renumbered.size(), sumps.size());
  EXPECT_EQ(renumbered[0], "SUMP 1.0 0 1 2 1 4 1 6 !3fold disorder carbazole and benzene");
  for (std::size_t s = 0; s < sumps.size(); ++s) {
    std::vector<std::string> was = splitFields(sumps[s]), now = splitFields(renumbered[s]);
    ASSERT_EQ(was.size(), now.size()) << sumps[s];
    bool comment = false;
    for (std::size_t f = 0; f < was.size(); ++f) {
      comment = comment || was[f][0] == '!';
      const bool fvarField = !comment && f >= 4 && f % 2 == 0;
      const std::string want = fvarField ? std::to_string(std::stoi(was[f]) - 1) : was[f];
      EXPECT_EQ(now[f], want) << sumps[s];
    }
  }
  // The atom codes moved with them: decoding them again gives every atom the occupation it
  // had.
  Update4Click(m);
  for (int a = 1; a <= m.NonHCount; ++a) {
    EXPECT_NEAR(m.NonHSof[static_cast<std::size_t>(a)], sofs[static_cast<std::size_t>(a)], 1e-12)
        << m.NonHLabel[static_cast<std::size_t>(a)];
  }
  EXPECT_EQ(ws.windows.freeVariables.FvarList.rowCount(), 26);

  // What is saved reads back the same.
  SaveIns1Click(ws);
  std::vector<double> saved(m.Fvar.begin() + 1, m.Fvar.begin() + 26);
  ASSERT_TRUE(open(ws.InsFileName));
  EXPECT_EQ(m.FvarCount, 25);
  EXPECT_EQ(keptLines("SUMP"), renumbered);
  for (int f = 1; f <= 25; ++f) {
    EXPECT_NEAR(m.Fvar[static_cast<std::size_t>(f)], saved[static_cast<std::size_t>(f - 1)], 1e-5);
  }
}

// p21c_final.res holds its disorder in PART 1 21 / PART 2 -21 / PART 1 31 / PART 2 -31
// and names atoms of residues in restraints among the atoms (SADI_CCF3 C1 C2, EADP C1_3 C1_5).
TEST_F(FixingCorpusTest, PartLinesKeepFreeVariablesAndRenamesReachResidueRestraints) {
  openCorpus("p21c_final.res");
  StructureModel& m = ws.model;
  ASSERT_EQ(m.FvarCount, 3);
  // Labels repeat from residue to residue, which SHELXL allows: no duplicate is reported.
  for (const std::string& message : platform.messages) {
    EXPECT_EQ(message.find("duplicated atom labels"), std::string::npos) << message;
  }

  untie(2);
  untie(3);
  Update1Click(ws);
  EXPECT_EQ(m.FvarCount, 3);  // the PART lines still use both
  EXPECT_EQ(keptLines("PART"),
            (std::vector<std::string>{"PART 1 21", "PART 0", "PART 2 -21", "PART 0", "PART 1 31",
                                      "PART 0", "PART 2 -31", "PART 0"}));

  takeMessages();
  ws.WorkGrid = StringGrid({"OldName", "NewName"});
  ws.WorkGrid.appendRow({"C1", "C10"});
  ws.WorkGrid.appendRow({"C10", "C1"});
  DecodeCommandsClick(ws);
  EXPECT_EQ(takeMessages().size(), 1u);
  const std::vector<std::string> eadp = keptLines("EADP");
  EXPECT_EQ(eadp[0], "EADP C10_3 C10_5");
  EXPECT_EQ(eadp[1], "EADP O1_5 O1_3");
  const std::vector<std::string> sadi = keptLines("SADI_CCF3");
  EXPECT_EQ(sadi[0], "SADI_CCF3 0.02 C10 C2 C10 C3 C10 C4");
  EXPECT_EQ(sadi[2], "SADI_CCF3 0.04 C2 C3 C3 C4 C2 C4");  // untouched, spacing as read
  EXPECT_EQ(keptLines("SIMU_CCF3"), std::vector<std::string>{"SIMU_CCF3 O1 > F9"});
  EXPECT_EQ(keptLines("DFIX_CCF3"), std::vector<std::string>{"DFIX_CCF3 1.35 O1 C10"});
}

}  // namespace
}  // namespace ruvo
