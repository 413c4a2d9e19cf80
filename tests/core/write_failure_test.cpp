// Every write, failing at each of its steps: the user is told, the file that was there
// is left byte for byte, no temporary file stays behind, and what Ruvo holds is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>

#include "app/commands.h"
#include "app/settings_commands.h"
#include "cif/cif_editor_window.h"
#include "crystal/elements.h"
#include "crystal/expansion_commands.h"
#include "crystal/space_group_commands.h"
#include "editing/apply.h"
#include "editing/pick_state.h"
#include "exchange/coordinate_export.h"
#include "ins_file_fixture.h"
#include "model/ins_save.h"
#include "windows/ins_editor_window.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// Its integer value, in declaration order from 0, appears in each case's trace.
enum class Step {
  NoSpace,            // the disk fills up halfway through writing the new text
  ReadOnlyFolder,     // nothing can be created or moved
  MoveAwayRefused,    // the file cannot be moved to its backup name
  NameTaken,          // another program takes the backup name while the new text is written
  PutInPlaceRefused,  // the new text cannot be moved over the file
};

// The disk, except that one step on one file fails.
class FailingFileSystem : public FileSystem {
 public:
  // victim is the file whose writing is made to fail; backup is the name the NameTaken step fills
  // with another program's file.
  FailingFileSystem(Step step, fs::path victim, fs::path backup)
      : step_(step), victim_(std::move(victim)), backup_(std::move(backup)) {}

  // A read-only folder fails every write; otherwise only the write of the victim's temporary file
  // is affected. For NoSpace half the text really lands on disk before the error, so the writer
  // itself must remove the partial temporary file.
  std::error_code writeFile(const fs::path& path, std::string_view content) override {
    if (step_ == Step::ReadOnlyFolder) return fail(EROFS);
    if (path == temporaryNameFor(victim_)) {
      if (step_ == Step::NoSpace) {
        FileSystem::writeFile(path, content.substr(0, content.size() / 2));
        return fail(ENOSPC);
      }
      // The backup name is taken just before the temporary write, which then succeeds, so the
      // failure only shows at the later move to the backup name.
      if (step_ == Step::NameTaken) FileSystem::writeFile(backup_, "another program's file\n");
    }
    return FileSystem::writeFile(path, content);
  }
  // A read-only folder fails every move; the other two steps fail only the move of the victim to
  // its backup name, or of the temporary file onto the victim.
  std::error_code rename(const fs::path& from, const fs::path& to) override {
    if (step_ == Step::ReadOnlyFolder) return fail(EROFS);
    if (step_ == Step::MoveAwayRefused && from == victim_) return fail(EBUSY);
    if (step_ == Step::PutInPlaceRefused && from == temporaryNameFor(victim_)) return fail(EACCES);
    return FileSystem::rename(from, to);
  }

 private:
  // Generic-category codes give the system's standard texts such as "No space left on device",
  // which the expected messages look for.
  static std::error_code fail(int code) { return std::error_code(code, std::generic_category()); }
  Step step_;
  fs::path victim_;
  fs::path backup_;
};

// Every file under a folder with its content.
std::map<std::string, std::string> snapshot(const testing::ScratchFolder& scratch) {
  std::map<std::string, std::string> files;
  // Keys are paths relative to the scratch folder, such as "work/a.ins"; folders are skipped, so a
  // leftover temporary file shows up as an extra key.
  for (const auto& entry : fs::recursive_directory_iterator(scratch.path())) {
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::relative(entry.path(), scratch.path()).string();
    files[name] = scratch.read(name);
  }
  return files;
}

class WriteFailure : public testing::InsFileFixture {
 protected:
  fs::path work(const std::string& name) { return folder / name; }
  // Empty working folder, freshly seeded start folder.
  void resetFolders() {
    // The current folder is moved out to the scratch root before both folders are removed, and
    // into the reseeded start folder only once it exists again.
    fs::current_path(scratch.path());
    for (const fs::path& each : {folder, ws.StartFolder}) {
      fs::remove_all(each);
      fs::create_directories(each);
    }
    testing::seedStartFolder(ws.StartFolder);
    fs::current_path(ws.StartFolder);
  }
  fs::path start(const std::string& name) { return ws.StartFolder / name; }

  // An instruction file saved once before (a.ins, a.000, a.bak on disk), edited since.
  void openEdited() {
    ASSERT_TRUE(openText("a.ins", testing::minimalInstructionFile()));
    SaveIns1Click(ws);
    // The modified flag is set again after the save, and the save's messages are drained so only
    // the failure's messages are checked later.
    ws.modified = true;
    takeMessages();
  }
};

