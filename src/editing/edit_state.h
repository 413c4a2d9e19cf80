// The state of interactive editing: the edit modes, the pick state beyond the model's
// PickList/PickCount/SelectMark, and the inputs of the edit panel.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ruvo {

// One flag per check box of the "Mouse On Graphics" box. Grp and Dst are the two
// sub-flags of MoveGrp.
enum class EditMode : int {
  Rotate,
  Name,
  Renumber,
  Delete,
  Distance,
  DistAng,
  Hfix,
  Anis,
  Bind,
  Dfix,
  Sadi,
  Flat,
  MoveGrp,
  Same,
  Delu,
  BeIso,
  Param,
  Center,
  Locate,
  Adjust,
  MemSelect,
  Part,
  Adopt,
  Edit,
  MemUnselc,
  AlignVec,
  CalcPlane,
  Grp,
  Dst,
  Count
};
inline constexpr int kEditModeCount = static_cast<int>(EditMode::Count);

// A pick: kind (1 non-H atom, 2 H atom, 3 peak) and 1-based index.
struct ItemRef {
  int kind = 0;
  int index = 0;
  bool operator==(const ItemRef&) const = default;
};

// The extra inputs of the edit panel; which of them a mode shows.
enum class PanelInput : int {
  ElementChoice,
  RenumberCount,
  RenumberStart,
  Abc,
  HfixM,
  HfixN,
  DfixDistance,
  DfixError,
  PartNumber,
  AlignAxis,
  AlignDirection,
  Count
};
inline constexpr int kPanelInputCount = static_cast<int>(PanelInput::Count);

struct EditState {
  std::array<bool, kEditModeCount> flags{};
  bool isOn(EditMode mode) const { return flags[static_cast<std::size_t>(mode)]; }

  // The checked command of the mode menu (its handler name); RestoreMode turns its flag on.
  std::string checkedMenuCommand;

  // Pick state kept beside the model's PickList, PickCount and SelectMark.
  std::vector<ItemRef> MoveDestList = std::vector<ItemRef>(2);  // entry 1 used
  int MoveDestCount = 0;
  std::array<int, 4> MeasuredPair{};  // kind and index of the first, then of the second
  double PickedPairDistance = 0;
  bool AdjustPending = false;
  int UnitsShown = 0;
  // The remembered picks of MemSelect / MemUnselc, restored by ReSelect.
  std::vector<ItemRef> MemoryList;  // symmetry units currently added by expansion or packing

  // Edit panel inputs.
  int ElementChoice = 1;
  int ElementChoiceMax = 1;
  int RenumberCount = 0;  // read-only
  int RenumberStart = 1;
  int RenumberStartMax = 500;
  bool ABC = false;
  int HfixM = 4;
  int HfixN = 3;
  std::string DfixDistance;
  std::string DfixError = "0.03";
  int PartNumber = 0;
  int AlignAxis = 1;       // 1 X, 2 Y, 3 Z
  int AlignDirection = 1;  // 0 negative, 1 positive
  std::array<bool, kPanelInputCount> inputShown{};

  // Indicators: Panel3 shows the mode's text, Panel2 "Mouse Rotation" the rotate state.
  std::string modeIndicatorText;
  bool modeIndicatorShown = false;
  bool rotationIndicatorShown = true;
  bool modeBoxShown = false;  // the "Mouse On Graphics" box

  // A pop-up menu the last click asked for ("PopupMenu1", "PopupMenu2", "PopupMenu3"),
  // and where; the window opens it and clears the name.
  std::string popupMenu;
  int popupX = 0, popupY = 0;

  EditState() { flags[static_cast<std::size_t>(EditMode::Rotate)] = true; }
};

}  // namespace ruvo
