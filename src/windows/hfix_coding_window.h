// "HFIX Coding Rules": explains the two digits of an HFIX code and hands the chosen code
// to the HFIX mode.
#pragma once

#include <string>

#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class HfixCodingWindow : public SideWindow {
 public:
  HfixCodingWindow() : SideWindow("TForm4", "HFIX Coding Rules") { placement = Placement::Centred; }

  int m = 4;  // 1..16
  int n = 3;  // 1..9
  std::string descriptionM;
  std::string descriptionN;
  std::string code = "HFIX 43";

  static std::string describeM(int m);
  static std::string describeN(int n);

  // Shown centred on the main window and refreshed as for a change of m.
  void open(Workspace& ws);
  void setM(int value);
  void setN(int value);
  // "Adopt and Quit": m and n become the HFIX inputs of the edit panel.
  void adoptAndQuit(Workspace& ws);
  // "Exit" and closing the window.
  void close(Workspace& ws);

  std::vector<std::pair<std::string, std::string>> fields() const override;
};

}  // namespace ruvo
