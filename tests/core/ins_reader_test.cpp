/*
 * Checks how opening an instruction or result file fills the workspace. Parameter numbers are
 * split into a code and a value, and commands, cell, elements, free variables, atoms, riding
 * groups, PART lines and peaks land in the StructureModel. A refused file leaves the file that was
 * open in place. Each test opens text through the fixture's openText, then reads ws.model and
 * ws.FileBuffer. takeMessages drains the message queue so that messages from one open are not
 * counted in the next check. Most cases start from reader_basic.res and change one line with
 * replaced.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/program_title.h"
#include "common/text.h"
#include "ins_file_fixture.h"
#include "model/param_codes.h"

namespace ruvo {
namespace {

using testing::InsFileFixture;

// Reads the whole test-data file in binary mode, so line endings reach the reader as stored. If
// the file cannot be opened, the iterators yield nothing and the result is an empty string.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(RUVO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces only the first occurrence. A pattern that is not found fails the current test and
// returns the text unchanged, so a fixture that no longer matches cannot pass by testing the
// unedited file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The raw number is split into a code and a decoded value using free variables 1 to 3 (1.0, 0.7,
// 0.7). For example, 11.0 gives code 10 and value 1.0 (fixed), 21.0 gives code 21 and value 1×0.7,
// and -31.0 gives value 1−0.7 = 0.3. 20.5 gives 0.5×0.7 = 0.35, and -20.5 gives 0.5×(1−0.7) =
// 0.15.
TEST(ParamCodes, DecodesValuesFixedParametersAndFreeVariables) {
  StructureModel m;
  // Sizes the per-atom and free-variable arrays before any index into Fvar or ParamCode is used.
  m.resize(Limits{});
  // Fvar is indexed from 1; element 0 is not one of the three free variables.
  m.FvarCount = 3;
  m.Fvar[1] = 1.0;
  m.Fvar[2] = 0.7;
  m.Fvar[3] = 0.7;
  struct Case {
    double raw, code, value;
  };
  const Case cases[] = {
      {0.25, 0, 0.25},   {11.0, 10, 1.0},   {10.12345, 10, 0.12345}, {21.0, 21, 0.7},
      {-31.0, -31, 0.3}, {-1.2, 0, -1.2},   {20.5, 20.5, 0.35},      {-20.5, -20.5, 0.15},
      {7.99, 0, 7.99},   {-10.5, 10, -0.5}, {41.0, 41, 0.0},  // an absent free variable is 0
  };
  for (const Case& c : cases) {
    // Stores the code in ParamCode[1][5][kParamSof] and returns the decoded value. Both are
    // checked, so one call covers both outputs.
    double value = AssignFvar1Click(m, 1, 5, kParamSof, c.raw);
    EXPECT_NEAR(value, c.value, 1e-12) << c.raw;
    EXPECT_EQ(m.ParamCode[1][5][kParamSof], c.code) << c.raw;
  }
  // codedNumber rebuilds the written number from code and value. A fixed code adds its magnitude
  // to the value and takes the value's sign (10 with -0.2 gives -10.2). A tied code such as -21 is
  // returned alone.
  EXPECT_EQ(codedNumber(0, 0.25), 0.25);
  EXPECT_EQ(codedNumber(10, 0.25), 10.25);
  EXPECT_NEAR(codedNumber(10, -0.2), -10.2, 1e-12);  // fixed values keep their sign
  EXPECT_EQ(codedNumber(-21, 0.3), -21);
}

// Gives the reader tests the fixture's workspace ws, openText, open and takeMessages.
class ReaderTest : public InsFileFixture {};

TEST_F(ReaderTest, ReadsCommandsCellElementsAtomsGroupsAndPeaks) {
  ASSERT_TRUE(openText("demo.res", fixture("reader_basic.res")));
  const StructureModel& m = ws.model;
  // The result header (file name and "created" line) is gone; the continuation is indented.
  EXPECT_EQ(ws.FileBuffer[1], "CELL 0.71073 5.0 6.0 7.0 90 100 90");
  // Counts the command lines kept before the atom section; the refused-file test below expects
  // this same 14 to survive.
  EXPECT_EQ(m.CommandCount, 14);
  EXPECT_EQ(m.CommandLine[9], "     C2 C3");
  EXPECT_EQ(ws.FileBuffer[9], "     C2 C3");
  // A command that is absent leaves its row at 0, here EXTI and SPCG.
  EXPECT_EQ((std::vector<int>{m.CellRow, m.ZerrRow, m.SfacRow, m.UnitRow, m.LsRow, m.FmapRow,
                              m.PlanRow, m.ExtiRow, m.WghtRow, m.SpcgRow}),
            (std::vector<int>{2, 3, 6, 7, 10, 11, 12, 0, 13, 0}));
  // The weights suggested after HKLF replace the WGHT line.
  EXPECT_EQ(m.CommandLine[13], "WGHT      0.0791      0.7736");
  EXPECT_EQ(m.HklfLine, "HKLF 4");
  // CellRow points at row 2 while the model's cell lengths and angles come from the later CELL
  // line, so row and values need not come from the same line.
  EXPECT_EQ(m.CellA, 10.0);  // the later CELL line
  EXPECT_EQ(m.CellBeta, 95.5);
  EXPECT_EQ(m.CellZ, 4.0);
  // With a = 10 and the model's angles, the first diagonal entry of the orthogonalisation matrix
  // equals a.
  EXPECT_NEAR(m.OrthMatrix[0][0], 10.0, 1e-12);

  EXPECT_EQ(m.ElementCount, 4);
  // The element arrays are indexed from 1, so entries 1 to 4 are compared and index 0 is left out.
  EXPECT_EQ((std::vector<std::string>(m.ElemSymbol.begin() + 1, m.ElemSymbol.begin() + 5)),
            (std::vector<std::string>{"C", "H", "N", "O"}));
  EXPECT_EQ((std::vector<double>(m.ElemUnit.begin() + 1, m.ElemUnit.begin() + 5)),
            (std::vector<double>{24, 32, 4, 8}));
  // The element choice in the edit state is bounded by the number of SFAC elements read.
  EXPECT_EQ(ws.edit.ElementChoiceMax, 4);

  EXPECT_EQ(m.FvarCount, 3);
  EXPECT_EQ((std::vector<double>{m.Fvar[1], m.Fvar[2], m.Fvar[3]}),
            (std::vector<double>{1.0, 0.5, 0.3}));

  // AnisoCount plus IsoCount (1 + 3) must add up to NonHCount. HCount includes the free H2 as well
  // as the three riding H atoms.
  EXPECT_EQ(m.NonHCount, 4);
  EXPECT_EQ(m.NonHTotal, 4);
  EXPECT_EQ(m.HCount, 4);
  EXPECT_EQ(m.PeakCount, 2);
  EXPECT_EQ(m.AnisoCount, 1);
  EXPECT_EQ(m.IsoCount, 3);
  EXPECT_EQ(m.NonHLabel[1], "C1");
  EXPECT_EQ(m.NonHAniso[1], 1);
  EXPECT_DOUBLE_EQ(m.NonHU33[1], 0.04);
  EXPECT_DOUBLE_EQ(m.NonHU12[1], 0.003);
  EXPECT_EQ(m.NonHAfixGroup[1], 1);
  EXPECT_EQ(m.AfixGroupCount, 1);
  EXPECT_EQ(m.AfixCode[1], "137");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(m.HAfixGroup[k], 1);
  // A negative riding Uiso is kept as written rather than decoded through a free variable.
  EXPECT_DOUBLE_EQ(m.HUiso[1], -1.5);

  // N1 in PART 1 tied to free variable 2; O1 in PART 2 tied to its complement.
  EXPECT_EQ(m.NonHPart[2], 1);
  // Free variable 2 holds 0.5, so code 21 gives 0.5 and its complement -21 on O1 gives 1−0.5 =
  // 0.5.
  EXPECT_DOUBLE_EQ(m.NonHSof[2], 0.5);
  EXPECT_EQ(m.ParamCode[1][2][kParamSof], 21);
  EXPECT_EQ(m.NonHAniso[2], 0);
  EXPECT_EQ(m.NonHU22[2], 0);
  EXPECT_EQ(m.NonHPart[3], 2);
  EXPECT_EQ(m.ParamCode[1][3][kParamSof], -21);
  EXPECT_DOUBLE_EQ(m.NonHSof[3], 0.5);
  // C2: x fixed, sof tied to free variable 3.
  EXPECT_NEAR(m.FracX[1][4], 0.25, 1e-12);
  EXPECT_EQ(m.ParamCode[1][4][kParamX], 10);
  EXPECT_NEAR(m.NonHSof[4], 0.3, 1e-12);
  EXPECT_EQ(m.NonHPart[4], 0);
  // H2 is a free H atom standing after the last non-H atom.
  EXPECT_EQ(m.HLabel[4], "H2");
  EXPECT_EQ(m.HAfixGroup[4], 0);
  EXPECT_EQ(m.HBeforeNonH[4], 0);
  // The PART lines are kept as written, in front of their atoms.
  EXPECT_EQ(m.NonHLinesBefore[2], std::vector<std::string>{"PART 1 21"});
  EXPECT_EQ(m.NonHLinesBefore[3], std::vector<std::string>{"PART 2 -21"});
  EXPECT_EQ(m.NonHLinesBefore[4], std::vector<std::string>{"PART 0"});
  // The peaks end where the trailer begins.
  EXPECT_DOUBLE_EQ(m.PeakHeight[1], 1.23);
  // Peak coordinates are kept under the third coordinate set, here peak 2.
  EXPECT_DOUBLE_EQ(m.FracZ[3][2], 0.25);
  // Reading a file does not mark the workspace as modified.
  EXPECT_FALSE(ws.modified);
}

TEST_F(ReaderTest, TheSpaceGroupLineAndTheMissingInsertionPoint) {
  std::string text = fixture("reader_basic.res");
  // The L.S. line is swapped for a REM SPCG line. The file then lacks its insertion point but
  // carries a space group number (14) and a setting (3).
  ASSERT_TRUE(openText("a.res", replaced(text, "L.S. 10\n", "REM SPCG      P21/c   14    3\n")));
  EXPECT_EQ(takeMessages(),
            std::vector<std::string>{"Please insert an L.S. or CGLS into your INS file.  Ruvo "
                                     "uses the line as an insertion point for other commands!  "
                                     "Please insert it, once save the file, and re-open it!"});
  // The REM SPCG line takes over row 10 that L.S. held, and LsRow drops to 0.
  EXPECT_EQ(ws.model.SpcgRow, 10);
  EXPECT_EQ(ws.model.LsRow, 0);
  EXPECT_EQ(ws.spaceGroup.number, 14);
  EXPECT_EQ(ws.spaceGroup.setting, 3);
  EXPECT_EQ(ws.spaceGroup.settingMax, 3);
  // When the space group comes from the file, the space-group control is left unchecked.
  EXPECT_FALSE(ws.controls["SpaceGroup1Click"].checked);

  // Without an SPCG line the space-group state falls back to the "Choose!!" placeholder, number 1,
  // with the control checked.
  ASSERT_TRUE(openText("b.res", text));
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_TRUE(ws.controls["SpaceGroup1Click"].checked);
  EXPECT_EQ(ws.spaceGroup.symbol, "Choose!!");
  EXPECT_EQ(ws.spaceGroup.number, 1);
}

TEST_F(ReaderTest, AnUnclosedRidingGroupIsClosedBeforeHklf) {
  std::string text = fixture("reader_basic.res");
  // AFIX 43 is placed before H2 with no closing AFIX 0, so the group is still open when HKLF is
  // reached.
  text = replaced(text, "H2    2    0.260000    0.710000    0.810000    11.00000    0.05000\n",
                  "AFIX 43\nH2    2    0.260000    0.710000    0.810000    11.00000   -1.20000\n");
  ASSERT_TRUE(openText("a.res", text));
  const StructureModel& m = ws.model;
  // The new group takes its last non-H atom, C2 (non-H 4), together with H2.
  EXPECT_EQ(m.AfixGroupCount, 2);
  EXPECT_EQ(m.AfixCode[2], "43");
  EXPECT_EQ(m.NonHAfixGroup[4], 2);
  EXPECT_EQ(m.HAfixGroup[4], 2);
  auto hklf = std::find(ws.FileBuffer.begin(), ws.FileBuffer.end(), "HKLF 4");
  ASSERT_NE(hklf, ws.FileBuffer.end());
  // The reader writes the closing line into the buffer just before HKLF, with two blanks after
  // AFIX.
  EXPECT_EQ(*(hklf - 1), "AFIX  0");
  EXPECT_EQ(m.HklfLine, "HKLF 4");
}

TEST_F(ReaderTest, HydrogenSpellingsOfMetalsAndNonHydrogenElements) {
  std::string text = fixture("reader_basic.res");
  // HG is added as SFAC element 5, with one matching UNIT entry, so labels starting with H can
  // name mercury.
  text = replaced(text, "SFAC C H N O", "SFAC C H N O HG");
  text = replaced(text, "UNIT 24 32 4 8", "UNIT 24 32 4 8 1");
  text = replaced(text, "H2    2    0.260000", "Hg1   5    0.260000");
  text = replaced(text, "HKLF 4\n",
                  "HX1   3    0.2 0.3 0.4 11.0 0.05\n"
                  "HG2   5    0.3 0.3 0.4 11.0 0.05 0.06 =\n 0.07 0.0 0.0 0.0\nHKLF 4\n");
  // Isotropic Hg1 (SFAC 5) and HX1 (SFAC 3, nitrogen) are not taken as atoms. The anisotropic HG2,
  // whose line continues with "=", becomes non-H atom 5.
  ASSERT_TRUE(openText("a.res", text));
  const StructureModel& m = ws.model;
  // Isotropic Hg1 and the nitrogen labelled HX1 are not taken as atoms but kept as lines;
  // the anisotropic HG2 is a non-H atom.
  EXPECT_EQ(m.HCount, 3);
  EXPECT_EQ(m.NonHCount, 5);
  EXPECT_EQ(m.NonHLabel[5], "HG2");
  // Lines the reader does not take as atoms are stored in order in front of the next non-H atom.
  EXPECT_EQ(m.NonHLinesBefore[5],
            (std::vector<std::string>{
                "Hg1   5    0.260000    0.710000    0.810000    11.00000    0.05000",
                "HX1   3    0.2 0.3 0.4 11.0 0.05"}));
}

TEST_F(ReaderTest, AStructureSolutionWithOnlyPeaksAdoptsTheHighestAsTheHeaviestAtom) {
  // A solution with no FVAR line and only Q peaks. Q1 has by far the highest height (123.36).
  const std::string text =
      "TITL solution\nCELL 0.71073 10 10 10 90 90 90\nZERR 4 0 0 0 0 0 0\nLATT 1\n"
      "SFAC C O SM IN\nUNIT 10 4 2 2\nL.S. 4\nTREF\n"
      "Q1    1  0.1520 -0.5000  0.5635 10.500000  0.05  123.36\n"
      "Q2    1  0.2520 -0.4000  0.5635 10.500000  0.05   23.36\n"
      "Q3    1  0.3520 -0.3000  0.5635 10.500000  0.05    3.36\n"
      "HKLF 4\nEND\n";
  ASSERT_TRUE(openText("s.res", text));
  const StructureModel& m = ws.model;
  // A missing FVAR line sets NoFvarFile rather than failing the open.
  EXPECT_TRUE(m.NoFvarFile);
  EXPECT_EQ(m.NonHCount, 1);
  // The label is built from the chosen element symbol and 1. SM is element 3 on the SFAC line.
  EXPECT_EQ(m.NonHLabel[1], "SM1");
  EXPECT_EQ(m.NonHSfac[1], 3);
  EXPECT_NEAR(m.FracX[1][1], 0.152, 1e-12);
  // The adopted atom gets a fixed full site occupation, code 10 with value 1.0, and U 0.05 from
  // the peak line.
  EXPECT_EQ(m.ParamCode[1][1][kParamSof], 10);
  EXPECT_EQ(m.NonHSof[1], 1.0);
  EXPECT_EQ(m.NonHU11[1], 0.05);
  // The adopted peak leaves the peak list, so Q2's height (23.36) moves to index 1.
  EXPECT_EQ(m.PeakCount, 2);
  EXPECT_DOUBLE_EQ(m.PeakHeight[1], 23.36);
  EXPECT_EQ(takeMessages(),
            std::vector<std::string>{
                "The first heighest peak has been tentatively adopted as one of the heaviest "
                "atoms in your model.  This is at preset the fastest way to start the edition "
                "on the results of TREF in Shelxs!"});
}

// Every refused file names its problem, and the file that was open stays open: model,
// buffer and file name.
TEST_F(ReaderTest, RefusedFilesNameTheProblemAndKeepWhatWasOpen) {
  const std::string good = fixture("reader_basic.res");
  // The good file's name, buffer and atom count are saved first, so each refused open can be
  // checked against them.
  ASSERT_TRUE(openText("good.res", good));
  const std::string goodName = ws.InsFileName;
  const std::vector<std::string> goodBuffer = ws.FileBuffer;
  const int goodAtoms = ws.model.NonHCount;
  // Clears the messages of the good open, so each case below sees only its own message.
  takeMessages();

  std::string many =
      "TITL many\nCELL 0.71073 10 10 10 90 90 90\nZERR 4 0 0 0 0 0 0\n"
      "SFAC C\nUNIT 3000\nL.S. 4\nFVAR 1.0\n";
  // 3000 non-H atoms exceed the limit of 1000 named in the expected message.
  for (int i = 1; i <= 3000; ++i) {
    many += "C" + std::to_string(i) + " 1 0.1 0.2 0.3 11.0 0.05\n";
  }
  many += "HKLF 4\nEND\n";
  std::string manyCommands = "TITL commands\n";
  // 600 REM lines plus the good file's commands exceed the 500 command lines allowed.
  for (int i = 0; i < 600; ++i) manyCommands += "REM " + std::to_string(i) + "\n";
  manyCommands += good.substr(good.find("CELL"));

  struct Case {
    std::string name, content, message;
  };
  const std::vector<Case> cases = {
      {"nosfac.res", replaced(good, "SFAC C H N O\n", ""), "no SFAC line"},
      {"nounit.res", replaced(good, "UNIT 24 32 4 8\n", ""), "no UNIT line"},
      {"nocell.res",
       replaced(replaced(good, "CELL 0.71073 5.0 6.0 7.0 90 100 90\n", ""),
                "CELL 0.71073 10.0 11.0 12.0 90 95.5 90\n", ""),
       "no CELL line"},
      {"nohklf.res", replaced(good, "HKLF 4\n", ""), "no HKLF line"},
      {"truncated.res", good.substr(0, good.find("PART 2 -21") + 6), "no HKLF line"},
      {"element.res", replaced(good, "SFAC C H N O", "SFAC C H N Xq"),
       "The SFAC element \"Xq\" is not in the element table elems.inf"},
      {"letters.res", replaced(good, "0.400000    0.500000", "0.4O0000    0.500000"),
       "'0.4O0000' is not a valid floating point value (line 27: N1    3    0.4O0000"},
      {"aniso.res", replaced(good, "0.04000    0.00100", "0.04000    O.00100"),
       "'O.00100' is not a valid floating point value (line 20:"},
      {"coefficients.res",
       replaced(good, "SFAC C H N O",
                "SFAC C 2.31 20.84 1.02 10.21 =\n   1.59 0.57 0.87 51.65 0.22 0.00 0.00 0 1.0 0.77 "
                "12.0\nSFAC H N O"),
       "SFAC lines with scattering-factor coefficients are not supported"},
      {"unitcount.res", replaced(good, "UNIT 24 32 4 8", "UNIT 24 32 4"),
       "The UNIT line has fewer numbers than the SFAC line has elements (line 10: UNIT 24 32 4)"},
      {"sfacnumber.res", replaced(good, "N1    3", "N1    7"),
       "The SFAC number 7 of this atom is not one of the 4 elements on the SFAC line (line 27"},
      {"fvar.res", replaced(good, "31.00000", "41.00000"),
       "41.00000 refers to free variable 4, but FVAR holds 3 values (line 31"},
      {"noatoms.res", good.substr(0, good.find("C1    1")) + good.substr(good.find("HKLF 4")),
       "FVAR but no atom lines"},
      {"many.res", many,
       "more non-H atoms than Ruvo can take (atm_max = 1000). Raise atm_max in array_max.inf"},
      {"commands.res", manyCommands, "more command lines than Ruvo can take (cmd_max = 500)"},
  };
  // Every case fails to open and produces exactly one message. The expected text only has to
  // appear inside it, because some messages go on with the rest of the offending line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(openText(c.name, c.content));
    std::vector<std::string> messages = takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
    // After each refusal the name, buffer, atom count, a label and the command count must still be
    // those of good.res.
    EXPECT_EQ(ws.InsFileName, goodName);
    EXPECT_EQ(ws.FileBuffer, goodBuffer);
    EXPECT_EQ(ws.model.NonHCount, goodAtoms);
    EXPECT_EQ(ws.model.NonHLabel[2], "N1");
    EXPECT_EQ(ws.model.CommandCount, 14);
  }
}

}  // namespace
}  // namespace ruvo
