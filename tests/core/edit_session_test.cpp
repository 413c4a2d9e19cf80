// Whole editing sessions on a real result file: the batch script of a refinement cycle,
// and the unsaved-changes question before edits are thrown away.
#include <gtest/gtest.h>

#include <sstream>

#include "app/batch.h"
#include "app/commands.h"
#include "app/open_file.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "editing/unsaved_changes.h"
#include "test_support.h"

namespace ruvo {
namespace {

using testing::ScratchFolder;

// Each test gets a scratch folder holding a seeded start folder, which is also the working
// directory, and a copy of the example result file at work/tolpa.res, with every command
// registered for batch runs.
class EditSession : public ::testing::Test {
 protected:
  EditSession() : ws(platform, scratch.path() / "start") {
    std::filesystem::create_directories(ws.StartFolder);
    testing::seedStartFolder(ws.StartFolder);
    std::filesystem::current_path(ws.StartFolder);
    std::filesystem::create_directories(scratch.path() / "work");
    file = scratch.path() / "work" / "tolpa.res";
    std::filesystem::copy_file(
        std::filesystem::path(RUVO_SOURCE_DIR) / "examples" / "tolylpropanamide.res", file);
    registerAllCommands(registry, ws);
  }

  // Runs a script through the batch runner and returns its status; any text on the error stream
  // fails the test.
  int run(const std::string& script, std::string* output = nullptr) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = runBatch(ws, registry, platform, in, out, err, scratch.path());
    if (output) *output = out.str();
    EXPECT_EQ(err.str(), "");
    return status;
  }

  // Queues the file name as the answer to the open dialog, so Open1Click loads the copy without
  // user input.
  void open() {
    platform.queue("open", file.string());
    Open1Click(ws);
    ASSERT_EQ(ws.InsFileName, file.string());
  }

  int nonHIndex(const std::string& label) const {
    // Labels may be padded, so they are trimmed before comparing; indices run from 1, and 0 means
    // that no atom has the label.
    for (int i = 1; i <= ws.model.NonHCount; ++i) {
      if (trimText(ws.model.NonHLabel[static_cast<std::size_t>(i)]) == label) return i;
    }
    return 0;
  }

