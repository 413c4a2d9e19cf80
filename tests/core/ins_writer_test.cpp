/*
 * Checks how a StructureModel is written back as text and how saving handles files. Formatting
 * helpers set free-variable and parameter numbers, atom-line heads and the title marker.
 * insFileLines builds the whole file from the commands, the kept lines between atoms, the PART
 * lines, riding groups and HKLF. Save tests cover numbered backups, the .bak copy, the
 * result-to-instruction rename and refusals that leave every file untouched. Further tests drive
 * the line editor window, the flat new-file command and the command registry. Most tests open a
 * fixture through the workspace, edit ws.model directly and compare the written lines.
 */
#include "model/ins_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "app/commands.h"
#include "app/program_title.h"
#include "common/text.h"
#include "ins_file_fixture.h"
#include "model/atom_section.h"
#include "model/ins_save.h"
#include "model/param_codes.h"
#include "windows/ins_editor_window.h"

namespace ruvo {
namespace {

using testing::InsFileFixture;

// Reads the whole test-data file in binary mode. A file that cannot be opened yields an empty
// string.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(RUVO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits text into lines with the same splitter the reader uses, so comparisons see the same line
// breaks.
std::vector<std::string> linesOf(const std::string& text) {
  return splitLines(text);
}

TEST(InsWriter, FvarValueTextsAreCutNotRounded) {
  const std::pair<double, const char*> cases[] = {
      {0.123456789, "   0.12345"},
      {1.0, "   1.00000"},
      {-0.3, "  -0.30000"},
      {0.5, "   0.50000"},
      {12.3456789, "   12.3456"},
      {-1.23456789, "  -1.23456"},
      {1234567.0, "   1234567."},
      {0.0, "   0.00000"},
      // Exponent forms keep the exponent whole and stay numbers.
      {1e-6, "   1.00E-6"},
      {-1.5e-7, "  -1.50E-7"},
      {1.234567e20, "   1.23E20"},
      {1e-300, "   1.E-300"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(fvarValueText(value), text) << value;
    // Each text must parse back as a number within 1 percent (plus 1e-5) of the value. This check
    // fails if cutting ever removed an exponent digit.
    const std::optional<double> back = parseNumber(fvarValueText(value));
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_NEAR(*back, value, 1e-2 * std::fabs(value) + 1e-5) << text;
  }
}

// The label is cut or padded to five characters and the SFAC number is right-aligned in two
// columns after it. When the label fills all five and the number has two digits, a blank is still
// forced between them, so "CL12345" with 12 gives "CL123 12".
TEST(InsWriter, LabelAndSfacNeverRunTogether) {
  const std::pair<std::pair<const char*, int>, const char*> cases[] = {
      {{"C1", 1}, "C1    1"},      {{"C1234", 1}, "C1234 1"},     {{"C1", 12}, "C1   12"},
      {{"C1234", 12}, "C1234 12"}, {{"CL12345", 12}, "CL123 12"},
  };
  for (const auto& [in, text] : cases) EXPECT_EQ(atomLineHead(in.first, in.second), text);
}

// Free variables go seven to a line, so the line count is (count+6)/7. With 9 values that is 2
// lines, the last holding (9−1)%7+1 = 2 values.
TEST(InsWriter, FreeVariablesGoSevenToALine) {
  StructureModel m;
  m.resize(Limits{});
  m.CommandCount = 1;
  m.CommandLine[0] = "TITL x";
  m.HklfLine = "HKLF 4";
  for (int count : {1, 7, 9, 14}) {
    m.FvarCount = count;
    for (int v = 1; v <= count; ++v) m.Fvar[static_cast<std::size_t>(v)] = v * 0.1;
    std::vector<std::string> lines = insFileLines(m);
    std::vector<std::string> fvar;
    for (const std::string& line : lines) {
      if (line.rfind("FVAR", 0) == 0) fvar.push_back(line);
    }
    ASSERT_EQ(fvar.size(), static_cast<std::size_t>((count + 6) / 7)) << count;
    // Each FVAR line is "FVAR" padded to 8 characters followed by 10-character fields. The last
    // line's length is therefore 8 + 10 × its value count.
    EXPECT_EQ(fvar[0].substr(0, 18), "FVAR       0.10000");
    EXPECT_EQ(fvar.back().size(), 8u + 10u * static_cast<std::size_t>((count - 1) % 7 + 1));
  }
  // With NoFvarFile the writer emits no FVAR line. Here, with one command line, no atoms and no
  // continuation lines, only the title, HKLF and END remain.
  m.NoFvarFile = true;
  EXPECT_EQ(insFileLines(m), (std::vector<std::string>{"TITL x", "HKLF 4", "END"}));
}

TEST(InsWriter, TheSaveMarkerIsEightyCharacters) {
  const std::string long_title(60, 'x');
  // A 60-character title is cut to 49 characters. Three blanks, a 19-character date, a three-digit
  // number and " RUVO" follow, giving 49 + 3 + 19 + 1 + 3 + 5 = 80 characters.
  const std::string marked = markedTitle("TITL " + long_title, "2026/12/13 10:20:30", 7);
  EXPECT_EQ(marked.size(), 80u);
  EXPECT_EQ(marked, "TITL " + std::string(44, 'x') + "   2026/12/13 10:20:30 007 RUVO");
  // markerNumber reads the three digits back and returns -1 for a title without a marker.
  EXPECT_EQ(markerNumber(marked), 7);
  EXPECT_EQ(markerNumber("TITL x"), -1);
  // Marking a marked line again keeps its title and replaces date and number.
  const std::string again =
      markedTitle(markedTitle("TITL a", "d", 0), "a long date text that is cut", 12);
  // The date text is cut to 19 characters. The previous marker is removed before the new one is
  // added, so marking a marked title does not grow it.
  EXPECT_EQ(again, padOrCut("TITL a", 49) + "   a long date text th 012 RUVO");
}

class WriterTest : public InsFileFixture {
 protected:
  // Returns the written lines from the first FVAR line to the end, including HKLF and END, so
  // expectations do not depend on the command lines above.
  std::vector<std::string> atomSection() {
    std::vector<std::string> lines = insFileLines(ws.model);
    auto fvar = std::find_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("FVAR", 0) == 0; });
    return std::vector<std::string>(fvar, lines.end());
  }
};

TEST_F(WriterTest, AtomLinesGroupsPartsAndFreeHydrogen) {
  ASSERT_TRUE(openText("demo.res", fixture("reader_basic.res")));
  // Anisotropic atoms are split onto a line ending in " = " and an indented continuation. Riding H
  // atoms sit between their AFIX code and AFIX 0. Fixed parameters carry their code added to the
  // value, as in C2's x of 10.25.
  std::vector<std::string> expected = {
      "FVAR       1.00000   0.50000   0.30000",
      "C1    1    0.100000    0.200000    0.300000   11.000000   0.020000   0.030000 = ",
      "        0.040000   0.001000  -0.002000   0.003000",
      "AFIX 137",
      "H1A   2    0.110000    0.210000    0.310000   11.000000  -1.500000",
      "H1B   2    0.120000    0.220000    0.320000   11.000000  -1.500000",
      "H1C   2    0.130000    0.230000    0.330000   11.000000  -1.500000",
      "AFIX 0",
      "PART 1 21",
      "N1    3    0.400000    0.500000    0.600000   21.000000   0.023450",
      "PART 2 -21",
      "O1    4    0.410000    0.510000    0.610000  -21.000000   0.023450",
      "PART 0",
      "C2    1   10.250000    0.700000    0.800000   31.000000   0.030000",
      "H2    2    0.260000    0.710000    0.810000   11.000000   0.050000",
      "HKLF 4",
      "END"};
  EXPECT_EQ(atomSection(), expected);

  // Edits: the sof of riding H1B tied to free variable 2, the U of N1 fixed, C2 moved to
  // PART 3 and the free H atom to PART 1.
  StructureModel& m = ws.model;
  // ParamCode[2] holds H-atom codes, and index 2 is H1B. A tied code is written as the code alone,
  // 21.000000.
  m.ParamCode[2][2][kParamSof] = 21;
  // Fixing N1's U11 with code 10 writes 10 + 0.02345 = 10.023450.
  m.ParamCode[1][2][kParamU11] = 10;
  m.NonHPart[4] = 3;
  m.HPart[4] = 1;
  expected[5] = "H1B   2    0.120000    0.220000    0.320000   21.000000  -1.500000";
  expected[9] = "N1    3    0.400000    0.500000    0.600000   21.000000  10.023450";
  // Changing PART makes the writer add a bare PART line in front of each moved atom, right after
  // the kept "PART 0".
  expected.insert(expected.begin() + 13, "PART 3");
  expected.insert(expected.begin() + 15, "PART 1");
  EXPECT_EQ(atomSection(), expected);
}

TEST_F(WriterTest, LinesAmongTheAtomsComeBackWhereTheyStood) {
  const std::string text = fixture("kept_lines.ins");
  ASSERT_TRUE(openText("kept.ins", text));
  const StructureModel& m = ws.model;
  // HO2 has SFAC 2 but is kept as a text line rather than counted as an H atom, so only H1 is an H
  // atom.
  EXPECT_EQ(m.NonHCount, 7);  // O1 C1 C2 C3 C4 C5 C6; HO2 reads as holmium and is kept
  EXPECT_EQ(m.HCount, 1);
  EXPECT_EQ(m.AfixGroupCount, 0);  // AFIX 66 holds non-H atoms: a rigid group, kept as lines
  EXPECT_EQ(m.NonHPart[5], 1);
  EXPECT_EQ(m.NonHPart[6], 2);
  // H1 is written in front of non-H atom 7, C6, which places it among the non-H atoms rather than
  // after them.
  EXPECT_EQ(m.HBeforeNonH[1], 7);
  const std::string o = "    0.100000   11.000000   0.030000";
  // Blank lines, REM, RESI, EADP, FRAG...FEND, SUMP, DFIX and EXYZ lines are written back in the
  // positions where they were read. Only the atom lines themselves are rebuilt.
  EXPECT_EQ(atomSection(), (std::vector<std::string>{
                               "FVAR       1.00000   0.60000",
                               "",
                               "REM before the first atom",
                               "RESI 1 MOL",
                               "O1    3    0.100000    0.100000" + o,
                               "EADP C1 C2 C3 C4 C5 C6",
                               "C1    1    0.200000    0.100000" + o,
                               "AFIX 66",
                               "C2    1    0.300000    0.100000" + o,
                               "C3    1    0.400000    0.100000" + o,
                               "AFIX 0",
                               "FRAG 17 1 1 1 90 90 90",
                               "C1 1 0.1 0.2 0.3",
                               "FEND",
                               "PART 1 21",
                               "C4    1    0.500000    0.100000    0.100000   21.000000   0.030000",
                               "PART 2 -21",
                               "C5    1    0.600000    0.100000    0.100000  -21.000000   0.030000",
                               "PART 0",
                               "RESI 0",
                               "SUMP 1 0.01 1 2",
                               "H1    2    0.700000    0.100000" +
                                   std::string("    0.100000   11.000000   0.050000"),
                               "DFIX 0.84 O1 H1",
                               "HO2   2    0.700000    0.200000    0.100000    11.00000    0.05000",
                               "C6    1    0.800000    0.100000" + o,
                               "EXYZ C6 C1",
                               "REM after the last atom",
                               "HKLF 4",
                               "END"}));
  // The command line of 28 fields is written whole.
  std::vector<std::string> lines = insFileLines(m);
  EXPECT_EQ(lines[5], linesOf(text)[5]);
  EXPECT_EQ(splitFields(lines[5]).size(), 28u);
}

// The free-variable clean-up sees the kept lines: a free variable used only by PART and
// SUMP lines among the atoms stays, and those lines follow its new number.
TEST_F(WriterTest, FreeVariablesUsedByKeptLinesAreKeptAndRenumbered) {
  std::string text = fixture("kept_lines.ins");
  auto swap = [&text](const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
  };
  // Free variable 2 (0.7) becomes unused once the atom sofs below are set to 11. Variable 3 (0.6)
  // is then used only by the PART and SUMP lines.
  swap("FVAR 1.0 0.6", "FVAR 1.0 0.7 0.6");
  swap("PART 1 21", "PART 1 31");
  swap("PART 2 -21", "PART 2 -31");
  swap("   21.00000    0.03000", "   11.00000    0.03000");
  swap("  -21.00000    0.03000", "   11.00000    0.03000");
  swap("SUMP 1 0.01 1 2", "SUMP 1 0.01 1 3");
  // On reading, the unused variable is dropped and variable 3 becomes 2. The kept lines are
  // rewritten to match, so 31 becomes 21 and SUMP's last number becomes 2.
  ASSERT_TRUE(openText("fv.ins", text));
  const StructureModel& m = ws.model;
  EXPECT_EQ(m.FvarCount, 2);
  EXPECT_EQ(m.Fvar[2], 0.6);
  EXPECT_EQ(m.NonHLinesBefore[5].back(), "PART 1 21");
  EXPECT_EQ(m.NonHLinesBefore[6].back(), "PART 2 -21");
  EXPECT_EQ(m.HLinesBefore[1].back(), "SUMP 1 0.01 1 2");
  EXPECT_EQ(atomSection()[0], "FVAR       1.00000   0.60000");
}

// Every parameter is written as a number that the next open reads back as the same value
// refined the same way, or the save is refused.
TEST(InsWriter, ParametersReopenAsTheValueTheyHold) {
  struct Case {
    double code, value;
    const char* text;  // nullptr: no number can carry it
  };
  // Free values must stay below 8 in magnitude and fixed values below 10, or the reopened number
  // would read with another code. 7.9999999 is therefore cut to 7.999999, and 8.5 (free) or 10.5
  // (fixed) give no text.
  const Case cases[] = {
      {0, 0.25, "    0.250000"},
      {0, 7.9999999, "    7.999999"},  // 8.000000 would reopen as fixed
      {0, -7.9999999, "   -7.999999"},
      {0, 8.5, nullptr},
      {10, -0.2, "  -10.200000"},
      {10, 9.99999999, "   19.999999"},  // 20.000000 would reopen tied to free variable 2
      {10, 10.5, nullptr},
      {11, 0.3, "   10.300000"},  // a typed code that reads as fixed keeps the held value
      {-10, -0.3, "  -10.300000"},
      {21, 0.3, "   21.000000"},
      {-31, 0.7, "  -31.000000"},
      {123456.5, 0.5, " 123456.500000"},  // a wide code keeps a blank before it
  };
  // A default model has no free variables, so tied codes are not decoded here (see the continue
  // below).
  const StructureModel model;  // no free variables: the tied codes are not decoded here
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.value));
    // The width is 12 characters. The wide code shows that the text grows past it and keeps one
    // leading blank.
    std::optional<std::string> text = parameterText(c.code, c.value, 12);
    if (!c.text) {
      EXPECT_FALSE(text) << *text;
      continue;
    }
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.text);
    if (std::fabs(c.code) >= 20) continue;
    const double read = *parseNumber(*text);
    // After reading back, a value below 8 in magnitude must mean free and one of 10 or more must
    // mean fixed, matching the code's class.
    EXPECT_EQ(std::fabs(read) < 8, std::fabs(c.code) < 10);
    EXPECT_NEAR(decodeParam(model, read), c.value, 1.1e-6);
  }
}

