/*
 * Exercises the open commands against a ScriptedPlatform, whose queued answers play the user's
 * dialog choices and whose message, dialog and sleep records the tests read back. Each fixture
 * seeds a start folder inside a scratch folder, creates data/x for the files under test and makes
 * the start folder the process's current directory, which opening then moves to the file's folder.
 * Tests check the trimmed file buffer, the folder remembered in dirinf and in the workspace, and
 * that a refused file of any kind leaves the previously opened file in place. Re-open, the .bak
 * backup, the file list window, view toggles and a missing graphics1.inf are covered as well.
 */
#include <gtest/gtest.h>

#include "app/open_file.h"
#include "app/program_title.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "test_support.h"

namespace ruvo {
namespace {

using testing::ScratchFolder;

// This text is compared exactly with the recorded message, so its wording and spacing must match
// what the open command shows.
constexpr const char* kNoTitl =
    "The first line does not start with a TITL line!  Check the file content!";

class OpenTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so start and platform exist before ws uses them;
  // declaring ws above them would hand it unconstructed objects.
  OpenTest() : ws(platform, start.path() / "start") {
    std::filesystem::create_directories(ws.StartFolder);
    testing::seedStartFolder(ws.StartFolder);
    folder = start.path() / "data" / "x";
    std::filesystem::create_directories(folder);
    // current_path is process-wide, and setting it here gives every test the same starting
    // directory whatever an earlier test left.
    std::filesystem::current_path(ws.StartFolder);
  }

  std::filesystem::path writeFile(const std::string& name, const std::string& content) {
    // Paths are relative to the scratch root, so files land in the data/x folder the tests open
    // from.
    return start.write("data/x/" + name, content);
  }
  std::string dirinf() { return start.read("start/dirinf"); }

  ScratchFolder start;
  ScriptedPlatform platform;
  Workspace ws;
  std::filesystem::path folder;
};

TEST_F(OpenTest, OpeningTrimsLinesAndRemembersTheFolder) {
  // Leading and trailing blanks, the trailing carriage return and the tabs are all trimmed, while
  // the lower-case keyword and the inner double space survive, as the expected buffer shows.
  std::string text = testing::minimalInstructionFile("  titl  sample \r");
  text.replace(text.find("CELL"), 4, "\tCELL");
  // The ZERR line gains a trailing tab and is followed by a blank line; the tab is dropped, but
  // the empty line stays as "" before LATT.
  text.replace(text.find("\nLATT"), 5, "\t\n\nLATT");
  auto file = writeFile("a.ins", text);
  platform.queue("open", file.string());
  Open1Click(ws);
  EXPECT_TRUE(platform.messages.empty()) << platform.messages[0];
  ASSERT_GE(ws.FileBuffer.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(ws.FileBuffer.begin(), ws.FileBuffer.begin() + 5),
            (std::vector<std::string>{"titl  sample", "CELL 0.71073 10 10 10 90 90 90",
                                      "ZERR 4 0 0 0 0 0 0", "", "LATT 1"}));
  EXPECT_EQ(ws.InsFileName, file.string());
  // dirinf holds the folder followed by a single newline.
  EXPECT_EQ(dirinf(), folder.string() + "\n");
  // Opening records the folder in the workspace and also makes it the current directory.
  EXPECT_EQ(ws.RunFolderMemory, folder.string());
  EXPECT_EQ(std::filesystem::current_path(), folder);
  EXPECT_TRUE(ws.mouseEnabled);
  EXPECT_TRUE(ws.controls["RefleshFile"].enabled);
  EXPECT_EQ(ws.caption, kProgramTitle);  // the graphics reset comes after the file caption
  EXPECT_EQ(ws.windows.about.version, "Ruvo2025a");
  EXPECT_EQ(ws.windows.about.updatedLine, "2025-01-26 Updated");
  EXPECT_TRUE(ws.model.isSized());
  EXPECT_EQ(platform.sleptMs, 20);
}

TEST_F(OpenTest, TheOpenDialogStartsInTheRememberedFolder) {
  // The dialog is started in a folder written to dirinf beforehand.
  start.write("start/dirinf", folder.string() + "\n");
  Open1Click(ws);  // cancelled: no answer queued
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].folder, folder);
  // A cancelled dialog opens nothing and triggers no redraw.
  EXPECT_TRUE(ws.InsFileName.empty());
  EXPECT_FALSE(ws.FileOpenedFlag);
  EXPECT_EQ(ws.redrawCount, 0);
}