  // Declared before ws because members are built in declaration order, and ws's constructor uses
  // platform and scratch.path().
  ScratchFolder scratch;
  ScriptedPlatform platform;
  Workspace ws;
  CommandRegistry registry;
  std::filesystem::path file;
};

TEST_F(EditSession, ScriptedRefinementCycleWritesTheNextInstructionFile) {
  std::string out;
  // The script names Q4 and Q5, renumbers two atoms from 11, adds HFIX 13 7 on C11 and DFIX 1.50
  // on C9 and C11, then saves.
  ASSERT_EQ(run("answer open work/tolpa.res\n"
                "Open1Click\n"
                "menu PopupMenu3/Name\n"
                "set ElementChoice 1\n"
                "pick Q4\n"
                "pick Q5\n"
                "ApplyButtonClick\n"
                "menu PopupMenu3/Renumber\n"
                "set RenumberStart 11\n"
                "pick C12\n"
                "pick C13\n"
                "ApplyButtonClick\n"
                "menu PopupMenu3/HFIX\n"
                "set HfixM 13\n"
                "set HfixN 7\n"
                "pick C11\n"
                "ApplyButtonClick\n"
                "menu PopupMenu3/DFIX\n"
                "set DfixDistance 1.50\n"
                "pick C9\n"
                "pick C11\n"
                "ApplyButtonClick\n"
                "dump EditPanel\n"
                "SaveIns1Click\n",
                &out),
            0)
      << out;
  EXPECT_EQ(ws.model.PeakCount, 3);
  EXPECT_NE(nonHIndex("C11"), 0);
  EXPECT_NE(nonHIndex("C12"), 0);
  EXPECT_EQ(nonHIndex("C13"), 0);  // eleven carbon atoms held: named C12, C13, renumbered

  TextFileRead saved = readTextFile(scratch.path() / "work" / "tolpa.ins");
  ASSERT_TRUE(saved.ok) << out;
  std::vector<std::string> lines;
  for (const std::string& line : saved.lines) lines.push_back(trimText(line));
  auto row = [&](const std::string& start) {
    for (std::size_t r = 0; r < lines.size(); ++r) {
      if (lines[r].rfind(start, 0) == 0) return static_cast<int>(r);
    }
    return -1;
  };
  const int ls = row("L.S.");
  ASSERT_GT(ls, 1);
  // Press order stacks HFIX and then DFIX directly above L.S.; -1.5 follows from n = 7, and 0.03
  // is the default error because the script sets only the distance.
  EXPECT_EQ(lines[static_cast<std::size_t>(ls - 2)], "HFIX 137 -1.5 C11");
  EXPECT_EQ(lines[static_cast<std::size_t>(ls - 1)], "DFIX 1.50 0.03 C9 C11");
  // The trailing blank makes the match the atom line itself, whose row must come after FVAR;
  // saving also clears the modified flag.
  EXPECT_GT(row("C11 "), row("FVAR"));
  EXPECT_GT(row("C12 "), row("FVAR"));
  EXPECT_FALSE(ws.modified);

  // The written file reads back with the same atoms and command lines.
  const StructureModel before = ws.model;
  Workspace again(platform, ws.StartFolder);
  platform.queue("open", (scratch.path() / "work" / "tolpa.ins").string());
  Open1Click(again);
  ASSERT_EQ(again.model.NonHCount, before.NonHCount);
  EXPECT_EQ(again.model.HCount, before.HCount);
  ASSERT_EQ(again.model.CommandCount, before.CommandCount);
  // Row 0 is skipped; each later line read back must equal the trimmed line held before the save.
  for (int r = 1; r < before.CommandCount; ++r) {
    EXPECT_EQ(again.model.CommandLine[static_cast<std::size_t>(r)],
              trimText(before.CommandLine[static_cast<std::size_t>(r)]));
  }
  for (int i = 1; i <= before.NonHCount; ++i) {
    const auto n = static_cast<std::size_t>(i);
    EXPECT_EQ(trimText(again.model.NonHLabel[n]), trimText(before.NonHLabel[n]));
    EXPECT_NEAR(again.model.FracX[kNonH][n], before.FracX[kNonH][n], 1e-6);
  }
}

TEST_F(EditSession, UnsavedChangesAreAskedAboutBeforeExit) {
  open();
  Exit1Click(ws);  // nothing edited: no question
  EXPECT_TRUE(platform.quitRequested);
  // With nothing edited, exit quits at once, and the last message, if there is one, is not the
  // question.
  EXPECT_TRUE(platform.messages.empty() || platform.messages.back() != kUnsavedChangesQuestion);

  platform.quitRequested = false;
  ws.model.NonHLabel[1] = "O9";
  ws.modified = true;
  platform.queue("choice", "Cancel");
  Exit1Click(ws);
  EXPECT_FALSE(platform.quitRequested);
  EXPECT_EQ(platform.messages.back(), kUnsavedChangesQuestion);

  platform.queue("choice", "Discard");
  Exit1Click(ws);
  EXPECT_TRUE(platform.quitRequested);
  // Discard quits without writing tolpa.ins, while Save below writes it before quitting.
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "work" / "tolpa.ins"));

  platform.quitRequested = false;
  ws.modified = true;
  platform.queue("choice", "Save");
  Exit1Click(ws);
  EXPECT_TRUE(platform.quitRequested);
  EXPECT_TRUE(std::filesystem::exists(scratch.path() / "work" / "tolpa.ins"));
}

