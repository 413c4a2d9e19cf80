// The window "Setting up a Gaussian Input Command File to be Saved": the head and tail
// templates, the title, charge and multiplicity, and the coordinate lines to be written.
#pragma once

#include <string>

#include "windows/side_window.h"

namespace ruvo {

class GaussianWindow : public SideWindow {
 public:
  GaussianWindow() : SideWindow("TForm25", "Setting up a Gaussian Input Command File to be Saved") {
    placement = Placement::Centred;
  }

  // One-column tables; row 0 is the header, the lines follow from row 1.
  StringGrid head{{"Head"}};
  StringGrid coordinates{{"Coordinates"}};
  StringGrid tail{{"Tail"}};
  std::string title = "Input Title for this Calculation";
  int charge = 0;        // -100..100
  int multiplicity = 1;  // 1..100
  int jobNumber = 1;     // "Registered Job Number", 1..100

  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Title Section", title},
            {"Charge", std::to_string(charge)},
            {"Multiplicity", std::to_string(multiplicity)},
            {"Registered Job Number", std::to_string(jobNumber)}};
  }
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"Head", &head}, {"Coordinates", &coordinates}, {"Tail", &tail}};
  }
};

}  // namespace ruvo
