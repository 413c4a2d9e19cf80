/*
 * Tests how instruction lines are split into blank-separated fields, which command words carry
 * atom labels, and how rename pairs rewrite labels in those commands, continuation lines included.
 * rewriteLabelReferences changes the lines in place, reports the changed rows and fills a field
 * table with one row per line. The last two tests go through DecodeCommandsClick. It takes the
 * rename pairs from the workspace's WorkGrid, or builds them from the pick list when renumber
 * names are given, and tells the user when a command line changed.
 */
#include "model/command_lines.h"

#include <gtest/gtest.h>

#include "hand_model.h"

namespace ruvo {
namespace {

// When a rename changes a command line, this message is expected exactly once.
constexpr const char* kRenamedMessage =
    "Ruvo has conducted renmubering the labels in your command lines, too!  It is safer to do "
    "this via Renumber whole through each element at the same time!  You can check the details "
    "at the File/Show_the_Working_Grids later!";

TEST(CommandLines, FieldsAndLabelBearingWords) {
  // An empty or all-blank line still yields one empty field, never none.
  EXPECT_EQ(commandFields(""), std::vector<std::string>{""});
  EXPECT_EQ(commandFields("   "), std::vector<std::string>{""});
  EXPECT_EQ(commandFields("  DFIX   1.54 C1  C2 "),
            (std::vector<std::string>{"DFIX", "1.54", "C1", "C2"}));
  // Only the blank separates: a tab stays inside its field.
  EXPECT_EQ(commandFields("SADI C1\tC2 C3"), (std::vector<std::string>{"SADI", "C1\tC2", "C3"}));

  struct Case {
    const char* field;
    bool bearing;
  };
  // Matching ignores case and looks at the word before an underscore suffix, as "SADI_CCF3" and
  // "RIGU_1" show. A truncated word such as "DFI" and the empty word do not match.
  for (const Case& c :
       {Case{"DFIX", true}, Case{"dfix", true}, Case{"SADI_CCF3", true}, Case{"HFIX", true},
        Case{"EADP", true}, Case{"FREE", true}, Case{"DANG", true}, Case{"RIGU_1", true},
        Case{"HTAB", true}, Case{"NCSY", true}, Case{"XNPD", true}, Case{"AFIX", false},
        Case{"HKLF", false}, Case{"REM", false}, Case{"PART", false}, Case{"DFI", false},
        Case{"", false}}) {
    EXPECT_EQ(isLabelBearingCommand(c.field), c.bearing) << c.field;
  }
}

struct RenameCase {
  const char* what;
  std::vector<LabelRename> renames;
  std::string before, after;
};

TEST(CommandLines, RenamesFollowIntoLabelBearingCommands) {
  // Renames apply all at once, not one after another. The swap exchanges C1 and C2, and C1→C2 with
  // C2→C3 gives "C2 C3". Only a whole label matches, with any "_" suffix kept, so C12 and C1A stay
  // unchanged. A changed line is rejoined with single blanks, while an unchanged line keeps its
  // spacing.
  const std::vector<RenameCase> cases = {
      {"swap", {{"C1", "C2"}, {"C2", "C1"}}, "DFIX 1.54 C1 C2", "DFIX 1.54 C2 C1"},
      {"no chain", {{"C1", "C2"}, {"C2", "C3"}}, "DFIX 1.54 C1 C2", "DFIX 1.54 C2 C3"},
      {"suffix", {{"C1", "C11"}}, "SADI C1 C2 C1_2 C3", "SADI C11 C2 C11_2 C3"},
      {"prefix of a longer label", {{"C1", "C11"}}, "SADI C12 C2 C1A", "SADI C12 C2 C1A"},
      {"only a suffixed field", {{"C1", "C11"}}, "DFIX 1.5 C1_2 C3", "DFIX 1.5 C11_2 C3"},
      {"case ignored, new name as given", {{"C1", "C5"}}, "dfix 1.5 c1 c2", "dfix 1.5 C5 c2"},
      {"residue command", {{"F1", "F11"}}, "SADI_CCF3 0.04 F1 C2", "SADI_CCF3 0.04 F11 C2"},
      {"changed line loses extra blanks",
       {{"C1", "C5"}},
       "DFIX   1.54  C1   C2",
       "DFIX 1.54 C5 C2"},
      {"unchanged line keeps its blanks though it holds a new name",
       {{"C1", "C2"}},
       "DFIX   1.54  C7   C2",
       "DFIX   1.54  C7   C2"},
      {"a label that reads like a placeholder",
       {{"C1", "C2"}},
       "DFIX 2.2 RN1 C1",
       "DFIX 2.2 RN1 C2"},
      {"AFIX", {{"C1", "C5"}}, "AFIX 43 C1", "AFIX 43 C1"},
      {"REM", {{"C1", "C5"}}, "REM DFIX C1 C2", "REM DFIX C1 C2"},
      {"HKLF", {{"C1", "C5"}}, "HKLF 4 C1", "HKLF 4 C1"},
      {"continuation line", {{"C1", "C5"}}, "     C1 C2", "     C1 C2"},
      {"empty pairs are ignored", {{"", "C5"}, {"C1", ""}}, "DFIX 1.5 C1 _2", "DFIX 1.5 C1 _2"},
  };
  for (const RenameCase& c : cases) {
    std::vector<std::string> lines = {"TITL C1 in P-1", c.before};
    StringGrid table;
    // The count of 2 covers both lines, yet the TITL line naming C1 is never rewritten.
    // changedRows is empty exactly when the text stays the same.
    LabelRewrite rewrite = rewriteLabelReferences(lines, 2, c.renames, table);
    EXPECT_EQ(lines[1], c.after) << c.what;
    EXPECT_EQ(lines[0], "TITL C1 in P-1") << c.what;
    EXPECT_EQ(rewrite.changedRows.empty(), c.before == c.after) << c.what;
  }
}

TEST(CommandLines, ContinuationLinesFollowTheInstructionTheyContinue) {
  std::vector<std::string> lines = {"TITL a",
                                    "SADI 0.02 C1 C2 =",
                                    "     C2 C3 C1_$1 =",
                                    "C1_2 C3",
                                    "REM C1 =",
                                    "     C1",
                                    "HTAB C2 C1=",
                                    " C1 C2",
                                    "SAME C7 C8 =",
                                    "C1 C9"};
  StringGrid table;
  // A line ending in "=" continues into the next one, whose fields are renamed as part of the same
  // instruction; the REM continuation is left alone. A rewritten continuation line starts with one
  // blank, and "C1=" with the sign attached still matches.
  rewriteLabelReferences(lines, static_cast<int>(lines.size()), {{"C1", "C2"}, {"C2", "C1"}},
                         table);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "TITL a", "SADI 0.02 C2 C1 =", "     C1 C3 C2_$1 =", " C2_2 C3",
                       "REM C1 =", "     C1", "HTAB C1 C2=", " C2 C1", "SAME C7 C8 =", " C2 C9"}));
  // A continuation row has no command word, so its first label sits in column 1 and "C2_$1" lands
  // in column 3.
  EXPECT_EQ(table.cell(2, 3), "C2_$1");
  EXPECT_EQ(table.cell(2, 1), "C1");
}

