// A plain open and save, and the usual edits in between, must give a file that SHELXL reads
// as the user meant: each test opens a small file that shows one way it could go wrong.
#include <gtest/gtest.h>

#include <cctype>

#include "common/text.h"
#include "editing/apply.h"
#include "editing/command_insertion.h"
#include "editing/modes.h"
#include "editing/pick_state.h"
#include "ins_file_fixture.h"
#include "model/ins_save.h"

namespace ruvo {
namespace {

using testing::InsFileFixture;

class SavedFileTest : public InsFileFixture {
 protected:
  // Opens `content` as name, saves it and opens the saved file again.
  std::vector<std::string> saveAndReopen() {
    // The saved lines are copied before reopening, because opening refills FileBuffer. A failed
    // reopen prints the messages it left.
    SaveIns1Click(ws);
    std::vector<std::string> saved = ws.FileBuffer;
    EXPECT_TRUE(open(ws.InsFileName)) << ::testing::PrintToString(takeMessages());
    return saved;
  }
};

// Every case builds on this header, which puts TITL first.
const char* const kHead =
    "TITL fidelity\n"
    "CELL 0.71073 10 10 10 90 90 90\n"
    "ZERR 4 0 0 0 0 0 0\n"
    "LATT 1\n"
    "SFAC C H O\n"
    "UNIT 10 10 2\n";

TEST_F(SavedFileTest, NewLinesWithoutAnLsLineCloseTheCommandLinesAndTitlStaysFirst) {
  const std::string atoms =
      "C1    1    0.100000    0.100000    0.100000    11.00000    0.03000\n"
      "C2    1    0.250000    0.100000    0.100000    11.00000    0.03000\n";
  struct Case {
    std::string name, content;
  };
  for (const Case& c : {
           Case{"nols.ins", std::string(kHead) + "FMAP 2\nFVAR 1.0\n" + atoms + "HKLF 4\nEND\n"},
           // Without FVAR the command lines end at the first long line, before the L.S. line.
           Case{"early.res", std::string(kHead) + atoms + "L.S. 4\nHKLF 4\nEND\n"},
       }) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(openText(c.name, c.content));
    // Clears the messages left by opening, so that later checks for an empty message list see only
    // what follows.
    takeMessages();
    // The number of command lines before insertion; the new line is expected at that index, just
    // after the existing command lines.
    const int count = ws.model.CommandCount;
    // In both files, index 0 still holds the title line after the insertion.
    insertCommandLines(ws.model, {"DFIX 1.54 0.03 C1 C2"});
    EXPECT_EQ(ws.model.CommandLine[0], "TITL fidelity");
    EXPECT_EQ(ws.model.CommandLine[static_cast<std::size_t>(count)], "DFIX 1.54 0.03 C1 C2");
    saveAndReopen();
    EXPECT_EQ(commandWord(ws.model.CommandLine[0]), "TITL");
    EXPECT_EQ(ws.model.CommandLine[static_cast<std::size_t>(count)], "DFIX 1.54 0.03 C1 C2");
  }
}

TEST_F(SavedFileTest, ContinuationLinesStillBeginWithABlank) {
  ASSERT_TRUE(openText("cont.ins",
                       std::string(kHead) +
                           "DFIX 1.54 C1 C2 =\n"
                           "   C2 C3\n"
                           "L.S. 4\n"
                           "FVAR 1.0\n"
                           "C1    1    0.100000    0.100000    0.100000    11.00000    0.03000\n"
                           "SADI 0.02 C1 C2 =\n"
                           "    C1 C3\n"
                           "C2    1    0.250000    0.100000    0.100000    11.00000    0.03000\n"
                           "C3    1    0.250000    0.250000    0.100000    11.00000    0.03000\n"
                           "HKLF 4\nEND\n"));
  takeMessages();
  const std::vector<std::string> saved = saveAndReopen();
  int continuations = 0;
  // Starts at 1 so that each line has a predecessor. A line counts as a continuation when the
  // previous line, trimmed, ends in '='.
  for (std::size_t i = 1; i < saved.size(); ++i) {
    const std::string previous = trimText(saved[i - 1]);
    if (previous.empty() || previous.back() != '=') continue;
    ++continuations;
    EXPECT_EQ(saved[i][0], ' ') << saved[i];
  }
  // Two continuations are expected in this file: one after DFIX among the commands and one after
  // SADI among the atoms.
  EXPECT_EQ(continuations, 2);  // DFIX among the commands, SADI among the atoms
}

TEST_F(SavedFileTest, SavingAResultKeepsTheInstructionFileBesideIt) {
  const std::string result =
      std::string(kHead) + "L.S. 4\nFVAR 1.0\n" +
      "C1    1    0.100000    0.100000    0.100000    11.00000    0.03000\n" + "HKLF 4\nEND\n";
  write("d.ins", "the instruction file SHELXL ran\n");
  ASSERT_TRUE(openText("d.res", result));
  // Saving the opened .res file keeps it as d.000, moves the old d.ins to d.001, writes the new
  // d.ins and leaves d.bak equal to it, all without messages.
  SaveIns1Click(ws);
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_EQ(read("d.000"), result);
  EXPECT_EQ(read("d.001"), "the instruction file SHELXL ran\n");
  EXPECT_EQ(ws.InsFileName, (folder / "d.ins").string());
  EXPECT_EQ(read("d.bak"), read("d.ins"));
  SaveIns1Click(ws);  // the next save takes the next free number
  // d.000 and d.001 are taken, so the next save uses d.002.
  EXPECT_TRUE(exists("d.002"));
}

TEST_F(SavedFileTest, ResultsOfShelxl2014OpenAndOtherLinesBeforeTitlAreStillRefused) {
  const std::string body = std::string(kHead) + "L.S. 4\nFVAR 1.0\n" +
                           "C1    1    0.100000    0.100000    0.100000    11.00000    0.03000\n" +
                           "HKLF 4\nEND\n";
  struct Case {
    std::string before;
    bool opens;
  };
  // Blank lines and a single "created by" line may come before TITL. A REM line, extra text after
  // the created line, or a repeated created line makes the file refused.
  for (const Case& c :
       {Case{"\r\n    e.res created by SHELXL-2014/7\r\n\r\n", true}, Case{"\n\n", true},
        Case{"REM written by a solution program\n", false},
        Case{"\n    e.res created by SHELXL-2014/7\nREM more\n", false},
        Case{"\ne.res created by SHELXL-2014/7\ne.res created by SHELXL-2014/7\n", false}}) {
    SCOPED_TRACE(c.before);
    // Clears the name left by the previous case before each new open.
    ws.InsFileName.clear();
    EXPECT_EQ(openText("e.res", c.before + body), c.opens);
    std::vector<std::string> messages = takeMessages();
    if (!c.opens) {
      EXPECT_EQ(messages,
                std::vector<std::string>{
                    "The first line does not start with a TITL line!  Check the file content!"});
      continue;
    }
    // Whatever came before TITL is dropped: the buffer begins at the title line.
    EXPECT_EQ(ws.FileBuffer[0], "TITL fidelity");
    EXPECT_EQ(ws.model.NonHCount, 1);
    saveAndReopen();
    EXPECT_EQ(ws.model.NonHCount, 1);
  }
}

TEST_F(SavedFileTest, ANamedPeakIsWrittenInNoResidueAndItsOwnPart) {
  ASSERT_TRUE(
      openText("g.res", std::string(kHead) +
                            "L.S. 4\nFVAR 1.0 0.6\n"
                            "RESI 1 MOL\n"
                            "PART 1 21\n"
                            "C1    1    0.100000    0.100000    0.100000    21.00000    0.03000\n"
                            "C2    1    0.250000    0.100000    0.100000    21.00000    0.03000\n"
                            "DFIX 1.5 C1 C2\n"
                            "HKLF 4\nEND\n"
                            "Q1    1   0.3000  0.3000  0.3000  11.00000  0.05    1.23\n"));
  takeMessages();
  // Name mode is found by its menu handler name and entered through the same menu command a click
  // would run.
  for (const ModeInfo& info : modeTable()) {
    if (std::string(info.menuHandler) == "Name1Click") modeMenuCommand(ws, info);
  }
  ws.edit.ElementChoice = 1;
  // Peak 1 (Q1) is the atom to be turned into a named atom.
  appendPick(ws.model, {kPeak, 1});
  ApplyButtonClick(ws);
  // The new atom is the third non-H atom.
  ASSERT_EQ(ws.model.NonHCount, 3);
  const std::string added = trimText(ws.model.NonHLabel[3]);
  const std::vector<std::string> saved = saveAndReopen();
  std::vector<std::string> section;
  // Collects the lines that mark residue and part boundaries, the DFIX line, and lines that begin
  // with 'C' followed by a digit. RESI and PART keep their first argument, so both their order and
  // their numbers are compared.
  for (const std::string& line : saved) {
    const std::string word = commandWord(line);
    if (word == "RESI" || word == "PART" || word == "DFIX" ||
        (line.size() > 1 && line[0] == 'C' && std::isdigit(static_cast<unsigned char>(line[1])))) {
      section.push_back(splitFields(line)[0] +
                        (word == "RESI" || word == "PART" ? " " + splitFields(line)[1] : ""));
    }
  }
  // The restraint after the atoms stays in residue 1; the new atom follows in residue 0,
  // PART 0.
  EXPECT_EQ(section, (std::vector<std::string>{"RESI 1", "PART 1", "C1", "C2", "DFIX", "RESI 0",
                                               "PART 0", added}));
  // The reopened file still has three non-H atoms, and the round trip left no messages.
  EXPECT_EQ(ws.model.NonHCount, 3);
  EXPECT_TRUE(takeMessages().empty());
}

}  // namespace
}  // namespace ruvo