TEST_F(OpenTest, RefusedFilesLeaveTheOpenFileAsItWas) {
  auto good = writeFile("good.res", testing::minimalInstructionFile("TITL good"));
  platform.queue("open", good.string());
  Open1Click(ws);
  // Clearing the good file's messages lets each case read its own message with back().
  platform.messages.clear();

  struct Case {
    std::string name, content, message;
  };
  const std::vector<Case> cases = {
      {"rem.ins", "REM TITL\nEND\n", kNoTitl},
      {"empty.ins", "", (folder / "empty.ins").string() + " is empty."},
      {"binary.ins", std::string("TITL\0\x01\x02", 7),
       (folder / "binary.ins").string() + " is not a text file."},
  };
  // For every refusal the message names the file, and the current name and first buffer line still
  // belong to good.res.
  for (const Case& c : cases) {
    platform.queue("open", writeFile(c.name, c.content).string());
    Open1Click(ws);
    ASSERT_FALSE(platform.messages.empty()) << c.name;
    EXPECT_EQ(platform.messages.back(), c.message);
    EXPECT_EQ(ws.InsFileName, good.string()) << c.name;
    EXPECT_EQ(ws.FileBuffer[0], "TITL good") << c.name;
  }
  // A path with no file behind it is refused with a cannot-open message and also leaves good.res
  // open.
  platform.queue("open", (folder / "missing.ins").string());
  Open1Click(ws);
  EXPECT_EQ(platform.messages.back(),
            "Cannot open " + (folder / "missing.ins").string() + " for reading.");
  EXPECT_EQ(ws.InsFileName, good.string());
}

// An open reads into the memory of the model the one before it replaced: after a large
// structure, a small one must come out as if read into a new model.
TEST_F(OpenTest, AReusedModelHoldsNothingOfTheStructureBefore) {
  const std::filesystem::path corpus = RUVO_CORPUS_DIR;
  const std::filesystem::path large = corpus / "shelx" / "wf5140.ins";
  const std::filesystem::path small = corpus / "shelx" / "9.res";
  for (const auto& file : {large, small, small}) openFile(ws, file);  // the last reuses large's

  ScriptedPlatform otherPlatform;
  // A second workspace on its own platform opens the small file once into a fresh model, and == on
  // the two models decides whether anything of the large structure leaked through.
  Workspace other(otherPlatform, ws.StartFolder);
  openFile(other, small);
  // On failure this shows the last message, since a model with no atoms would make the equality
  // check below meaningless.
  ASSERT_GT(ws.model.NonHCount, 0) << (platform.messages.empty() ? "" : platform.messages.back());
  EXPECT_TRUE(ws.model == other.model);
}

TEST_F(OpenTest, ReOpenReadsTheNewContentAndIgnoresAFileWithoutTitlSilently) {
  auto file = writeFile("a.res", testing::minimalInstructionFile("TITL one"));
  platform.queue("open", file.string());
  Open1Click(ws);
  // Deleting dirinf lets the last check show that re-opening does not write it again.
  std::filesystem::remove(ws.StartFolder / "dirinf");
  std::size_t messages = platform.messages.size();

  writeFile("a.res", testing::minimalInstructionFile("TITL two"));
  ReOpenthePreviousins1Click(ws);
  EXPECT_EQ(ws.FileBuffer[0], "TITL two");
  // A re-opened file without TITL is ignored: the buffer keeps "TITL two" and no message is added.
  writeFile("a.res", "REM three\nEND\n");
  ReOpenthePreviousins1Click(ws);
  EXPECT_EQ(ws.FileBuffer[0], "TITL two");
  EXPECT_EQ(platform.messages.size(), messages);
  EXPECT_FALSE(std::filesystem::exists(ws.StartFolder / "dirinf")) << "re-open keeps dirinf";
}

TEST_F(OpenTest, TheLastSavedCopyIsTheBakFileOfInsAndRes) {
  for (const char* name : {"a.ins", "b.res"}) {
    auto file = writeFile(name, testing::minimalInstructionFile("TITL file"));
    platform.queue("open", file.string());
    Open1Click(ws);
    OpentheBackupthelastedition1Click(ws);  // no .bak yet: nothing happens
    EXPECT_EQ(ws.InsFileName, file.string());
    // The backup replaces the four-character extension, so a.ins gives a.bak and b.res gives
    // b.bak.
    std::string bak = file.string().substr(0, file.string().size() - 4) + ".bak";
    writeFile(std::filesystem::path(bak).filename().string(),
              testing::minimalInstructionFile("TITL copy"));
    // Once the .bak exists, the command opens it as the current file.
    OpentheBackupthelastedition1Click(ws);
    EXPECT_EQ(ws.InsFileName, bak);
    EXPECT_EQ(ws.FileBuffer[0], "TITL copy");
  }
}

