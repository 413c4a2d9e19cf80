// Name, Renumber and Delete: labels, new atoms from peaks, the deletion pass.
#include <gtest/gtest.h>

#include "crystal/bonds.h"
#include "edit_fixture.h"
#include "editing/naming.h"

namespace ruvo {
namespace {

using testing::EditFixture;

// The counter advances between calls, so the second `next()` never returns the first result again.
TEST(NextFreeLabel, CountsTheElementAndSkipsTakenLabels) {
  struct Case {
    std::vector<std::string> labels;  // the carbon atoms already held
    std::string first, second;
  };
  for (const Case& c : {
           // Ten carbon atoms: the next is C11; when C11 is taken, C12.
           Case{{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"}, "C11", "C12"},
           Case{{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C11"}, "C12", "C13"},
           // Case matters: c3 does not block C3.
           Case{{"C1", "c3"}, "C3", "C4"},
           // Labels are compared trimmed.
           Case{{"C1", "C3   "}, "C4", "C5"},
       }) {
    // A fresh fixture per case, so labels from one case cannot block another.
    EditFixture f;
    for (const std::string& label : c.labels) f.atom(label, 1, 0, 0);
    // Counter for SFAC 1 with symbol "C". Candidates start from the number of carbon atoms held
    // plus one. Example: ten atoms give C11; if C11 is taken it moves on to C12.
    LabelCounter counter(f.m, 1, "C");
    EXPECT_EQ(counter.next(f.m.NonHLabel, f.m.NonHCount), c.first);
    EXPECT_EQ(counter.next(f.m.NonHLabel, f.m.NonHCount), c.second);
  }
}

TEST(Name, CountsHydrogenAtomsOfTheElementToo) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.atom("X9", 2, 1.5, 0);  // a non-H atom that carries the SFAC number of H
  f.hydrogen("H1", 0, 1);
  f.ws.edit.ElementChoice = 2;
  // Atoms of SFAC 2 are counted across both lists. X9 (non-H, SFAC 2) plus H1 makes two, so the
  // first candidate is H3.
  LabelCounter counter(f.m, 2, "H");
  EXPECT_EQ(counter.next(f.m.HLabel, f.m.HCount), "H3");
}

TEST(Name, AtomsGetTheElementAndTheNextFreeLabelSkippingTheirOwn) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  // Q and this atom carry SFAC 3, so only C1 counts as carbon at the start.
  f.atom("Q", 3, 1.5, 0);
  f.atom("C2", 3, 3, 0);  // its own label is the next candidate
  f.mode("Name1Click");
  f.ws.edit.ElementChoice = 1;
  appendPick(f.m, {kNonH, 2});
  appendPick(f.m, {kNonH, 3});
  // After renaming, the UNIT counts follow the atoms: three carbons (C1, C3, C4) and no nitrogen.
  ApplyButtonClick(f.ws);
  // One carbon held: candidates start at C2; C2 is taken (by the picked atom itself).
  EXPECT_EQ(f.label(kNonH, 2), "C3");
  EXPECT_EQ(f.label(kNonH, 3), "C4");
  EXPECT_EQ(f.m.NonHSfac[2], 1);
  EXPECT_EQ(f.m.NonHSfac[3], 1);
  EXPECT_EQ(f.m.PickCount, 0);
  EXPECT_EQ(f.m.ElemUnit[1], 3);
  EXPECT_EQ(f.m.ElemUnit[3], 0);
  EXPECT_EQ(f.m.CommandCount, 10);  // Name does not touch the command lines
}

TEST(Name, PeakBecomesAnIsotropicAtomWithFixedOccupancy) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  // Peak 2 sits at y = 1.5 and z = 1.0, which gives fractional 0.15 and 0.1 on the new atom.
  f.peak(3.0, 1.5, 0);
  f.peak(2.5, 0, 1.5, 1.0);
  f.peak(1.0, 5, 5);
  f.mode("Name1Click");
  f.ws.edit.ElementChoice = 1;
  appendPick(f.m, {kPeak, 2});
  // The named peak is appended as non-H atom 2. It gets the default isotropic U of 0.05, fixed
  // occupancy (code 10) and a zero x code.
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.NonHCount, 2);
  EXPECT_EQ(f.m.NonHTotal, 2);
  EXPECT_EQ(f.m.IsoCount, 2);
  EXPECT_EQ(f.m.PeakCount, 2);
  EXPECT_EQ(f.m.PeakTotal, 2);
  EXPECT_EQ(f.label(kNonH, 2), "C2");
  EXPECT_DOUBLE_EQ(f.m.NonHU11[2], 0.05);
  EXPECT_EQ(f.m.NonHSof[2], 1.0);
  EXPECT_EQ(f.m.NonHAniso[2], 0);
  EXPECT_EQ(f.m.ParamCode[kNonH][2][kParamSof], 10);
  EXPECT_EQ(f.m.ParamCode[kNonH][2][kParamX], 0);
  EXPECT_DOUBLE_EQ(f.m.FracY[kNonH][2], 0.15);
  EXPECT_DOUBLE_EQ(f.m.FracZ[kNonH][2], 0.1);
  // The peaks that stay keep their order.
  EXPECT_EQ(f.m.PeakHeight[1], 3.0);
  // Peak 3 (height 1.0, x = 5) closes the gap at index 2.
  EXPECT_EQ(f.m.PeakHeight[2], 1.0);
  EXPECT_DOUBLE_EQ(f.m.CartX[kPeak][2], 5);
  EXPECT_TRUE(f.ws.modified);
}

TEST(Name, PeakNamedHydrogenBecomesAnHAtom) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.hydrogen("H1", 0, 1);
  f.peak(1.0, 1, 1);
  f.mode("Name1Click");
  f.ws.edit.ElementChoice = 2;
  appendPick(f.m, {kPeak, 1});
  // One H atom is held, so the peak becomes H2 with Uiso 0.05.
  ApplyButtonClick(f.ws);
  ASSERT_EQ(f.m.HCount, 2);
  EXPECT_EQ(f.label(kHydrogen, 2), "H2");
  EXPECT_DOUBLE_EQ(f.m.HUiso[2], 0.05);
  EXPECT_EQ(f.m.HSof[2], 1.0);
  EXPECT_EQ(f.m.ParamCode[kHydrogen][2][kParamSof], 10);
  EXPECT_EQ(f.m.PeakCount, 0);
}

TEST(Name, HydrogenRenamingIsRefusedInACrystalStructure) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.atom("C2", 1, 1.5, 0);
  f.hydrogen("H1", 0, 1);
  f.mode("Name1Click");
  f.ws.edit.ElementChoice = 2;
  appendPick(f.m, {kNonH, 1});
  appendPick(f.m, {kHydrogen, 1});
  // Each refused pick adds its own message, in pick order. Neither atom changes list or label.
  ApplyButtonClick(f.ws);
  EXPECT_EQ(
      f.platform.messages,
      (std::vector<std::string>{"Renaming of nonH into H is not allowed. Change them manually!!",
                                "Renaming of Hs not allowed.  Change them manually!!"}));
  EXPECT_EQ(f.label(kNonH, 1), "C1");
  EXPECT_EQ(f.m.NonHCount, 2);
  EXPECT_EQ(f.m.HCount, 1);
}