// Lines the writer leaves out (MOLE, FVAR) take their continuation lines with them, and
// the lines HKLF runs on over are written after it.
TEST_F(WriterTest, ContinuationLinesStayWithTheirLine) {
  // "MOLE 1 =" and its continuation "2" are dropped together. "REM a =" ends in "=", so the
  // following MOLE 2 is read as its continuation and kept. The HKLF line also runs on over a
  // continuation line.
  ASSERT_TRUE(openText("c.ins",
                       "TITL\nCELL 0.7 5 5 5 90 90 90\nSFAC C\nUNIT 1\nMOLE 1 =\n2\nREM a =\n"
                       "MOLE 2\nL.S. 1\nFVAR 1\nC1 1 0 0 0 11 0.05\nHKLF 4 1 0 1 0 =\n"
                       "1 0 0 0 0 -1\nEND\n"));
  const std::vector<std::string> lines = insFileLines(ws.model);
  // The continuation is written indented by five blanks, which is why MOLE 2 comes out as "
  // MOLE 2".
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 6),
            (std::vector<std::string>{"CELL 0.7 5 5 5 90 90 90", "SFAC C", "UNIT 1",
                                      "REM a =", "     MOLE 2"}));
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"HKLF 4 1 0 1 0 =", "     1 0 0 0 0 -1", "END"}));
}

