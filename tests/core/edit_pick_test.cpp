// Picking: the nearest-item search, the click rule of each mode, the rotate state and the
// mode switches.
#include <gtest/gtest.h>

#include "common/text.h"
#include "edit_fixture.h"
#include "test_support.h"

namespace ruvo {
namespace {

using testing::EditFixture;

// Button 2 is the right-hand button in these tests.
MousePress right() {
  MousePress p;
  p.button = 2;
  return p;
}

TEST(NearestItem, ToleranceTiesSlabAndPeakThreshold) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.hydrogen("H1", 1, 0);
  // A peak at exactly the 0.5 threshold is never eligible.
  f.peak(0.5, -1, 0);  // at the threshold below: never eligible
  f.peak(2.0, 0, 2);
  // C2 lies at z = 20, outside the depth slab.
  f.atom("C2", 1, 0, -2, 20);  // outside the depth slab (|z| >= 30 * 10 / 20 = 15)
  f.ws.crystal.thresholds.PeakThreshold = 0.5;

  // A point halfway between C1 and H1: the non-H atom is scanned first and wins the tie.
  NearestItem tie = nearestItem(f.ws, EditMode::Name, 0.5, 0, false);
  EXPECT_EQ(tie.item, (ItemRef{kNonH, 1}));
  EXPECT_DOUBLE_EQ(tie.distance, 0.5);

  // At (-1, 0) the peak there is ineligible, so C1 at 1 Å wins over H1 at 2 Å.
  EXPECT_EQ(nearestItem(f.ws, EditMode::Name, -1, 0, false).item, (ItemRef{kNonH, 1}));
  EXPECT_EQ(nearestItem(f.ws, EditMode::Name, 0, 2, false).item, (ItemRef{kPeak, 2}));
  // C2 shares this x and y but lies outside the slab, so C1 at 2 Å is found instead.
  EXPECT_EQ(nearestItem(f.ws, EditMode::Name, 0, -2, false).item, (ItemRef{kNonH, 1}));
  // Edit and the selection memory skip peaks.
  EXPECT_EQ(nearestItem(f.ws, EditMode::Edit, 0, 2, false).item, (ItemRef{kNonH, 1}));
}

TEST(Picking, ToggleNeedsLessThanTheTolerance) {
  EditFixture f;
  f.atom("C1", 0, 0);
  f.mode("Name1Click");
  // Toggling needs a distance strictly below 0.3 Å.
  f.clickAt(0.3, 0);  // exactly 0.3 Å: nothing
  EXPECT_EQ(f.m.PickCount, 0);
  f.clickAt(0.29, 0);
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 1}}));
  EXPECT_EQ(f.m.SelectMark[kNonH][1], 1);
  // A second click within tolerance of a picked atom unpicks it and clears its mark.
  f.clickAt(0, 0.1);
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_EQ(f.m.SelectMark[kNonH][1], 0);
}

TEST(Picking, PixelClickMapsOntoTheViewPlane) {
  EditFixture f;
  // Pixel (460, 340) maps to ((460 − 400) / 20, −(340 − 300) / 20) = (3, −2). Screen y grows
  // downward.
  f.atom("C1", 3, -2);  // 600 px for 30 Å: 20 px per Å from the centre (400, 300)
  f.mode("Name1Click");
  MousePress press;
  press.x = 460;
  press.y = 340;
  PaintBox1MouseDown(f.ws, press);
  EXPECT_EQ(f.m.PickCount, 1);
}