TEST(Name, CartesianImportTurnsAtomsNamedHydrogenIntoHAtoms) {
  EditFixture f;
  // With a Cartesian import, naming a non-H atom as H moves it to the H list, without the refusal
  // seen in the crystal case.
  f.ws.CartesianImport = true;
  f.atom("C1", 1, 0, 0);
  f.atom("C2", 1, 1.2, 0.4);
  f.mode("Name1Click");
  f.ws.edit.ElementChoice = 2;
  appendPick(f.m, {kNonH, 2});
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.NonHCount, 1);
  ASSERT_EQ(f.m.HCount, 1);
  EXPECT_EQ(f.label(kHydrogen, 1), "H1");
  // `EXPECT_NEAR` is used because 1.2 / 10 and 0.4 / 10 are not exact in binary.
  EXPECT_NEAR(f.m.FracX[kHydrogen][1], 0.12, 1e-12);
  EXPECT_NEAR(f.m.FracY[kHydrogen][1], 0.04, 1e-12);
  EXPECT_EQ(f.m.PeakCount, 0);
  EXPECT_TRUE(f.platform.messages.empty());
}

TEST(Renumber, NumbersFromTheStartAndPadsToFiveCharacters) {
  EditFixture f;
  for (const char* label : {"C9", "N1", "C3", "C7"}) f.atom(label, label[0] == 'N' ? 3 : 1, 0, 0);
  // Replacing the command lines also refreshes the remembered rows, and adds a DFIX line that
  // names two of the atoms to be renumbered.
  f.commands({"TITL t", "SFAC C H N O", "UNIT 1 1 1 1", "DFIX 1.5 C9 C3", "L.S. 4"});
  f.mode("Renumber1Click");
  f.ws.edit.ElementChoice = 1;
  f.ws.edit.RenumberStart = 5;
  appendPick(f.m, {kNonH, 1});
  appendPick(f.m, {kNonH, 3});
  appendPick(f.m, {kNonH, 4});
  // Picks are C9, C3 and C7; N1 is left alone. Numbering starts at 5, gives C5, C6 and C7 in pick
  // order, and pads each to five characters. `RenumberStart` advances by three, to 8.
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.label(kNonH, 1), "C5   ");
  EXPECT_EQ(f.label(kNonH, 3), "C6   ");
  EXPECT_EQ(f.label(kNonH, 4), "C7   ");
  EXPECT_EQ(f.ws.edit.RenumberStart, 8);
  // The restraint is rewritten with the new names (C9→C5, C3→C6), unpadded.
  EXPECT_EQ(f.m.CommandLine[3], "DFIX 1.5 C5 C6");
  // The work grid holds the first atom's old name, C9, and its new name, C5.
  EXPECT_EQ(f.ws.WorkGrid.cell(1, 0), "C9");
  EXPECT_EQ(f.ws.WorkGrid.cell(1, 1), "C5");
  EXPECT_EQ(f.m.PickCount, 0);
}