TEST_F(WriterTest, DeletedAtomsPassTheirLinesOn) {
  ASSERT_TRUE(openText("kept.ins", fixture("kept_lines.ins")));
  StructureModel& m = ws.model;
  // Delete C4 (PART 1 21 and the FRAG block go on to C5) and C6 (H1 then stands last),
  // the way the deletion does: mark, pass the kept lines on, then close the gaps.
  m.DeleteMark[1][5] = m.DeleteMark[1][7] = 1;
  // Moves the kept lines of each marked atom onto the next atom still present, or into
  // LinesAfterAtoms when none follows.
  removeMarkedAtomSectionLines(m, 1);
  int kept = 0;
  // The test closes the gaps by copying only the fields the writer reads for these isotropic
  // atoms, compacting index i into the next free slot.
  for (int i = 1; i <= m.NonHCount; ++i) {
    if (m.DeleteMark[1][i] == 1) continue;
    const std::size_t a = static_cast<std::size_t>(++kept), b = static_cast<std::size_t>(i);
    m.NonHLabel[a] = m.NonHLabel[b];
    m.NonHSfac[a] = m.NonHSfac[b];
    m.NonHPart[a] = m.NonHPart[b];
    m.FracX[1][a] = m.FracX[1][b];
    m.FracY[1][a] = m.FracY[1][b];
    m.FracZ[1][a] = m.FracZ[1][b];
    m.NonHSof[a] = m.NonHSof[b];
    m.NonHU11[a] = m.NonHU11[b];
    m.ParamCode[1][a] = m.ParamCode[1][b];
  }
  // Both counts must shrink to the five remaining atoms, or the writer would still write the stale
  // entries past them.
  m.NonHCount = m.NonHTotal = kept;
  std::vector<std::string> section = atomSection();
  const std::vector<std::string> expectedTail = {
      "AFIX 0",
      "FRAG 17 1 1 1 90 90 90",
      "C1 1 0.1 0.2 0.3",
      "FEND",
      "PART 1 21",
      "PART 2 -21",  // leaves PART 2 in force for C5: no PART line is added
      "C5    1    0.600000    0.100000    0.100000  -21.000000   0.030000",
      "PART 0",
      "RESI 0",
      "SUMP 1 0.01 1 2",
      "H1    2    0.700000    0.100000    0.100000   11.000000   0.050000",
      "DFIX 0.84 O1 H1",
      "HO2   2    0.700000    0.200000    0.100000    11.00000    0.05000",
      "EXYZ C6 C1",
      "REM after the last atom",
      "HKLF 4",
      "END"};
  ASSERT_GE(section.size(), expectedTail.size());
  EXPECT_EQ(std::vector<std::string>(section.end() - static_cast<long>(expectedTail.size()),
                                     section.end()),
            expectedTail);

  // Deleting the free H atom leaves its lines where it stood.
  m.DeleteMark[2][1] = 1;
  removeMarkedAtomSectionLines(m, 2);
  m.HCount = m.HTotal = 0;
  std::vector<std::string> withoutH = expectedTail;
  // Index 10 of the tail is H1's atom line. Everything around it, including the SUMP line before
  // it, stays where it was.
  withoutH.erase(withoutH.begin() + 10);
  section = atomSection();
  EXPECT_EQ(
      std::vector<std::string>(section.end() - static_cast<long>(withoutH.size()), section.end()),
      withoutH);
  // Seven lines follow the last atom: PART 0, RESI 0, SUMP, DFIX, HO2, EXYZ and the final REM.
  EXPECT_EQ(m.LinesAfterAtoms.size(), 7u);  // PART 0 ... REM after the last atom
}