TEST_F(EditSession, OpenAndReOpenAskWhenEditedAndCancelKeepsTheEdits) {
  open();
  ws.model.NonHLabel[1] = "O9";
  ws.modified = true;

  const std::size_t dialogs = platform.dialogs.size();
  platform.queue("choice", "Cancel");
  Open1Click(ws);
  // Cancel stops Open before its dialog, and the edited label stays.
  EXPECT_EQ(platform.dialogs.size(), dialogs);  // no open dialog after Cancel
  EXPECT_EQ(ws.model.NonHLabel[1], "O9");

  platform.queue("choice", "Cancel");
  ReOpenthePreviousins1Click(ws);
  EXPECT_EQ(ws.model.NonHLabel[1], "O9");
  EXPECT_TRUE(ws.modified);

  platform.queue("choice", "Discard");
  ReOpenthePreviousins1Click(ws);
  // Discard re-reads the file, which brings back label O1 and clears the flag.
  EXPECT_EQ(trimText(ws.model.NonHLabel[1]), "O1");
  EXPECT_FALSE(ws.modified);

  // The last saved copy and the file list throw edits away too: they ask the same way.
  RefleshFile(ws);
  ASSERT_FALSE(ws.windows.fileList.names.empty());
  ws.modified = true;
  platform.queue("choice", "Cancel");
  fileListDoubleClick(ws, 0);
  EXPECT_EQ(platform.messages.back(), kUnsavedChangesQuestion);
  EXPECT_TRUE(ws.modified);
  ws.modified = false;

  // Unedited: Open goes straight to its dialog.
  const std::size_t asked = platform.messages.size();
  platform.queue("open", file.string());
  Open1Click(ws);
  // The Open, ReOpen and file-list presses since the count was taken showed no dialog, so this
  // Open adds exactly one.
  EXPECT_EQ(platform.dialogs.size(), dialogs + 1);
  EXPECT_EQ(platform.messages.size(), asked);
}

TEST_F(EditSession, BatchRunsNeverAskAndDiscard) {
  std::string out;
  EXPECT_EQ(run("answer open work/tolpa.res\nOpen1Click\nmenu PopupMenu3/Delete\npick C7\n"
                "ApplyButtonClick\nReOpenthePreviousins1Click\nExit1Click\n",
                &out),
            0);
  // The batch run deletes C7 and re-opens without the question ever appearing in its output.
  EXPECT_EQ(out.find(kUnsavedChangesQuestion), std::string::npos) << out;
  EXPECT_NE(nonHIndex("C7"), 0);  // the re-read brought C7 back
  EXPECT_TRUE(platform.quitRequested);
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

// A structure-solution result without FVAR: a peak named as rhodium becomes an atom with
// fixed full occupancy, two peaks go, and the saved file reads back with the new atom.
TEST(EditSolutionResult, NamingAndDeletingPeaksSurviveASave) {
  // Unlike the fixture, the scratch folder itself serves as both the start folder and the working
  // directory here.
  ScratchFolder scratch;
  testing::seedStartFolder(scratch.path());
  std::filesystem::current_path(scratch.path());
  std::filesystem::copy_file(std::filesystem::path(RUVO_CORPUS_DIR) / "shelx" / "test.res",
                             scratch.path() / "sol.res");
  ScriptedPlatform platform;
  Workspace ws(platform, scratch.path());
  CommandRegistry registry;
  registerAllCommands(registry, ws);
  std::istringstream script(
      "answer open sol.res\nOpen1Click\n"
      "menu PopupMenu3/Name\nset ElementChoice 2\npick Q1\nApplyButtonClick\n"
      "menu PopupMenu3/Delete\npick Q2\npick Q3\nApplyButtonClick\n"
      "SaveIns1Click\n");
  std::ostringstream out, err;
  ASSERT_EQ(runBatch(ws, registry, platform, script, out, err, scratch.path()), 0) << err.str();
  // The named peak becomes the last non-H atom, number 7, labelled RH1 for element 2; one peak
  // named and two deleted leave six.
  ASSERT_EQ(ws.model.NonHCount, 7);
  EXPECT_EQ(trimText(ws.model.NonHLabel[7]), "RH1");
  EXPECT_EQ(ws.model.PeakCount, 6);
  EXPECT_EQ(ws.model.ElemUnit[2], 1);

  Workspace again(platform, scratch.path());
  platform.queue("open", (scratch.path() / "sol.ins").string());
  Open1Click(again);
  ASSERT_EQ(again.model.NonHCount, 7);
  EXPECT_EQ(trimText(again.model.NonHLabel[7]), "RH1");
  // After the re-read, the new atom keeps element 2, an occupancy of 1.0 with code 10, and an
  // isotropic U of 0.05.
  EXPECT_EQ(again.model.NonHSfac[7], 2);
  EXPECT_DOUBLE_EQ(again.model.NonHSof[7], 1.0);
  EXPECT_EQ(again.model.ParamCode[kNonH][7][kParamSof], 10);
  EXPECT_DOUBLE_EQ(again.model.NonHU11[7], 0.05);
  EXPECT_EQ(again.model.PeakCount, 0);  // the next instruction file carries no peaks
}

}  // namespace
}  // namespace ruvo
