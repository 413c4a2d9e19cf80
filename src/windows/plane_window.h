// "Plane Calculation Control Window (since 2023)": least-squares planes through picked
// atoms, the distance of every atom from every plane and the dihedral angles.
#pragma once

#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class PlaneWindow : public SideWindow {
 public:
  PlaneWindow() : SideWindow("TForm37", "Plane Calculation Control Window (since 2023)") {}

  int planeCount = 1;   // "Total Number"
  int planeNumber = 1;  // "Plane Number", 1..planeCount
  int lastCycle = 7;    // "refinement cycles", 1..100
  std::string previousU, currentU, rms, rSquared;
  static constexpr const char* kFunctionCaption = "Plane Function : a*x + b*y + z + d = 0";

  StringGrid atoms;      // labels, X, Y, Z and one distance column per plane
  StringGrid results;    // nine value rows and the fitted atoms per plane
  StringGrid dihedrals;  // angles between planes

  // Rebuilds the atoms table from the held atoms (non-H, then H unless `nonHOnly`).
  void fillAtoms(const Workspace& ws, bool nonHOnly);
  // "Calculate Using Selected Atoms": fits the current plane to the picks.
  void DefinePlaneClick(Workspace& ws);
  void AddPlaneClick();
  void DecreasePlaneClick();
  void setPlaneNumber(int value);
  void setLastCycle(int value);
  // File "Save": the three tables as tab-separated text.
  void SaveClick(Workspace& ws);
  // The report that "Save" writes.
  std::vector<std::string> reportLines() const;

  std::vector<std::pair<std::string, std::string>> fields() const override;
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"Atoms", &atoms}, {"Results", &results}, {"Dihedrals", &dihedrals}};
  }

 private:
  void writeHeaders();
};

// "Show Plane Calc Window".
void ShowPlaneCalcWindow1Click(Workspace& ws);
// Apply in "Calc Plane" mode.
void applyCalcPlane(Workspace& ws);

}  // namespace ruvo
