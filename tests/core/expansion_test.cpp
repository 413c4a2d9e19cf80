// Symmetry expansion and packing: the searches against their plain definitions, the
// copies and their labels, the unit files, and the controls that drive them.
#include "crystal/expansion.h"

#include <gtest/gtest.h>

#include <random>

#include "app/commands.h"
#include "crystal/expansion_commands.h"
#include "crystal/geometry.h"
#include "crystal/space_group_commands.h"
#include "crystal/space_groups.h"
#include "expansion_reference.h"
#include "ins_file_fixture.h"

namespace ruvo {
namespace {

// A model of `atoms` random non-H atoms of two elements in a random cell.
StructureModel randomModel(std::mt19937& rng, int atoms) {
  Limits limits;
  limits.atm_max = std::max(atoms, 10);
  limits.exp_max = std::max(atoms * 40, 100);
  StructureModel m;
  m.resize(limits);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  m.CellA = 6 + 10 * unit(rng);
  m.CellB = 6 + 10 * unit(rng);
  m.CellC = 6 + 10 * unit(rng);
  m.CellAlpha = 80 + 20 * unit(rng);
  m.CellBeta = 90 + 25 * unit(rng);
  m.CellGamma = 80 + 20 * unit(rng);
  BuildOrthoMatrix(m);
  m.ElementCount = 2;
  m.ElemRadius[1] = 0.77;
  m.ElemRadius[2] = 1.1;
  m.NonHCount = m.NonHTotal = atoms;
  // A lump of atoms somewhere in the cell, so some groups bond and some do not.
  const double lump = 0.15 + 0.5 * unit(rng);
  const std::array<double, 3> at{unit(rng), unit(rng), unit(rng)};
  for (int j = 1; j <= atoms; ++j) {
    const auto u = static_cast<std::size_t>(j);
    m.FracX[kNonH][u] = at[0] + lump * unit(rng);
    m.FracY[kNonH][u] = at[1] + lump * unit(rng);
    m.FracZ[kNonH][u] = at[2] + lump * unit(rng);
    m.NonHSfac[u] = static_cast<std::uint8_t>(1 + j % 2);
    m.NonHLabel[u] = "C" + std::to_string(j);
  }
  return m;
}

TEST(Expansion, TheGridSearchFindsTheUnitsOfThePlainDefinition) {
  std::mt19937 rng(20261213);
  const std::vector<std::pair<int, int>> groups = {{2, 1},  {14, 1}, {15, 1}, {19, 1},
                                                   {43, 1}, {61, 1}, {65, 1}, {1, 3}};
  int withUnits = 0, full = 0;
  for (int trial = 0; trial < 48; ++trial) {
    SCOPED_TRACE(trial);
    const auto [number, setting] = groups[static_cast<std::size_t>(trial) % groups.size()];
    const OperatorSet ops = builtInGroup(number, setting).operators;
    const StructureModel m = randomModel(rng, 2 + trial);
    const int bndThr = 5 + trial % 12;
    const std::vector<SymmetryUnit> expected = testing::findConnectedUnitsAllPairs(m, ops, bndThr);
    EXPECT_EQ(findConnectedUnits(m, ops, bndThr), expected);
    withUnits += !expected.empty();
    full += expected.size() == kConnectedUnitMax;
  }
  // The cases cover searches that find nothing, some units, and the 32-unit stop.
  EXPECT_GT(withUnits, 5);
  EXPECT_LT(withUnits, 48);
  EXPECT_GT(full, 0);
}

TEST(Expansion, CopyLabelsAndUnitFileLines) {
  struct Case {
    std::string label;
    int unit;
    std::string copy;
  };
  for (const Case& c : std::vector<Case>{{"C1", 3, "C1*3"},
                                         {"N1", 12, "N1*12"},
                                         {"C12A345", 1, "C12A345*"},
                                         {"C12A345", 12, "C12A345*"},
                                         {"C12A3456", 2, "C12A3456"},
                                         {" O5 ", 2, "O5*2"}}) {
    EXPECT_EQ(copyLabel(c.label, c.unit), c.copy) << c.label;
  }

  const std::vector<SymmetryUnit> units = {{2, {1, 0, -1}, " -X+1, Y+1/2, -Z+1/2-1"},
                                           {12, {-2, 10, 3}, " X, Y, Z"}};
  const std::vector<std::string> lines = unitFileLines(units);
  EXPECT_EQ(lines, (std::vector<std::string>{"    2    1    0   -1      -X+1, Y+1/2, -Z+1/2-1",
                                             "   12   -2   10    3      X, Y, Z"}));
  // Read back, the code loses its leading blank; lines that hold no unit are passed over.
  std::vector<std::string> file = lines;
  file.insert(file.begin() + 1, {"", "garbage", "    2    1"});
  const std::vector<SymmetryUnit> read = readUnitFileLines(file);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].op, 2);
  EXPECT_EQ(read[0].shift, (std::array<int, 3>{1, 0, -1}));
  EXPECT_EQ(read[0].code, "-X+1, Y+1/2, -Z+1/2-1");
  EXPECT_EQ(read[1].shift, (std::array<int, 3>{-2, 10, 3}));
}