TEST(Picking, SingleAndPairModesAtTheBoundary) {
  EditFixture f;
  f.atom("C1", 0, 0);
  f.atom("C2", 1.5, 0);
  f.atom("C3", 3, 0);

  f.mode("Distance1Click");
  f.clickOn(kNonH, 1);
  // The pair modes accept a distance of exactly 0.3 Å, where the toggle rule refuses it.
  f.clickAt(1.5, 0.3);  // exactly 0.3 Å from C2: the pair rules accept it
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 1}, {kNonH, 2}}));
  EXPECT_DOUBLE_EQ(f.ws.edit.PickedPairDistance, 1.5);
  // In Distance mode a third item drops the oldest pick, keeping the two newest.
  f.clickOn(kNonH, 3);  // a third item: the pair moves on
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 2}, {kNonH, 3}}));
  EXPECT_EQ(f.ws.edit.MeasuredPair, (std::array<int, 4>{1, 2, 1, 3}));
  f.clickAt(10, 10);  // empty space keeps the pair in Distance mode
  EXPECT_EQ(f.m.PickCount, 2);

  f.mode("DFIX1Click");
  // Switching to DFIX clears the picks.
  EXPECT_EQ(f.m.PickCount, 0);
  f.clickOn(kNonH, 1);
  f.clickOn(kNonH, 2);
  f.clickAt(10, 10);  // ... and drops it in DFIX
  EXPECT_EQ(f.m.PickCount, 0);

  f.mode("Edit1Click");
  f.clickOn(kNonH, 1);
  EXPECT_TRUE(f.ws.windows.editParameters.visible);
  // Exactly at tolerance from C1: the Edit pick neither goes away nor is taken again.
  f.clickAt(0.3, 0);  // neither unpicked nor replaced by its own item
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 1}}));
  // A new atom replaces the single Edit pick, and the window moves to that atom.
  f.clickAt(1.5, 0.2);
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 2}}));
  EXPECT_EQ(f.ws.windows.editParameters.number, 2);
  // An empty click in Edit clears the pick and hides the window.
  f.clickAt(10, 10);
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_FALSE(f.ws.windows.editParameters.visible);
}

TEST(Picking, RestrictedToggles) {
  struct Case {
    std::string mode;
    ItemRef target;
    bool taken;
  };
  // Each case runs in a fresh fixture. SADI, PART and FLAT refuse H atoms or peaks. ANIS takes
  // only the isotropic atom. Renumber refuses N1 under the default element choice. Adopt refuses a
  // model atom.
  const std::vector<Case> cases = {
      {"SADI1Click", {kHydrogen, 1}, false}, {"SADI1Click", {kNonH, 1}, true},
      {"FLAT1Click", {kPeak, 1}, false},     {"DELU1Click", {kNonH, 1}, true},
      {"ANIS1Click", {kNonH, 2}, false},     {"ANIS1Click", {kNonH, 1}, true},
      {"Renumber1Click", {kNonH, 3}, false}, {"Renumber1Click", {kNonH, 1}, true},
      {"PART1Click", {kHydrogen, 1}, false}, {"PART1Click", {kNonH, 2}, true},
      {"Name1Click", {kPeak, 1}, true},      {"Adopt1Click", {kNonH, 1}, false},
  };
  for (const Case& c : cases) {
    EditFixture f;
    f.atom("C1", 1, 0, 0);
    f.atom("C2", 1, 3, 0, 0, true);  // anisotropic
    f.atom("N1", 3, 6, 0);
    f.hydrogen("H1", 0, 3);
    f.peak(1.0, 3, 3);
    f.mode(c.mode);
    f.clickOn(c.target.kind, c.target.index);
    EXPECT_EQ(f.m.PickCount, c.taken ? 1 : 0) << c.mode << " " << c.target.kind;
  }
}

TEST(Picking, SadiListsTheSameAtomTwice) {
  EditFixture f;
  f.atom("C1", 0, 0);
  f.mode("SADI1Click");
  f.clickOn(kNonH, 1);
  // In SADI the second click on the same atom adds it again instead of unpicking it.
  f.clickOn(kNonH, 1);
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 1}, {kNonH, 1}}));
}

TEST(Picking, HfixNeedsTheBondCountOfTheCode) {
  struct Case {
    int m, bonds;
    bool taken;
  };
  // Bond counts needed per HFIX code: m=1 needs 3, m=4 needs 2, m=13 needs 1, m=6 takes 0, and
  // m=15 takes 4 or 5 but not 3.
  for (const Case& c : {Case{1, 3, true}, Case{1, 2, false}, Case{4, 2, true}, Case{13, 1, true},
                        Case{13, 2, false}, Case{6, 0, true}, Case{15, 4, true}, Case{15, 5, true},
                        Case{15, 3, false}}) {
    EditFixture f;
    f.atom("C1", 0, 0);
    for (int b = 0; b < c.bonds; ++b) {
      // The bonded atoms sit near (5, 5), far from C1, so the click reaches only C1.
      const int other = f.atom("C" + std::to_string(b + 2), 1, 5 + b, 5);
      // Either end counts.
      f.ws.crystal.bonds.nonH.push_back(b % 2 ? BondPair{1, other} : BondPair{other, 1});
    }
    f.mode("HFIX1Click");
    f.ws.edit.HfixM = c.m;
    f.clickOn(kNonH, 1);
    EXPECT_EQ(f.m.PickCount, c.taken ? 1 : 0) << "m=" << c.m << " bonds=" << c.bonds;
  }
}