TEST(Renumber, AbcSuffixesFollowTheFirstOldName) {
  struct Case {
    std::string first;
    std::vector<std::string> names;
  };
  // The suffix always restarts at A, and lowercase input comes out uppercase ("c1b" gives C1A,
  // C1B, C1C). "CA" yields bare A, B, C.
  for (const Case& c : {Case{"C1A", {"C1A", "C1B", "C1C"}}, Case{"C12", {"C12A", "C12B", "C12C"}},
                        Case{"CA", {"A", "B", "C"}}, Case{"c1b", {"C1A", "C1B", "C1C"}}}) {
    EditFixture f;
    f.atom(c.first, 1, 0, 0);
    f.atom("C20", 1, 1.5, 0);
    f.atom("C21", 1, 3, 0);
    f.mode("Renumber1Click");
    f.ws.edit.ABC = true;
    for (int i = 1; i <= 3; ++i) appendPick(f.m, {kNonH, i});
    ApplyButtonClick(f.ws);
    EXPECT_EQ((std::vector<std::string>{f.label(kNonH, 1), f.label(kNonH, 2), f.label(kNonH, 3)}),
              c.names)
        << c.first;
  }
}

TEST(Renumber, AbcBeyondTwentySixUsesNumbersWithAMessageEach) {
  EditFixture f;
  for (int i = 1; i <= 28; ++i) f.atom("C" + std::to_string(i), 1, 1.5 * i, 0);
  f.mode("Renumber1Click");
  f.ws.edit.ABC = true;
  for (int i = 1; i <= 28; ++i) appendPick(f.m, {kNonH, i});
  // Letters cover atoms 1 to 26 (C1A to C1Z). Atoms 27 and 28 get the number appended to the base,
  // giving C127 and C128. Each of the two adds one limit message.
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.label(kNonH, 1), "C1A");
  EXPECT_EQ(f.label(kNonH, 26), "C1Z");
  EXPECT_EQ(f.label(kNonH, 27), "C127");
  EXPECT_EQ(f.label(kNonH, 28), "C128");
  const std::string limit =
      "The number exceeds the limit (Max=26)!  Numerical values will be employed for the names "
      "above the maximum limitation";
  EXPECT_EQ(std::count(f.platform.messages.begin(), f.platform.messages.end(), limit), 2);
}

