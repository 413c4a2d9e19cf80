// The window "Working Coordinates": every held atom with the fractional coordinates
// recomputed from where it is drawn.
#pragma once

#include "windows/side_window.h"

namespace ruvo {

class WorkingCoordinatesWindow : public SideWindow {
 public:
  WorkingCoordinatesWindow() : SideWindow("TForm29", "Working Coordinates") {}

  // Header "Label", "X", "Y", "Z"; the non-H atoms (copies included), then the H atoms.
  StringGrid table{{"Label", "X", "Y", "Z"}};

  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &table}};
  }
};

}  // namespace ruvo