TEST(CommandLines, TableHoldsEveryFieldOfLongLines) {
  std::string longLine = "SAME";
  for (int i = 1; i <= 30; ++i) longLine += " C" + std::to_string(i);
  std::vector<std::string> lines = {"TITL x", "L.S. 10", longLine, ""};
  StringGrid table;
  // The table widens to fit 31 fields, SAME and C1 to C30, in columns 1 to 31. C25 sits in column
  // 26, and the empty line gives an empty cell.
  rewriteLabelReferences(lines, 4, {{"C25", "N25"}}, table);
  EXPECT_EQ(table.rowCount(), 4);
  EXPECT_EQ(table.colCount(), 32);  // column 0 empty, 31 fields
  EXPECT_EQ(table.cell(0, 1), "TITL");
  EXPECT_EQ(table.cell(2, 1), "SAME");
  EXPECT_EQ(table.cell(2, 26), "N25");
  EXPECT_EQ(table.cell(2, 31), "C30");
  EXPECT_EQ(table.cell(3, 1), "");
  EXPECT_EQ(table.cell(2, 0), "");
  EXPECT_NE(lines[2].find(" C24 N25 C26 "), std::string::npos);
  EXPECT_EQ(lines[2].substr(lines[2].size() - 4), " C30");
}

TEST(CommandLines, DecodeCommandsUsesTheWorkGridAndTellsTheUser) {
  testing::HandModel h;
  h.commands({"TITL a", "DFIX 1.54 C1 C2", "AFIX 43 C1", "L.S. 4"});
  // The work grid's first row is the OldName/NewName header, and each later row is one rename
  // pair.
  h.ws.WorkGrid = StringGrid({"OldName", "NewName"});
  h.ws.WorkGrid.appendRow({"C1", "C9"});
  DecodeCommandsClick(h.ws);
  EXPECT_EQ(h.commandLines(),
            (std::vector<std::string>{"TITL a", "DFIX 1.54 C9 C2", "AFIX 43 C1", "L.S. 4"}));
  EXPECT_EQ(h.platform.messages, std::vector<std::string>{kRenamedMessage});
  EXPECT_EQ(h.ws.CommandTable.rowCount(), 4);
  // In the table, "DFIX" fills column 1 and "1.54" column 2, so the renamed label is in column 3.
  EXPECT_EQ(h.ws.CommandTable.cell(1, 3), "C9");
  EXPECT_TRUE(h.ws.modified);

  // Nothing named: no message, nothing marked as changed.
  testing::HandModel quiet;
  quiet.commands({"TITL a", "DFIX 1.54 C3 C2"});
  // A rename is given but no line names C1, so nothing changes.
  quiet.ws.WorkGrid.appendRow({"C1", "C9"});
  DecodeCommandsClick(quiet.ws);
  EXPECT_TRUE(quiet.platform.messages.empty());
  EXPECT_FALSE(quiet.ws.modified);
}

