// Space-group operators: the built-in table, operator texts, spcg.inf and the
// "REM SPCG" line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "crystal/space_group_commands.h"
#include "crystal/space_groups.h"
#include "ins_file_fixture.h"

namespace ruvo {
namespace {

// Renders each operator with its set's unit text, in set order. Comparisons built on it therefore
// depend on operator order, unlike those built on sortedKeys.
std::vector<std::string> textsOf(const OperatorSet& set) {
  std::vector<std::string> texts;
  for (const SymOp& op : set.ops) texts.push_back(operatorText(op, set.unitText));
  return texts;
}

TEST(SpaceGroupTable, WorkedExamplesOfTheConstruction) {
  struct Case {
    int number, setting;
    std::string symbol;
    std::vector<std::string> texts;  // empty: only the symbol is checked here
  };
  // C2/c lists the four primitive operators and then the same four shifted by the C centring (1/2,
  // 1/2, 0). F1 adds the three face-centring translations to the identity.
  const std::vector<Case> cases = {
      {15,
       1,
       "C2/c",
       {" X, Y, Z", " -X, Y, -Z+1/2", " -X, -Y, -Z", " X, -Y, Z+1/2", " X+1/2, Y+1/2, Z",
        " -X+1/2, Y+1/2, -Z+1/2", " -X+1/2, -Y+1/2, -Z", " X+1/2, -Y+1/2, Z+1/2"}},
      {1, 3, "F1", {" X, Y, Z", " X, Y+1/2, Z+1/2", " X+1/2, Y, Z+1/2", " X+1/2, Y+1/2, Z"}},
      {14,
       3,
       "P21/n",
       {" X, Y, Z", " -X+1/2, Y+1/2, -Z+1/2", " -X, -Y, -Z", " X+1/2, -Y+1/2, Z+1/2"}},
      {2, 1, "P1-", {" X, Y, Z", " -X, -Y, -Z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    const SpaceGroupSetting group = builtInGroup(c.number, c.setting);
    EXPECT_EQ(group.symbol, c.symbol);
    EXPECT_EQ(textsOf(group.operators), c.texts);
  }

  // I212121: the second representative plus (1/2, 1/2, 1/2) is reduced into the cell.
  const SpaceGroupSetting i212121 = builtInGroup(24, 1);
  ASSERT_EQ(i212121.operators.count(), 8);
  // op is 1-based, so op(6) is the second operator of the centred half. For example, a translation
  // of (1/2, 0, 1/2) plus (1/2, 1/2, 1/2) gives (1, 1/2, 1), which reduces into the cell as (0,
  // 1/2, 0).
  EXPECT_EQ(operatorText(i212121.operators.op(6), "1/2"), " -X, -Y+1/2, Z");

  // Fdd2 counts quarters.
  const SpaceGroupSetting fdd2 = builtInGroup(43, 1);
  EXPECT_EQ(fdd2.operators.unit, 0.25);
  EXPECT_EQ(fdd2.operators.count(), 16);
  // Op(5) is the identity shifted by the first F centring: translation counts (0, 2, 2), that is
  // (0, 1/2, 1/2), which are written as 2*1/4.
  EXPECT_EQ(fdd2.operators.op(5), (SymOp{{1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1, 2}}));
  EXPECT_EQ(operatorText(fdd2.operators.op(5), fdd2.operators.unitText), " X, Y+2*1/4, Z+2*1/4");

  // Settings per number and the table's size.
  int entries = 0;
  // 79 is the number of settings summed over all built-in numbers. Number 66 lies in that range
  // but has 0 settings, so it can only come from spcg.inf.
  for (int number = 1; number <= kBuiltInGroups; ++number) entries += builtInSettingCount(number);
  EXPECT_EQ(entries, 79);
  EXPECT_EQ(builtInSettingCount(1), 4);
  EXPECT_EQ(builtInSettingCount(14), 3);
  EXPECT_EQ(builtInSettingCount(66), 0);
}

// The last argument adds whole-cell shifts to the translations. Worked for apply: op(2) of P21/c
// maps (0.1, 0.2, 0.3) to (-0.1, 0.7, 0.2), and the shift of 1 on x gives 0.9.
TEST(SpaceGroupTable, OperatorTextsWithShiftsAndImages) {
  const OperatorSet p21c = builtInGroup(14, 1).operators;
  EXPECT_EQ(operatorText(p21c.op(2), "1/2", {1, 0, 0}), " -X+1, Y+1/2, -Z+1/2");
  // op(3) has no fractional translation, so the padded unit text never appears. A shift of -2 is
  // written as a plain integer.
  EXPECT_EQ(operatorText(p21c.op(3), " 1/2 ", {-2, 3, 0}), " -X-2, -Y+3, -Z");
  const std::array<double, 3> image = p21c.apply(2, {0.1, 0.2, 0.3}, {1, 0, 0});
  EXPECT_DOUBLE_EQ(image[0], 0.9);
  EXPECT_DOUBLE_EQ(image[1], 0.7);
  EXPECT_DOUBLE_EQ(image[2], 0.2);
  // Magnitudes other than 1 are written with a star.
  EXPECT_EQ(operatorText(SymOp{{-1, 1, 0, 3, 0, 2, 0, 0, 0, 0, 1, -1}}, "1/4"),
            " -X+Y+3*1/4, 2*Y, Z-1/4");
}

// parseOperatorTerms only reads the text. It rejects a wrong field count, an unknown letter, an
// empty field and a division by zero. toSymOp then expresses the translations in the given unit
// and fails when one is not a whole number of units, as with 1/3 in halves.
TEST(SpaceGroupTable, OperatorTermsFromSymmAndTableForms) {
  struct Case {
    std::string text;
    bool ok;
    std::string asText;  // in halves
  };
  const std::vector<Case> cases = {
      {"x,y+1/2,-z", true, " X, Y+1/2, -Z"},
      {"-X+0.5, 1/2+Y, Z", true, " -X+1/2, Y+1/2, Z"},
      {" 1/2 - x , -y , z+1/2 ", true, " -X+1/2, -Y, Z+1/2"},
      {"-x+1,y,z", true, " -X+2*1/2, Y, Z"},
      {"x,y", false, ""},
      {"x,y,z,x", false, ""},
      {"x,y,q", false, ""},
      {"x,,z", false, ""},
      {"x,y,z+1/0", false, ""},
      {"x,y,z+1/3", true, ""},  // readable, but not in halves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<OperatorTerms> terms = parseOperatorTerms(c.text);
    ASSERT_EQ(terms.has_value(), c.ok);
    if (!c.ok) continue;
    std::optional<SymOp> op = toSymOp(*terms, 0.5);
    EXPECT_EQ(op.has_value(), !c.asText.empty());
    if (op) {
      EXPECT_EQ(operatorText(*op, "1/2"), c.asText);
    }
  }
}

// A spcg.inf text with group 148 (two settings) and group 66 (one, possibly cut short).
std::vector<std::string> spcgLines(int operatorLinesOf66) {
  // The layout is: "#number", the settings count, "$setting", a header of symbol, operator count,
  // unit and unit text, that many 12-integer operator lines, "SEND" to close the setting and "END"
  // to close the group. Group 66 announces 8 operators and receives operatorLinesOf66 of them.
  std::vector<std::string> lines = {"! test table", "#148", "2", "$1", "R-3 3 0.5 1/2"};
  for (int i = 0; i < 3; ++i) lines.push_back("1 0 0 0 0 1 0 0 0 0 1 0");
  lines.insert(lines.end(),
               {"SEND", "$2", "  R-3:R   2  0.25  1/4  ", "1 0 0 0 0 1 0 0 0 0 1 0",
                "-1 0 0 1 0 -1 0 2 0 0 -1 3", "SEND", "END", "#66", "1", "$1", "Cccm 8 0.5 1/2"});
  for (int i = 0; i < operatorLinesOf66; ++i) lines.push_back("1 0 0 0 0 1 0 0 0 0 1 0");
  lines.insert(lines.end(), {"SEND", "END"});
  return lines;
}

TEST(SpaceGroupTable, SpcgFileLookupAndItsFailures) {
  using Status = SpcgFileEntry::Status;
  // The second R-3:R operator, -1 0 0 1 0 -1 0 2 0 0 -1 3, has translation counts 1, 2 and 3 in
  // quarters, which gives the texts checked below. The header's surrounding blanks do not disturb
  // the fields.
  SpcgFileEntry found = findSpcgEntry(spcgLines(8), 148, 2);
  ASSERT_EQ(found.status, Status::Found);
  EXPECT_EQ(found.settings, 2);
  EXPECT_EQ(found.group.symbol, "R-3:R");
  EXPECT_EQ(found.group.operators.unit, 0.25);
  EXPECT_EQ(found.group.operators.unitText, "1/4");
  EXPECT_EQ(textsOf(found.group.operators),
            (std::vector<std::string>{" X, Y, Z", " -X+1/4, -Y+2*1/4, -Z+3*1/4"}));

  struct Case {
    std::vector<std::string> lines;
    int number, setting;
    Status status;
    int settings;
  };
  // The lines end with the last operator, then SEND, then END. So index size-3 is the last
  // operator of group 66, size-2 is its SEND and size-1 is the final END.
  std::vector<std::string> noEnd = spcgLines(8);
  noEnd.pop_back();
  std::vector<std::string> noSend = spcgLines(8);
  noSend[noSend.size() - 2] = "SENDX";
  std::vector<std::string> badNumber = spcgLines(8);
  badNumber[badNumber.size() - 3] = "1 0 0 0 0 1 0 0 0 0 1 x";
  std::vector<std::string> tooMany = spcgLines(8);
  tooMany[tooMany.size() - 3] += " 0";
  // settings is the count read from the group's block even when the setting itself fails. It stays
  // 0 when no complete block for the number is found.
  const std::vector<Case> cases = {
      {spcgLines(8), 66, 1, Status::Found, 1},
      {spcgLines(7), 66, 1, Status::Malformed, 1},  // announces 8, holds 7
      {spcgLines(8), 67, 1, Status::NoInfo, 0},     // no such group
      {spcgLines(8), 148, 3, Status::NoInfo, 2},    // setting beyond the count
      {noEnd, 66, 1, Status::NoInfo, 0},            // the block never ends
      {noSend, 66, 1, Status::NoInfo, 1},           // the setting never ends
      {badNumber, 66, 1, Status::Malformed, 1},     // not an integer
      {tooMany, 66, 1, Status::Malformed, 1},       // the twelfth field runs to the end
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const SpcgFileEntry entry = findSpcgEntry(cases[i].lines, cases[i].number, cases[i].setting);
    EXPECT_EQ(entry.status, cases[i].status);
    EXPECT_EQ(entry.settings, cases[i].settings);
  }
}

// LATT supplies the lattice centring and, by its sign, whether an inversion is added; SYMM adds
// operators. With no LATT line the result is centrosymmetric P. An empty catalogue means that only
// the built-in table is searched.
TEST(SpaceGroupTable, SymmAndLattLinesNameTheirGroup) {
  struct Case {
    std::vector<std::string> lines;
    int number, setting;
  };
  const std::vector<Case> cases = {
      {{"LATT 1", "SYMM -X, 0.5+Y, 0.5-Z"}, 14, 1},
      {{"LATT 1", "SYMM 0.5-X, 0.5+Y, 0.5-Z"}, 14, 3},
      {{"LATT 7", "SYMM -X, Y, 0.5-Z"}, 15, 1},
      {{"LATT -1"}, 1, 1},
      {{}, 2, 1},  // no LATT: centrosymmetric P
      {{"LATT -4", "SYMM -X, -Y, Z", "SYMM 1/4-X, 1/4+Y, 1/4+Z", "SYMM 1/4+X, 1/4-Y, 1/4+Z"},
       43,
       1},
      {{"LATT -1", "SYMM 1/2-X, -Y, 1/2+Z", "SYMM -X, 1/2+Y, 1/2-Z", "SYMM 1/2+X, 1/2-Y, -Z"},
       19,
       1},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    std::optional<std::vector<OperatorKey>> keys = instructionOperatorKeys(cases[i].lines);
    ASSERT_TRUE(keys);
    const SpaceGroupMatch match = findSpaceGroup(*keys, {});
    EXPECT_EQ(match.number, cases[i].number);
    EXPECT_EQ(match.setting, cases[i].setting);
  }
  // Two fields cannot form an operator, so no keys are returned.
  EXPECT_FALSE(instructionOperatorKeys({"SYMM -X, Y"}));
  // A group beyond the table is looked up in spcg.inf.
  const std::vector<std::string> spcg = {
      "#200", "1",  "$1", "Pm-3 2 0.5 1/2", "1 0 0 0 0 1 0 0 0 0 1 0", "-1 0 0 0 0 -1 0 0 0 0 -1 0",
      "SEND", "END"};
  // LATT 1 alone gives the identity and the inversion, which the test catalogue's Pm-3 block also
  // lists. The built-in P1- is still the one returned.
  std::optional<std::vector<OperatorKey>> p1bar = instructionOperatorKeys({"LATT 1"});
  EXPECT_EQ(findSpaceGroup(*p1bar, SpaceGroupCatalogue(spcg)).number,
            2);  // the built-in table comes first
}

// Setup removes spcg.inf from the start folder, so numbers beyond the built-in table report a
// missing file until a test writes one. It also registers every command, so that the setters and
// handlers used below exist.
class SpaceGroupChoiceTest : public testing::InsFileFixture {
 protected:
  void SetUp() override {
    std::filesystem::remove(ws.StartFolder / "spcg.inf");
    registerAllCommands(registry, ws);
  }
  // Passes a text value to the setter registered for the named control, as if it had been typed
  // into that control.
  void set(const std::string& name, const std::string& value) { (*registry.setter(name))(value); }
  // Builds a P21/c file: LATT 1 with the one SYMM line. Any spcgLine is placed just before L.S.,
  // where a newly chosen line is inserted.
  std::string file(const std::string& spcgLine = "") {
    return "TITL t\nCELL 0.71073 10 11 12 90 100 90\nZERR 4 0 0 0 0 0 0\nLATT 1\n"
           "SYMM -X, 0.5+Y, 0.5-Z\nSFAC C\nUNIT 4\n" +
           spcgLine + "L.S. 4\nPLAN 5\nFMAP 2\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11.0 0.05\nHKLF 4\nEND\n";
  }
  CommandRegistry registry;
};

TEST_F(SpaceGroupChoiceTest, ChoosingAGroupInsertsTheLineAndLaterChangesRewriteIt) {
  ASSERT_TRUE(openText("a.res", file()));
  const StructureModel& m = ws.model;
  EXPECT_EQ(ws.spaceGroup.symbol, "Choose!!");
  EXPECT_TRUE(ws.spaceGroup.symbolRed);
  EXPECT_TRUE(ws.spaceGroup.selectorsShown);
  EXPECT_EQ(ws.spaceGroup.operators.count(), 1);
  // The hint names the group of the LATT and SYMM lines; nothing is chosen yet.
  EXPECT_EQ(ws.spaceGroup.hintNumber, 14);
  EXPECT_EQ(ws.spaceGroup.hintSymbol, "P21/c");
  EXPECT_EQ(m.SpcgRow, 0);
  const int ls = m.LsRow, plan = m.PlanRow, fmap = m.FmapRow, cell = m.CellRow;
  const int count = m.CommandCount;
  EXPECT_FALSE(ws.modified);

  set("SpinEdit12", "2");
  // The stored line is "REM SPCG", then the symbol right-justified in 12 columns, then the number
  // and the setting in 5 columns each. It is inserted at the L.S. row, so every row from there on
  // moves down by one, while CellRow, which lies above, stays put.
  EXPECT_EQ(m.CommandLine[static_cast<std::size_t>(ls)], "REM SPCG         P1-    2    1");
  EXPECT_EQ(m.SpcgRow, ls);
  EXPECT_EQ(m.LsRow, ls + 1);
  EXPECT_EQ(m.CommandLine[static_cast<std::size_t>(ls + 1)], "L.S. 4");
  EXPECT_EQ(m.PlanRow, plan + 1);
  EXPECT_EQ(m.FmapRow, fmap + 1);
  EXPECT_EQ(m.CellRow, cell);
  EXPECT_EQ(m.CommandCount, count + 1);
  EXPECT_FALSE(ws.spaceGroup.symbolRed);
  EXPECT_TRUE(ws.modified);

  set("SpinEdit12", "14");
  set("SpinEdit13", "3");
  // A later choice rewrites the existing line in place, so the command count stays one above the
  // original.
  EXPECT_EQ(m.CommandCount, count + 1);
  EXPECT_EQ(m.CommandLine[static_cast<std::size_t>(ls)], "REM SPCG       P21/n   14    3");
  EXPECT_EQ(ws.spaceGroup.operators.count(), 4);
  set("SpinEdit16", "2");
  set("SpinEdit14", "1");
  // Operator 2 of P21/n is -X+1/2, Y+1/2, -Z+1/2. The value set through SpinEdit14 appears as an
  // extra +1 after the x translation.
  EXPECT_EQ(ws.spaceGroup.operatorText, " -X+1/2+1, Y+1/2, -Z+1/2");
  set("SpinEdit16", "9");  // clamped to the count
  EXPECT_EQ(ws.spaceGroup.operatorNumber, 4);

  // Group 3 has one setting: the setting goes back to 1.
  set("SpinEdit12", "3");
  EXPECT_EQ(ws.spaceGroup.setting, 1);
  EXPECT_EQ(ws.spaceGroup.settingMax, 1);
  // The setting falls back to 1, and the operator shown is the identity, written without blanks
  // after the commas.
  EXPECT_EQ(ws.spaceGroup.operatorText, " X,Y,Z");
}

TEST_F(SpaceGroupChoiceTest, OpeningRestoresTheStoredChoiceInNormalForm) {
  ASSERT_TRUE(openText("a.res", file("REM SPCG P21/n 14 3\n")));
  // The old line does not hold the numbers in their columns: group 1 is taken from it.
  ASSERT_TRUE(openText("b.res", file("REM SPCG      P21/c   14    3\n")));
  EXPECT_EQ(ws.spaceGroup.number, 14);
  EXPECT_EQ(ws.spaceGroup.setting, 3);
  EXPECT_EQ(ws.spaceGroup.symbol, "P21/n");
  EXPECT_EQ(textsOf(ws.spaceGroup.operators), textsOf(builtInGroup(14, 3).operators));
  EXPECT_EQ(ws.model.CommandLine[static_cast<std::size_t>(ws.model.SpcgRow)],
            "REM SPCG       P21/n   14    3");
  EXPECT_FALSE(ws.spaceGroup.selectorsShown);
  EXPECT_FALSE(ws.modified);
  EXPECT_EQ(ws.spaceGroup.hintNumber, 0);
  EXPECT_EQ(&currentOperators(ws), &ws.spaceGroup.operators);
}

TEST_F(SpaceGroupChoiceTest, GroupsBeyondTheTableNeedSpcgInf) {
  ASSERT_TRUE(openText("a.res", file()));
  set("SpinEdit12", "15");
  takeMessages();
  set("SpinEdit12", "66");
  // Without spcg.inf the previous symbol and operators stay, yet the stored line already carries
  // 66 beside C2/c.
  EXPECT_EQ(takeMessages(),
            std::vector<std::string>{"spcg.inf file is missing in the program folder!!"});
  EXPECT_EQ(ws.spaceGroup.symbol, "C2/c");
  EXPECT_EQ(ws.spaceGroup.operators.count(), 8);
  EXPECT_EQ(ws.model.CommandLine[static_cast<std::size_t>(ws.model.SpcgRow)],
            "REM SPCG        C2/c   66    1");

  std::vector<std::string> lines = spcgLines(7);
  // An empty result from writeTextFileSafely is taken as success. Seven operator lines where eight
  // are announced make the block Malformed: the symbol becomes "NoInfo!" and the operators of the
  // earlier choice remain.
  ASSERT_TRUE(writeTextFileSafely(ws.StartFolder / "spcg.inf", lines).empty());
  set("SpinEdit12", "66");
  EXPECT_EQ(takeMessages(),
            std::vector<std::string>{"Mistake found in the spcg.inf file for this space group!"});
  EXPECT_EQ(ws.spaceGroup.symbol, "NoInfo!");
  EXPECT_EQ(ws.spaceGroup.operators.count(), 8);
  EXPECT_EQ(ws.model.CommandLine[static_cast<std::size_t>(ws.model.SpcgRow)],
            "REM SPCG     NoInfo!   66    1");

  set("SpinEdit12", "148");
  set("SpinEdit13", "2");
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_EQ(ws.spaceGroup.symbol, "R-3:R");
  EXPECT_EQ(ws.spaceGroup.settingMax, 2);
  EXPECT_EQ(ws.spaceGroup.operators.count(), 2);
}

TEST_F(SpaceGroupChoiceTest, TheHintIsTakenWithOneClickAndTheMenuTogglesTheSelectors) {
  ASSERT_TRUE(openText("a.res", file()));
  (*registry.handler("SpaceGroupHintClick"))();
  EXPECT_EQ(ws.spaceGroup.number, 14);
  EXPECT_EQ(ws.spaceGroup.symbol, "P21/c");
  EXPECT_EQ(ws.model.CommandLine[static_cast<std::size_t>(ws.model.SpcgRow)],
            "REM SPCG       P21/c   14    1");
  EXPECT_TRUE(ws.spaceGroup.selectorsShown);
  (*registry.handler("SpaceGroup1Click"))();
  EXPECT_FALSE(ws.spaceGroup.selectorsShown);
  EXPECT_FALSE(ws.controls["SpaceGroup1Click"].checked);
}

}  // namespace
}  // namespace ruvo