TEST(Packing, TheBoxTestAndItsShiftRange) {
  const OperatorSet p1 = builtInGroup(1, 1).operators;
  const std::array<double, 6> cellBox{-0.1, 1.1, -0.1, 1.1, -0.1, 1.1};
  // An image at 1.1 exactly is outside: the test is strict.
  EXPECT_TRUE(findPackingUnits(p1, {0.1, 0.5, 0.5}, cellBox, 200).units.empty());
  // nearest(1.1) + 2 = 3 is the last shift tried.
  const PackingSearch far = findPackingUnits(p1, {-1.95, 0.5, 0.5}, cellBox, 200);
  ASSERT_EQ(far.units.size(), 2u);
  EXPECT_EQ(far.units[0].shift, (std::array<int, 3>{2, 0, 0}));
  EXPECT_EQ(far.units[1].shift, (std::array<int, 3>{3, 0, 0}));
  EXPECT_EQ(far.units[1].code, " X+3, Y, Z");
  // More units than the list holds: the first ones are kept and the overflow is told.
  const std::array<double, 6> wide{-3, 4, -3, 4, -3, 4};
  const PackingSearch many = findPackingUnits(p1, {0.5, 0.5, 0.5}, wide, 200);
  EXPECT_TRUE(many.overflow);
  EXPECT_EQ(many.units.size(), 200u);
  EXPECT_EQ(many.units[0].shift, (std::array<int, 3>{-3, -3, -3}));
}

class ExpansionControls : public testing::InsFileFixture {
 protected:
  void SetUp() override { registerAllCommands(registry, ws); }
  void run(const std::string& name) { (*registry.handler(name))(); }
  void set(const std::string& name, const std::string& value) { (*registry.setter(name))(value); }
  // A P21/c structure: half a molecule around the inversion centre at (1/2, 1/2, 1/2),
  // two H atoms and three peaks.
  std::string halfMolecule() {
    return "TITL half\nCELL 0.71073 10 10 10 90 90 90\nZERR 4 0 0 0 0 0 0\nLATT 1\n"
           "SYMM -X, 0.5+Y, 0.5-Z\nSFAC C H\nUNIT 4 4\n"
           "REM SPCG       P21/c   14    1\nL.S. 4\nFVAR 1.0\n"
           "C1 1 0.57 0.5 0.5 11.0 0.05\nC2 1 0.66 0.6 0.5 11.0 0.05\n"
           "H1 2 0.70 0.65 0.5 11.0 -1.2\nH2 2 0.72 0.55 0.5 11.0 -1.2\n"
           "HKLF 4\nEND\nQ1 1 0.1 0.1 0.1 11.0 0.05 1.5\nQ2 1 0.2 0.1 0.1 11.0 0.05 1.2\n"
           "Q3 1 0.3 0.1 0.1 11.0 0.05 1.1\n";
  }
  CommandRegistry registry;
};

