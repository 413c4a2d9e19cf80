// Moving the whole model at once: the inverted image of the structure and whole lattice
// translations, with the window "Making Overall Shifts in Coordinates".
#pragma once

#include <array>

#include "windows/side_window.h"

namespace ruvo {

class Workspace;
struct StructureModel;

// Every fractional coordinate x of the model's own atoms, H atoms and peaks becomes 1 - x.
// Symmetry-generated copies are dropped first.
void invertCoordinates(StructureModel& model);
// Adds whole lattice translations to the same coordinates, dropping the copies first.
void shiftCoordinates(StructureModel& model, const std::array<int, 3>& shift);

class ShiftWindow : public SideWindow {
 public:
  ShiftWindow() : SideWindow("TForm26", "Making Overall Shifts in Coordinates") {
    placement = Placement::Centred;
  }
  // SpinEdit1..3, "Shift in X", "Shift in Y", "Shift in Z": -5..5.
  std::array<int, 3> shift{};

  std::vector<std::pair<std::string, std::string>> fields() const override;
};

// "Invert Structure": inverts at once and rebuilds the view.
void InvertStructure1Click(Workspace& ws);
// "Shift XYZs": shows the shift window.
void ShiftXYZs1Click(Workspace& ws);
// The shift window's "OK": shifts by the three spin values, hides the window, redraws.
void shiftWindowOk(Workspace& ws);
// "Cancel" and closing: hides the window and redraws; nothing moves.
void shiftWindowCancel(Workspace& ws);

}  // namespace ruvo