TEST(Picking, PartStopsAtTwelveAtoms) {
  EditFixture f;
  for (int i = 1; i <= 13; ++i) f.atom("C" + std::to_string(i), 1, 1.5 * i - 10, 0);
  f.mode("PART1Click");
  // The 13th click is refused with a single message. Removing a pick stays possible after the
  // limit.
  for (int i = 1; i <= 13; ++i) f.clickOn(kNonH, i);
  EXPECT_EQ(f.m.PickCount, 12);
  EXPECT_EQ(f.platform.messages,
            (std::vector<std::string>{
                "Maximum allowed number of atoms for this process is now limited as 12 so as not "
                "to exceed the 80-character limitation!"}));
  f.clickOn(kNonH, 5);  // a picked atom can still be removed
  EXPECT_EQ(f.m.PickCount, 11);
}

TEST(Picking, DeleteRightClickAndAltGrow) {
  EditFixture f;
  f.atom("C1", 0, 0);
  f.atom("C2", 0.2, 0);
  f.atom("C3", 1.0, 0);
  f.mode("Delete1Click");
  f.clickOn(kNonH, 1);
  // A right-click on the picked C1 reaches the nearest unpicked item, C2.
  f.clickOn(kNonH, 1, right());
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 1}, {kNonH, 2}}));
  // Far away: only with Alt is the next nearest unpicked item added.
  f.clickAt(0, 0.5, right());
  EXPECT_EQ(f.m.PickCount, 2);
  MousePress alt = right();
  alt.alt = true;
  // With Alt, the next nearest unpicked item, C3, is added despite the distance.
  f.clickAt(0, 0.5, alt);
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 1}, {kNonH, 2}, {kNonH, 3}}));
}

TEST(Picking, AdoptFindsOnlyCopies) {
  EditFixture f;
  f.atom("C1", 0, 0);
  f.m.NonHTotal = 2;
  f.m.NonHLabel[2] = "C1*1";
  // The copy sits 0.25 Å from C1, within tolerance.
  f.place(kNonH, 2, 0.25, 0, 0);
  f.ws.edit.UnitsShown = 1;
  f.mode("Adopt1Click");
  // Clicking on C1 picks the nearby copy, because Adopt considers copies only.
  f.clickOn(kNonH, 1);
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 2}}));
}

TEST(Picking, ExpandedStructureRefusesNameAndDelete) {
  EditFixture f;
  f.atom("C1", 0, 0);
  // With units shown, Name is refused and a message is shown.
  f.ws.edit.UnitsShown = 1;
  f.mode("Name1Click");
  f.clickOn(kNonH, 1);
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_EQ(f.platform.messages,
            (std::vector<std::string>{
                "Name/Delete Permission Denied when Expanded To Avoid Confusion!!"}));
}

TEST(Picking, CtrlClicksOpenMenusAndNeverPick) {
  EditFixture f;
  f.atom("C1", 0, 0);
  f.mode("Name1Click");
  MousePress ctrl;
  ctrl.ctrl = true;
  // A Ctrl-click on empty space opens PopupMenu3.
  f.clickAt(5, 5, ctrl);
  EXPECT_EQ(f.ws.edit.popupMenu, "PopupMenu3");
  f.ws.edit.popupMenu.clear();
  // A Ctrl-left-click on an atom neither picks it nor opens a menu.
  f.clickOn(kNonH, 1, ctrl);
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_EQ(f.ws.edit.popupMenu, "");
  MousePress ctrlRight = right();
  ctrlRight.ctrl = true;
  f.clickOn(kNonH, 1, ctrlRight);
  EXPECT_EQ(f.ws.edit.popupMenu, "PopupMenu2");
}

