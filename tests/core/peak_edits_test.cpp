/*
 * Tests the peak window and the peak commands on a fixture that holds C1 at the origin and five
 * peaks along x, with connectivity detected once at construction. The window lists each peak with
 * its nearest contacted atom, deletes single or multiple rows while renumbering the rest, and
 * prints its rows. Reading a result file takes the last Q1 block, clearing empties the list, and
 * InitGBttns resets modes, display switches and copies.
 */
#include "editing/peak_edits.h"

#include <gtest/gtest.h>

#include <fstream>

#include "crystal/bonds.h"
#include "edit_fixture.h"
#include "windows/peak_window.h"

namespace ruvo::testing {
namespace {

struct PeakFixture : EditFixture {
  PeakWindow& window = ws.windows.peaks;
  PeakFixture() {
    m.ElemRadius[0] = 0.5;  // peak radius: a contact up to 1.1 × (0.77 + 0.5) Å
    atom("C1", 1, 0, 0, 0);
    // Heights fall from 9 to 5 as the distance grows from 1 to 5 Å, and Q1 at 1 Å lists with
    // fractional X 0.1.
    for (int i = 1; i <= 5; ++i) peak(10.0 - i, i, 0, 0);  // Q1 1 Å from C1, Q2 2 Å ...
    DetectConnection(ws);
  }
};

TEST(PeakWindow, ListsPeaksWithTheirNearestAtomAndDeletesRowsKeepingTheNumbers) {
  PeakFixture f;
  ShowPeaks1Click(f.ws);
  EXPECT_TRUE(f.window.visible);
  EXPECT_TRUE(f.ws.controls["ShowPeaks1Click"].checked);
  const StringGrid& t = f.window.peaks;
  ASSERT_EQ(t.rowCount(), 6);
  EXPECT_EQ(t.row(0), (std::vector<std::string>{"Peaks", "Height", "X", "Y", "Z", " ", "Nearest",
                                                "Distance"}));
  EXPECT_EQ(t.row(1), (std::vector<std::string>{"Pk.1", "9", "0.1", "0", "0", "", "C1", "1"}));
  // The contact limit 1.1 × 1.27 Å is about 1.40 Å, far below Q5's 5 Å.
  EXPECT_EQ(t.cell(5, 6), "NONE");  // 5 Å away: no contact
  EXPECT_EQ(t.cell(5, 7), "");

  // After Pk.3 is deleted the later peaks move up a row and are renumbered: row 3 now holds the
  // former Q4 with height 6, and slot 4 holds the former Q5 at 5 Å.
  f.window.selectRow(3);
  EXPECT_EQ(f.window.fields()[0].second, "Pk.3");
  f.window.DeleteThisClick(f.ws);
  EXPECT_EQ(f.m.PeakCount, 4);
  EXPECT_EQ(f.m.PeakTotal, 4);
  ASSERT_EQ(t.rowCount(), 5);
  EXPECT_EQ(t.cell(3, 0), "Pk.3");
  EXPECT_EQ(t.cell(3, 1), "6");  // the former peak 4
  EXPECT_EQ(t.cell(4, 0), "Pk.4");
  EXPECT_DOUBLE_EQ(f.m.PeakHeight[3], 6);
  EXPECT_DOUBLE_EQ(f.m.CartX[kPeak][4], 5);

  f.window.deleteRows(f.ws, 1, 2);  // "Delete Over MultiCells"
  EXPECT_EQ(f.m.PeakCount, 2);
  EXPECT_EQ(t.cell(1, 1), "6");
  // Rows 1 and 2 include Q1, the only peak within 1.40 Å of C1, so the rebuilt peak-atom list is
  // empty.
  EXPECT_TRUE(f.ws.crystal.bonds.peakAtom.empty());  // the contacts were rebuilt

  const std::vector<std::string> printed = f.window.printLines();
  // Two remaining peaks give three printed lines.
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[1].substr(0, 24), "Pk.1        6           ");

  ShowPeaks1Click(f.ws);  // choosing the checked command hides the window
  EXPECT_FALSE(f.window.visible);
  EXPECT_FALSE(f.ws.controls["ShowPeaks1Click"].checked);
}

TEST(PeakEdits, PeaksAreReadFromTheLastQ1RowOfAResultFileOrLeftAlone) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ruvo_peak_read";
  std::filesystem::create_directories(folder);
  auto write = [&](const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(folder / name);
    for (const std::string& line : lines) out << line << "\n";
    return folder / name;
  };
  // The first Q1 belongs to an earlier list, and the twenty Q lines after END form the block that
  // is read: Q1 reads x 0.11 and height 2.0 - 0.05 = 1.95, and Q20 has x 0.10.
  std::vector<std::string> result = {"TITL other", "CELL 0.71073 10 10 10 90 90 90",
                                     "Q1 1 0.5 0.5 0.5 11.0 0.05 0.90",  // an earlier list
                                     "HKLF 4", "END"};
  for (int i = 1; i <= 20; ++i) {
    result.push_back("Q" + std::to_string(i) + "   1  0.1" + std::to_string(i % 10) +
                     "  0.2  0.3  11.00000  0.05   " + std::to_string(2.0 - i * 0.05));
  }
  PeakFixture f;
  readPeaksFrom(f.ws, write("other.res", result));
  EXPECT_EQ(f.m.PeakCount, 20);
  EXPECT_EQ(f.m.PeakTotal, 20);
  EXPECT_DOUBLE_EQ(f.m.FracX[kPeak][1], 0.11);
  EXPECT_DOUBLE_EQ(f.m.FracZ[kPeak][20], 0.3);
  EXPECT_DOUBLE_EQ(f.m.PeakHeight[1], 1.95);

  // Not a result file, or a peak line whose numbers do not read: the peaks stay.
  readPeaksFrom(f.ws, write("notes.txt", {"REM notes", "Q1 1 0.1 0.2 0.3 11 0.05 1.0"}));
  EXPECT_EQ(f.m.PeakCount, 20);
  readPeaksFrom(f.ws, write("bad.res", {"TITL bad", "Q1 1 0.1 x 0.3 11 0.05 1.0"}));
  EXPECT_EQ(f.m.PeakCount, 20);
  ASSERT_EQ(f.platform.messages.size(), 1u);
  EXPECT_NE(f.platform.messages[0].find("The peaks are left as they were."), std::string::npos);

  clearpeaksClick(f.ws);
  EXPECT_EQ(f.m.PeakCount, 0);
  EXPECT_EQ(f.m.PeakTotal, 0);
  EXPECT_DOUBLE_EQ(f.m.PeakHeight[1], 0);
  std::filesystem::remove_all(folder);
}

TEST(PeakEdits, InitGrphTurnsModesAndViewSwitchesOffAndDropsCopies) {
  PeakFixture f;
  f.mode("Name1Click");
  f.ws.view.display.ShowCell = f.ws.view.display.Stereo = true;
  f.m.NonHTotal = 3;  // two copies held
  InitGBttns1Click(f.ws);
  EXPECT_FALSE(f.ws.edit.isOn(EditMode::Name));
  EXPECT_FALSE(f.ws.controls["Name1Click"].checked);
  EXPECT_FALSE(f.ws.view.display.ShowCell);
  EXPECT_FALSE(f.ws.view.display.Stereo);
  // InitGBttns drops the two copies, bringing NonHTotal back to the one real atom.
  EXPECT_EQ(f.m.NonHTotal, 1);
  EXPECT_EQ(f.ws.edit.modeIndicatorText, "");
}

}  // namespace
}  // namespace ruvo::testing
