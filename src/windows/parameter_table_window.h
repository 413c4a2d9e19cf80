// The window "Atomic Coordinates & Parameters": every atom with its decoded parameters
// and the size class of its displacement parameters.
#pragma once

#include "windows/side_window.h"

namespace ruvo {

class ParameterTableWindow : public SideWindow {
 public:
  ParameterTableWindow() : SideWindow("TForm2", "Atomic Coordinates & Parameters") {}

  // Filled by XYZBUpdateClick: header row, the non-H atoms, then the H atoms.
  StringGrid table;

  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &table}};
  }
};

}  // namespace ruvo
