// "Global Edition": building the list of atoms and applying each operation to it.
#include <gtest/gtest.h>

#include <sstream>

#include "app/batch.h"
#include "common/text.h"
#include "edit_fixture.h"
#include "ins_file_fixture.h"
#include "windows/global_edit_window.h"

namespace ruvo {
namespace {

using G = GlobalEditWindow;

// Each test starts from three non-H atoms C1, C2 and N3 and two hydrogens H1 and H2, with C1
// carrying AFIX group 1 and free variables 1 and 2 set to 0.9 and 0.25; the window is opened last,
// once the model is complete.
class GlobalEditTest : public ::testing::Test, public testing::EditFixture {
 protected:
  GlobalEditWindow& g = ws.windows.globalEdit;

  GlobalEditTest() {
    atom("C1", 1, 1, 1, 0, true);
    atom("C2", 1, 2, 1, 0, true);
    atom("N3", 3, 3, 1);
    hydrogen("H1", 1, 2, 1);
    hydrogen("H2", 2, 2);
    m.NonHAfixGroup[1] = 1;
    m.AfixGroupCount = 1;
    m.FvarCount = 2;
    m.Fvar[1] = 0.9;
    m.Fvar[2] = 0.25;
    g.GlobalEdit1Click(ws);
  }

  // Row 0 is the header, so labels are read from row 1 on; an empty list still yields one blank
  // label from its single blank row.
  std::vector<std::string> selectedLabels() const {
    std::vector<std::string> out;
    for (int r = 1; r < g.selected.rowCount(); ++r) out.push_back(g.selected.cell(r, 0));
    return out;
  }
  // Marks rows top to bottom of the atom grid and adds them with the add button; top may be larger
  // than bottom, as when a block is dragged upwards.
  void select(int top, int bottom) {
    g.selectAtoms(top, bottom);
    g.Button2Click();
  }
  // Checks the box of one operation, which unchecks any other, then applies it to the listed
  // atoms.
  void run(int operation) {
    g.setChecked(ws, operation, true);
    g.Button4Click(ws);
  }
};

TEST_F(GlobalEditTest, TheListsAddOnceKeepOrderAndEmptyToOneBlankRow) {
  EXPECT_TRUE(ws.controls["GlobalEdit1Click"].checked);
  // One header row plus five atoms; row 4 is H1 because the non-H atoms C1, C2 and N3 come first.
  ASSERT_EQ(g.atoms.rowCount(), 6);
  EXPECT_EQ(g.atoms.row(4), (std::vector<std::string>{"H1", "2", "1"}));
  EXPECT_EQ(selectedLabels(), (std::vector<std::string>{""}));

  // The first double click adds C2; the second finds it already listed and adds nothing.
  g.selectAtoms(2, 2);
  g.StringGrid1DblClick();
  g.StringGrid1DblClick();  // already listed
  EXPECT_EQ(selectedLabels(), (std::vector<std::string>{"C2"}));
  select(4, 1);  // a block dragged upwards overlapping the list
  // C2 keeps its place and only the new atoms follow, in grid order C1, N3, H1, whichever end the
  // drag started from.
  EXPECT_EQ(selectedLabels(), (std::vector<std::string>{"C2", "C1", "N3", "H1"}));
  select(1, 3);  // all already listed
  EXPECT_EQ(selectedLabels(), (std::vector<std::string>{"C2", "C1", "N3", "H1"}));

  // Row 2 of the selection is C1, so this double click removes C1 alone.
  g.selectSelected(2, 2);
  g.StringGrid2DblClick();
  EXPECT_EQ(selectedLabels(), (std::vector<std::string>{"C2", "N3", "H1"}));
  // Rows 1 to 3 are all that remain, so the remove button empties the list back to its blank row.
  g.selectSelected(1, 3);
  g.Button1Click();
  EXPECT_EQ(selectedLabels(), (std::vector<std::string>{""}));
  g.StringGrid2DblClick();  // removing from the empty list leaves it empty
  // The header and the blank row.
  EXPECT_EQ(g.selected.rowCount(), 2);

  // Closing from the menu toggle unchecks it; reopening starts with an empty selection.
  select(1, 1);
  g.GlobalEdit1Click(ws);
  EXPECT_FALSE(g.visible);
  g.GlobalEdit1Click(ws);
  EXPECT_TRUE(g.visible);
  EXPECT_EQ(selectedLabels(), (std::vector<std::string>{""}));
}

TEST_F(GlobalEditTest, CheckBoxesExcludeEachOtherAndEnableTheirInputs) {
  // Population enables its value box; checking SetFvar then unchecks population and moves the
  // enabled input over to its own box.
  g.setChecked(ws, G::kPopulation, true);
  EXPECT_TRUE(g.edit1Enabled);
  g.setChecked(ws, G::kSetFvar, true);
  EXPECT_FALSE(g.checked[G::kPopulation]);
  EXPECT_TRUE(g.setFvarEnabled);
  EXPECT_FALSE(g.edit1Enabled);
  g.setChecked(ws, G::kSetFvar, false);  // unchecking changes nothing else
  EXPECT_TRUE(g.setFvarEnabled);
  // Parameters run x, y, z, sof, U11, U22 and on to 10, so number 6 is U22, which the info field
  // names.
  g.setParameterNumber(6);
  EXPECT_EQ(g.edit4(), "U22-info");
}

TEST_F(GlobalEditTest, FixingAndReleasingStoreCodesOnTheListOnly) {
  select(1, 1);
  select(4, 4);
  struct Case {
    int operation;
    int first, last;  // parameters changed
    double code;
  };
  // Fixing writes code 10 and unfixing writes 0 over exactly the stated range: x, y, z are 1 to 3,
  // the population 4, U11 5 and all six Uij 5 to 10.
  const Case cases[] = {{G::kFixXyz, 1, 3, 10},        {G::kUnfixXyz, 1, 3, 0},
                        {G::kFixPopulation, 4, 4, 10}, {G::kUnfixPopulation, 4, 4, 0},
                        {G::kFixU11, 5, 5, 10},        {G::kUnfixU11, 5, 5, 0},
                        {G::kFixAllUij, 5, 10, 10},    {G::kUnfixAllUij, 5, 10, 0}};
  for (const Case& c : cases) {
    // Each pass resets the listed C1 and H1 and the unlisted C2 to the sentinel 31, so any code
    // the operation skips still reads 31.
    for (auto& codes : {&m.ParamCode[kNonH][1], &m.ParamCode[kHydrogen][1]}) codes->fill(31);
    m.ParamCode[kNonH][2].fill(31);
    const double x = m.FracX[kNonH][1];
    run(c.operation);
    for (int p = 1; p <= 10; ++p) {
      const double expected = p >= c.first && p <= c.last ? c.code : 31;
      EXPECT_EQ(m.ParamCode[kNonH][1][p], expected) << c.operation << " p" << p;
      EXPECT_EQ(m.ParamCode[kHydrogen][1][p], expected) << c.operation << " p" << p;
      // C2 is not listed, so its codes must keep the sentinel.
      EXPECT_EQ(m.ParamCode[kNonH][2][p], 31);
    }
    EXPECT_EQ(m.FracX[kNonH][1], x);  // codes only, never values
  }
}

TEST_F(GlobalEditTest, SetFvarChecksTheFreeVariableAndStopsAtAnisotropicHydrogen) {
  select(1, 4);  // C1, C2, N3, H1
  // Code 31 names free variable 3 but only two exist, so the run is refused with a message and C1
  // keeps its population code of 10.
  g.edit3 = "31";
  run(G::kSetFvar);
  EXPECT_EQ(platform.messages,
            (std::vector<std::string>{
                "The requested FVAR should be first defined at the Fixing/FVAR menu!"}));
  EXPECT_EQ(m.ParamCode[kNonH][1][kParamSof], 10);

  struct Case {
    std::string code;
    double sof;
  };
  // A code of ±(10·m + p) ties a value to free variable m: with fv(2) = 0.25, 21 gives 1 × 0.25,
  // -21 gives 1 × (1 − 0.25) = 0.75 and 20.5 gives 0.5 × 0.25 = 0.125.
  for (const Case& c : {Case{"21", 0.25}, Case{"-21", 0.75}, Case{"20.5", 0.125}}) {
    g.edit3 = c.code;
    run(G::kSetFvar);
    for (int i : {1, 2, 3}) {
      // The stored code is the typed number itself, for the three non-H atoms and for H1 alike.
      EXPECT_EQ(m.ParamCode[kNonH][i][kParamSof], *parseNumber(c.code));
      EXPECT_NEAR(m.NonHSof[i], c.sof, 1e-12) << c.code;
    }
    EXPECT_NEAR(m.HSof[1], c.sof, 1e-12);
  }

  // p = 6 with an H atom second: the first atom changes, the rest stay as they were.
  platform.messages.clear();
  // Empties the list, then lists C2, H2 and N3 in that order so the hydrogen sits between two
  // non-H atoms.
  g.selectSelected(1, 4);
  g.Button1Click();
  select(2, 2);
  select(5, 5);
  select(3, 3);
  g.edit3 = "21";
  g.setParameterNumber(6);
  // A nonzero U22 code on H2 beforehand shows that the 0 found after the run was written by the
  // operation.
  m.ParamCode[kHydrogen][2][6] = 31;
  run(G::kSetFvar);
  EXPECT_EQ(
      platform.messages,
      (std::vector<std::string>{"Hydrogen atoms may not be treated anisotropically in Ruvo!"}));
  EXPECT_EQ(m.ParamCode[kNonH][2][kParamU22], 21);
  EXPECT_DOUBLE_EQ(m.NonHU22[2], 0.25);
  EXPECT_EQ(m.ParamCode[kHydrogen][2][6], 0);
  // N3 comes after H2 in the list and keeps zero code and value, so processing ends at the
  // hydrogen.
  EXPECT_EQ(m.ParamCode[kNonH][3][kParamU22], 0);
  EXPECT_DOUBLE_EQ(m.NonHU22[3], 0);
}

TEST_F(GlobalEditTest, PopulationIsotropyAndRidingGroups) {
  select(1, 2);
  select(4, 4);
  g.edit1 = "0.5x";
  g.setChecked(ws, G::kPopulation, true);
  EXPECT_THROW(g.Button4Click(ws), CommandError);  // the conversion message, nothing stored
  EXPECT_DOUBLE_EQ(m.NonHSof[1], 1);
  g.edit1 = "0.5";
  m.NonHLabel[2] = "C7";  // renamed since it was listed: its row no longer applies
  g.Button4Click(ws);
  // Restoring the label shows that C2's population stayed 1 while its row no longer matched.
  m.NonHLabel[2] = "C2";
  EXPECT_DOUBLE_EQ(m.NonHSof[2], 1);
  // C1 and H1 are listed with matching labels and take 0.5; N3 was never listed and keeps 1.
  EXPECT_DOUBLE_EQ(m.NonHSof[1], 0.5);
  EXPECT_DOUBLE_EQ(m.HSof[1], 0.5);
  EXPECT_DOUBLE_EQ(m.NonHSof[3], 1);

  // Sentinel codes on C2 show what the conversion does to each code: U11's code survives while
  // U22's is cleared.
  m.ParamCode[kNonH][2].fill(31);
  run(G::kAnisoIntoIso);
  // The run shows this one message and still converts C2, which ends with U11 = 0.05 and zero U22;
  // H1's Uiso also reads 0.05.
  EXPECT_EQ(platform.messages,
            (std::vector<std::string>{"These Non_Hs are treated isotropically!"}));
  EXPECT_EQ(m.NonHAniso[2], 0);
  EXPECT_DOUBLE_EQ(m.NonHU11[2], 0.05);
  EXPECT_DOUBLE_EQ(m.NonHU22[2], 0);
  EXPECT_EQ(m.ParamCode[kNonH][2][kParamU11], 31);
  EXPECT_EQ(m.ParamCode[kNonH][2][kParamU22], 0);
  EXPECT_DOUBLE_EQ(m.HUiso[1], 0.05);

  // Releasing C1's group frees H1, which is then written right after C1.
  run(G::kReleaseAfix);
  EXPECT_EQ(m.NonHAfixGroup[1], 0);
  EXPECT_EQ(m.HAfixGroup[1], 0);
  EXPECT_EQ(m.HBeforeNonH[1], 2);
}

TEST_F(GlobalEditTest, DeletingListsAndAllHydrogens) {
  select(2, 2);
  select(5, 5);
  // Deleting C2 and H2 closes the gaps, so N3 moves down to index 2 and one hydrogen remains.
  run(G::kDelete);
  ASSERT_EQ(m.NonHCount, 2);
  EXPECT_EQ(trimText(m.NonHLabel[2]), "N3");
  ASSERT_EQ(m.HCount, 1);
  EXPECT_EQ(g.atoms.rowCount(), 4);  // listed afresh
  EXPECT_EQ(g.selected.rowCount(), 2);

  // Checking delete-all-H lists every hydrogen at once, here only H1, before anything is deleted.
  g.setChecked(ws, G::kDeleteAllHs, true);
  EXPECT_EQ((std::vector<std::string>{g.selected.cell(1, 0)}), (std::vector<std::string>{"H1"}));
  // Removing all hydrogens also empties C1's riding group and sets the group count to zero.
  g.Button4Click(ws);
  EXPECT_EQ(m.HCount, 0);
  EXPECT_EQ(m.HTotal, 0);
  EXPECT_EQ(m.NonHAfixGroup[1], 0);
  EXPECT_EQ(m.AfixGroupCount, 0);

  // With no hydrogens left, checking the box again only shows a message, and the apply button then
  // changes nothing.
  g.setChecked(ws, G::kDeleteAllHs, false);
  g.setChecked(ws, G::kDeleteAllHs, true);
  EXPECT_EQ(platform.messages, (std::vector<std::string>{"No H_Atom!"}));
  g.Button4Click(ws);
  EXPECT_EQ(m.HCount, 0);
}

// A batch script on a real structure: fix the coordinates of three atoms, tie their
// occupancies to a new free variable and save; the file reads back with the same codes.
class GlobalEditFileTest : public testing::InsFileFixture {};

TEST_F(GlobalEditFileTest, BatchScriptFixesTiesAndSavesCodesThatReadBack) {
  openCorpus("jkd77.res");
  StructureModel& m = ws.model;
  // The corpus file's own free-variable count, so the new one is number fvars + 1 whatever the
  // file holds.
  const int fvars = m.FvarCount;
  CommandRegistry registry;
  registerAllCommands(registry, ws);
  // The script adds FVAR 0.7, lists grid rows 2 to 4, fixes their x, y and z, then ties parameter
  // 4 to code -(10·(fvars + 1) + 1); with fvars = 3, Edit3 reads -41.
  std::istringstream script(
      "FreeVariables1Click\n"
      "set TForm23.FvarEditor 0.7\n"
      "TForm23.AddNewFVAR1Click\n"
      "menu Params/Global Edition\n"
      "set TForm27.StringGrid1 2 4\n"
      "TForm27.Button2Click\n"
      "set TForm27.CheckBox3 1\n"
      "TForm27.Button4Click\n"
      "set TForm27.CheckBox14 1\n"
      "set TForm27.Edit3 -" +
      std::to_string(fvars + 1) +
      "1\n"
      "set TForm27.SpinEdit3 4\n"
      "TForm27.Button4Click\n"
      "SaveIns1Click\n");
  std::ostringstream out, err;
  ASSERT_EQ(runBatch(ws, registry, platform, script, out, err, ws.StartFolder), 0) << err.str();
  // With p = 1 the negative code gives 1 × (1 − 0.7) = 0.3 for each tied population.
  const double code = -(10.0 * (fvars + 1) + 1);
  auto expectTied = [&](const StructureModel& model) {
    for (int i = 2; i <= 4; ++i) {
      for (int p = kParamX; p <= kParamZ; ++p) EXPECT_EQ(model.ParamCode[kNonH][i][p], 10);
      EXPECT_EQ(model.ParamCode[kNonH][i][kParamSof], code);
      EXPECT_NEAR(model.NonHSof[i], 0.3, 1e-12);
    }
    // Atoms 1 and 5 lie just outside the listed rows and must keep their own codes.
    EXPECT_NE(model.ParamCode[kNonH][1][kParamX], 10);
    EXPECT_NE(model.ParamCode[kNonH][5][kParamSof], code);
  };
  expectTied(m);
  // The copy is taken before reopening because opening replaces ws.model.
  const StructureModel saved = m;
  ASSERT_TRUE(open(ws.InsFileName));
  expectTied(m);
  EXPECT_EQ(m.FvarCount, fvars + 1);
  EXPECT_DOUBLE_EQ(m.Fvar[static_cast<std::size_t>(fvars + 1)], 0.7);
  // The reopened file must give back every code exactly and every coordinate to within 1e-6.
  for (int i = 1; i <= m.NonHCount; ++i) {
    EXPECT_EQ(m.ParamCode[kNonH][i], saved.ParamCode[kNonH][i]);
    EXPECT_NEAR(m.FracX[kNonH][i], saved.FracX[kNonH][i], 1e-6);
  }
}

}  // namespace
}  // namespace ruvo
