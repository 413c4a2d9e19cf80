// The refinement command editor: every edit keeps the remembered rows on their lines, and a
// saved file reads back with the same command lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/commands.h"
#include "edit_fixture.h"
#include "ins_file_fixture.h"
#include "listing/command_editor_window.h"
#include "model/ins_save.h"

namespace ruvo {
namespace {

using testing::EditFixture;

// The command word each remembered row must name while it is set.
std::vector<std::pair<int, std::string>> rememberedRowWords(const StructureModel& m) {
  // Pairs each row index the model remembers with the four-character word its line must start
  // with. A row of 0 means nothing is remembered and is skipped by the checks.
  return {{m.CellRow, "CELL"}, {m.ZerrRow, "ZERR"}, {m.SfacRow, "SFAC"}, {m.UnitRow, "UNIT"},
          {m.LsRow, "L.S."},   {m.FmapRow, "FMAP"}, {m.PlanRow, "PLAN"}, {m.WghtRow, "WGHT"}};
}

// One table case is a named list of editor steps, the command lines expected afterwards, the
// expected L.S. row and the row left selected.
struct EditorCase {
  const char* name;
  std::vector<std::string> steps;  // handler names, or "select N" / "edit TEXT"
  std::vector<std::string> lines;  // the command lines afterwards
  int lsRow;
  int currentRow;
};

class CommandEditorTable : public ::testing::TestWithParam<EditorCase> {};

TEST_P(CommandEditorTable, RememberedRowsFollowTheirLines) {
  // Each case opens the editor through the LS1Click handler on a fresh fixture. A step starting
  // with "select " or "edit " goes through the grid or edit-box setter; any other step must be a
  // registered handler name.
  const EditorCase& c = GetParam();
  EditFixture f;
  CommandRegistry registry;
  registerAllCommands(registry, f.ws);
  (*registry.handler("LS1Click"))();
  for (const std::string& step : c.steps) {
    if (step.rfind("select ", 0) == 0) {
      (*registry.setter("TForm5.StringGrid1"))(step.substr(7));
    } else if (step.rfind("edit ", 0) == 0) {
      (*registry.setter("TForm5.Edit1"))(step.substr(5));
    } else {
      ASSERT_TRUE(registry.hasHandler(step)) << step;
      (*registry.handler(step))();
    }
  }
  EXPECT_EQ(f.commandLines(), c.lines);
  EXPECT_EQ(f.m.LsRow, c.lsRow);
  const CommandEditorWindow& editor = f.ws.windows.commandEditor;
  EXPECT_EQ(editor.currentRow, c.currentRow);
  EXPECT_EQ(editor.editText, f.m.CommandLine[static_cast<std::size_t>(c.currentRow)]);
  // The grid has exactly one row more than the command count.
  ASSERT_EQ(editor.table.rowCount(), f.m.CommandCount + 1);
  for (const auto& [row, word] : rememberedRowWords(f.m)) {
    // Every remembered row that is set must still point at a line starting with its own word after
    // all the moves.
    if (row != 0) {
      EXPECT_EQ(f.m.CommandLine[static_cast<std::size_t>(row)].substr(0, 4), word);
    }
  }
  // Instructions added afterwards still land directly above L.S.
  (*registry.handler("TForm5.CONFClick"))();
  EXPECT_EQ(f.m.CommandLine[static_cast<std::size_t>(f.m.LsRow - 1)], "CONF");
  EXPECT_EQ(f.m.CommandLine[static_cast<std::size_t>(f.m.LsRow)].substr(0, 4), "L.S.");
}

// Fixture lines: 0 TITL, 1 CELL, 2 ZERR, 3 LATT, 4 SFAC, 5 UNIT, 6 L.S., 7 FMAP, 8 PLAN, 9 WGHT.
const std::vector<std::string> kAfterUnitDeleted = {"TITL test",
                                                    "CELL 0.71073 10 10 10 90 90 90",
                                                    "ZERR 4 0 0 0 0 0 0",
                                                    "LATT 1",
                                                    "SFAC C H N O",
                                                    "L.S. 10",
                                                    "FMAP 2",
                                                    "PLAN 20",
                                                    "WGHT 0.1"};

// Worked cases: deleting UNIT at row 5 pulls L.S. from 6 to 5. Moving the title at row 0 down
// swaps it with CELL, while row 1 cannot move up past the title. Moving the last row down changes
// nothing, and deleting it removes WGHT. Moving L.S. up twice places it at row 4 above SFAC; ACTA
// and BOND $H are then inserted above it, which pushes it back to 6. Apply trims "  LATT -1  " and
// replaces row 3 in place.
INSTANTIATE_TEST_SUITE_P(
    Moves, CommandEditorTable,
    ::testing::Values(
        EditorCase{"DeleteAboveLs", {"select 5", "TForm5.DeleteClick"}, kAfterUnitDeleted, 5, 5},
        EditorCase{"LsDown",
                   {"select 6", "TForm5.MoveDwonwardClick"},
                   {"TITL test", "CELL 0.71073 10 10 10 90 90 90", "ZERR 4 0 0 0 0 0 0", "LATT 1",
                    "SFAC C H N O", "UNIT 1 1 1 1", "FMAP 2", "L.S. 10", "PLAN 20", "WGHT 0.1"},
                   7,
                   7},
        EditorCase{
            "AllAnisoAboveLs",
            {"select 2", "TForm5.AllAnisoClick"},
            {"TITL test", "CELL 0.71073 10 10 10 90 90 90", "ZERR 4 0 0 0 0 0 0", "LATT 1",
             "SFAC C H N O", "UNIT 1 1 1 1", "ANIS", "L.S. 10", "FMAP 2", "PLAN 20", "WGHT 0.1"},
            7,
            2},
        EditorCase{"RowOneStaysBelowTitle",
                   {"select 1", "TForm5.MoveUpwardClick"},
                   {"TITL test", "CELL 0.71073 10 10 10 90 90 90", "ZERR 4 0 0 0 0 0 0", "LATT 1",
                    "SFAC C H N O", "UNIT 1 1 1 1", "L.S. 10", "FMAP 2", "PLAN 20", "WGHT 0.1"},
                   6,
                   1},
        EditorCase{"TitleMovesDown",
                   {"select 0", "TForm5.MoveDwonwardClick"},
                   {"CELL 0.71073 10 10 10 90 90 90", "TITL test", "ZERR 4 0 0 0 0 0 0", "LATT 1",
                    "SFAC C H N O", "UNIT 1 1 1 1", "L.S. 10", "FMAP 2", "PLAN 20", "WGHT 0.1"},
                   6,
                   1},
        EditorCase{"LastRowDownAndDeleteLast",
                   {"select 9", "TForm5.MoveDwonwardClick", "TForm5.DeleteClick"},
                   {"TITL test", "CELL 0.71073 10 10 10 90 90 90", "ZERR 4 0 0 0 0 0 0", "LATT 1",
                    "SFAC C H N O", "UNIT 1 1 1 1", "L.S. 10", "FMAP 2", "PLAN 20"},
                   6,
                   8},
        EditorCase{
            "WalkLsUpPastSfac",
            {"select 6", "TForm5.MoveUpwardClick", "TForm5.MoveUpwardClick", "TForm5.ACTAClick",
             "TForm5.BONDHClick"},
            {"TITL test", "CELL 0.71073 10 10 10 90 90 90", "ZERR 4 0 0 0 0 0 0", "LATT 1", "ACTA",
             "BOND $H", "L.S. 10", "SFAC C H N O", "UNIT 1 1 1 1", "FMAP 2", "PLAN 20", "WGHT 0.1"},
            6,
            4},
        EditorCase{"ApplyRetypesWithoutMovingRows",
                   {"select 3", "edit   LATT -1  ", "TForm5.ApplyClick", "select 7",
                    "TForm5.DeleteClick", "TForm5.TEMPClick", "TForm5.SPECClick"},
                   {"TITL test", "CELL 0.71073 10 10 10 90 90 90", "ZERR 4 0 0 0 0 0 0", "LATT -1",
                    "SFAC C H N O", "UNIT 1 1 1 1", "TEMP 296", "SPEC 0.2", "L.S. 10", "PLAN 20",
                    "WGHT 0.1"},
                   8,
                   7}),
    [](const ::testing::TestParamInfo<EditorCase>& info) { return info.param.name; });

TEST(CommandEditor, DeletingARememberedLineForgetsItsRowButKeepsTheInsertionPoint) {
  EditFixture f;
  CommandEditorWindow& editor = f.ws.windows.commandEditor;
  // LS1Click toggles the window: the first call shows it and checks its menu control, and the
  // second call further down hides it again.
  LS1Click(f.ws);
  EXPECT_TRUE(editor.visible);
  EXPECT_TRUE(f.ws.controls["LS1Click"].checked);
  editor.selectRow(5);  // UNIT
  editor.deleteClick(f.ws);
  EXPECT_EQ(f.m.UnitRow, 0);  // a later UNIT rewrite must not land on L.S.
  editor.selectRow(5);        // L.S.
  editor.deleteClick(f.ws);
  EXPECT_EQ(f.m.LsRow, 5);  // now in front of FMAP, where L.S. stood
  EXPECT_EQ(f.m.FmapRow, 5);
  LS1Click(f.ws);  // the toggle hides the window again
  EXPECT_FALSE(editor.visible);
  EXPECT_FALSE(f.ws.controls["LS1Click"].checked);
}

class CommandEditorSave : public testing::InsFileFixture {};

TEST_F(CommandEditorSave, EditedCommandLinesReadBackIdentically) {
  const std::filesystem::path source =
      std::filesystem::path(RUVO_CORPUS_DIR) / "lst" / "p21c_sf051a.res";
  std::filesystem::copy_file(source, folder / "p21c.res");
  ASSERT_TRUE(open(folder / "p21c.res"));
  takeMessages();
  CommandEditorWindow& editor = ws.windows.commandEditor;
  LS1Click(ws);
  // The L.S. row comes from the corpus file rather than the fixture's fixed layout.
  const int ls = ws.model.LsRow;
  editor.selectRow(ls);
  editor.moveDwonwardClick(ws);  // L.S. below the line that followed it
  editor.quickInstruction(ws, "ACTA");
  // L.S. moved one row down and ACTA was inserted above it, so L.S. now sits two rows below the
  // line it was moved past. That line is the one deleted here.
  editor.selectRow(ws.model.LsRow - 2);
  editor.deleteClick(ws);
  editor.selectRow(2);
  editor.moveDwonwardClick(ws);
  const StructureModel edited = ws.model;
  SaveIns1Click(ws);
  ASSERT_TRUE(open(ws.InsFileName)) << ::testing::PrintToString(takeMessages());
  ASSERT_EQ(ws.model.CommandCount, edited.CommandCount);
  // Only rows from 1 onward are compared.
  for (int r = 1; r < edited.CommandCount; ++r) {
    EXPECT_EQ(ws.model.CommandLine[static_cast<std::size_t>(r)],
              edited.CommandLine[static_cast<std::size_t>(r)])
        << "row " << r;
  }
  // The remembered rows found on reading the saved file back equal those held before saving.
  const auto before = rememberedRowWords(edited), after = rememberedRowWords(ws.model);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
}

}  // namespace
}  // namespace ruvo
