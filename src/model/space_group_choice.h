// The space group chosen for the open file: read from its "REM SPCG" line or picked by the
// user, with the operator set the loader built from it and the operator selectors.
#pragma once

#include <array>
#include <string>

#include "crystal/symmetry.h"

namespace ruvo {

struct SpaceGroupChoice {
  int number = 1;      // the group selector (SpinEdit12), 1..300
  int setting = 1;     // the setting selector (SpinEdit13)
  int settingMax = 1;  // the setting selector's upper bound
  std::string symbol;  // the symbol field; "Choose!!" (in red) while nothing is chosen
  bool symbolRed = false;
  // The manual selectors are shown and the "Space Group" menu entry is ticked.
  bool selectorsShown = false;
  // Set while the reader puts the stored choice into the selectors: their change
  // handlers then do nothing.
  bool loading = false;

  OperatorSet operators;
  // The operator selector (SpinEdit16, 1..operators.count()), the lattice shifts along a,
  // b and c (SpinEdit14, SpinEdit15, SpinEdit17, -3..3) and the operator text they show.
  int operatorNumber = 1;
  std::array<int, 3> latticeShift{};
  std::string operatorText = " X,Y,Z";

  // For a file without a "REM SPCG" line: the group and setting its LATT and SYMM lines
  // describe, offered beside "Choose!!" (0 = none recognised).
  int hintNumber = 0;
  int hintSetting = 0;
  std::string hintSymbol;
};

}  // namespace ruvo
