/*
 * Tests free variables. The cleanup run by Update1Click drops FVAR values that no code or
 * instruction field refers to. It then renumbers atom parameter codes and the free-variable fields
 * of PART, SUMP, AFIX, HFIX, DFIX, DANG and CHIV lines, so the values they stand for stay the
 * same. A code 10·m + p stands for p·fv(m), and −(10·m + p) for p·(1 − fv(m)); 10 fixes a value
 * and 0 leaves it refined. FreeVariableWindow edits single codes, blocks of codes and FVAR values,
 * prints its tables and is also driven by batch scripts.
 */
#include "model/free_variables.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/batch.h"
#include "app/commands.h"
#include "common/text.h"
#include "hand_model.h"
#include "windows/free_variable_window.h"

namespace ruvo {
namespace {

using testing::HandModel;

// Messages the window shows; the tests compare whole message lists against them.
constexpr const char* kAddFvarFirst = "New FVAR should be added before assigning it!!";
constexpr const char* kEmptyValueBox = "No Value in the ValueBox!";
constexpr const char* kScaleFactor = "The scaling factor, fv(1), must be handled with care!!";

TEST(FreeVariables, UnusedOnesAreDroppedAndCodesMoveDown) {
  HandModel h;
  h.fvars({1.0, 0.6, 0.3});
  const int c1 = h.nonH("C1", {0.1, 0.2, 0.3, 31, 0.05});
  const int c2 = h.nonH("C2", {0.1, 0.2, 0.3, -31, 0.05});
  // fv(2) = 0.6 is used by no atom, so the cleanup drops it and fv(3) moves down to fv(2).
  Update1Click(h.ws);
  EXPECT_EQ(h.fvarValues(), (std::vector<double>{1.0, 0.3}));
  EXPECT_EQ(h.code(kNonH, c1, kParamSof), 21);
  EXPECT_EQ(h.code(kNonH, c2, kParamSof), -21);
  // The values the codes stand for do not change.
  EXPECT_NEAR(h.m().NonHSof[static_cast<std::size_t>(c1)], 0.3, 1e-12);
  // Worked: −31 meant 1 − fv(3) = 1 − 0.3 = 0.7; −21 now means 1 − fv(2), and fv(2) is now 0.3.
  EXPECT_NEAR(h.m().NonHSof[static_cast<std::size_t>(c2)], 0.7, 1e-12);
  const FreeVariableWindow& w = h.ws.windows.freeVariables;
  EXPECT_EQ(w.FvarList.toTsv(), "No.\tFVAR\n1\t1\n2\t0.3\n");
  // Row 0 of the code table is the header of parameter columns; row j shows atom j.
  EXPECT_EQ(w.codeTable().row(0),
            (std::vector<std::string>{"Label", "X_info", "Y_info", "Z_info", "sof_info", "U11_info",
                                      "U22_info", "U33_info", "U23_info", "U13_info", "U12_info"}));
  EXPECT_EQ(w.codeTable().row(2),
            (std::vector<std::string>{"C2", "0", "0", "0", "-21", "0", "0", "0", "0", "0", "0"}));
}

TEST(FreeVariables, TheCodeTableIsWrittenFromTheModelWhenFirstRead) {
  HandModel h;
  h.fvars({1.0, 0.6});
  const int c1 = h.nonH("C1", {0.1, 0.2, 0.3, 21, 0.05});
  Update1Click(h.ws);
  FreeVariableWindow& w = h.ws.windows.freeVariables;
  EXPECT_EQ(w.cellLabel, "C1");
  EXPECT_EQ(w.cellCode, "0");
  // A code changed before anyone looked at the table is not taken back from it, and the
  // table shows the change.
  h.ws.model.ParamCode[kNonH][static_cast<std::size_t>(c1)][kParamSof] = 10;
  w.Update3Click(h.ws);
  EXPECT_EQ(h.code(kNonH, c1, kParamSof), 10);
  EXPECT_EQ(w.codeTable().cell(1, kParamSof), "10");
}

// One cleanup scenario: FVAR values from fv(1) on, sof codes given to atoms 1, 2 and onward in
// order, and command lines placed after a fixed TITL line. It also holds the lines, values and sof
// codes expected after Update1Click.
struct CleanupCase {
  const char* what;
  std::vector<double> fvars;
  std::vector<double> sofCodes;  // one isotropic atom per code
  std::vector<std::string> commands, expectedCommands;
  std::vector<double> expectedFvars, expectedSofCodes;
};

TEST(FreeVariables, CommandLinesKeepTheirFreeVariablesAndFollowRenumbering) {
  // In the SUMP case fv 2 and 4 are unused, so 3 becomes 2 and 5 becomes 3, and the pairs "1 3 1
  // 5" become "1 2 1 3"; the first two SUMP numbers are no references. In the no-references case
  // nothing points at fv 2 or 3, so only fv(1) remains. Codes 61 and 71 point past the three held
  // values and stay as they are.
  const std::vector<CleanupCase> cases = {
      {"codes keep sign and the part below ten",
       {1, 0.2, 0.3, 0.4},
       {41, -41.5, 30.5},
       {},
       {},
       {1, 0.3, 0.4},
       {31, -31.5, 20.5}},
      {"PART with a free variable no atom uses",
       {1, 0.2, 0.3},
       {11},
       {"PART 1 31", "PART 2 -31.000"},
       {"PART 1 21", "PART 2 -21.000"},
       {1, 0.3},
       {10}},
      {"SUMP numbers",
       {1, 0.2, 0.3, 0.4, 0.5},
       {51},
       {"SUMP 1.0 0.01 1 3 1 5"},
       {"SUMP 1.0 0.01 1 2 1 3"},
       {1, 0.3, 0.5},
       {31}},
      {"SUMP continued on the next line and a comment",
       {1, 0.2, 0.3, 0.4},
       {},
       {"SUMP 1.0 0.01 1 2 =", "     1 4 ! not 3"},
       {"SUMP 1.0 0.01 1 2 =", "     1 3 ! not 3"},
       {1, 0.2, 0.4},
       {}},
      {"coded distances and CHIV, with residue suffixes",
       {1, 0.2, 1.5, 2.1, 0.4},
       {},
       {"DFIX_1 31 C1 C2", "DANG -41.5 0.04 C1 C3", "CHIV 50.5 C4", "DFIX 1.54 C1 C2"},
       {"DFIX_1 21 C1 C2", "DANG -31.5 0.04 C1 C3", "CHIV 40.5 C4", "DFIX 1.54 C1 C2"},
       {1, 1.5, 2.1, 0.4},
       {}},
      {"AFIX sof and U, HFIX U",
       {1, 0.2, 0.3, 0.4},
       {},
       {"AFIX 66 1.39 31 10.08", "HFIX 137 41 C5"},
       {"AFIX 66 1.39 21 10.08", "HFIX 137 31 C5"},
       {1, 0.3, 0.4},
       {}},
      {"fields that are no references",
       {1, 0.2, 0.3},
       {},
       {"SADI 31 C1 C2", "REM PART 1 31", "PART 1 10.5", "EXTI 31"},
       {"SADI 31 C1 C2", "REM PART 1 31", "PART 1 10.5", "EXTI 31"},
       {1},
       {}},
      {"a code beyond the held free variables is left alone",
       {1, 0.2, 0.3},
       {31, 61},
       {"PART 1 71"},
       {"PART 1 71"},
       {1, 0.3},
       {21, 61}},
      {"nothing to do", {1, 0.2}, {21}, {"PART 1 21"}, {"PART 1 21"}, {1, 0.2}, {21}},
  };
  for (const CleanupCase& c : cases) {
    HandModel h;
    // FvarCount is reset and Fvar is filled from index 1, the slot of the scale factor.
    h.m().FvarCount = 0;
    for (double v : c.fvars) h.m().Fvar[static_cast<std::size_t>(++h.m().FvarCount)] = v;
    for (double code : c.sofCodes) h.nonH("C1", {0.1, 0.2, 0.3, code, 0.05});
    h.m().CommandCount = 1;
    h.m().CommandLine[0] = "TITL PART 1 31";
    for (const std::string& line : c.commands)
      h.m().CommandLine[static_cast<std::size_t>(h.m().CommandCount++)] = line;
    Update1Click(h.ws);
    std::vector<std::string> lines = h.commandLines();
    EXPECT_EQ(lines.front(), "TITL PART 1 31") << c.what;
    lines.erase(lines.begin());
    EXPECT_EQ(lines, c.expectedCommands) << c.what;
    EXPECT_EQ(h.fvarValues(), c.expectedFvars) << c.what;
    // Atoms are numbered from 1 in the order their codes were given.
    for (std::size_t a = 0; a < c.expectedSofCodes.size(); ++a) {
      EXPECT_EQ(h.code(kNonH, static_cast<int>(a) + 1, kParamSof), c.expectedSofCodes[a])
          << c.what << " atom " << a + 1;
    }
  }
}

TEST(FreeVariables, CleanupReadsCodesOfHydrogenAtomsAndEveryParameter) {
  HandModel h;
  h.fvars({1, 0.2, 0.3, 0.4, 0.5});
  const int c1 = h.nonH("C1", {0.1, 0.2, 0.3, 11, 0.05, 0.05, 0.05, 0, 0, 51});
  const int h1 = h.hydrogen("H1", {0.1, 0.2, 0.3, 31, -1.2}, 1);
  // Only fv 3 and 5 are referred to, by H1's sof 31 and C1's U12 51. So fv 2 and 4 go, 31 becomes
  // 21 and 51 becomes 31, and U12 keeps the value 0.5.
  Update1Click(h.ws);
  EXPECT_EQ(h.fvarValues(), (std::vector<double>{1, 0.3, 0.5}));
  EXPECT_EQ(h.code(kHydrogen, h1, kParamSof), 21);
  EXPECT_EQ(h.code(kNonH, c1, kParamU12), 31);
  EXPECT_NEAR(h.m().NonHU12[static_cast<std::size_t>(c1)], 0.5, 1e-12);
}

TEST(FreeVariables, ApplyingOneCode) {
  struct Case {
    const char* what;
    std::string typed;
    std::string message;  // empty: accepted
    double code;          // sof code afterwards
    double sof;           // sof afterwards
  };
  const std::vector<Case> cases = {
      {"fixed keeps the value", "10", "", 10, 0.8},
      {"free keeps the value", "0", "", 0, 0.8},
      {"tied takes the free variable's value", " 21 ", "", 21, 0.6},
      {"negative tie", "-21.5", "", -21.5, 0.6},
      {"beyond the free variables", "41", kAddFvarFirst, 10, 0.8},
      {"a fixed value is no code", "15",
       "Use 0 (refined), 10 (fixed) or a free-variable code such as 21, -31 or 30.5!", 10, 0.8},
  };
  for (const Case& c : cases) {
    HandModel h;
    h.fvars({1.0, 0.3});
    // C1's sof 10.8 is read as code 10 with value 0.8.
    h.nonH("C1", {0.1, 0.2, 0.3, 10.8, 0.05});
    h.nonH("C2", {0.1, 0.2, 0.3, 21, 0.05});  // keeps free variable 2 in use
    Update1Click(h.ws);
    FreeVariableWindow& w = h.ws.windows.freeVariables;
    // selectCodes takes a block as first row, first column, last row, last column; here it is C1's
    // sof cell alone.
    w.selectCodes({1, kParamSof, 1, kParamSof});
    EXPECT_EQ(w.cellLabel, "C1");
    EXPECT_EQ(w.cellParameter, "sof-info");
    EXPECT_EQ(w.cellCode, "10");
    w.cellCode = c.typed;
    w.Button1Click(h.ws);
    EXPECT_EQ(h.platform.messages,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.what;
    EXPECT_EQ(h.code(kNonH, 1, kParamSof), c.code) << c.what;
    // With fv(2) = 0.3, code 21 gives 0.3 and −21.5 gives 1.5 × (1 − 0.3) = 1.05; the other cases
    // keep 0.8.
    const double expectedSof = c.code == 21 ? 0.3 : c.code == -21.5 ? 1.5 * 0.7 : c.sof;
    EXPECT_NEAR(h.m().NonHSof[1], expectedSof, 1e-12) << c.what;
    // Accepted codes show in the table trimmed, so " 21 " reads "21".
    if (c.message.empty()) {
      EXPECT_EQ(w.codeTable().cell(1, kParamSof), trimText(c.typed)) << c.what;
    }
  }
  // A code that is no number throws CommandError rather than showing a message. C1's code (11,
  // read as fixed 10) and the table stay as they were.
  HandModel h;
  h.fvars({1.0});
  h.nonH("C1", {0.1, 0.2, 0.3, 11, 0.05});
  Update1Click(h.ws);
  h.ws.windows.freeVariables.cellCode = "2l";
  EXPECT_THROW(h.ws.windows.freeVariables.Button1Click(h.ws), CommandError);
  EXPECT_EQ(h.code(kNonH, 1, kParamSof), 10);
  EXPECT_EQ(h.ws.windows.freeVariables.codeTable().cell(1, kParamSof), "10");
}

TEST(FreeVariables, DoubleClickModeCleansUpAfterEachCode) {
  HandModel h;
  h.fvars({1.0, 0.2, 0.45});
  h.nonH("C1", {0.1, 0.2, 0.3, 11, 0.05});
  h.nonH("C2", {0.1, 0.2, 0.3, 11, 0.05});
  FreeVariableWindow& w = h.ws.windows.freeVariables;
  // Opened on a file whose atoms use none: both go.
  Update1Click(h.ws);
  EXPECT_EQ(h.fvarValues(), std::vector<double>{1.0});
  // AddNewFVAR1Click appends the editor's value as the next free variable.
  w.fvarEditor = "0.2";
  w.AddNewFVAR1Click(h.ws);
  w.fvarEditor = "0.45";
  w.AddNewFVAR1Click(h.ws);
  EXPECT_EQ(w.FvarList.toTsv(), "No.\tFVAR\n1\t1\n2\t0.2\n3\t0.45\n");

  // In double-click mode the value comes from valueBox, and an empty box is refused with a
  // message.
  w.doubleClickMode = true;
  w.valueBox = "";
  w.selectCodes({2, kParamSof, 2, kParamSof});
  w.Button1Click(h.ws);
  EXPECT_EQ(h.platform.messages, std::vector<std::string>{kEmptyValueBox});
  // Tying C2 to free variable 3 drops the unused 2, so the code becomes 21 at once.
  w.valueBox = "31";
  w.Button1Click(h.ws);
  EXPECT_EQ(h.fvarValues(), (std::vector<double>{1.0, 0.45}));
  EXPECT_EQ(h.code(kNonH, 2, kParamSof), 21);
  EXPECT_NEAR(h.m().NonHSof[2], 0.45, 1e-12);
  EXPECT_EQ(w.codeTable().cell(2, kParamSof), "21");

  // A block of cells in one go.
  w.valueBox = "-21";
  // The block covers atoms 1–2 and the columns from sof to U11, so each of its four cells gets
  // −21. That gives U11 = 1 − 0.45 = 0.55, while Z lies outside the block.
  w.selectCodes({1, kParamSof, 2, kParamU11});
  w.Button4Click(h.ws);
  for (int atom : {1, 2}) {
    EXPECT_EQ(h.code(kNonH, atom, kParamSof), -21);
    EXPECT_EQ(h.code(kNonH, atom, kParamU11), -21);
    EXPECT_NEAR(h.m().NonHU11[static_cast<std::size_t>(atom)], 0.55, 1e-12);
  }
  EXPECT_EQ(h.code(kNonH, 1, kParamZ), 0);
  // Only two free variables are held now, so 31 is refused for the whole block.
  w.valueBox = "31";
  w.Button4Click(h.ws);
  EXPECT_EQ(h.platform.messages.back(), kAddFvarFirst);
  EXPECT_EQ(h.code(kNonH, 1, kParamSof), -21);
}

TEST(FreeVariables, EditingFreeVariableValues) {
  HandModel h;
  h.fvars({1.0, 0.123456789, 0.3, 0.000012345678});
  h.nonH("C1", {0.1, 0.2, 0.3, 21, 0.05});
  h.nonH("C2", {0.1, 0.2, 0.3, -31, 0.05});
  h.nonH("C3", {0.1, 0.2, 0.3, 11, 41});
  Update1Click(h.ws);
  FreeVariableWindow& w = h.ws.windows.freeVariables;
  // The list shows eight characters and cuts 0.123456789 to 0.123456.
  EXPECT_EQ(w.FvarList.cell(2, 1), "0.123456");
  EXPECT_EQ(w.FvarList.cell(4, 1), "0.000012");

  // "Apply This to the Selected": the value and every parameter tied to it.
  w.selectFvars(3, 3);
  EXPECT_EQ(w.fvarEditor, "0.3");
  w.fvarEditor = "0.4";
  w.Button2Click(h.ws);
  EXPECT_DOUBLE_EQ(h.m().Fvar[3], 0.4);
  // C2's −31 gives 1 − 0.4 = 0.6.
  EXPECT_NEAR(h.m().NonHSof[2], 0.6, 1e-12);
  // The scale factor is not changed this way.
  w.selectFvars(1, 1);
  w.fvarEditor = "2";
  w.Button2Click(h.ws);
  EXPECT_DOUBLE_EQ(h.m().Fvar[1], 1.0);

  // fv(1) is still selected, so the double-click gives the scale-factor message and Button3 adds a
  // second message.
  w.doubleClickMode = true;
  w.valueBox = "0.5";
  w.StringGrid2DblClick(h.ws);
  EXPECT_EQ(h.platform.messages, std::vector<std::string>{kScaleFactor});
  w.Button3Click(h.ws);
  EXPECT_EQ(h.platform.messages.size(), 2u);
  w.selectFvars(3, 3);
  w.StringGrid2DblClick(h.ws);
  EXPECT_DOUBLE_EQ(h.m().Fvar[3], 0.5);
  // C2 again gives 1 − 0.5 = 0.5.
  EXPECT_NEAR(h.m().NonHSof[2], 0.5, 1e-12);
  // Rows nobody edited keep every digit, though the list shows eight characters.
  EXPECT_DOUBLE_EQ(h.m().Fvar[2], 0.123456789);
  EXPECT_DOUBLE_EQ(h.m().Fvar[4], 0.000012345678);

  w.valueBox = "0.25";
  // Button3 writes one value to each selected row from 2 to 4, and C1's sof (21) and C3's U11 (41)
  // follow it.
  w.selectFvars(2, 4);
  w.Button3Click(h.ws);
  EXPECT_EQ(h.fvarValues(), (std::vector<double>{1.0, 0.25, 0.25, 0.25}));
  EXPECT_NEAR(h.m().NonHSof[1], 0.25, 1e-12);
  EXPECT_NEAR(h.m().NonHU11[3], 0.25, 1e-12);
  w.valueBox = "";
  w.Button3Click(h.ws);
  EXPECT_EQ(h.platform.messages.back(), kEmptyValueBox);
  // A value that is no number throws and leaves all values as they were.
  w.valueBox = "x";
  EXPECT_THROW(w.Button3Click(h.ws), CommandError);
  EXPECT_EQ(h.fvarValues(), (std::vector<double>{1.0, 0.25, 0.25, 0.25}));
}

TEST(FreeVariables, PrintAndToggle) {
  HandModel h;
  h.fvars({1.0, 0.3});
  h.nonH("C1", {0.1, 0.2, 0.3, 21, 0.05});
  // FreeVariables1Click toggles the window: the first call shows it and the second hides it.
  FreeVariables1Click(h.ws);
  FreeVariableWindow& w = h.ws.windows.freeVariables;
  EXPECT_TRUE(w.visible);
  // Printing first shows a page-setup hint, then sends one document with the FVAR list and the
  // code table in 10-character columns.
  w.Print1Click(h.ws);
  EXPECT_EQ(h.platform.messages, std::vector<std::string>{"Recommended: A4,Landscape,Courier,8"});
  ASSERT_EQ(h.platform.printed.size(), 1u);
  const std::vector<std::string>& lines = h.platform.printed[0];
  EXPECT_EQ(lines[0], " List of Free Variables");
  EXPECT_EQ(lines[2], "1         1");
  EXPECT_EQ(lines[3], "2         0.3");
  EXPECT_EQ(lines[5], " Fixing and FVAR Information");
  EXPECT_EQ(lines.back(),
            "C1        0         0         0         21        0         0         "
            "0         0         0         0");
  FreeVariables1Click(h.ws);
  EXPECT_FALSE(w.visible);
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

TEST(FreeVariables, BatchScriptsDriveTheWindowAndDumpItsTables) {
  testing::HandModel h;
  h.fvars({1.0, 0.3, 0.6});
  h.nonH("C1", {0.1, 0.2, 0.3, 31, 0.05});
  h.hydrogen("H1", {0.1, 0.2, 0.3, 11, -1.2}, 0);
  CommandRegistry registry;
  registerAllCommands(registry, h.ws);
  // At open the cleanup drops fv(2) = 0.3, which no code uses, so C1's 31 becomes 21 on the value
  // 0.6. The script then ties H1's U11 (grid row 2, column 5) to 21 and sets fv(2) to 0.5. So C1's
  // sof and H1's Uiso both read 0.5 in TForm2, and CheckBox1 enables the value box and Buttons 3
  // and 4.
  std::istringstream script(
      "menu Params/Fixing/FVAR\n"
      "set TForm23.StringGrid1 2 5\n"
      "set TForm23.CellCode 21\n"
      "TForm23.Button1Click\n"
      "set TForm23.StringGrid2 2\n"
      "set TForm23.FvarEditor 0.5\n"
      "TForm23.Button2Click\n"
      "set TForm23.CheckBox1 1\n"
      "dump TForm23\n"
      "menu Commands/Check Duplication of Labeling\n"
      "menu Params/XYZUij + Others\n"
      "dump TForm2\n");
  std::ostringstream out, err;
  // runBatch returns 0 when every line ran; err is shown if it did not.
  EXPECT_EQ(runBatch(h.ws, registry, h.platform, script, out, err, "."), 0) << err.str();
  // Each dump writes the window's caption, visibility and fields, then each grid as tab-separated
  // rows.
  EXPECT_EQ(out.str(),
            "window\tTForm23\ncaption\tHandling Fixing Treatments and Free Variables\nvisible\t1\n"
            "field\tLegend\t(1) None = 0.    (2) Fixed = 10.    (3) FVARs = 21, 31, 41, 30.5, "
            "-21, -31, -41, .... etc.\n"
            "field\tCellLabel\tH1\nfield\tCellParameter\tU11-info\nfield\tCellCode\t21\n"
            "field\tFvarEditor\t0.5\nfield\tValueBox\t\nfield\tCheckBox1\t1\n"
            "field\tEnabled\tValueBox Button3 Button4\n"
            "table\tStringGrid1\n"
            "Label\tX_info\tY_info\tZ_info\tsof_info\tU11_info\tU22_info\tU33_info\tU23_info\t"
            "U13_info\tU12_info\n"
            "C1\t0\t0\t0\t21\t0\t0\t0\t0\t0\t0\n"
            "H1\t0\t0\t0\t10\t21\t0\t0\t0\t0\t0\n"
            "table\tStringGrid2\nNo.\tFVAR\n1\t1\n2\t0.5\n"
            "window\tTForm2\ncaption\tAtomic Coordinates & Parameters\nvisible\t1\n"
            "field\tValueBox\t\nfield\tCheckBox1\t0\n"
            "table\tStringGrid1\n"
            "No.\tLabel\tSFAC\tX\tY\tZ\tsof\tU11/Uiso\tU22\tU33\tU23\tU13\tU12\tPART\tAFIX\tLabel\t"
            "ANI?\tPOSTV?\n"
            "1\tC1\t1\t0.1\t0.2\t0.3\t0.5\t0.05\t0\t0\t0\t0\t0\t0\t0\tC1\t0\tNormal\n"
            "2\tH1\t2\t0.1\t0.2\t0.3\t1\t0.5\t\t\t\t\t\t0\t0\tH1\t\t**tooLarge\n");
}

}  // namespace
}  // namespace ruvo
