/*
 * Checks the tables built from bonds: the interatomic distance list, the distances and angles
 * around one atom or peak, the picked-pair distance with the DispBond check, and a batch dump of
 * the distance window. DetectConnection fills ws.crystal.bonds and the table. ShowDistances
 * rebuilds the table from whatever bonds are present. buildDistancesAndAngles and
 * showDistancesAndAngles fill and show a second window for one chosen atom.
 */
#include "crystal/distance_tables.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/batch.h"
#include "app/commands.h"
#include "crystal/bonds.h"
#include "crystal_fixture.h"
#include "test_support.h"

namespace ruvo {
namespace {

using testing::CrystalTest;

std::vector<std::string> row(const StringGrid& grid, int r) {
  return grid.row(r);
}

TEST_F(CrystalTest, InteratomicDistancesListEveryBondInListOrder) {
  // element takes a name and a covalent radius. Peaks use element 0, whose radius is set to 0.8 on
  // the next line.
  const int c = element("C", 0.77), h = element("H", 0.8);
  ws.model.ElemRadius[0] = 0.8;
  atom(kNonH, "C1", c, 0, 0, 0);
  atom(kNonH, "C2", c, 1.523489, 0, 0);
  atom(kHydrogen, "H1", h, 0, 1.0, 0);
  // The peak's z is 12.3456789 − 10.4 = 1.9456789 Å above C1.
  atom(kPeak, "", 0, 0, 0, 12.3456789 - 10.4);  // 1.9456789 from C1
  atom(kPeak, "", 0, 0, 0, 2.0 + 1.9456789);    // 2 from the first peak
  command("BIND C2 C1");
  ws.crystal.thresholds.PkBThr = 13;
  DetectConnection(ws);
  const StringGrid& t = ws.windows.distances.table();
  ASSERT_EQ(t.rowCount(), 5);
  // Distances are cut, not rounded: 1.523489 shows as "1.5234". The last column is the sum of
  // radii, 0.77 + 0.77 = 1.54. Numbering restarts at 1 in each bond group.
  EXPECT_EQ(row(t, 0), (std::vector<std::string>{"1", "C1", "C2", "1.5234", "1.54"}));
  EXPECT_EQ(row(t, 1), (std::vector<std::string>{"2", "C2", "C1", "1.5234", "1.54"}));
  EXPECT_EQ(row(t, 2), (std::vector<std::string>{"1", "H1", "C1", "1", "1.57"}));
  EXPECT_EQ(row(t, 3), (std::vector<std::string>{"1", "Pk.1", "C1", "1.9456", "1.57"}));
  // Two peak radii give 0.8 + 0.8 = 1.6.
  EXPECT_EQ(row(t, 4), (std::vector<std::string>{"1", "Pk.1", "Pk.2", "2", "1.6"}));

  // Far apart, a pair shows twelve-and-more ångström cut, not rounded.
  ws.crystal.bonds = {};
  ws.crystal.bonds.nonH.push_back({1, 2});
  ws.model.CartX[kNonH][2] = 12.3456789;
  ShowDistances(ws);
  // At 12.3456789 Å only three decimals remain, and they are still cut.
  EXPECT_EQ(ws.windows.distances.table().cell(0, 3), "12.345");
  ws.crystal.bonds = {};
  ShowDistances(ws);
  EXPECT_EQ(ws.windows.distances.table().rowCount(), 0);
}

TEST_F(CrystalTest, DistancesAndAnglesAroundAnAtomOrAPeak) {
  const int c = element("C", 0.77), h = element("H", 0.8);
  ws.model.ElemRadius[0] = 0.8;
  atom(kNonH, "C1", c, 0, 0, 0);
  atom(kNonH, "C2", c, 1.5, 0, 0);
  atom(kNonH, "C3", c, 0, 1.5, 0);
  atom(kHydrogen, "H1", h, -0.6, -0.6, 0.6);
  atom(kPeak, "", 0, 0, 0, 1.2);
  atom(kPeak, "", 0, 0, 0, -1.3);
  // It is stored as peak 3 while PeakCount stays 2, so it is a copy of peak 1.
  atom(kPeak, "", 0, 1.5, 0, 1.2);  // a copy of peak 1: shares its height
  ws.model.PeakCount = 2;
  ws.model.PeakHeight[1] = 0.9;
  ws.model.PeakHeight[2] = 0.3;
  DetectConnection(ws);
  // This is set after DetectConnection, so peak 2 keeps its bond, and only the table builder drops
  // it.
  ws.crystal.thresholds.PeakThreshold = 0.5;  // peak 2 is below it

  buildDistancesAndAngles(ws, kNonH, 1);
  const StringGrid& t = ws.windows.distancesAngles.table;
  EXPECT_EQ(row(t, 0),
            (std::vector<std::string>{"Atom1", "Dist.", "Atom2", "Dist.", "Atom3", "Angle"}));
  // Neighbours C2, C3, H1, Pk.1: six pairs.
  ASSERT_EQ(t.rowCount(), 7);
  EXPECT_EQ(row(t, 1), (std::vector<std::string>{"C2", "1.5", "C1", "1.5", "C3", "90"}));
  EXPECT_EQ(row(t, 3), (std::vector<std::string>{"C2", "1.5", "C1", "1.2", "Pk.1", "90"}));
  EXPECT_EQ(row(t, 5), (std::vector<std::string>{"C3", "1.5", "C1", "1.2", "Pk.1", "90"}));
  // The C1–H1 distance is √(3 × 0.6²) = √1.08 = 1.0392, shown as "1.039".
  EXPECT_EQ(t.cell(2, 3), "1.039");   // C1-H1, sqrt(1.08) rounded to 0.001
  EXPECT_EQ(t.cell(2, 5), "125.26");  // C2-C1-H1, rounded to 0.01

  buildDistancesAndAngles(ws, kPeak, 3);  // the copy of peak 1, 1.2 above C2
  EXPECT_EQ(row(t, 1), (std::vector<std::string>{"C2", "1.2", "Pk.3", "1.5", "Pk.1", "90"}));
  buildDistancesAndAngles(ws, kPeak, 1);
  // Peak 1 has two neighbours, C1 and its copy 1.5 Å away, which gives one row.
  ASSERT_EQ(t.rowCount(), 2);
  EXPECT_EQ(row(t, 1), (std::vector<std::string>{"C1", "1.2", "Pk.1", "1.5", "Pk.3", "90"}));
  buildDistancesAndAngles(ws, kPeak, 2);  // below the threshold: touches C1 but shows nothing
  EXPECT_EQ(row(t, 1), (std::vector<std::string>{"Not", "Enough", "Bonds", "Here", "To", "Show!"}));
  buildDistancesAndAngles(ws, kHydrogen, 1);
  // H1 has only one neighbour, so there is no pair and only the message row.
  EXPECT_EQ(t.rowCount(), 2);
  EXPECT_EQ(t.cell(1, 0), "Not");

  showDistancesAndAngles(ws, kNonH, 1, 300, 200);
  EXPECT_TRUE(ws.windows.distancesAngles.visible);
  EXPECT_EQ(ws.windows.distancesAngles.anchorX, 300);
  // Kind 0 hides the window.
  showDistancesAndAngles(ws, 0, 0, 10, 10);
  EXPECT_FALSE(ws.windows.distancesAngles.visible);
}

TEST_F(CrystalTest, PickedPairDistanceAndTheDispBondOption) {
  const int c = element("C", 0.77);
  atom(kNonH, "C1", c, 0, 0, 0);
  atom(kNonH, "C2", c, 0, 3, 4);
  measurePickedPair(ws, kNonH, 1, kNonH, 2);
  // The 0, 3, 4 offsets give a 3-4-5 triangle, so the distance is 5.
  EXPECT_DOUBLE_EQ(ws.edit.PickedPairDistance, 5);
  ws.view.display.DispBond = true;
  EXPECT_FALSE(keepDispBond(ws));
  EXPECT_EQ(platform.messages,
            (std::vector<std::string>{"You should select the two atoms using \"Distance\"!"}));
  ws.view.display.DispBond = true;
  // This names a measured pair of kind 1, atoms 1 and 2, which lets DispBond stay on.
  ws.edit.MeasuredPair = {1, 1, 1, 2};
  EXPECT_TRUE(keepDispBond(ws));
}

TEST(DistanceTableBatch, DumpPrintsTheTableOfAnOpenedFile) {
  testing::ScratchFolder folder;
  testing::seedStartFolder(folder.path());
  std::filesystem::current_path(folder.path());
  std::filesystem::create_directories(folder.path() / "work");
  std::filesystem::copy_file(
      std::filesystem::path(RUVO_SOURCE_DIR) / "examples" / "tolylpropanamide.res",
      folder.path() / "work" / "tolpa.res");
  ScriptedPlatform platform;
  Workspace ws(platform, folder.path());
  CommandRegistry registry;
  registerAllCommands(registry, ws);
  // The "answer" line queues the file for the open dialog that Open1Click shows, and dump writes
  // the window's fields as tab-separated lines.
  std::istringstream script(
      "answer open work/tolpa.res\nOpen1Click\nShowDistances1Click\ndump TForm12\n");
  std::ostringstream out, err;
  ASSERT_EQ(runBatch(ws, registry, platform, script, out, err, folder.path()), 0) << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("window\tTForm12\ncaption\tInteratomic Distances\nvisible\t1\n"
                      "table\tStringGrid1\n1\tO1\tC"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\tH1\tN1\t"), std::string::npos) << text;
  // The table has one row for each bond in the four groups.
  EXPECT_EQ(ws.windows.distances.table().rowCount(),
            static_cast<int>(ws.crystal.bonds.nonH.size() + ws.crystal.bonds.hydrogen.size() +
                             ws.crystal.bonds.peakAtom.size() + ws.crystal.bonds.peakPeak.size()));
  EXPECT_GT(ws.crystal.bonds.nonH.size(), 10u);
}

}  // namespace
}  // namespace ruvo