TEST(Renumber, LabelsLongerThanTheFileKeepsAreRefusedBeforeAnythingChanges) {
  struct Case {
    const char* what;
    bool abc;
    int start;
  };
  // Both cases would produce a six-character label: C1234 plus a letter, or start 9999 reaching
  // C10000 on the second atom.
  for (const Case& c :
       {Case{"ABC on five-character labels", true, 1}, Case{"numbers past 9999", false, 9999}}) {
    EditFixture f;
    f.atom("C1234", 1, 0, 0);
    f.atom("C1235", 1, 1.5, 0);
    f.commands({"TITL t", "DFIX 1.5 C1234 C1235", "L.S. 4"});
    f.mode("Renumber1Click");
    f.ws.edit.ABC = c.abc;
    f.ws.edit.ElementChoice = 1;
    f.ws.edit.RenumberStart = c.start;
    appendPick(f.m, {kNonH, 1});
    appendPick(f.m, {kNonH, 2});
    // The check runs before any write. Labels, the DFIX line, `RenumberStart` and both picks stay
    // as they were, and one message names the first label that would not fit.
    ApplyButtonClick(f.ws);
    EXPECT_EQ(f.label(kNonH, 1), "C1234") << c.what;
    EXPECT_EQ(f.label(kNonH, 2), "C1235") << c.what;
    EXPECT_EQ(f.m.CommandLine[1], "DFIX 1.5 C1234 C1235") << c.what;
    EXPECT_EQ(f.ws.edit.RenumberStart, c.start) << c.what;
    EXPECT_EQ(f.m.PickCount, 2) << c.what;
    ASSERT_EQ(f.platform.messages.size(), 1u) << c.what;
    EXPECT_NE(f.platform.messages[0].find(c.abc ? "C1234A" : "C10000"), std::string::npos);
  }
}

TEST(Name, ALabelLongerThanTheFileKeepsIsRefusedBeforeAnythingChanges) {
  EditFixture f;
  f.elements({"C", "H", "N", "O", "Cl"});
  // 999 chlorine atoms already exist, so the next free label, Cl1000, has six characters.
  for (int i = 1; i <= 999; ++i) f.atom("Cl" + std::to_string(i), 5, 0.01 * i, 5);
  f.peak(1.0, 0, 0);
  f.mode("Name1Click");
  f.ws.edit.ElementChoice = 5;
  appendPick(f.m, {kPeak, 1});
  // Refused before any change: the peak stays, no atom is added, the pick remains, and the single
  // message names Cl1000.
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.NonHCount, 999);
  EXPECT_EQ(f.m.PeakCount, 1);
  EXPECT_EQ(f.m.PickCount, 1);
  ASSERT_EQ(f.platform.messages.size(), 1u);
  EXPECT_NE(f.platform.messages[0].find("Cl1000"), std::string::npos);
}

