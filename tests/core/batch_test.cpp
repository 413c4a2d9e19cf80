/*
 * Runs text scripts through runBatch against a fresh workspace on a scripted platform, and checks
 * the exit status, standard output and error output. Scripts name commands directly or by menu
 * path. "answer" queues the reply for the next dialog, "set" changes a control, "pick" selects an
 * atom, and "dump" prints a window or buffer. peakDistances reads the peak tables out of those
 * dumps, and invertedPeaks writes a peak file at symmetry-inverted places. The last test also
 * reopens the saved files in new workspaces and compares the models read before and after the
 * edits.
 */
#include "app/batch.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/commands.h"
#include "app/open_file.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "common/text.h"
#include "crystal/geometry.h"
#include "test_support.h"
#include "windows/info_windows.h"

namespace ruvo {
namespace {

// status is runBatch's return value; out and err hold everything the script wrote to the two
// streams.
struct BatchRun {
  int status;
  std::string out, err;
};

std::string aboutTextLines() {
  std::string text;
  for (const std::string& line : aboutText()) text += line + "\n";
  return text;
}

// Each call builds its own platform, workspace and registry, so no state carries over between
// scripts.
BatchRun runScript(const std::filesystem::path& start, const std::string& script) {
  ScriptedPlatform platform;
  Workspace ws(platform, start);
  CommandRegistry registry;
  registerAllCommands(registry, ws);
  // "Fails" throws CommandError so that the error path can be driven from a script.
  registry.add("Fails", [] { throw CommandError("it went wrong"); });
  std::istringstream in(script);
  std::ostringstream out, err;
  int status = runBatch(ws, registry, platform, in, out, err, start);
  return {status, out.str(), err.str()};
}

TEST(Batch, OpensAFileAndPrintsTheMessages) {
  testing::ScratchFolder folder;
  testing::seedStartFolder(folder.path());
  // The script's relative paths, such as work/rem.ins, name files inside the scratch folder.
  std::filesystem::current_path(folder.path());
  folder.write("array_max.inf", "");
  folder.write("work/rem.ins", "REM not a title\n");
  folder.write("work/ok.ins", testing::minimalInstructionFile("TITL ok"));
  // A line starting with "#" and the text after "#" on a line are ignored. The first open reaches
  // a file without a TITL line and only gives a message; the menu path then opens the good file.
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
  // The expected output is the message, then the file buffer (exactly the opened file), then the
  // About window's dump, with its text lines at the end.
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
  // Each script must end with a non-zero status. An empty expected error means only the status is
  // checked.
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
  // The CommandError text goes to the output as a message, while the error stream gets only "the
  // command stopped".
  BatchRun failed = runScript(folder.path(), "Fails\n");
  EXPECT_EQ(failed.out, "message: it went wrong\n");
}

TEST(Batch, ExitEndsTheScript) {
  testing::ScratchFolder folder;
  // NoSuchCommand comes after Exit1Click and never runs, so the status stays 0 and nothing is
  // written to the error stream.
  BatchRun run = runScript(folder.path(), "Exit1Click\nNoSuchCommand\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.empty());
}

TEST(Batch, ImportsAndExportsCoordinates) {
  testing::ScratchFolder folder;
  testing::seedStartFolder(folder.path());
  std::filesystem::current_path(folder.path());
  // The imported atoms are O1 with H1 and H2 next to it. The PDB CONECT record "1 2 3" therefore
  // says that atom 1 bonds to atoms 2 and 3.
  folder.write("work/m.abc", "O1 0 0 0\nH1 0.96 0 0\nH2 -0.24 0.93 0\n");
  BatchRun run = runScript(folder.path(),
                           "answer open work/m.abc\n"
                           "menu Import/Cartesian\n"
                           "answer save work/m.pdb\n"
                           "menu File/Save PDB\n"
                           "SaveGaussianCom1Click\n"
                           "set TForm25.Edit1 water\n"
                           "answer save work/m.com\n"
                           "TForm25.ExportGaussian1Click\n"
                           "dump TForm25\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // No "message:" in the output means no step reported a problem.
  EXPECT_EQ(run.out.find("message:"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("field\tTitle Section\twater"), std::string::npos) << run.out;
  EXPECT_NE(folder.read("work/m.pdb").find("CONECT    1    2    3"), std::string::npos);
  // In the Gaussian input the title "water" is followed by a blank line and then charge 0 and
  // multiplicity 1.
  EXPECT_NE(folder.read("work/m.com").find("water\n\n   0   1\nO1 "), std::string::npos);
}

// The "Distance" column (nearest atom) of every row of each "dump TForm9" in `out`.
std::vector<std::vector<double>> peakDistances(const std::string& out) {
  std::vector<std::vector<double>> dumps;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    // Each "window\tTForm9" line starts a new dump. Rows before the first dump, or rows not
    // starting with "Pk.", are skipped.
    if (line == "window\tTForm9") dumps.emplace_back();
    if (line.rfind("Pk.", 0) != 0 || dumps.empty()) continue;
    const std::string distance = line.substr(line.rfind('\t') + 1);
    // The distance is the last tab-separated field. An empty field counts as 1000, so a peak with
    // no atom nearby compares as far away.
    dumps.back().push_back(distance.empty() ? 1000 : std::stod(distance));
  }
  return dumps;
}

// The Q lines of a file with each peak turned through the inversion centre at (1/2, 1/2, 1/2).
std::string invertedPeaks(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f = splitFields(trimText(line));
    // The 'Q' test uses the untrimmed line, so an indented Q line is copied unchanged. Fields
    // after the eighth are dropped from changed lines.
    if (!line.empty() && line[0] == 'Q' && f.size() >= 8) {
      line = f[0] + " " + f[1];
      // Each of the three coordinates x becomes 1 − x: 0.25 becomes 0.75, the image through (1/2,
      // 1/2, 1/2).
      for (int k = 2; k < 5; ++k) line += " " + shortestText(1 - std::stod(f[k]));
      line += " " + f[5] + " " + f[6] + " " + f[7];
    }
    out += line + "\n";
  }
  return out;
}

// A round of edits on a real structure: a symmetry copy adopted, the peaks of another file
// (placed at the wrong symmetry image) moved next to the atoms, a CF3 group placed on a
// carbon, undone and redone; the saved file reads back with the moved and added atoms.
TEST(Batch, AdoptsMovesPeaksAndPlacesAGroupThenSavesThem) {
  testing::ScratchFolder folder;
  testing::seedStartFolder(folder.path());
  std::filesystem::current_path(folder.path());
  const std::filesystem::path corpus = std::filesystem::path(RUVO_CORPUS_DIR) / "shelx";
  for (const char* sub : {"work", "first"})
    std::filesystem::create_directories(folder.path() / sub);
  std::filesystem::copy_file(corpus / "p21c_model_finished.res", folder.path() / "work/p21c.res");
  std::filesystem::copy_file(corpus / "p21c_step2.ins", folder.path() / "work/peaks.ins");
  // This untouched copy is the "before" model read at the end.
  std::filesystem::copy_file(corpus / "p21c_model_finished.res", folder.path() / "first/p21c.res");
  folder.write("work/far.ins", invertedPeaks(folder.read("work/peaks.ins")));
  BatchRun run = runScript(folder.path(),
                           "answer open work/p21c.res\n"
                           "Open1Click\n"
                           "SpaceGroupHintClick\n"
                           "PackingView1Click\n"
                           "Adopt1Click\n"
                           "pick O1*1\n"  // unit 1: -X+1, Y+1/2, -Z+1/2
                           "ApplyButtonClick\n"
                           "Remove1Click\n"
                           "SaveIns1Click\n"
                           "answer open work/peaks.ins\n"
                           "ReadPeaks1Click\n"
                           "ShowPeaks1Click\n"
                           "dump TForm9\n"
                           "ShowPeaks1Click\n"
                           "answer open work/far.ins\n"
                           "ReadPeaks1Click\n"
                           "ShowPeaks1Click\n"
                           "dump TForm9\n"
                           "ShowPeaks1Click\n"
                           "MovePksClick\n"
                           "ShowPeaks1Click\n"
                           "dump TForm9\n"
                           "ShowPeaks1Click\n"
                           "set CheckBox25 1\n"
                           "pick C2\n"
                           "answer open groups/CF3.frg\n"
                           "set TForm28.Read_A_File 1\n"
                           "undo\n"
                           "SaveIns1Click\n"
                           "redo\n"
                           "ApplyButtonClick\n"
                           "SaveIns1Click\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // ApplyButtonClick after picking the copy reports the units it added.
  EXPECT_NE(run.out.find("message: 5 Units Added!"), std::string::npos) << run.out;

  // The peaks come back to places as near the atoms as in the file they came from.
  const std::vector<std::vector<double>> distances = peakDistances(run.out);
  // Three dumps: the peaks as read from peaks.ins, the inverted peaks from far.ins, and the same
  // peaks after MovePksClick.
  ASSERT_EQ(distances.size(), 3u);
  ASSERT_EQ(distances[0].size(), 20u);
  EXPECT_NE(distances[1], distances[0]);
  for (std::size_t i = 0; i < 20; ++i) {
    // After the move, each peak must be at least as near an atom as in the original file, within
    // 1e-4.
    EXPECT_LE(distances[2][i], distances[0][i] + 1e-4) << "peak " << i + 1;
  }

  ScriptedPlatform platform;
  Workspace before(platform, folder.path());
  openFile(before, folder.path() / "first/p21c.res");
  Workspace after(platform, folder.path());
  openFile(after, folder.path() / "work/p21c.ins");
  const StructureModel &m0 = before.model, &m = after.model;
  // The CF3 group adds three atoms to the non-H count.
  ASSERT_EQ(m.NonHCount, m0.NonHCount + 3);
  // O1 (atom 3) now sits where its copy was.
  EXPECT_NEAR(m.FracX[kNonH][3], 1 - m0.FracX[kNonH][3], 1e-6);
  EXPECT_NEAR(m.FracY[kNonH][3], m0.FracY[kNonH][3] + 0.5, 1e-6);
  EXPECT_NEAR(m.FracZ[kNonH][3], 0.5 - m0.FracZ[kNonH][3], 1e-6);
  // C2 (atom 5) took a new carbon label and three fluorine atoms 1.33 Å away.
  EXPECT_EQ(trimText(m0.NonHLabel[5]), "C2");
  EXPECT_NE(trimText(m.NonHLabel[5]), "C2");
  // C2 was relabelled but keeps the same element.
  EXPECT_EQ(m.ElemSymbol[m.NonHSfac[5]], m0.ElemSymbol[m0.NonHSfac[5]]);
  // The added atoms are written after the atoms read.
  std::vector<std::string> added;
  // The new atoms follow all the atoms of the first file. Each must be fluorine and 1.33 Å from
  // atom 5 within 1e-3.
  for (int i = m0.NonHCount + 1; i <= m.NonHCount; ++i) {
    added.push_back(trimText(m.NonHLabel[static_cast<std::size_t>(i)]));
    EXPECT_EQ(added.back()[0], 'F');
    EXPECT_EQ(m.ElemSymbol[m.NonHSfac[static_cast<std::size_t>(i)]], "F");
    EXPECT_NEAR(AtomDistance(m, kNonH, i, kNonH, 5), 1.33, 1e-3) << added.back();
  }
  // The save made between undo and redo held no group.
  std::string undone;
  // Three-digit suffixes are tried from 999 down to 000, and the highest-numbered file that exists
  // is taken as the save made between undo and redo.
  for (int n = 999; n >= 0 && undone.empty(); --n) {
    const std::string number = std::to_string(1000 + n).substr(1);
    if (std::filesystem::exists(folder.path() / ("work/p21c." + number)))
      undone = folder.read("work/p21c." + number);
  }
  ASSERT_FALSE(undone.empty());
  EXPECT_EQ(undone.find("\n" + added[0] + " "), std::string::npos);
  EXPECT_NE(folder.read("work/p21c.ins").find("\n" + added[0] + " "), std::string::npos);
}

}  // namespace
}  // namespace ruvo