TEST(CommandLines, RenumberFillsTheWorkGridFromThePicks) {
  testing::HandModel h;
  h.nonH("C7 ", {0.1, 0.2, 0.3, 11, 0.05});
  h.nonH("O3", {0.1, 0.2, 0.3, 11, 0.05});
  h.hydrogen("H7A", {0.1, 0.2, 0.3, 11, -1.2}, 1);
  h.commands({"TITL a", "SADI C7 O3 C7 H7A"});
  h.m().PickCount = 3;
  const std::vector<std::pair<int, int>> picks = {{kNonH, 2}, {kHydrogen, 1}, {kNonH, 1}};
  for (int n = 1; n <= 3; ++n) {
    // PickList row 1 holds the kind of each pick and row 2 its index within that kind, for picks 1
    // to PickCount.
    h.m().PickList[1][static_cast<std::size_t>(n)] = static_cast<std::int32_t>(picks[n - 1].first);
    h.m().PickList[2][static_cast<std::size_t>(n)] = static_cast<std::int32_t>(picks[n - 1].second);
  }
  // The picks are named in pick order, counting up from 4 with prefix "C": O3 becomes C4, H7A
  // becomes C5 and C7 becomes C6. The trailing blank given with "C7 " does not reach the grid.
  DecodeCommandsClick(h.ws, RenumberNames{"C", 4});
  EXPECT_EQ(h.ws.WorkGrid.toTsv(), "OldName\tNewName\nO3\tC4\nH7A\tC5\nC7\tC6\n");
  EXPECT_EQ(h.commandLines()[1], "SADI C6 C4 C6 C5");
}

}  // namespace
}  // namespace ruvo