class SaveTest : public InsFileFixture {
 protected:
  // Builds the expected marker text with the date these save tests write, padded to three digits
  // as in "007".
  std::string marker(int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", n);
    return std::string("   2026/12/13 10:20:30 ") + digits + " RUVO";
  }
  std::string firstLine(const std::string& name) { return splitLines(read(name))[0]; }
};

TEST_F(SaveTest, SavesKeepNumberedBackupsAndTheLastSavedCopy) {
  const std::string original = fixture("kept_lines.ins");
  ASSERT_TRUE(openText("a.ins", original));
  // The first save copies the opened file to a.000, marks the title with number 0, writes a.bak
  // equal to the new a.ins and reloads the buffer from the saved file.
  SaveIns1Click(ws);
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_EQ(read("a.000"), original);
  EXPECT_EQ(firstLine("a.ins"), padOrCut("TITL kept lines among the atoms", 49) + marker(0));
  EXPECT_EQ(firstLine("a.ins").size(), 80u);
  EXPECT_EQ(read("a.bak"), read("a.ins"));
  EXPECT_EQ(ws.FileBuffer, splitLines(read("a.ins")));
  // MOLE is not written back, so FVAR sits at row 8 of the saved buffer.
  EXPECT_EQ(ws.FileBuffer[5 + 3].substr(0, 4), "FVAR");  // no header lines, no MOLE
  EXPECT_EQ(ws.model.CommandLine[0], firstLine("a.ins"));

  const std::string first = read("a.ins");
  SaveIns1Click(ws);
  EXPECT_EQ(read("a.001"), first);
  EXPECT_EQ(markerNumber(firstLine("a.ins")), 1);

  // A backup name taken by another file is skipped.
  write("a.002", "someone else's file\n");
  write("a.004", "another one\n");
  SaveIns1Click(ws);
  EXPECT_EQ(read("a.002"), "someone else's file\n");
  EXPECT_EQ(markerNumber(firstLine("a.ins")), 3);
  EXPECT_TRUE(exists("a.003"));
  SaveIns1Click(ws);
  EXPECT_EQ(markerNumber(firstLine("a.ins")), 5);
  EXPECT_EQ(read("a.004"), "another one\n");
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(SaveTest, ASavedResultFileBecomesTheInstructionFile) {
  const std::string result = fixture("reader_basic.res");
  // Saving a .res file moves it to b.000 and writes b.ins. The workspace name and window caption
  // switch to b.ins.
  ASSERT_TRUE(openText("b.res", result));
  SaveIns1Click(ws);
  EXPECT_FALSE(exists("b.res"));
  EXPECT_EQ(read("b.000"), result);
  EXPECT_EQ(ws.InsFileName, (folder / "b.ins").string());
  EXPECT_EQ(ws.caption, std::string(kFileCaptionPrefix) + (folder / "b.ins").string());
  EXPECT_EQ(read("b.bak"), read("b.ins"));

  // Opening the ".bak" copy and saving writes b.ins again, keeping the previous b.ins.
  const std::string saved = read("b.ins");
  // Opening the .bak copy and saving still writes b.ins, and the previous b.ins is kept as b.001.
  ASSERT_TRUE(open(folder / "b.bak"));
  SaveIns1Click(ws);
  EXPECT_EQ(ws.InsFileName, (folder / "b.ins").string());
  EXPECT_EQ(read("b.001"), saved);
  EXPECT_EQ(markerNumber(firstLine("b.ins")), 0);  // the last existing backup number
}

TEST_F(SaveTest, ASaveThatCannotMoveThePreviousFileKeepsBoth) {
  std::string text = fixture("kept_lines.ins");
  // The title already carries marker number 999, and c.000 is taken as well.
  text.replace(0, text.find('\n'), markedTitle("TITL kept", "earlier", 999));
  ASSERT_TRUE(openText("c.ins", text));
  write("c.000", "the oldest backup\n");
  // The save cannot keep the previous file under a backup name. It reports one message and writes
  // nothing: c.ins, c.000 and the title marker stay as they were, and no c.bak appears.
  SaveIns1Click(ws);
  std::vector<std::string> messages = takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("cannot be kept as " + (folder / "c.000").string()), std::string::npos)
      << messages[0];
  EXPECT_EQ(read("c.ins"), text);
  EXPECT_EQ(read("c.000"), "the oldest backup\n");
  EXPECT_FALSE(exists("c.bak"));
  EXPECT_EQ(markerNumber(ws.model.CommandLine[0]), 999);
}