TEST_F(ExpansionControls, ExpandCompletesAMoleculeOnAnInversionCentre) {
  ASSERT_TRUE(openText("half.res", halfMolecule()));
  ASSERT_EQ(ws.spaceGroup.operators.count(), 4);
  const StructureModel& m = ws.model;
  ASSERT_EQ(m.NonHCount, 2);
  ASSERT_EQ(m.PeakCount, 3);
  takeMessages();
  run("ExpandConnections1Click");
  EXPECT_EQ(takeMessages(),
            std::vector<std::string>{"1 Units Connected!  Change the Yellow SpinButton!"});
  const UnitListState& list = ws.crystal.unitList;
  ASSERT_EQ(list.units.size(), 1u);
  EXPECT_EQ(list.units[0].op, 3);
  EXPECT_EQ(list.units[0].shift, (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(list.codeText, " -X+1, -Y+1, -Z+1");
  EXPECT_EQ(list.selector, 1);
  EXPECT_EQ(list.selectorMax, 1);
  EXPECT_TRUE(list.selectorShown);
  EXPECT_FALSE(list.restoreButtonsShown);
  EXPECT_TRUE(ws.controls["ExpandConnections1Click"].checked);
  EXPECT_EQ(read("expand.txt"), "    3    1    1    1      -X+1, -Y+1, -Z+1\n");

  // The copies: labels, elements and positions of the inverted half.
  EXPECT_EQ(m.NonHTotal, 4);
  EXPECT_EQ(m.HTotal, 4);
  EXPECT_EQ(m.PeakTotal, 6);
  EXPECT_EQ(m.NonHLabel[3], "C1*1");
  EXPECT_EQ(m.HLabel[4], "H2*1");
  EXPECT_EQ(m.NonHSfac[4], m.NonHSfac[2]);
  // C1 and its image lie 1.4 Å apart through the centre; the centre is the drawing origin
  // of neither, so compare with the model atom.
  EXPECT_NEAR(AtomDistance(m, kNonH, 1, kNonH, 3), 1.4, 1e-9);
  EXPECT_NEAR(m.CartX[kNonH][3] + m.CartX[kNonH][1], 2 * (5 - ws.view.DrawCentre[0]), 1e-9);
  const auto bonded =
      std::find(ws.crystal.bonds.nonH.begin(), ws.crystal.bonds.nonH.end(), BondPair{1, 3});
  EXPECT_NE(bonded, ws.crystal.bonds.nonH.end());

  // Back to the model atoms with the selector at 0, and off.
  set("SpinEdit19", "0");
  EXPECT_EQ(m.NonHTotal, 2);
  EXPECT_EQ(list.codeText, "");
  run("Remove1Click");  // with Expand on: switches it off
  EXPECT_FALSE(ws.view.display.Expand);
  EXPECT_FALSE(list.selectorShown);
  EXPECT_TRUE(list.restoreButtonsShown);
  EXPECT_EQ(ws.edit.UnitsShown, 0);

  // ReExp brings the saved list back without the check box.
  run("ReExp1Click");
  EXPECT_EQ(list.ReExpChk, 1);
  EXPECT_EQ(list.codeText, "-X+1, -Y+1, -Z+1");
  EXPECT_EQ(m.NonHTotal, 4);
  set("SpinEdit19", "0");
  EXPECT_EQ(m.NonHTotal, 2);
  run("Remove1Click");
  EXPECT_EQ(list.ReExpChk, 0);
  EXPECT_FALSE(list.selectorShown);
}

TEST_F(ExpansionControls, NoConnectionAndTheExpansionLimits) {
  std::string text = halfMolecule();
  text.replace(text.find("C2 1 0.66 0.6 0.5"), 17, "C2 1 0.25 0.2 0.1");
  text.replace(text.find("C1 1 0.57 0.5 0.5"), 17, "C1 1 0.20 0.1 0.3");
  ASSERT_TRUE(openText("apart.res", text));
  takeMessages();
  set("CheckBox4", "1");
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_EQ(ws.crystal.unitList.codeText, "No Connection Detected!");
  EXPECT_EQ(ws.crystal.unitList.selectorMax, 0);
  EXPECT_EQ(ws.model.NonHTotal, 2);
  EXPECT_FALSE(exists("expand.txt"));

  // Copies beyond exp_max: those made so far stay, one message per kind.
  StructureModel& m = ws.model;
  ws.crystal.unitList.units = {{2, {0, 0, 0}, ""}, {3, {0, 0, 0}, ""}, {4, {0, 0, 0}, ""}};
  m.NonHTotal = m.NonHCount;
  m.PeakTotal = m.PeakCount;
  EXPECT_FALSE(appendUnitCopies(m, ws.spaceGroup.operators, ws.crystal.unitList.units, 3, kPeak,
                                ws.view.DrawCentre, 100));
  EXPECT_EQ(m.PeakTotal, 12);
  // Peak 3 in unit 2 is peak 9 (3 + 2·3) and keeps no label.
  EXPECT_NEAR(m.CartX[kPeak][9] + ws.view.DrawCentre[0],
              fracToCartesian(m, ws.spaceGroup.operators.apply(3, {0.3, 0.1, 0.1}))[0], 1e-9);
  EXPECT_EQ(appendUnitCopies(m, ws.spaceGroup.operators, ws.crystal.unitList.units, 3, kNonH,
                             ws.view.DrawCentre, 5),
            "Sorry, the number of nonH atoms expanded exceeds the Maximum (5)!!");
  EXPECT_EQ(m.NonHTotal, 4);
  EXPECT_EQ(appendUnitCopies(m, ws.spaceGroup.operators, ws.crystal.unitList.units, 3, kHydrogen,
                             ws.view.DrawCentre, 3),
            "Sorry, the number ofH atoms expanded exceeds the Maximum (3)!!");
}

TEST_F(ExpansionControls, PackingFillsTheBoxAndRePckRestoresIt) {
  std::filesystem::copy_file(
      std::filesystem::path(RUVO_CORPUS_DIR) / "shelx/p21c_model_finished.res",
      folder / "p21c_model_finished.res");
  ASSERT_TRUE(open(folder / "p21c_model_finished.res"));
  takeSpaceGroupHint(ws);
  ASSERT_EQ(ws.spaceGroup.symbol, "P21/c");
  const StructureModel& m = ws.model;
  const int n = m.NonHCount;
  // The box is the cell around the centroid: every operator puts the centroid in it once.
  const CellReferencePoints& points = ws.crystal.cellPoints;
  for (int b = 0; b < 6; ++b) {
    const int origin = b < 2 ? points.u : b < 4 ? points.v : points.w;
    set("TForm14.Edit" + std::to_string(b + 1), std::to_string(origin + b % 2));
  }
  takeMessages();
  set("CheckBox31", "1");
  EXPECT_EQ(takeMessages(), std::vector<std::string>{
                                "3 Units Added!  Change the Yellow SpinButton for Information!"});
  const UnitListState& list = ws.crystal.unitList;
  ASSERT_EQ(list.units.size(), 3u);
  std::vector<int> ops;
  for (const SymmetryUnit& unit : list.units) ops.push_back(unit.op);
  EXPECT_EQ(ops, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(list.codeText, "Packing View");
  EXPECT_EQ(m.NonHTotal, 4 * n);
  EXPECT_EQ(m.HTotal, 4 * m.HCount);
  // The drawing is centred on the cell.
  for (std::size_t axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(ws.view.FramePoint[1][axis] + ws.view.FramePoint[7][axis], 0, 1e-9);
  }
  const std::string saved = read("packing.txt");

  set("CheckBox31", "0");
  EXPECT_EQ(m.NonHTotal, n);
  run("RePck1Click");
  EXPECT_EQ(m.NonHTotal, 4 * n);
  EXPECT_EQ(list.codeText, "Packing View");
  EXPECT_EQ(read("packing.txt"), saved);
  run("Remove1Click");
  EXPECT_EQ(m.NonHTotal, n);

  // A bound that is no number stops the command and leaves the box unticked.
  set("TForm14.Edit2", "1.x");
  EXPECT_THROW(set("CheckBox31", "1"), CommandError);
  EXPECT_FALSE(ws.view.display.Packing);
  set("TForm14.SpinEdit2", "15");
  EXPECT_EQ(ws.crystal.packingRange.bounds[1], "1.5");
}

}  // namespace
}  // namespace ruvo
