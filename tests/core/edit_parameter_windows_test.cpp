// "Edit Parameters" and "Setting the Parameter".
#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "windows/edit_parameters_window.h"
#include "windows/parameter_setting_window.h"

namespace ruvo {
namespace {

using testing::EditFixture;

TEST(ParameterDisplay, RoundsToSevenDecimalsAndCutsAtTen) {
  struct Case {
    double value;
    std::string text;
  };
  // Worked cases. 0.123456789 rounds to 0.1234568 at seven decimals. -5e-8 rounds to "0" with no
  // minus sign. 1.5e-7 rounds to 2e-7 and is written as "2E-7". -12345.6789012 is cut to ten
  // characters. 0.30000000000000004 shows as "0.3".
  for (const Case& c :
       {Case{0.123456789, "0.1234568"}, Case{-0.00000005, "0"}, Case{0.00000015, "2E-7"},
        Case{21, "21"}, Case{-12345.6789012, "-12345.678"}, Case{0.30000000000000004, "0.3"}}) {
    EXPECT_EQ(parameterDisplayText(c.value), c.text) << c.value;
  }
}

TEST(EditParameters, IsotropicAtomShowsNoAnisotropicFieldsAndKeepsThem) {
  EditFixture f;
  f.atom("C1", 1, 1.2345, 0);
  f.m.ParamCode[kNonH][1][kParamX] = 10;
  EditParametersWindow& w = f.ws.windows.editParameters;
  w.showFor(f.ws, kNonH, 1, 100, 100);
  EXPECT_EQ(w.edit[21], "C1");
  EXPECT_EQ(w.edit[22], "1");
  // x = 1.2345 Å gives fractional 0.12345 through the fixture's divide-by-ten.
  EXPECT_EQ(w.edit[1], "0.12345");
  EXPECT_EQ(w.edit[5], "0.03");
  // An isotropic atom leaves its anisotropic fields empty, and `kindMax` is 1.
  EXPECT_EQ(w.edit[6], "");
  EXPECT_EQ(w.edit[11], "10");
  EXPECT_EQ(w.edit[14], "10");
  EXPECT_EQ(w.kindMax, 1);
  w.edit[6] = "0.9";  // typed into a field the atom does not use
  w.edit[1] = "0.5";
  // The U22 typed into the unused field is not written. The new x is written and the Cartesian
  // position is recomputed: 0.5 × 10 = 5 Å.
  w.Update1Click(f.ws);
  EXPECT_EQ(f.m.NonHU22[1], 0);
  EXPECT_EQ(f.m.FracX[kNonH][1], 0.5);
  EXPECT_DOUBLE_EQ(f.m.CartX[kNonH][1], 5);  // placed again in the drawing frame
}

TEST(EditParameters, RenameRefusedWhenTakenButOtherFieldsAreWritten) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.atom("C2", 1, 1.5, 0);
  f.commands({"TITL t", "DFIX 1.5 C1 C3", "L.S. 4"});
  EditParametersWindow& w = f.ws.windows.editParameters;
  w.showFor(f.ws, kNonH, 1, 0, 0);
  // "c2" clashes with C2 even though the case differs, so this name check ignores case.
  w.edit[21] = "c2";
  w.edit[2] = "0.25";
  // The rename is refused with a message, but the Y field is still written (0.25).
  w.Update1Click(f.ws);
  EXPECT_EQ(f.platform.messages,
            (std::vector<std::string>{
                "The name is already in use!  Try again after solving this problem!!"}));
  EXPECT_EQ(f.label(kNonH, 1), "C1");
  EXPECT_EQ(f.m.FracY[kNonH][1], 0.25);

  f.platform.messages.clear();
  w.edit[21] = "c10";
  // "c10" is free and is stored uppercase. The DFIX line is rewritten from C1 to C10, while C3 in
  // that line is left as it is.
  w.Update1Click(f.ws);
  EXPECT_EQ(f.label(kNonH, 1), "C10");
  EXPECT_EQ(f.m.CommandLine[1], "DFIX 1.5 C10 C3");
  EXPECT_EQ(f.ws.WorkGrid.cell(1, 0), "C1");
  EXPECT_EQ(f.ws.WorkGrid.cell(1, 1), "C10");
}

TEST(EditParameters, BadNumberStopsAtItsField) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  EditParametersWindow& w = f.ws.windows.editParameters;
  w.showFor(f.ws, kNonH, 1, 0, 0);
  w.edit[1] = "0.4";
  w.edit[2] = "abc";
  w.edit[3] = "0.7";
  try {
    // Fields are written in order until the first bad number. X takes 0.4, then Y throws
    // `CommandError` naming its field, so Z keeps 0.
    w.Update1Click(f.ws);
    ADD_FAILURE() << "a bad number was taken";
  } catch (const CommandError& error) {
    EXPECT_EQ(std::string(error.what()), "Y: 'abc' is not a valid floating point value");
  }
  EXPECT_EQ(f.m.FracX[kNonH][1], 0.4);
  EXPECT_EQ(f.m.FracZ[kNonH][1], 0);
}

// Two carbons (C2 anisotropic), one H atom and three free variables, with the parameter mode
// already on. The window is reached through `ws.windows`.
struct ParamFixture : EditFixture {
  ParameterSettingWindow& w = ws.windows.parameterSetting;
  ParamFixture() {
    atom("C1", 1, 0, 0);
    atom("C2", 1, 1.5, 0, 0, true);
    hydrogen("H1", 0, 1);
    m.FvarCount = 3;
    m.Fvar[1] = 1.5;
    m.Fvar[2] = 0.6;
    m.Fvar[3] = 0.25;
    mode("PARAM1Click");
  }
};

