/*
 * Tests placing atoms around an anchor. A Locate click centres the view on an item and opens the
 * locating window. A fragment file is then placed relative to that anchor. Its header gives the
 * atom line count and whether an origin line follows, then come numbered element and x, y, z
 * lines. The result waits in Adjust mode until Apply. Other tests cover placing one atom along a
 * vector between two gravity-list atoms, setting the bond length of a terminal atom from a
 * Cartesian import, refusing unusable files or typed values without changing anything, and reading
 * back what fragmentLines writes.
 */
#include "editing/fragment_locating.h"

#include <gtest/gtest.h>

#include <cmath>

#include "crystal/bonds.h"
#include "crystal/elements.h"
#include "crystal/geometry.h"
#include "edit_fixture.h"
#include "exchange/fragment_file.h"
#include "test_support.h"
#include "windows/locating_window.h"

namespace ruvo::testing {
namespace {

using Vec = std::array<double, 3>;

// The message shown once a fragment is placed and its atoms wait in Adjust mode; the first test
// compares the last platform message against it.
constexpr const char* kAdjustNow =
    "Now in the \"Adjust\" mode!  After or without adjustment, press \"Apply\" to Update";

// Adds to the edit fixture a scratch folder for fragment files and helpers that read coordinates
// back by item kind and index, with 1 for the first item as the model stores them.
struct LocateFixture : EditFixture {
  ScratchFolder folder;
  // A reference into the workspace, so it sees each change the commands make to the locating
  // window.
  LocatingWindow& window = ws.windows.locating;

  // A Locate click on the item: the set-up centres the view on it and shows the window.
  void anchorOn(int kind, int i) {
    setModeFlag(ws, EditMode::Locate, true);
    clickOn(kind, i);
  }
  // Always writes the file as group.frg, the name the refusal messages quote, and places it on the
  // current anchor.
  void place(const std::string& content) { placeFragment(ws, folder.write("group.frg", content)); }
  // The Cartesian place as drawn; the Locate set-up shifts the view so that the anchor sits at the
  // origin.
  Vec drawn(int kind, int i) const {
    const auto k = static_cast<std::size_t>(kind), n = static_cast<std::size_t>(i);
    return {m.CartX[k][n], m.CartY[k][n], m.CartZ[k][n]};
  }
  // Fractional coordinates, which must follow the drawn places after a placement.
  Vec frac(int kind, int i) const {
    const auto k = static_cast<std::size_t>(kind), n = static_cast<std::size_t>(i);
    return {m.FracX[k][n], m.FracY[k][n], m.FracZ[k][n]};
  }
  // Adds the atom of the locating window's list row `row` to gravity list `list`.
  void gravity(int list, int row) {
    window.setGravityBox(list, true);
    window.atomRow = row;
    atomListDblClick(ws);
  }
  // Item counts taken before and after a refused input; the defaulted == lets one EXPECT_EQ
  // compare all four.
  struct Counts {
    int nonH, h, peaks, elements;
    bool operator==(const Counts&) const = default;
  };
  Counts counts() const { return {m.NonHCount, m.HCount, m.PeakCount, m.ElementCount}; }
};

// Compares the vectors component by component, so a failure names the axis; the default tolerance
// is for values that should agree up to rounding.
void expectNear(const Vec& a, const Vec& b, double tolerance = 1e-9) {
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tolerance) << "component " << k;
}

Vec minus(const Vec& a, const Vec& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// Header "2 1" means two atom lines follow an origin line. The origin line's C stands where the
// anchor is; the others are a C 1.5 Å along x and an O off the x axis.
const char* kTwoAtoms = "2   1\n0  C   0 0 0\n1  C   1.5 0 0\n2  O   0 1.2 0.3\n";

TEST(FragmentLocating, AGroupWithAnOriginLineRenamesTheAnchorAndPicksItFirst) {
  LocateFixture f;
  f.atom("C1", 2, 1);
  f.atom("C2", 3, 1);
  f.peak(1.0, 6, 6);
  // C1 becomes the anchor and is entered as row 0 of gravity list 0.
  f.anchorOn(kNonH, 1);
  EXPECT_TRUE(f.window.visible);
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::Locate));
  expectNear(f.drawn(kNonH, 1), {0, 0, 0});  // the view is centred on the anchor
  EXPECT_EQ(f.window.gravity[0].row(0), (std::vector<std::string>{"C1", "1", "1"}));