TEST_F(OpenTest, FileListShowsInstructionFilesThenTheOpenFilesCompanions) {
  for (const char* name : {"a.ins", "b.res", "a.003", "a.bak", "notes.txt"}) {
    writeFile(name, testing::minimalInstructionFile("TITL x"));
  }
  // c.ins has no TITL but is still listed, and only a double-click refuses it.
  writeFile("c.ins", "REM no title\n");
  platform.queue("open", (folder / "a.ins").string());
  Open1Click(ws);
  RefleshFile(ws);
  const FileListWindow& list = ws.windows.fileList;
  EXPECT_TRUE(list.visible);
  EXPECT_EQ(list.caption, folder.string());
  std::vector<std::string> names = list.names;
  // .ins group, then .res group, then a.*: the order within a group is the folder's.
  auto position = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  EXPECT_LT(position("c.ins"), position("b.res"));
  EXPECT_LT(position("b.res"), position("a.003"));
  EXPECT_EQ(std::count(names.begin(), names.end(), "a.ins"), 2);  // as .ins and as a.*
  EXPECT_EQ(std::count(names.begin(), names.end(), "notes.txt"), 0);
  // There are six names: a.ins and c.ins, then b.res, then a.003, a.bak and a.ins again as
  // companions of the open a.ins; notes.txt belongs to no group.
  EXPECT_EQ(names.size(), 6u);

  // Selecting a row fills only the preview.
  fileListSelect(ws, static_cast<int>(position("b.res")));
  EXPECT_EQ(list.preview[0], "TITL x");
  EXPECT_EQ(ws.InsFileName, (folder / "a.ins").string()) << "a preview does not open";

  fileListDoubleClick(ws, static_cast<int>(position("c.ins")));
  // Double-clicking a file without TITL shows this message and closes the list.
  EXPECT_EQ(platform.messages.back(), "There is no TITL at the head of this file!!");
  EXPECT_FALSE(list.visible);
  // The list is hidden by now, yet a double-click on b.res still opens it.
  fileListDoubleClick(ws, static_cast<int>(position("b.res")));
  EXPECT_EQ(ws.InsFileName, (folder / "b.res").string());
}

TEST_F(OpenTest, DirinfOfAFileInTheRootKeepsTheSeparator) {
  // The folder of /a.ins is "/", with the separator kept, and not an empty path.
  EXPECT_EQ(folderOf("/a.ins"), std::filesystem::path("/"));
  EXPECT_EQ(folderOf("/data/x/a.ins"), std::filesystem::path("/data/x"));
}

TEST_F(OpenTest, ViewTogglesChangeTheirCaptions) {
  ShowtheFileBuffer1Click(ws);
  EXPECT_TRUE(ws.fileBufferShown);
  EXPECT_EQ(ws.controls["ShowtheFileBuffer1Click"].caption, "Hide the File Buffer");
  ShowtheFileBuffer1Click(ws);
  EXPECT_EQ(ws.controls["ShowtheFileBuffer1Click"].caption, "Show the File Buffer");
  ShowtheWorkingGrids1Click(ws);
  EXPECT_EQ(ws.controls["ShowtheWorkingGrids1Click"].caption, "Hide the Working Grids");
  ShowtheWorkingGrids1Click(ws);
  EXPECT_EQ(ws.controls["ShowtheWorkingGrids1Click"].caption, "Show the Working Grids");
  // ShowHide flips its caption and RePck's enabled state together, and a second click restores
  // both.
  ShowHideClick(ws);
  EXPECT_EQ(ws.controls["ShowHideClick"].caption, "Show");
  EXPECT_FALSE(ws.controls["RePck"].enabled);
  ShowHideClick(ws);
  EXPECT_TRUE(ws.controls["RePck"].enabled);
}

TEST_F(OpenTest, MissingGraphicsSettingsEndTheProgramBeforeTheDialog) {
  // Open checks for graphics1.inf in the start folder first; without it the message is shown and
  // quitting is requested before any dialog opens.
  std::filesystem::remove(ws.StartFolder / "graphics1.inf");
  Open1Click(ws);
  EXPECT_EQ(platform.messages.back(), "graphics1.inf does not exits!");
  EXPECT_TRUE(platform.quitRequested);
  EXPECT_TRUE(platform.dialogs.empty());
}

}  // namespace
}  // namespace ruvo