TEST(Delete, RidingHydrogenTakesItsParentsGroupAndOrderIsKept) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.atom("C2", 1, 1.5, 0, 0, true);
  f.atom("C3", 1, 3, 0);
  // C2 (anisotropic) carries group 1 and C3 carries group 2. The H atoms below join those groups
  // through `afixGroup`.
  f.m.NonHAfixGroup[2] = 1;
  f.m.NonHAfixGroup[3] = 2;
  f.hydrogen("H2A", 1.5, 1, 1);
  f.hydrogen("H2B", 1.5, -1, 1);
  f.hydrogen("H3", 3, 1, 2);
  f.peak(1.0, 5, 5);
  f.mode("Delete1Click");
  appendPick(f.m, {kNonH, 1});
  appendPick(f.m, {kHydrogen, 1});
  appendPick(f.m, {kPeak, 1});
  // Deletes C1, H2A and the only peak. The remaining atoms shift down, keeping their order.
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.NonHCount, 2);
  EXPECT_EQ(f.m.NonHTotal, 2);
  EXPECT_EQ(f.label(kNonH, 1), "C2");
  EXPECT_EQ(f.label(kNonH, 2), "C3");
  // Index 1 now holds C2, whose only other group member, H2B, survived. Its group is still
  // cleared, as expected here.
  EXPECT_EQ(f.m.NonHAfixGroup[1], 0);  // lost its riding H atom
  EXPECT_EQ(f.m.NonHAfixGroup[2], 2);
  EXPECT_EQ(f.m.NonHAniso[1], 1);
  EXPECT_EQ(f.m.AnisoCount, 1);
  EXPECT_EQ(f.m.IsoCount, 1);
  EXPECT_EQ(f.m.HCount, 2);
  EXPECT_EQ(f.label(kHydrogen, 1), "H2B");
  EXPECT_EQ(f.m.PeakCount, 0);
  EXPECT_EQ(f.m.PeakTotal, 0);
  EXPECT_EQ(f.m.PickCount, 0);
  // The marks follow the shifted slots, so index 1 (now C2) carries no selection or deletion mark.
  EXPECT_EQ(f.m.SelectMark[kNonH][1], 0);
  EXPECT_EQ(f.m.DeleteMark[kNonH][1], 0);
  // UNIT counts are recomputed after deletion: two carbons and two hydrogens.
  EXPECT_EQ(f.m.ElemUnit[1], 2);
  EXPECT_EQ(f.m.ElemUnit[2], 2);
}

TEST(Delete, TheLastPeakTakesItsContactsAlong) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.peak(1.0, 1.2, 0);
  // Element slot 0 gets a radius before the detection. `DetectConnection` then finds one peak-atom
  // contact at 1.2 Å.
  f.m.ElemRadius[0] = 0.5;
  DetectConnection(f.ws);
  ASSERT_EQ(f.ws.crystal.bonds.peakAtom.size(), 1u);
  f.mode("Delete1Click");
  appendPick(f.m, {kPeak, 1});
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.PeakCount, 0);
  EXPECT_TRUE(f.ws.crystal.bonds.peakAtom.empty());
  // Removing the last peak also empties the peak contacts and the distances table.
  EXPECT_EQ(f.ws.windows.distances.table().rowCount(), 0);
}

TEST(Delete, CopiesKeepTheirOrderBehindTheModelAtoms) {
  EditFixture f;
  f.atom("C1", 1, 0, 0);
  f.atom("C2", 1, 1.5, 0);
  // One symmetry copy of each appended after the model atoms.
  f.m.NonHTotal = 4;
  f.m.NonHLabel[3] = "C1*1";
  f.m.NonHLabel[4] = "C2*1";
  f.m.CartX[kNonH][4] = 7;
  f.mode("Delete1Click");
  appendPick(f.m, {kNonH, 1});
  appendPick(f.m, {kNonH, 3});  // a copy: not marked
  // Only C1 is deleted. The total drops from 4 to 3 and each copy moves down one slot, carrying
  // its coordinates (CartX 7 goes from slot 4 to slot 3).
  ApplyButtonClick(f.ws);
  EXPECT_EQ(f.m.NonHCount, 1);
  EXPECT_EQ(f.m.NonHTotal, 3);
  EXPECT_EQ(f.label(kNonH, 1), "C2");
  EXPECT_EQ(f.label(kNonH, 2), "C1*1");
  EXPECT_EQ(f.label(kNonH, 3), "C2*1");
  EXPECT_EQ(f.m.CartX[kNonH][3], 7);
}

}  // namespace
}  // namespace ruvo