  f.place(kTwoAtoms);
  // The anchor is picked first, then the placed atoms in file order. The origin line adds no atom
  // but relabels the anchor with the next free label of its element.
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 1}, {kNonH, 3}, {kNonH, 4}}));
  EXPECT_EQ(f.label(kNonH, 1), "C3");  // the anchor took a new label of its element
  EXPECT_EQ(f.label(kNonH, 3), "C4");
  EXPECT_EQ(f.label(kNonH, 4), "O1");
  // O is the fourth element of the fixture's SFAC list (C H N O), so its SFAC number is 4.
  EXPECT_EQ(f.m.NonHSfac[4], 4);
  EXPECT_EQ(f.m.PeakCount, 1);  // the other peak stays
  expectNear(minus(f.drawn(kNonH, 3), f.drawn(kNonH, 1)), {1.5, 0, 0});
  expectNear(minus(f.drawn(kNonH, 4), f.drawn(kNonH, 1)), {0, 1.2, 0.3});
  // Fractional coordinates follow the drawn place (a cubic 10 Å cell).
  expectNear(minus(f.frac(kNonH, 4), f.frac(kNonH, 1)), {0, 0.12, 0.03});
  // Placing switches to Adjust mode, hides the locating window and leaves AdjustPending set until
  // Apply is pressed.
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::Adjust));
  EXPECT_TRUE(f.ws.edit.AdjustPending);
  EXPECT_FALSE(f.window.visible);
  ASSERT_FALSE(f.platform.messages.empty());
  EXPECT_EQ(f.platform.messages.back(), kAdjustNow);

  // Apply in Adjust mode keeps the places and ends the wait.
  ApplyButtonClick(f.ws);
  EXPECT_FALSE(f.ws.edit.AdjustPending);
  expectNear(minus(f.frac(kNonH, 4), f.frac(kNonH, 1)), {0, 0.12, 0.03});
}

TEST(FragmentLocating, APeakAnchorBecomesTheOriginAtomAndWithoutAnOriginLineStaysAsItIs) {
  LocateFixture f;
  f.atom("C1", 2, 1);
  f.peak(1.0, 4, 4);
  f.peak(1.0, 6, 6);
  f.anchorOn(kPeak, 1);
  // A peak carries no label, so the first gravity row stays blank.
  EXPECT_EQ(f.window.gravity[0].row(0), (std::vector<std::string>{"", "", ""}));
  f.place(kTwoAtoms);
  // The peak turns into non-H atom 2 with the origin line's element, and C2 is the next free
  // carbon label. The peak count drops from 2 to 1.
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 2}, {kNonH, 3}, {kNonH, 4}}));
  EXPECT_EQ(f.label(kNonH, 2), "C2");
  EXPECT_EQ(f.m.PeakCount, 1);

  LocateFixture g;
  g.atom("C1", 2, 1);
  g.peak(1.0, 6, 6);
  g.anchorOn(kNonH, 1);
  // Header "3 0" has no origin line, so all three lines are new atoms.
  g.place("3   0\n1 C 1.5 0 0\n2 C 0 1.5 0\n3 N 0 0 1.5\n");
  EXPECT_EQ(g.label(kNonH, 1), "C1");
  EXPECT_EQ(g.m.SelectMark[kNonH][1], 0);
  EXPECT_EQ(g.picks(), (std::vector<ItemRef>{{kNonH, 2}, {kNonH, 3}, {kNonH, 4}}));
  // Offsets are taken from the anchor, so the N at (0, 0, 1.5) sits 1.5 Å along z from C1.
  expectNear(minus(g.drawn(kNonH, 4), g.drawn(kNonH, 1)), {0, 0, 1.5});
  EXPECT_TRUE(g.ws.edit.AdjustPending);
}

TEST(FragmentLocating, WithoutPeaksLeftEverythingElseIsPickedForAdjust) {
  LocateFixture f;
  f.atom("C1", 2, 1);
  f.atom("C2", 3, 1);
  f.hydrogen("H1", 3.5, 2);
  f.anchorOn(kNonH, 1);
  f.place(kTwoAtoms);
  // With no peak in the structure, the picks are the atoms that were there besides the anchor, C2
  // and H1, not the placed ones.
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 2}, {kHydrogen, 1}}));
}

