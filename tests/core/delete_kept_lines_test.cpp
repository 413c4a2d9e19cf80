// Deleting atoms never loses the lines kept among them in the instruction file.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/open_file.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "editing/naming.h"
#include "model/ins_writer.h"
#include "test_support.h"

namespace ruvo {
namespace {

TEST(DeleteKeptLines, LinesBeforeADeletedAtomMoveToTheNextAtom) {
  testing::ScratchFolder folder;
  testing::seedStartFolder(folder.path());
  ScriptedPlatform platform;
  Workspace ws(platform, folder.path());
  openFile(ws, std::filesystem::path(RUVO_TEST_DATA_DIR) / "kept_lines.ins");
  ASSERT_EQ(ws.model.NonHLabel[2], "C1");
  ASSERT_EQ(ws.model.NonHLabel[5], "C4");

  // C1 has "EADP …" before it; C4 has "PART 1 21" before it.
  for (int atom : {2, 5}) ws.model.DeleteMark[kNonH][atom] = 1;
  deletionPass(ws);

  const std::vector<std::string> lines = insFileLines(ws.model);
  auto rowOf = [&lines](const std::string& start) {
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&start](const std::string& line) { return line.rfind(start, 0) == 0; });
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  };
  for (const char* kept :
       {"REM before the first atom", "RESI 1 MOL", "EADP C1", "AFIX 66", "FRAG 17", "FEND",
        "PART 1 21", "SUMP 1", "DFIX 0.84", "EXYZ C6", "REM after the last atom"}) {
    EXPECT_GE(rowOf(kept), 0) << kept;
  }
  EXPECT_EQ(rowOf("C1    "), -1);  // the FRAG block's own "C1 1 …" line stays
  EXPECT_EQ(rowOf("C4    "), -1);
  // The moved lines stand right before the atoms that followed the deleted ones.
  EXPECT_LT(rowOf("EADP C1"), rowOf("AFIX 66"));
  EXPECT_LT(rowOf("PART 1 21"), rowOf("C5 "));
}

}  // namespace
}  // namespace ruvo