TEST_F(SaveTest, AFolderThatCannotBeWrittenChangesNothing) {
  const std::string text = fixture("kept_lines.ins");
  ASSERT_TRUE(openText("d.ins", text));
  const std::string title = ws.model.CommandLine[0];
  // Permission bits do not stop a process running as root, so for root a directory is created
  // under the name of the new file, which blocks writing it.
  if (geteuid() == 0) {
    // Permissions do not stop the superuser: block the new file's name with a folder.
    std::filesystem::create_directory(folder / "d.ins.ruvo-new");
  } else {
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  SaveIns1Click(ws);
  // Write permission is restored before any ASSERT can return early, so the folder does not stay
  // read-only when a check fails.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  std::vector<std::string> messages = takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("cannot write the new file in the folder " + folder.string()),
            std::string::npos)
      << messages[0];
  // The refused save leaves the old file, its title and the workspace file name untouched, with no
  // backup or .bak created.
  EXPECT_EQ(read("d.ins"), text);
  EXPECT_FALSE(exists("d.000"));
  EXPECT_FALSE(exists("d.bak"));
  EXPECT_EQ(ws.model.CommandLine[0], title);
  EXPECT_EQ(ws.InsFileName, (folder / "d.ins").string());
}

TEST_F(SaveTest, AValueNoNumberCanCarryRefusesTheSave) {
  const std::string text = testing::minimalInstructionFile();
  ASSERT_TRUE(openText("v.ins", text));
  ws.model.NonHU11[1] = 8.5;  // refined freely: 8.5 would reopen as fixed at -1.5
  ws.modified = true;
  SaveIns1Click(ws);
  std::vector<std::string> messages = takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  // The message must start with this text. rfind from position 0 returns 0 only for a prefix.
  EXPECT_EQ(messages[0].rfind("The U11 of C1 is 8.5, refined freely, which an instruction file "
                              "cannot hold",
                              0),
            0u)
      << messages[0];
  EXPECT_EQ(read("v.ins"), text);
  EXPECT_FALSE(exists("v.000"));
  // A refused save keeps the unsaved-changes flag set.
  EXPECT_TRUE(ws.modified);
}

