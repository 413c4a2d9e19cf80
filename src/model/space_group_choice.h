// The space group chosen for the open file: read from its "REM SPCG" line or picked by the
// user. The operators themselves are built from it by the space-group loader.
#pragma once

#include <string>

namespace ruvo {

struct SpaceGroupChoice {
  int number = 1;      // the group selector (SpinEdit12)
  int setting = 1;     // the setting selector
  int settingMax = 1;  // the setting selector's upper bound
  std::string symbol;  // the symbol field; "Choose!!" (in red) while nothing is chosen
  bool symbolRed = false;
  // The manual selectors are shown and the "Space Group" menu entry is ticked.
  bool selectorsShown = false;
};

}  // namespace ruvo