TEST(SettingTheParameter, OpensWithTheFreeVariablesAndAssignsACode) {
  ParamFixture f;
  appendPick(f.m, {kNonH, 1});
  appendPick(f.m, {kHydrogen, 1});
  // Apply opens the window and keeps both picks for it. The grid lists each free variable.
  ApplyButtonClick(f.ws);
  EXPECT_TRUE(f.w.visible);
  EXPECT_EQ(f.m.PickCount, 2);  // the picks stay for the window
  EXPECT_EQ(f.w.StringGrid1.toTsv(), "No.\tFVAR\n1\t1.5\n2\t0.6\n3\t0.25\n");
  // Selecting row 3 gives code 31, meaning free variable 3 at the value 0.25.
  f.w.selectRow(f.ws, 3);
  EXPECT_EQ(f.w.edit2, "31");
  EXPECT_EQ(f.w.edit3, "3");
  EXPECT_EQ(f.w.edit4, "0.25");
  f.w.edit2 = "-31";
  // Code -31 gives occupancy 1 - 0.25 = 0.75 for both picked atoms. The unused variable 2 is then
  // dropped, so variable 3 becomes 2 and the code becomes -21.
  f.w.UpdateClick(f.ws);
  EXPECT_DOUBLE_EQ(f.m.NonHSof[1], 0.75);
  EXPECT_DOUBLE_EQ(f.m.HSof[1], 0.75);
  // The clean-up drops the unused free variable 2 and renumbers the code.
  EXPECT_EQ(f.m.FvarCount, 2);
  EXPECT_EQ(f.m.Fvar[2], 0.25);
  EXPECT_EQ(f.m.ParamCode[kNonH][1][kParamSof], -21);
  EXPECT_EQ(f.m.ParamCode[kHydrogen][1][kParamSof], -21);
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_FALSE(f.w.visible);
}

TEST(SettingTheParameter, CheckBoxesSetTheInputs) {
  ParamFixture f;
  // Box 2 chooses the last free variable (code 31) and makes its value read-only.
  f.w.setCheckBox(f.ws, 2, true);
  EXPECT_EQ(f.w.edit2, "31");
  EXPECT_EQ(f.w.edit3, "3");
  EXPECT_EQ(f.w.edit4, "0.25");
  EXPECT_TRUE(f.w.edit4ReadOnly);
  // Box 3 unchecks box 2, sets the fixed code "10.0" and disables the grid.
  f.w.setCheckBox(f.ws, 3, true);
  EXPECT_FALSE(f.w.checkBox[2]);
  EXPECT_EQ(f.w.edit2, "10.0");
  EXPECT_FALSE(f.w.gridEnabled);
  f.w.setCheckBox(f.ws, 3, false);  // unchecking does nothing more
  EXPECT_EQ(f.w.edit2, "10.0");
  // Row 1 (the scale factor) cannot be chosen for an occupancy code.
  f.w.selectRow(f.ws, 1);  // the scale factor row is ignored
  EXPECT_EQ(f.w.edit2, "10.0");
}

TEST(SettingTheParameter, AddNewFvarTwiceAddsTwoFreeVariables) {
  ParamFixture f;
  // Box 1 prepares a new variable: the code is 41 for variable 4.
  f.w.setCheckBox(f.ws, 1, true);
  EXPECT_EQ(f.w.edit2, "41");
  EXPECT_EQ(f.w.edit3, "4");
  for (int atom : {1, 2}) {
    appendPick(f.m, {kNonH, atom});
    ApplyButtonClick(f.ws);
    // Box 1 is checked again after each Apply, and each Update appends one more variable.
    f.w.setCheckBox(f.ws, 1, true);
    f.w.edit4 = atom == 1 ? "0.4" : "0.3";
    f.w.UpdateClick(f.ws);
  }
  // Free variables 2 and 3 were unused and are dropped by the clean-up.
  EXPECT_EQ(f.m.FvarCount, 3);
  EXPECT_DOUBLE_EQ(f.m.Fvar[2], 0.4);
  EXPECT_DOUBLE_EQ(f.m.Fvar[3], 0.3);
  EXPECT_EQ(f.m.ParamCode[kNonH][1][kParamSof], 21);
  EXPECT_EQ(f.m.ParamCode[kNonH][2][kParamSof], 31);
  EXPECT_DOUBLE_EQ(f.m.NonHSof[2], 0.3);
}

TEST(SettingTheParameter, RefusalsChangeNothing) {
  ParamFixture f;
  appendPick(f.m, {kNonH, 2});
  appendPick(f.m, {kHydrogen, 1});
  ApplyButtonClick(f.ws);
  f.w.edit4 = "";
  // An empty value is refused with a message and the window stays open.
  f.w.UpdateClick(f.ws);
  EXPECT_TRUE(f.w.visible);  // stays open
  f.w.edit4 = "0.5";
  // Parameter 6 is U22, which an H atom cannot take.
  f.w.setParameter(6);
  EXPECT_EQ(f.w.edit1, "U22-info");
  const double u22 = f.m.NonHU22[2];
  // Because H1 is among the picks, the whole Update is aborted. C2's U22 and its code stay
  // unchanged and the window closes.
  f.w.UpdateClick(f.ws);
  EXPECT_EQ(f.platform.messages,
            (std::vector<std::string>{
                "Some of the parameters are not reasonably defined!  Check them Again and Retry!",
                "Hydrogen atoms may not be treated anisotropically in Ruvo!  The process is "
                "aborted!"}));
  EXPECT_EQ(f.m.NonHU22[2], u22);
  EXPECT_EQ(f.m.ParamCode[kNonH][2][kParamU22], 0);
  EXPECT_FALSE(f.w.visible);
}

}  // namespace
}  // namespace ruvo