TEST(RotateState, CtrlPickOpensTheAtomMenuWhoseDeleteTakesTheLastPick) {
  EditFixture f;
  f.atom("C1", 0, 0);
  f.atom("C2", 1.5, 0);
  f.atom("C3", 3, 0);
  f.mode("Name1Click");
  f.clickOn(kNonH, 1);
  f.clickOn(kNonH, 2);
  // Rotate keeps Name on and stores the picks. The work grid then shows "SelMem".
  f.mode("Rotate1Click");  // picks go into the selection memory
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::Rotate));
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::Name));
  EXPECT_EQ(f.ws.WorkGrid.cell(0, 0), "SelMem");
  MousePress ctrl;
  ctrl.ctrl = true;
  // With two picks already held, the Ctrl-click on C3 opens PopupMenu1 and sets drag mode 3,
  // leaving the picks unchanged.
  f.clickOn(kNonH, 3, ctrl);  // two picks: the click changes none
  EXPECT_EQ(f.ws.view.DragMode, 3);
  EXPECT_EQ(f.ws.edit.popupMenu, "PopupMenu1");
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 1}, {kNonH, 2}}));
  // Delete from the atom menu removes the last pick, C2, and leaves Rotate and Name on with Delete
  // off.
  atomMenuCommand(f.ws, EditMode::Delete);
  EXPECT_EQ(f.m.NonHCount, 2);
  EXPECT_EQ(f.label(kNonH, 1), "C1");
  EXPECT_EQ(f.label(kNonH, 2), "C3");
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::Rotate));
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::Name));
  EXPECT_FALSE(f.ws.edit.isOn(EditMode::Delete));
}

TEST(ModeSwitching, ClearsPicksExceptAdjustAndRestoresFromMemory) {
  EditFixture f;
  f.atom("C1", 0, 0);
  f.atom("C2", 1.5, 0);
  f.mode("Name1Click");
  EXPECT_FALSE(f.ws.edit.isOn(EditMode::Rotate));
  EXPECT_EQ(f.ws.edit.modeIndicatorText, "Name");
  EXPECT_TRUE(f.ws.controls["Name1Click"].checked);
  f.clickOn(kNonH, 1);
  // Adjust keeps the picks while turning Name off. SADI then clears them and their marks.
  f.mode("Adjust1Click");  // keeps the picks
  EXPECT_EQ(f.m.PickCount, 1);
  EXPECT_FALSE(f.ws.edit.isOn(EditMode::Name));
  EXPECT_FALSE(f.ws.controls["Name1Click"].checked);
  f.mode("SADI1Click");
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_EQ(f.m.SelectMark[kNonH][1], 0);

  // Rotate over SADI with picks, then back: the picks come back from the memory.
  f.clickOn(kNonH, 2);
  f.clickOn(kNonH, 1);
  f.mode("Rotate1Click");
  EXPECT_FALSE(f.ws.edit.modeIndicatorShown);
  EXPECT_TRUE(f.ws.edit.rotationIndicatorShown);
  // The picks are emptied here so that the next check proves they come back from the memory.
  f.m.PickCount = 0;  // a Ctrl pick may have changed them meanwhile
  // A second Rotate turns rotation off and restores SADI with its stored picks, in their original
  // order.
  f.mode("Rotate1Click");
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::Sadi));
  EXPECT_EQ(f.picks(), (std::vector<ItemRef>{{kNonH, 2}, {kNonH, 1}}));

  // `ClearSel` empties both the picks and the memory cell in the work grid.
  ClearSel(f.ws);
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_EQ(f.ws.WorkGrid.cell(0, 0), "");
}

