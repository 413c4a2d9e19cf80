// Undo and redo over every kind of edit, run as scripts on a real result file: after undo
// the model and its command lines are those before the edit, after redo those after it.
#include "app/undo_history.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/batch.h"
#include "app/commands.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "common/text_file.h"
#include "test_support.h"

namespace ruvo {
namespace {

// Equal structure content; entries beyond the counts do not count.
bool sameModel(StructureModel a, StructureModel b) {
  // Both models are taken by value, so compacting them here never alters the caller's copies;
  // compacting first means leftovers past the counts cannot make two equal models differ.
  UndoHistory::compact(a);
  UndoHistory::compact(b);
  return UndoHistory::sameContent(a, b);
}

class Undo : public ::testing::Test {
 protected:
  // The members are built in declaration order, so scratch and platform exist before ws is built
  // from them. The start folder is created and seeded before it becomes the current folder, and
  // the commands are registered before the opening script runs, because run dispatches every
  // script line through registry.
  Undo() : ws(platform, scratch.path() / "start") {
    std::filesystem::create_directories(ws.StartFolder);
    testing::seedStartFolder(ws.StartFolder);
    std::filesystem::current_path(ws.StartFolder);
    std::filesystem::create_directories(scratch.path() / "work");
    file = scratch.path() / "work" / "tolpa.res";
    std::filesystem::copy_file(
        std::filesystem::path(RUVO_SOURCE_DIR) / "examples" / "tolylpropanamide.res", file);
    registerAllCommands(registry, ws);
    // Every test therefore starts from the copied example file, opened and loaded, with a history
    // that holds only what opening left in it.
    run("answer open work/tolpa.res\nOpen1Click\n");
  }

  // Uses EXPECT rather than ASSERT, so a failing script is reported with its text and error output
  // but the test goes on to its own checks.
  void run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(runBatch(ws, registry, platform, in, out, err, scratch.path()), 0)
        << script << err.str();
  }

  // Only the first CommandCount lines are taken, which matches sameModel ignoring entries beyond
  // the counts.
  std::vector<std::string> commandLines() const {
    return {ws.model.CommandLine.begin(), ws.model.CommandLine.begin() + ws.model.CommandCount};
  }

  testing::ScratchFolder scratch;
  ScriptedPlatform platform;
  Workspace ws;
  CommandRegistry registry;
  std::filesystem::path file;
};

TEST_F(Undo, EveryEditKindIsUndoneAndRedone) {
  struct Case {
    const char* name;
    const char* script;
  };
  const Case cases[] = {
      {"Name", "menu PopupMenu3/Name\nset ElementChoice 1\npick Q4\npick Q5\nApplyButtonClick\n"},
      {"Renumber",
       "menu PopupMenu3/Renumber\nset RenumberStart 11\npick C2\npick C3\n"
       "ApplyButtonClick\n"},
      {"Delete", "menu PopupMenu3/Delete\npick C6\nApplyButtonClick\n"},
      {"HFIX", "menu PopupMenu3/HFIX\npick N1\nApplyButtonClick\n"},
      {"DFIX", "menu PopupMenu3/DFIX\nset DfixDistance 1.5\npick C1\npick N1\nApplyButtonClick\n"},
      {"SADI", "menu PopupMenu3/SADI\npick C1\npick N1\npick C4\npick C5\nApplyButtonClick\n"},
      {"BeISO", "menu PopupMenu3/BeISO\npick C4\nApplyButtonClick\n"},
      {"ANIS", "menu PopupMenu3/ANIS\npick C4\nApplyButtonClick\n"},
      {"PART", "menu PopupMenu3/PART\nset PartNumber 2\npick C5\nApplyButtonClick\n"},
      {"Edit Parameters",
       "menu PopupMenu3/Edit\npick C1\nset TForm24.Edit1 0.4\n"
       "set TForm24.Edit21 C99\nTForm24.Update1Click\n"},
      {"Setting the Parameter",
       "menu PopupMenu3/PARAM\npick O1\npick C4\nApplyButtonClick\n"
       "set TForm30.CheckBox3 1\nset TForm30.Edit4 0.75\n"
       "TForm30.UpdateClick\n"},
      {"Free variables",
       "FreeVariables1Click\nset TForm23.FvarEditor 0.3\n"
       "TForm23.AddNewFVAR1Click\n"},
      {"Global Edition",
       "GlobalEdit1Click\nset TForm27.StringGrid1 2 4\nTForm27.Button2Click\n"
       "set TForm27.CheckBox2 1\nset TForm27.Edit1 0.25\nTForm27.Button4Click\n"},
      // The renumbered C11 and C12 are out of order by now.
      {"Sorting", "XYZUijOthers1Click\nTForm2.SortLabelsClick\n"},
      {"Shift XYZs", "ShiftXYZs1Click\nset TForm26.SpinEdit1 1\nTForm26.OK1Click\n"},
      {"Invert Structure", "InvertStructure1Click\n"},
  };
  // The model is not reset between cases, so each edit is applied on top of the ones before it
  // (after its redo); the Sorting case depends on the earlier Renumber case having left C11 and
  // C12 out of order.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A full copy taken before the script runs, so the later comparison is against the state the
    // undo must restore.
    StructureModel before = ws.model;
    const std::vector<std::string> linesBefore = commandLines();
    run(c.script);
    StructureModel after = ws.model;
    const std::vector<std::string> linesAfter = commandLines();
    // ASSERT stops the whole test here, since an undo check on an edit that changed nothing would
    // prove nothing.
    ASSERT_FALSE(sameModel(before, after)) << "the edit changed nothing";
    run("undo\n");
    EXPECT_TRUE(sameModel(ws.model, before));
    EXPECT_EQ(commandLines(), linesBefore);
    // The redo also returns the workspace to the edited state, which is the state the next case
    // starts from.
    run("redo\n");
    EXPECT_TRUE(sameModel(ws.model, after));
    EXPECT_EQ(commandLines(), linesAfter);
  }
}

