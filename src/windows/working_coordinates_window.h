// The window "Working Coordinates": every held atom with the fractional coordinates
// recomputed from where it is drawn.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class WorkingCoordinatesWindow : public SideWindow {
 public:
  WorkingCoordinatesWindow() : SideWindow("TForm29", "Working Coordinates") {}

  // Header "Label", "X", "Y", "Z"; the non-H atoms (copies included), then the H atoms.
  StringGrid table{{"Label", "X", "Y", "Z"}};

  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &table}};
  }
};

// A held atom with its fractional coordinates recomputed from its drawing-frame position
// (so a generated copy shows where it stands), each the first 12 characters of its
// shortest decimal text.
struct HeldAtomPosition {
  std::string label;
  int sfac = 0;
  std::array<std::string, 3> xyz;
};
// The non-H atoms 1..NonHTotal, then the H atoms 1..HTotal; peaks are not listed.
std::vector<HeldAtomPosition> heldAtomPositions(const Workspace& ws);
void fillWorkingCoordinates(WorkingCoordinatesWindow& window,
                            const std::vector<HeldAtomPosition>& rows);

// "List of XYZs": fills the table and shows the window.
void ListOfXYZ1Click(Workspace& ws);

}  // namespace ruvo