struct Case {
  const char* writer;
  Step step;
  // The failing step's path is this one joined to the scratch folder, so it must be written
  // relative to that.
  const char* victim;                     // the file whose step fails, under work/ or start/
  const char* message;                    // part of the message the user must see
  // Empty means nothing may differ after the failure; when not empty, the save partly succeeded
  // and these files may differ.
  std::vector<std::string> changed = {};  // files a partly successful save may change
};

TEST_F(WriteFailure, EachFailingStepKeepsThePreviousFileAndLeavesNothing) {
  using Prepare = std::function<void()>;
  using Run = std::function<void()>;
  struct Writer {
    Prepare prepare;
    Run run;
    std::function<void()> expectKept;  // what Ruvo holds after the failure
  };
  // Values captured by a writer's preparation for its later expectKept check.
  std::string title;
  std::vector<std::string> editorLines;
  TemplateRows cifRows;
  CommandRegistry registry;
  registerAllCommands(registry, ws);
  // An earlier a_ruvo.cif is written so the generated CIF always has a previous file to keep.
  auto openWithCif = [&] {
    ASSERT_TRUE(openText("a.ins", testing::minimalInstructionFile()));
    write("a.cif", "data_a\n_cell_length_a 10.0(1)\n");
    write("a_ruvo.cif", "an earlier CIF\n");
  };
  std::map<std::string, Writer> writers = {
      {"instruction file",
       {[&] {
          openEdited();
          // The title line as it was before the failing save; a failed save must not change it.
          title = ws.model.CommandLine[0];
        },
        [&] { SaveIns1Click(ws); },
        [&] {
          EXPECT_EQ(ws.model.CommandLine[0], title);
          EXPECT_EQ(ws.InsFileName, work("a.ins").string());
          EXPECT_TRUE(ws.modified);
        }}},
      {"line editor",
       {[&] {
          openEdited();
          EditIns1Click(ws);
          // The inserted line makes the editor's text differ from the file, and the copy taken
          // after it is what must survive the failure.
          ws.windows.insEditor.insertLine("TEMP 296");
          editorLines = ws.windows.insEditor.lines;
        },
        [&] { ws.windows.insEditor.saveInsClick(ws); },
        [&] { EXPECT_EQ(ws.windows.insEditor.lines, editorLines); }}},
      {"graphics settings",
       {[&] {
          ws.graphics.colors[0] = 255;
          platform.queue("save", start("mine.inf").string());
          // The save dialog answer is queued in preparation, so the later SaveSettingsClick writes
          // over an earlier mine.inf.
          scratch.write("start/mine.inf", "an earlier settings file\n");
        },
        [&] { SaveSettingsClick(ws); },
        [&] {
          // The settings name must not switch to the file that failed to be written.
          EXPECT_EQ(ws.GraphicsSettingsName, "graphics1.inf");
          EXPECT_EQ(ws.graphics.colors[0], 255);
        }}},
      {"element table",
       {[&] {
          ASSERT_TRUE(LoadElemsInfClick(ws));
          elementTableAdd(ws);
        },
        [&] { elementTableSave(ws); },
        [&] {
          const StringGrid& table = ws.windows.elements.table;
          // The row added before the failing save must still be the last one in the table.
          EXPECT_EQ(table.cell(table.rowCount() - 1, 0), "NewElm1");
        }}},
      {"XYZ export",
       {[&] {
          ASSERT_TRUE(openText("a.ins", testing::minimalInstructionFile()));
          write("a.xyz", "an earlier export\n");
          platform.queue("save", work("a.xyz").string());
        },
        [&] { ExportXYZClick(ws); }, [&] { EXPECT_EQ(ws.InsFileName, work("a.ins").string()); }}},
      {"CIF generation",
       {openWithCif, [&] { GenerateCIFAuto1Click(ws); },
        [&] { EXPECT_TRUE(ws.windows.cifEditor.templateLoaded); }}},
      {"CIF Editor save",
       {[&] {
          openWithCif();
          GenerateCIFAuto1Click(ws);
          // Generation has just written a_ruvo.cif, so it is put back to earlier content before
          // the editor's save runs against it.
          write("a_ruvo.cif", "an earlier CIF\n");
          ws.windows.cifEditor.templateList.front().text = "# edited in the CIF Editor";
          cifRows = ws.windows.cifEditor.templateList;
          platform.queue("save", work("a_ruvo.cif").string());
        },
        [&] { runReportingErrors(ws, *registry.handler("TForm10.SaveCIFAutoClick")); },
        [&] { EXPECT_EQ(ws.windows.cifEditor.templateList, cifRows); }}},
      {"unit list",
       {[&] {
          // C1 beside the centre of symmetry of P-1 bonds to its inverted copy.
          std::string text = testing::minimalInstructionFile();
          // Replaces the 11 characters of "0.1 0.2 0.3" to move C1 close to the origin.
          text.replace(text.find("0.1 0.2 0.3"), 11, "0.01 0.02 0.03");
          ASSERT_TRUE(openText("a.ins", text));
          setSpaceGroupNumber(ws, 2);
          write("expand.txt", "an earlier unit list\n");
        },
        [&] {
          // Turning on expansion and clicking the check box is what writes expand.txt; the flag
          // must stay on after the failure.
          ws.view.display.Expand = true;
          CheckBox4Click(ws);
        },
        [&] { EXPECT_TRUE(ws.view.display.Expand); }}},
      {"selection memory",
       {[&] {
          ASSERT_TRUE(openText("a.ins", testing::minimalInstructionFile()));
          // The remembered selection is written under this folder, in selection_mem.txt, which is
          // given earlier content first.
          ws.LastFolder = folder;
          write("selection_mem.txt", "an earlier selection\n");
          runReportingErrors(ws, *registry.handler("RememberUnselected1Click"));
          // A pick after remembering, so that the apply in the run step writes the selection
          // memory.
          appendPick(ws.model, {kNonH, 1});
        },
        [&] { ApplyButtonClick(ws); }, [&] { EXPECT_EQ(ws.InsFileName, work("a.ins").string()); }}},
      {"plane report",
       {[&] {
          ASSERT_TRUE(openText("a.ins", testing::minimalInstructionFile()));
          write("a_plane_calc.txt", "an earlier report\n");
          platform.queue("save", work("a_plane_calc.txt").string());
        },
        [&] { ws.windows.planes.SaveClick(ws); },
        [&] { EXPECT_EQ(ws.InsFileName, work("a.ins").string()); }}},
      {"text editor",
       {[&] {
          write("notes.txt", "an earlier text\n");
          ws.windows.textEditor.path = work("notes.txt").string();
          ws.windows.textEditor.lines = {"edited text"};
          ws.windows.textEditor.visible = true;
        },
        [&] { ws.windows.textEditor.SaveandQuit1Click(ws); },
        [&] {
          EXPECT_EQ(ws.windows.textEditor.lines, std::vector<std::string>{"edited text"});
          EXPECT_TRUE(ws.windows.textEditor.visible);
        }}},
      {"new file of all atoms",
       {[&] {
          ASSERT_TRUE(openText("a.ins", testing::minimalInstructionFile()));
          write("new.ins", "an earlier new file\n");
          platform.queue("save", work("new.ins").string());
        },
        [&] { CreateNewIns1Click(ws); },
        [&] { EXPECT_EQ(ws.InsFileName, work("a.ins").string()); }}},
  };

  // Unless the save partly succeeded, the failure message must carry one of these two phrases.
  const std::string unchanged = "The file is unchanged.";
  const std::string nothingSaved = "Nothing was saved: ";
  const std::vector<Case> cases = {
      {"instruction file", Step::NoSpace, "work/a.ins", "No space left on device"},
      {"instruction file", Step::ReadOnlyFolder, "work/a.ins", "cannot write the new file"},
      {"instruction file", Step::MoveAwayRefused, "work/a.ins", "cannot be moved to"},
      {"instruction file", Step::NameTaken, "work/a.ins", "because a file of that name exists"},
      {"instruction file", Step::PutInPlaceRefused, "work/a.ins", "cannot be put in place"},
      {"instruction file",
       Step::NoSpace,
       "work/a.bak",
       "(The file itself was saved.)",
       {"work/a.ins", "work/a.001"}},
      {"instruction file",
       Step::PutInPlaceRefused,
       "work/a.bak",
       "(The file itself was saved.)",
       {"work/a.ins", "work/a.001"}},
      {"line editor", Step::NoSpace, "work/a.ins", "No space left on device"},
      {"line editor", Step::ReadOnlyFolder, "work/a.ins", "Read-only file system"},
      {"line editor", Step::PutInPlaceRefused, "work/a.ins", "cannot replace"},
      {"line editor", Step::NoSpace, "work/a.bak", "a.bak (No space left", {"work/a.ins"}},
      {"graphics settings", Step::NoSpace, "start/mine.inf", "No space left on device"},
      {"graphics settings", Step::ReadOnlyFolder, "start/mine.inf", "Read-only file system"},
      {"graphics settings", Step::PutInPlaceRefused, "start/mine.inf", "Permission denied"},
      {"element table", Step::NoSpace, "start/elems.inf", "No space left on device"},
      {"element table", Step::ReadOnlyFolder, "start/elems.inf", "Read-only file system"},
      {"element table", Step::PutInPlaceRefused, "start/elems.inf", "Permission denied"},
      {"XYZ export", Step::NoSpace, "work/a.xyz", "No space left on device"},
      {"XYZ export", Step::ReadOnlyFolder, "work/a.xyz", "Read-only file system"},
      {"XYZ export", Step::PutInPlaceRefused, "work/a.xyz", "Permission denied"},
      {"CIF generation", Step::NoSpace, "work/a_ruvo.cif", "No space left on device"},
      {"CIF generation", Step::ReadOnlyFolder, "work/a_ruvo.cif", "Read-only file system"},
      {"CIF generation", Step::PutInPlaceRefused, "work/a_ruvo.cif", "cannot replace"},
      {"CIF Editor save", Step::NoSpace, "work/a_ruvo.cif", "No space left on device"},
      {"CIF Editor save", Step::ReadOnlyFolder, "work/a_ruvo.cif", "Read-only file system"},
      {"CIF Editor save", Step::PutInPlaceRefused, "work/a_ruvo.cif", "Permission denied"},
      {"unit list", Step::NoSpace, "work/expand.txt", "No space left on device"},
      {"unit list", Step::ReadOnlyFolder, "work/expand.txt", "Read-only file system"},
      {"unit list", Step::PutInPlaceRefused, "work/expand.txt", "cannot replace"},
      {"selection memory", Step::NoSpace, "work/selection_mem.txt", "No space left on device"},
      {"selection memory", Step::ReadOnlyFolder, "work/selection_mem.txt", "Read-only file system"},
      {"selection memory", Step::PutInPlaceRefused, "work/selection_mem.txt", "Permission denied"},
      {"plane report", Step::NoSpace, "work/a_plane_calc.txt", "No space left on device"},
      {"plane report", Step::ReadOnlyFolder, "work/a_plane_calc.txt", "Read-only file system"},
      {"plane report", Step::PutInPlaceRefused, "work/a_plane_calc.txt", "Permission denied"},
      {"text editor", Step::NoSpace, "work/notes.txt", "No space left on device"},
      {"text editor", Step::ReadOnlyFolder, "work/notes.txt", "Read-only file system"},
      {"text editor", Step::PutInPlaceRefused, "work/notes.txt", "Permission denied"},
      {"new file of all atoms", Step::NoSpace, "work/new.ins", "No space left on device"},
      {"new file of all atoms", Step::ReadOnlyFolder, "work/new.ins", "Read-only file system"},
      {"new file of all atoms", Step::PutInPlaceRefused, "work/new.ins", "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.writer) + ", step " + std::to_string(static_cast<int>(c.step)) +
                 " on " + c.victim);
    Writer& writer = writers.at(c.writer);
    // The real file system is put back before each preparation, so the prepared files and the
    // earlier contents are truly written.
    ws.fileSystem = &localFileSystem();
    resetFolders();
    writer.prepare();
    // Messages from the preparation are dropped, so only the run's messages are searched.
    takeMessages();
    const std::map<std::string, std::string> before = snapshot(scratch);
    // work("a.001") is the backup name that NameTaken fills; the case's victim is joined to the
    // scratch folder.
    FailingFileSystem failing(c.step, scratch.path() / c.victim, work("a.001"));
    ws.fileSystem = &failing;

    writer.run();

    // The real file system is restored at once, since failing is destroyed when this iteration
    // ends and would otherwise be left as a dangling pointer.
    ws.fileSystem = &localFileSystem();
    const std::vector<std::string> messages = takeMessages();
    // A writer may say other things first (the CIF generation names its template).
    auto shown = std::find_if(messages.begin(), messages.end(), [&](const std::string& m) {
      return m.find(c.message) != std::string::npos;
    });
    ASSERT_NE(shown, messages.end()) << ::testing::PrintToString(messages);
    // For a partial save the wording and the state Ruvo holds are not checked, only the files on
    // disk.
    const bool saved = !c.changed.empty();
    if (!saved) {
      EXPECT_TRUE(shown->find(unchanged) != std::string::npos ||
                  shown->find(nothingSaved) != std::string::npos)
          << *shown;
      writer.expectKept();
    }
    std::map<std::string, std::string> after = snapshot(scratch);
    // The file the other program wrote is expected, so it is left out of the comparison.
    if (c.step == Step::NameTaken) after.erase("work/a.001");  // the other program's file
    // Each file the partial save may change must exist, and is then taken out of the comparison.
    for (const std::string& name : c.changed) {
      EXPECT_TRUE(after.count(name)) << name << " was not written";
      after.erase(name);
    }
    std::map<std::string, std::string> expected = before;
    for (const std::string& name : c.changed) expected.erase(name);
    // Equal maps mean every other file is byte for byte what it was and no extra file, such as a
    // temporary one, remains.
    EXPECT_EQ(after, expected);
  }
}

}  // namespace
}  // namespace ruvo