TEST_F(Undo, ViewChangesAndPicksAreNoSteps) {
  const std::size_t steps = ws.history.undoSteps();
  // A pick followed by a clear, with no apply.
  run("menu PopupMenu3/Delete\npick C6\nClearButtonClick\n");
  EXPECT_EQ(ws.history.undoSteps(), steps);
  // Opening the file left nothing to undo, so this also shows the pick and clear added no step.
  EXPECT_FALSE(ws.history.canUndo());
}

TEST_F(Undo, SaveKeepsTheHistoryAndUndoingToTheSavedStateClearsModified) {
  run("menu PopupMenu3/HFIX\npick C2\nApplyButtonClick\n");
  ASSERT_TRUE(ws.modified);
  run("SaveIns1Click\n");
  ASSERT_FALSE(ws.modified);
  // The saved instruction file's path and lines are captured so the later undos can be shown not
  // to touch it.
  const std::filesystem::path written = ws.InsFileName;
  const std::vector<std::string> saved = readTextFile(written).lines;
  ASSERT_FALSE(saved.empty());
  run("menu PopupMenu3/Delete\npick C6\nApplyButtonClick\n");
  EXPECT_TRUE(ws.modified);
  // One undo takes the model back to exactly what was saved, so the modified flag must be cleared,
  // not merely kept.
  run("undo\n");
  EXPECT_FALSE(ws.modified) << "back at the saved state";
  run("undo\n");
  EXPECT_TRUE(ws.modified) << "before the saved state";
  EXPECT_EQ(readTextFile(written).lines, saved) << "undo never writes";
  // Two redos climb back past the saved state to the latest edit, leaving nothing further to redo.
  run("redo\nredo\n");
  EXPECT_TRUE(ws.modified);
  EXPECT_FALSE(ws.history.canRedo());
}

TEST_F(Undo, KeepsAtLeastAHundredStepsAndANewEditDropsTheRedos) {
  const std::string first = ws.model.CommandLine[1];
  for (int n = 0; n < 120; ++n) {
    // PartNumber alternates 1, 2, 1, 2, … so each of the 120 edits changes C5 relative to the edit
    // before it and counts as a step.
    run("menu PopupMenu3/PART\nset PartNumber " + std::to_string(n % 2 + 1) +
        "\npick C5\nApplyButtonClick\n");
  }
  // At least a hundred steps must be kept; the check allows more.
  EXPECT_GE(ws.history.undoSteps(), 100u);
  run("undo\nundo\n");
  EXPECT_TRUE(ws.history.canRedo());
  // A new edit made after undoing must discard the two steps that could have been redone.
  run("menu PopupMenu3/DFIX\nset DfixDistance 1.5\npick C1\npick C2\nApplyButtonClick\n");
  EXPECT_FALSE(ws.history.canRedo());
  // Three hundred undos is more than the steps stored, so the extra undos run on an empty history
  // and must still let the batch finish with status 0.
  for (int n = 0; n < 300; ++n) run("undo\n");
  EXPECT_FALSE(ws.history.canUndo());
  EXPECT_EQ(ws.model.CommandLine[1], first);
}

TEST_F(Undo, OpeningAFileStartsANewHistory) {
  run("menu PopupMenu3/HFIX\npick C2\nApplyButtonClick\n");
  ASSERT_TRUE(ws.history.canUndo());
  // Reopening loads a file again, which must drop both the undo and the redo steps.
  run("ReOpenthePreviousins1Click\n");
  EXPECT_FALSE(ws.history.canUndo());
  EXPECT_FALSE(ws.history.canRedo());
}

}  // namespace
}  // namespace ruvo