TEST(FragmentLocating, AnElementOnlyTheTableKnowsIsAppendedAndWrittenInSfac) {
  LocateFixture f;
  // The element table is replaced by one that holds only a Cl row. The fragment's CL matches that
  // row, though the structure's SFAC has no Cl.
  f.ws.windows.elements.table = StringGrid(elementTableHeader());
  f.ws.windows.elements.table.appendRow({"Cl", "CL", "cl", "35.45", "0.99", "65280"});
  f.atom("C1", 2, 1);
  f.peak(1.0, 6, 6);
  f.anchorOn(kNonH, 1);
  const int choices = f.ws.edit.ElementChoiceMax;
  f.place("1   0\n1 CL 1.77 0 0\n");
  // Appending raises the element count from 4 to 5 and the element choice count by one. The new
  // index 5 becomes the atom's SFAC number.
  EXPECT_EQ(f.m.ElementCount, 5);
  EXPECT_EQ(f.m.ElemSymbol[5], "Cl");
  EXPECT_DOUBLE_EQ(f.m.ElemWeight[5], 35.45);
  EXPECT_EQ(f.ws.edit.ElementChoiceMax, choices + 1);
  EXPECT_EQ(f.label(kNonH, 2), "Cl1");
  EXPECT_EQ(f.m.NonHSfac[2], 5);
  // The fifth command line is the SFAC line, rewritten with the appended symbol.
  EXPECT_EQ(f.commandLines()[4], "SFAC C H N O Cl");
}

TEST(FragmentLocating, AVectorPlacesOneAtomAlongMid1ToMid2FromTheOrigin) {
  LocateFixture f;
  f.atom("C1", 1, 2);    // A, the origin
  f.atom("C2", -2, 0);   // B
  f.atom("C3", 3, 4.5);  // C
  f.peak(1.0, 6, 6);
  f.anchorOn(kNonH, 1);
  // Turns on vector locating, which enables the vector controls. Gravity lists 1 and 2 then take
  // the atoms that give Mid(1) and Mid(2).
  locateWithVectorsClick(f.ws, true);
  EXPECT_TRUE(f.window.vectorControlsEnabled);
  f.gravity(1, 1);  // C2
  f.gravity(2, 2);  // C3
  f.gravity(2, 2);  // already listed: nothing added
  EXPECT_EQ(f.window.gravity[2].rowCount(), 1);
  setLocatingElement(f.ws, 3);  // N
  f.window.vectorLength = "1.5";
  const Vec a = f.drawn(kNonH, 1), b = f.drawn(kNonH, 2), c = f.drawn(kNonH, 3);
  applyVectorLocate(f.ws);
  // The new atom lies 1.5 Å from A along the unit vector of d = C − B. For example, a d of (3, 4,
  // 0) has length 5, which gives an offset of (0.9, 1.2, 0).
  const Vec d = minus(c, b);
  const double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  expectNear(f.drawn(kNonH, 4),
             {a[0] + 1.5 * d[0] / l, a[1] + 1.5 * d[1] / l, a[2] + 1.5 * d[2] / l});
  EXPECT_EQ(f.label(kNonH, 4), "N1");
  // Afterwards nothing stays picked and Name mode follows. Slot 1 of the fragment record points at
  // N1, which is non-H atom 4.
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_FALSE(f.window.visible);
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::Name));
  EXPECT_EQ(f.window.FragmentKind[1], kNonH);
  EXPECT_EQ(f.window.FragmentIndex[1], 4);
}