TEST(ModeSwitching, MoveGroupSubFlagsExcludeEachOther) {
  EditFixture f;
  f.ws.InsFileName = "x.ins";
  f.atom("C1", 0, 0);
  f.atom("C2", 1.5, 0);
  f.mode("MoveGroupdefinegroup1Click");
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::MoveGrp));
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::Grp));
  f.clickOn(kNonH, 1);
  // Destination turns Grp off, but MoveGrp stays on, so the group pick survives.
  f.mode("MoveGroupdefinedestination1Click");
  EXPECT_FALSE(f.ws.edit.isOn(EditMode::Grp));
  EXPECT_TRUE(f.ws.edit.isOn(EditMode::Dst));
  EXPECT_EQ(f.m.PickCount, 1);  // MoveGrp stayed on: the group is kept
  f.clickOn(kNonH, 2);
  // A destination click marks the atom with 2 and counts it. A second click on it unmarks it and
  // uncounts it.
  EXPECT_EQ(f.m.SelectMark[kNonH][2], 2);
  EXPECT_EQ(f.ws.edit.MoveDestCount, 1);
  f.clickOn(kNonH, 2);
  EXPECT_EQ(f.m.SelectMark[kNonH][2], 0);
  EXPECT_EQ(f.ws.edit.MoveDestCount, 0);
  // Turning MoveGrp off also turns Dst off. Grp cannot be set while MoveGrp is off.
  setModeFlag(f.ws, EditMode::MoveGrp, false);
  EXPECT_FALSE(f.ws.edit.isOn(EditMode::Dst));
  setModeFlag(f.ws, EditMode::Grp, true);  // not without MoveGrp
  EXPECT_FALSE(f.ws.edit.isOn(EditMode::Grp));
}

TEST(ModeSwitching, RenumberCountFollowsTheElementChoice) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.atom("C2", 1, 1.5, 0);
  f.atom("N1", 3, 3, 0);
  f.hydrogen("H1", 0, 1);
  f.mode("Renumber1Click");
  // With carbon chosen there are two carbon atoms. H gives 1 (H1) and N gives 1, and the start is
  // 1.
  EXPECT_EQ(f.ws.edit.RenumberCount, 2);
  setElementChoice(f.ws, 2);
  EXPECT_EQ(f.ws.edit.RenumberCount, 1);
  setElementChoice(f.ws, 3);
  EXPECT_EQ(f.ws.edit.RenumberCount, 1);
  EXPECT_EQ(f.ws.edit.RenumberStart, 1);
  EXPECT_EQ(elementChoiceSymbol(f.ws), "N");
  EXPECT_TRUE(f.ws.edit.inputShown[static_cast<std::size_t>(PanelInput::Abc)]);
  EXPECT_FALSE(f.ws.edit.inputShown[static_cast<std::size_t>(PanelInput::HfixM)]);
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

TEST(MaintenanceOnly, TheAccessCodeFileNameTogglesTheModeBox) {
  testing::EditFixture f;
  testing::ScratchFolder start;
  testing::seedStartFolder(start.path());
  f.ws.StartFolder = start.path();
  // The code is the trimmed content of maintenance.inf from the seeded start folder.
  const std::string code = trimText(start.read("maintenance.inf"));
  ASSERT_EQ(code.size(), 17u);
  // Each `queue` call supplies the path answered to the next open prompt. A different file name
  // leaves the box hidden.
  f.platform.queue("open", (start.path() / "other.key").string());
  MaintenanceOnly1Click(f.ws);
  EXPECT_FALSE(f.ws.edit.modeBoxShown);
  // A file named with the code shows the box even from a subfolder. Opening it again hides the
  // box.
  f.platform.queue("open", (start.path() / "sub" / code).string());
  MaintenanceOnly1Click(f.ws);
  EXPECT_TRUE(f.ws.edit.modeBoxShown);
  f.platform.queue("open", (start.path() / code).string());
  MaintenanceOnly1Click(f.ws);
  EXPECT_FALSE(f.ws.edit.modeBoxShown);
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

TEST(Picking, DistancesAndAnglesShowsItsTableForThePickedCentre) {
  testing::EditFixture f;
  f.atom("C1", 0, 0);
  f.atom("C2", 1.5, 0);
  f.mode("DistancesandAngles1Click");
  // Picking a centre atom opens the distances and angles window. An empty click then clears the
  // pick and hides the window.
  f.clickOn(kNonH, 1);
  EXPECT_TRUE(f.ws.windows.distancesAngles.visible);
  f.clickAt(10, 10);
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_FALSE(f.ws.windows.distancesAngles.visible);
}

}  // namespace
}  // namespace ruvo
