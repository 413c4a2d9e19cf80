// "Locating an Atom, Atoms, or a Group" and "Define the Distance?": the two windows of
// fragment locating, with the lists and values the locating keeps between its steps.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "windows/side_window.h"

namespace ruvo {

struct StructureModel;

class LocatingWindow : public SideWindow {
 public:
  LocatingWindow() : SideWindow("TForm28", "Locating an Atom, Atoms, or a Group") {
    placement = Placement::Centred;
  }

  // "List of atoms" and the three gravity lists "Grvty0" (the origin), "Grvty1" and
  // "Grvty2": label, kind, index from row 0 on; an empty list is one row of empty cells.
  StringGrid atoms;
  std::array<StringGrid, 3> gravity;
  int atomRow = 0;
  std::array<int, 3> gravityRow{};

  bool readAFile = false;           // "Read_A_File"
  bool withVectors = false;         // "Locate with Vectors"
  std::array<bool, 3> gravityOn{};  // "Grvty0", "Grvty1", "Grvty2"
  std::array<bool, 5> hOption{};    // the five "Locate ...H..." boxes
  bool vectorControlsEnabled = false;
  int elementChoice = 1;
  int elementChoiceMax = 1;
  std::string elementSymbol;
  std::string vectorLength;  // "Vector_Length (A) ="
  std::string xh = "0.95";   // "X-H (A) =", not used

  // The anchor and the atoms placed by the last locating (entry 0 scratch, 1 the anchor or
  // the first placed atom), kept as kind and index.
  std::vector<int> FragmentKind, FragmentIndex;
  std::array<double, 3> AnchorPos{};
  double ConnectDistance = 0;  // Å, 0 = none measured
  std::array<double, 3> BondVector{};

  static const std::array<const char*, 5>& hOptionCaptions();

  // Lists every model atom; empties the gravity lists and the current rows.
  void fillAtoms(const StructureModel& model);
  // Appends the atom list's current row to gravity list `list` unless it is listed there.
  void addToGravity(int list);
  // Removes the current row of gravity list `list`.
  void removeGravityRow(int list);
  // One gravity box on turns the other two off.
  void setGravityBox(int list, bool on);
  // Every box off and the vector controls disabled (as at start and after a set-up).
  void resetBoxes();
  // FragmentKind / FragmentIndex sized for `entries` entries, all 0.
  void resetFragmentLists(int entries);

  std::vector<std::pair<std::string, std::string>> fields() const override;
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override;
  void clearFileLists() override;
};

class ConnectDistanceWindow : public SideWindow {
 public:
  ConnectDistanceWindow() : SideWindow("TForm34", "Define the Distance?") {
    placement = Placement::Centred;
  }
  std::string center;        // "Center": the anchor's label
  std::string connectionTo;  // "Connection to": its bond partner's label
  std::string distance;      // "Connecting Distance (A) ="

  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Center", center},
            {"Connection to", connectionTo},
            {"Connecting Distance (A) =", distance}};
  }
};

}  // namespace ruvo