TEST(FragmentLocating, ATerminalAtomOfACartesianImportMovesToTheTypedDistanceFirst) {
  LocateFixture f;
  // With CartesianImport set, the Locate set-up on a terminal atom first asks for its bond length.
  // DetectConnection finds the C1–H1 bond, 1.0893 apart, that the distance window then reports.
  f.ws.CartesianImport = true;
  f.atom("C1", 0, 0);
  f.hydrogen("H1", 1.0893, 0);
  f.peak(1.0, 6, 6);
  DetectConnection(f.ws);
  appendPick(f.m, {kHydrogen, 1});
  Locate1Click(f.ws);
  const ConnectDistanceWindow& distance = f.ws.windows.connectDistance;
  ASSERT_TRUE(distance.visible);
  EXPECT_EQ(distance.center, "H1");
  EXPECT_EQ(distance.connectionTo, "C1");
  EXPECT_EQ(distance.distance, "1.0893");
  f.ws.windows.connectDistance.distance = "1.5";
  connectDistanceApply(f.ws);
  EXPECT_FALSE(distance.visible);
  // Applying 1.5 moves the neighbour, not the picked H: the H stays at the origin of the centred
  // view.
  EXPECT_NEAR(AtomDistance(f.m, kHydrogen, 1, kNonH, 1), 1.5, 1e-9);
  expectNear(f.drawn(kHydrogen, 1), {0, 0, 0});
  expectNear(f.drawn(kNonH, 1), {-1.5, 0, 0});  // the bond points from the H along -X
  EXPECT_EQ(f.window.ConnectDistance, 0);       // measured for this anchor only

  // An origin line replaces the H by a new atom that is not among the placed ones.
  f.place("1   1\n0 C 0 0 0\n1 O 1.2 0 0\n");
  // The H anchor is removed and a new C stands in its place as non-H atom 2. The O becomes non-H
  // atom 3 and is the only pick.
  EXPECT_EQ(f.m.HCount, 0);
  EXPECT_EQ(f.m.NonHCount, 3);
  expectNear(f.drawn(kNonH, 2), {0, 0, 0});
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 3}}));
}

// What the locating does with input it cannot use: a message, and nothing placed.
TEST(FragmentLocating, UnusableInputIsRefusedWithAMessageAndNothingPlaced) {
  // frgMax defaults to 300, so only the last case reaches the placement limit.
  struct Case {
    std::string name, file, message;
    int frgMax = 300;
  };
  // Each format error starts with this prefix followed by the number of the line at fault.
  const std::string bad = "The fragment file \"group.frg\" cannot be used: line ";
  // The cases check that the header holds two non-negative whole numbers, that the origin line is
  // there when asked for, and that all announced atom lines are present. Each atom line needs five
  // fields with numeric coordinates and a known element. With frg_max 4 at most 3 atoms may be
  // placed, and the origin line counts among the 4 placed.
  const Case cases[] = {
      {"empty file", "", bad + "1 is missing (the file is empty)."},
      {"no G", "2\n", bad + "1 should hold two whole numbers"},
      {"three words", "2 1 7\n", bad + "1 should hold two whole numbers"},
      {"N not a number", "x 1\n", bad + "1 should hold two whole numbers"},
      {"negative N", "-1 0\n", bad + "1 should hold two whole numbers"},
      {"no origin line", "2 1\n", bad + "2 should be the origin line"},
      {"fewer lines", "2 0\n1 C 0 0 0\n", bad + "3 is missing: line 1 announces 2 atom lines."},
      {"four words", "1 0\n1 C 0 0\n", bad + "2 should hold a number, an element and x, y, z."},
      {"word not a number", "1 0\n1 C 0 zero 0\n", bad + "2 holds a coordinate"},
      {"two words for z", "1 1\n0 C\n1 C 0 0 0 0\n", bad + "3 holds a coordinate"},
      {"unknown element", "1 0\n1 Xx 1 0 0\n",
       "Cannot find the element! Check the naming of atoms!"},
      {"beyond frg_max", "3 1\n0 C\n1 C 1 0 0\n2 C 0 1 0\n3 C 0 0 1\n",
       "The fragment file group.frg places 4 atoms; at most 3 can be placed at once (frg_max in "
       "array_max.inf).",
       4},
  };
  for (const Case& c : cases) {
    LocateFixture f;
    f.ws.limits.frg_max = static_cast<std::uint16_t>(c.frgMax);
    f.atom("C1", 2, 1);
    f.peak(1.0, 6, 6);
    f.anchorOn(kNonH, 1);
    const auto before = f.counts();
    f.place(c.file);
    ASSERT_FALSE(f.platform.messages.empty()) << c.name;
    // Compares only up to the expected text, since some messages go on after it.
    EXPECT_EQ(f.platform.messages.back().substr(0, c.message.size()), c.message) << c.name;
    // A refusal must leave the counts, the anchor's label and the Adjust wait untouched.
    EXPECT_EQ(f.counts(), before) << c.name;
    EXPECT_EQ(f.label(kNonH, 1), "C1") << c.name;
    EXPECT_FALSE(f.ws.edit.AdjustPending) << c.name;
  }
}