TEST_F(SaveTest, TheLineEditorSavesTheFileAndItsCopy) {
  ASSERT_TRUE(openText("e.ins", fixture("kept_lines.ins")));
  // The editor opens on the current file with the line after L.S. selected.
  EditIns1Click(ws);
  InsEditorWindow& editor = ws.windows.insEditor;
  EXPECT_TRUE(editor.visible);
  EXPECT_EQ(editor.fileName, (folder / "e.ins").string());
  EXPECT_EQ(editor.currentLine, 7);  // the line after L.S.
  EXPECT_EQ(editor.editText, "SAME O1 C1 C2 C3 C4 C5");
  editor.insertLine("TEMP 296");
  editor.moveDwonwardClick();
  EXPECT_EQ(editor.currentLine, 8);
  EXPECT_EQ(editor.lines[7], "SAME O1 C1 C2 C3 C4 C5");
  editor.editText = "TEMP -173";
  // applyClick writes editText into the current line. saveInsClick then saves the file and its
  // .bak copy.
  editor.applyClick();
  editor.saveInsClick(ws);
  EXPECT_EQ(splitLines(read("e.ins"))[8], "TEMP -173");
  EXPECT_EQ(read("e.bak"), read("e.ins"));
  editor.exitClick(ws);
  EXPECT_FALSE(editor.visible);
  // Leaving the editor queues exactly one note, the editor's exit text.
  EXPECT_EQ(takeMessages(), std::vector<std::string>{InsEditorWindow::kExitNote});
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

TEST_F(SaveTest, AllHeldAtomsGoToAFlatNewFile) {
  ASSERT_TRUE(openText("f.res", fixture("reader_basic.res")));
  // Queues the path the save dialog will return, so CreateNewIns1Click writes flat.ins without a
  // real dialog.
  platform.queue("save", (folder / "flat.ins").string());
  CreateNewIns1Click(ws);
  EXPECT_TRUE(takeMessages().empty());
  std::vector<std::string> lines = splitLines(read("flat.ins"));
  // The flat file holds 14 command lines, one FVAR line, 8 atom lines, HKLF and END.
  ASSERT_EQ(lines.size(), 14u + 1u + 8u + 2u);
  EXPECT_EQ(lines[0], "TITL demo in P2(1)/c");  // no marker, no backup
  EXPECT_EQ(lines[14], "FVAR      1.0000");
  // Every atom is written flat, with sof 11 and U 0.05. There are no AFIX or PART lines, C2's
  // fixed x becomes 0.25 and the H atoms follow the non-H atoms.
  EXPECT_EQ(lines[15], "C1    1    0.100000    0.200000    0.300000   11.000000   0.050000");
  EXPECT_EQ(lines[18], "C2    1    0.250000    0.700000    0.800000   11.000000   0.050000");
  EXPECT_EQ(lines[19], "H1A   2    0.110000    0.210000    0.310000   11.000000   0.050000");
  EXPECT_EQ(lines[23], "HKLF 4");
  EXPECT_EQ(lines[24], "END");
  // Writing the new file leaves the open file name unchanged, creates no backup and adds no title
  // marker.
  EXPECT_EQ(ws.InsFileName, (folder / "f.res").string());
  EXPECT_FALSE(exists("f.000"));
  // The working-coordinates table holds the same rows as the file.
  const StringGrid& table = ws.windows.workingCoordinates.table;
  // The table has one header row plus one row per atom, in file order, with coordinates in short
  // form.
  ASSERT_EQ(table.rowCount(), 1 + 8);
  EXPECT_EQ(table.row(0), (std::vector<std::string>{"Label", "X", "Y", "Z"}));
  EXPECT_EQ(table.row(1), (std::vector<std::string>{"C1", "0.1", "0.2", "0.3"}));
  EXPECT_EQ(table.row(5), (std::vector<std::string>{"H1A", "0.11", "0.21", "0.31"}));
}

// Batch scripts and menus reach the commands and the editor window by name.
TEST_F(SaveTest, TheCommandsRunByName) {
  CommandRegistry registry;
  registerAllCommands(registry, ws);
  ASSERT_TRUE(openText("g.ins", fixture("kept_lines.ins")));
  // ASSERT_NE inside the lambda returns only from the lambda, so a missing name is reported and
  // the null handler is never called.
  auto run = [&registry](const std::string& name) {
    const CommandRegistry::Handler* handler = registry.handler(name);
    ASSERT_NE(handler, nullptr) << name;
    (*handler)();
  };
  auto set = [&registry](const std::string& name, const std::string& value) {
    const CommandRegistry::Setter* setter = registry.setter(name);
    ASSERT_NE(setter, nullptr) << name;
    (*setter)(value);
  };
  run("SaveIns1Click");
  EXPECT_TRUE(exists("g.000"));
  run("EditIns1Click");
  set("TForm6.SpinEdit1", "2");
  EXPECT_EQ(ws.windows.insEditor.editText, "ZERR 4 0 0 0 0 0 0");
  run("TForm6.CONFClick");
  run("TForm6.SaveIns1Click");
  EXPECT_EQ(splitLines(read("g.ins"))[2], "CONF");
  run("TForm6.Exit1Click");
  EXPECT_FALSE(ws.windows.insEditor.visible);
  EXPECT_NE(registry.handler("CreateNewIns1Click"), nullptr);
}

}  // namespace
}  // namespace ruvo
