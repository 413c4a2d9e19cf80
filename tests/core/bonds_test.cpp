/*
 * Tests bond detection. Atoms are placed at chosen Cartesian positions with element radii, bonds
 * are rebuilt through detectBonds, commands or threshold setters, and the resulting lists of index
 * pairs are compared. The cases cover the strict limit of threshold × (sum of radii) / 10, the
 * scan order and the kind of each list, BIND lines, full lists with their messages, and the
 * setters for the controls. Two tests check that the grid scan matches the all-pairs reference on
 * random clouds and on extreme coordinates.
 */
#include "crystal/bonds.h"

#include <gtest/gtest.h>

#include <random>

#include "app/commands.h"
#include "bond_reference.h"
#include "crystal/crystal_commands.h"
#include "crystal_fixture.h"

namespace ruvo {
namespace {

using testing::CrystalTest;

}  // namespace

// This sits in namespace ruvo, outside the anonymous one, so that googletest finds it by
// argument-dependent lookup when it prints a failing BondPair.
void PrintTo(const BondPair& pair, std::ostream* os) {
  *os << "(" << pair.first << "," << pair.second << ")";
}

namespace {

std::vector<BondPair> pairs(std::initializer_list<std::pair<int, int>> list) {
  std::vector<BondPair> out;
  for (auto [a, b] : list) out.push_back({a, b});
  return out;
}

TEST_F(CrystalTest, TheBondTestIsStrictAgainstTheControlValue) {
  const int c = element("C", 0.77);
  atom(kNonH, "C1", c, 0, 0, 0);
  atom(kNonH, "C2", c, 1.69, 0, 0);
  // Exactly at the limit for BndThr 11: 11 × 1.54 / 10.
  atom(kNonH, "C3", c, 10, 0, 0);
  atom(kNonH, "C4", c, 10 + 11 * (0.77 + 0.77) / 10, 0, 0);
  struct Case {
    int value;
    std::vector<BondPair> bonds;
  };
  // At 10 the limit is 1.54, so C1–C2 at 1.69 is out. At 12 it is 1.848, so both pairs are in. At
  // 11 only C1–C2 bonds, because a distance equal to the limit does not count.
  const std::vector<Case> cases = {{11, pairs({{1, 2}})}, {10, {}}, {12, pairs({{1, 2}, {3, 4}})}};
  for (const Case& t : cases) {
    setBondThreshold(ws, t.value);
    EXPECT_EQ(ws.crystal.bonds.nonH, t.bonds) << "BndThr " << t.value;
  }
  // A value of 25 is clamped to 20.
  setBondThreshold(ws, 25);  // the control stops at 20
  EXPECT_EQ(ws.crystal.thresholds.BndThr, 20);
}

TEST_F(CrystalTest, ListsKeepTheirScanOrderAndTheirKinds) {
  const int c = element("C", 0.77), h = element("H", 0.8), x = element("Xx", 0);
  // Peaks have sfac 0, so slot 0 gives their radius.
  ws.model.ElemRadius[0] = 0.8;  // peaks
  atom(kNonH, "C1", c, 0, 0, 0);
  atom(kNonH, "C2", c, 1.5, 0, 0);
  atom(kNonH, "C3", c, 0, 1.5, 0);
  atom(kNonH, "X4", x, 0.75, 0.75, 1.0);  // not in the table: radius 0
  atom(kNonH, "C5", c, 1.5, 0, 0);        // a copy lying on C2 bonds to it at distance 0
  atom(kHydrogen, "H1", h, 0, 0, 1.0);
  atom(kHydrogen, "H2", h, 1.5, 0, -1.0);
  atom(kPeak, "", 0, 0, -1.2, 0);
  atom(kPeak, "", 0, 0, -2.6, 0);
  std::vector<std::string> messages = detectBonds(ws.model, {}, ws.crystal.bonds);
  EXPECT_TRUE(messages.empty());
  const BondLists& b = ws.crystal.bonds;
  // C1 is 1.5 from C2, C3 and C5, and C5 lies on C2. C2–C3 at 2.12 is over 1.694, and X4 with
  // radius 0 has a limit of only 0.847.
  EXPECT_EQ(b.nonH, pairs({{1, 2}, {1, 3}, {1, 5}, {2, 5}}));
  // The limit for H–C is 11 × 1.57 / 10 = 1.727. H1 is 1.0 from C1 but 1.80 from C2, while H2 is
  // 1.0 from both C2 and C5.
  EXPECT_EQ(b.hydrogen, pairs({{1, 1}, {2, 2}, {2, 5}}));
  // Peak 1 is 1.2 from C1, and the two peaks are 1.4 apart against 11 × 1.6 / 10 = 1.76. Peak 2 is
  // 2.6 from C1 and bonds to no atom.
  EXPECT_EQ(b.peakAtom, pairs({{1, 1}}));
  EXPECT_EQ(b.peakPeak, pairs({{1, 2}}));

  // With the options off those lists stay as the last rebuild left them.
  ws.model.CartZ[kHydrogen][1] = 9;
  ws.model.CartY[kPeak][2] = 9;
  // H1 and peak 2 were moved away, but with both options off their lists are not rebuilt.
  detectBonds(ws.model, {11, 11, false, false, 30000}, ws.crystal.bonds);
  EXPECT_EQ(b.hydrogen, pairs({{1, 1}, {2, 2}, {2, 5}}));
  EXPECT_EQ(b.peakPeak, pairs({{1, 2}}));
  detectBonds(ws.model, {11, 11, true, true, 30000}, ws.crystal.bonds);
  EXPECT_EQ(b.hydrogen, pairs({{2, 2}, {2, 5}}));
  EXPECT_TRUE(b.peakPeak.empty());
  // PkBThr is the factor for both peak lists.
  detectBonds(ws.model, {11, 7, true, true, 30000}, ws.crystal.bonds);
  // With PkBThr 7 the peak–C limit is 7 × 1.57 / 10 = 1.099, below peak 1's distance of 1.2.
  EXPECT_TRUE(b.peakAtom.empty());
}

TEST_F(CrystalTest, BindAddsNamedPairsOnly) {
  const int c = element("C", 0.77), h = element("H", 0.8);
  atom(kNonH, "C1", c, 0, 0, 0);
  atom(kNonH, "C5", c, 5, 0, 0);
  atom(kNonH, "C6", c, 6.4, 0, 0);
  atom(kHydrogen, "H1", h, 9, 9, 9);
  command("TITL bind");
  command("BIND C1 C5");       // 5 Å apart: bonded all the same
  command("bind   c6   C5 ");  // any case and spacing
  command("BIND C1 C5_$1");    // symmetry suffix: no atom of that name
  command("BIND C1 C5 C6");    // more than two atoms
  command("BIND C1 H1");       // H atoms are not bound this way
  command("BIND C5 C6");       // already found by the scan: listed twice
  command("REM BIND C1 C6");
  detectBonds(ws.model, {}, ws.crystal.bonds);
  // The scan gives C5–C6 (1.4 apart) first. Then come the valid BIND lines in order: C1 C5, C6 C5
  // and C5 C6. Lines with a suffix, three atoms, an H atom or REM are ignored.
  EXPECT_EQ(ws.crystal.bonds.nonH, pairs({{2, 3}, {1, 2}, {3, 2}, {2, 3}}));
}

TEST_F(CrystalTest, AFullListKeepsItsFirstPairsAndSaysSo) {
  // Five carbons 1.5 apart form a chain of four bonds. The scan stops after three with one
  // message, and BIND C1 C5 then finds the list full and adds a second one.
  ws.limits.con_max = 3;
  const int c = element("C", 0.77);
  for (int i = 0; i < 5; ++i) atom(kNonH, "C" + std::to_string(i + 1), c, 1.5 * i, 0, 0);
  command("BIND C1 C5");
  DetectConnection(ws);
  const std::string full = "The number of components (nhbonds) exceeds the Maximum allowed (3)!!";
  EXPECT_EQ(platform.messages, (std::vector<std::string>{full, full}));  // the scan, then BIND
  EXPECT_EQ(ws.crystal.bonds.nonH, pairs({{1, 2}, {2, 3}, {3, 4}}));
  EXPECT_EQ(bondOverflowMessage("pkbonds2", 30000),
            "The number of components (pkbonds2) exceeds the Maximum allowed (30000)!!");
}

TEST_F(CrystalTest, ThresholdControlsAreSetters) {
  CommandRegistry registry;
  registerCrystalCommands(registry, ws);
  element("C", 0.77);
  atom(kNonH, "C1", 1, 0, 0, 0);
  atom(kNonH, "C2", 1, 1.6, 0, 0);
  (*registry.setter("BndThr"))("10");
  EXPECT_TRUE(ws.crystal.bonds.nonH.empty());
  (*registry.setter("BndThr"))("11");
  EXPECT_EQ(ws.crystal.bonds.nonH.size(), 1u);
  EXPECT_EQ(ws.windows.distances.table().rowCount(), 1);  // the table follows every rebuild
  const int redraws = ws.redrawCount;
  // Each digit setter redraws once. The digits 0, 1, 5, 0 give the text "1.5", with no trailing
  // zero.
  for (auto [name, value] : {std::pair{"PksThr.Tens", "0"},
                             {"PksThr.Units", "1"},
                             {"PksThr.Tenths", "5"},
                             {"PksThr.Hundredths", "0"}}) {
    (*registry.setter(name))(value);
  }
  EXPECT_EQ(ws.crystal.thresholds.PeakThresholdText, "1.5");
  EXPECT_DOUBLE_EQ(ws.crystal.thresholds.PeakThreshold, 1.5);
  EXPECT_EQ(ws.redrawCount, redraws + 4);
  (*registry.setter("PksThr.Hundredths"))("7");
  EXPECT_EQ(ws.crystal.thresholds.PeakThresholdText, "1.57");
  // A value that is not a number throws and leaves the threshold at 11.
  EXPECT_THROW((*registry.setter("PkBThr"))("eleven"), CommandError);
  EXPECT_EQ(ws.crystal.thresholds.PkBThr, 11);
}

// Random clouds with coincident atoms, pairs at exactly their limit, atoms without a
// radius and long bonds: the grid gives the lists and messages of the plain scan.
TEST_F(CrystalTest, GridScanEqualsAllPairsOnRandomClouds) {
  StructureModel& m = ws.model;
  const int c = element("C", 0.77), n = element("N", 0.71), h = element("H", 0.8);
  const int none = element("Q", 0), heavy = element("I", 1.39);
  const int kinds[] = {c, c, c, n, none, heavy};
  m.ElemRadius[0] = 0.8;
  // The fixed seed makes every run use the same 60 clouds.
  std::mt19937 random(20261213);
  for (int round = 0; round < 60; ++round) {
    m.NonHTotal = m.NonHCount = m.HTotal = m.HCount = m.PeakTotal = m.PeakCount = 0;
    const double side = std::uniform_real_distribution<double>(3, 25)(random);
    std::uniform_real_distribution<double> where(-side / 2, side / 2);
    std::uniform_int_distribution<int> pick(0, 5);
    const int atoms = std::uniform_int_distribution<int>(0, 400)(random);
    for (int i = 0; i < atoms; ++i) {
      // Every seventh atom is hydrogen, and every eleventh of the rest is a peak.
      const int kind = i % 7 == 0 ? kHydrogen : i % 11 == 0 ? kPeak : kNonH;
      const int sfac = kind == kHydrogen ? h : kinds[pick(random)];
      const int index = atom(kind, "A", sfac, where(random), where(random), where(random));
      const std::size_t k = static_cast<std::size_t>(kind), j = static_cast<std::size_t>(index);
      if (kind == kNonH && index > 1 && i % 5 == 0) {
        // On top of an earlier atom, or exactly at the C-C limit from it along one axis.
        const std::size_t prev = j - 1;
        // Every tenth atom lies on the one before it, and other multiples of five lie exactly
        // 1.694 away. Both are made carbon so that this distance is exactly their limit.
        m.CartX[k][j] = m.CartX[k][prev] + (i % 10 == 0 ? 0.0 : 11 * (0.77 + 0.77) / 10);
        m.CartY[k][j] = m.CartY[k][prev];
        m.CartZ[k][j] = m.CartZ[k][prev];
        m.NonHSfac[j] = m.NonHSfac[prev] = static_cast<std::uint8_t>(c);
      }
    }
    BondScanSettings settings;
    settings.BndThr = std::uniform_int_distribution<int>(1, 20)(random);
    settings.PkBThr = std::uniform_int_distribution<int>(1, 20)(random);
    settings.showHs = round % 4 != 1;
    settings.showPks = round % 4 != 2;
    // Every third round draws conMax from 0..40 so that lists overflow.
    settings.conMax = round % 3 == 0 ? std::uniform_int_distribution<int>(0, 40)(random) : 30000;
    BondLists grid, plain;
    // Both sides start with the same hydrogen list, so rounds with "Show Hs" off check that it is
    // kept.
    grid.hydrogen = plain.hydrogen = pairs({{7, 7}});  // kept while "Show Hs" is off
    const std::vector<std::string> gridMessages = detectBonds(m, settings, grid);
    const std::vector<std::string> plainMessages = testing::detectBondsAllPairs(m, settings, plain);
    ASSERT_EQ(gridMessages, plainMessages) << "round " << round;
    ASSERT_EQ(grid, plain) << "round " << round;
  }
}

TEST_F(CrystalTest, GridScanCopesWithFarAndUnusableCoordinates) {
  StructureModel& m = ws.model;
  const int c = element("C", 0.77);
  atom(kNonH, "C1", c, 0, 0, 0);
  atom(kNonH, "C2", c, 1.5, 0, 0);
  atom(kNonH, "C3", c, 1e9, 0, 0);
  atom(kNonH, "C4", c, 1e9, 1.5, 0);
  atom(kNonH, "C5", c, std::nan(""), 0, 0);
  atom(kNonH, "C6", c, 1.0 / 0.0, 0, 0);
  BondLists grid, plain;
  detectBonds(m, {}, grid);
  testing::detectBondsAllPairs(m, {}, plain);
  // Atoms near 1e9 still bond to each other. NaN and infinite coordinates never pass the distance
  // test.
  EXPECT_EQ(grid.nonH, pairs({{1, 2}, {3, 4}}));
  EXPECT_EQ(grid, plain);
  m.ElemRadius[static_cast<std::size_t>(c)] = 1.0 / 0.0;  // everything in reach
  detectBonds(m, {}, grid);
  testing::detectBondsAllPairs(m, {}, plain);
  EXPECT_EQ(grid, plain);
  // With an infinite radius every finite distance qualifies. That gives the 6 pairs among the four
  // finite atoms, since infinity is not below infinity and NaN compares false.
  EXPECT_EQ(grid.nonH.size(), 6u);
}

}  // namespace
}  // namespace ruvo
