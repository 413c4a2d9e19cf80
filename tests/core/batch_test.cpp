#include "app/batch.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/commands.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "test_support.h"
#include "windows/info_windows.h"

namespace ruvo {
namespace {

struct BatchRun {
  int status;
  std::string out, err;
};

std::string aboutTextLines() {
  std::string text;
  for (const std::string& line : aboutText()) text += line + "\n";
  return text;
}

BatchRun runScript(const std::filesystem::path& start, const std::string& script) {
  ScriptedPlatform platform;
  Workspace ws(platform, start);
  CommandRegistry registry;
  registerAllCommands(registry, ws);
  registry.add("Fails", [] { throw CommandError("it went wrong"); });
  std::istringstream in(script);
  std::ostringstream out, err;
  int status = runBatch(ws, registry, platform, in, out, err, start);
  return {status, out.str(), err.str()};
}

TEST(Batch, OpensAFileAndPrintsTheMessages) {
  testing::ScratchFolder folder;
  testing::seedStartFolder(folder.path());
  std::filesystem::current_path(folder.path());
  folder.write("array_max.inf", "");
  folder.write("work/rem.ins", "REM not a title\n");
  folder.write("work/ok.ins", testing::minimalInstructionFile("TITL ok"));
  BatchRun run = runScript(folder.path(),
                           "# open a file that does not begin with TITL\n"
                           "answer open work/rem.ins\n"
                           "Open1Click\n"
                           "answer open work/ok.ins   # then a good one\n"
                           "menu File/Open *.ins/*.res/backups\n"
                           "dump FileBuffer\n"
                           "set FormResize 640 480\n"
                           "dump TForm19\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "message: The first line does not start with a TITL line!  Check the file "
            "content!\n" +
                testing::minimalInstructionFile("TITL ok") +
                "window\tTForm19\ncaption\tAbout Ruvo\nvisible\t0\n"
                "field\tVersion\tRuvo2025a\nfield\tUpdated\t2025-01-26 Updated\ntext\n" +
                aboutTextLines());
}

TEST(Batch, UnknownOrFailedStepsEndWithNonZeroStatus) {
  testing::ScratchFolder folder;
  struct Case {
    std::string script, error;
  };
  for (const Case& c :
       {Case{"NoSuchCommand\n", "error: line 1: unknown command 'NoSuchCommand'\n"},
        Case{"\nset Nothing 1\n", "error: line 2: unknown control 'Nothing'\n"},
        Case{"menu File/Nope\n", "error: line 1: unknown menu command 'File/Nope'\n"},
        Case{"dump TForm99\n", "error: line 1: nothing to dump under the name 'TForm99'\n"},
        Case{"Fails\n", "error: line 1: the command stopped\n"},
        Case{"answer color 5\nOpen1Click\n", ""}}) {
    BatchRun run = runScript(folder.path(), c.script);
    EXPECT_NE(run.status, 0) << c.script;
    if (!c.error.empty()) {
      EXPECT_EQ(run.err, c.error);
    }
  }
  BatchRun failed = runScript(folder.path(), "Fails\n");
  EXPECT_EQ(failed.out, "message: it went wrong\n");
}

TEST(Batch, ExitEndsTheScript) {
  testing::ScratchFolder folder;
  BatchRun run = runScript(folder.path(), "Exit1Click\nNoSuchCommand\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.empty());
}

}  // namespace
}  // namespace ruvo