TEST(FragmentLocating, AVectorWithoutDirectionOrLengthPlacesNothing) {
  struct Case {
    std::string name, length;
    int mid2;
    std::string message;
  };
  // A Mid(2) of atom 1 repeats Mid(1), so the vector has zero length. A comma decimal is refused
  // by the number parser, and an empty length is ignored without any message.
  const Case cases[] = {
      {"Mid(1) = Mid(2)", "1.5", 1,
       "Mid(1) and Mid(2) are at the same place: the vector has no direction. Choose other "
       "atoms!"},
      {"length not a number", "1,5", 2, "'1,5' is not a valid floating point value"},
      {"no length", "", 2, ""},
  };
  for (const Case& c : cases) {
    LocateFixture f;
    f.atom("C1", 1, 2);
    f.atom("C2", -2, 0);
    f.atom("C3", 3, 4.5);
    f.anchorOn(kNonH, 1);
    locateWithVectorsClick(f.ws, true);
    f.gravity(1, 1);
    f.gravity(2, c.mid2);
    f.window.vectorLength = c.length;
    const auto before = f.counts();
    applyVectorLocate(f.ws);
    EXPECT_EQ(f.counts(), before) << c.name;
    // An empty string stands for no message at all.
    EXPECT_EQ(f.platform.messages.empty() ? "" : f.platform.messages.back(), c.message) << c.name;
    // The window stays open after each refusal, so the input can be corrected there.
    EXPECT_TRUE(f.window.visible) << c.name;
  }
}

TEST(FragmentLocating, ADistanceThatIsNotANumberLeavesTheAtomWhereItIs) {
  LocateFixture f;
  f.ws.CartesianImport = true;
  f.atom("C1", 0, 0);
  f.hydrogen("H1", 1.0893, 0);
  DetectConnection(f.ws);
  appendPick(f.m, {kHydrogen, 1});
  Locate1Click(f.ws);
  // Neither a value with a unit nor zero is taken: the distance window stays open and the bond
  // keeps 1.0893 Å. front() checks the message of the first try.
  for (const char* typed : {"1.5 A", "0"}) {
    f.ws.windows.connectDistance.distance = typed;
    connectDistanceApply(f.ws);
    EXPECT_TRUE(f.ws.windows.connectDistance.visible) << typed;
    EXPECT_FALSE(f.window.visible) << typed;
    EXPECT_NEAR(AtomDistance(f.m, kHydrogen, 1, kNonH, 1), 1.0893, 1e-9) << typed;
  }
  EXPECT_EQ(f.platform.messages.front(), "'1.5 A' is not a valid floating point value");
  // Cancel forgets the measured bond: a later set-up moves nothing.
  connectDistanceCancel(f.ws);
  EXPECT_EQ(f.window.ConnectDistance, 0);
  // Cancel also leaves the edit in Rotate mode.
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::Rotate));
}

// fragmentLines writes the header as the atom count and origin flag. Each atom line holds its
// index, symbol and x, y, z with five decimals in 13-character columns.
TEST(FragmentFile, WhatSaveFragmentWritesReadsBack) {
  Fragment fragment;
  fragment.origin = FragmentAtom{"C", 0, 0, 0};
  fragment.atoms = {{"Cl", 1.77, -0.5, 0.25}, {"H", -0.3, 0.9, -1e-6}};
  const std::vector<std::string> lines = fragmentLines(fragment);
  EXPECT_EQ(lines[0], "2   1");
  EXPECT_EQ(lines[2], "1  Cl      1.77000     -0.50000      0.25000");
  const FragmentRead read = parseFragment(lines, "x");
  ASSERT_TRUE(read.fragment) << read.error;
  EXPECT_EQ(read.fragment->origin->symbol, "C");
  ASSERT_EQ(read.fragment->atoms.size(), 2u);
  EXPECT_EQ(read.fragment->atoms[0].symbol, "Cl");
  EXPECT_DOUBLE_EQ(read.fragment->atoms[0].x, 1.77);
  // Five decimals round −1e-6 to zero, so it reads back equal to −0.0.
  EXPECT_DOUBLE_EQ(read.fragment->atoms[1].z, -0.0);
  // Only the first two characters of a symbol count; extra lines are not read.
  const FragmentRead longSymbol = parseFragment({"1 0", "1 Clx 1 2 3", "junk"}, "x");
  ASSERT_TRUE(longSymbol.fragment) << longSymbol.error;
  EXPECT_EQ(longSymbol.fragment->atoms[0].symbol, "Cl");
  EXPECT_FALSE(longSymbol.fragment->origin);
}

}  // namespace
}  // namespace ruvo::testing
