// "Edit Parameters": one atom's label, SFAC, PART, AFIX group, coordinates, occupancy,
// displacement parameters and their free-variable codes, written back by Update.
#pragma once

#include <array>
#include <string>

#include "windows/side_window.h"

namespace ruvo {

class Workspace;

// The names shown for parameters 1..10 (index 0 unused).
const std::array<const char*, 11>& parameterInfoNames();
// How both parameter windows show a number: rounded to 1E-7 (ties to even), shortest
// decimal text, cut after 10 characters.
std::string parameterDisplayText(double value);

class EditParametersWindow : public SideWindow {
 public:
  EditParametersWindow() : SideWindow("TForm24", "Edit Parameters") {}

  int kind = 1;  // SpinEdit1 "nonH or H"
  int kindMax = 1;
  int number = 1;  // SpinEdit2 "Number"
  int numberMax = 1;
  std::array<std::string, 25> edit;  // Edit1..Edit24 (index 0 unused)
  int left = 0, top = 0;

  // Shown for the picked atom, centred horizontally on the click, top at the click.
  void showFor(Workspace& ws, int atomKind, int index, int x, int y);
  // Either spin edit: reloads every field from the model.
  void setKind(Workspace& ws, int value);
  void setNumber(Workspace& ws, int value);
  void load(Workspace& ws);
  // Update: writes the fields back; a field that is not a number stops it there.
  void Update1Click(Workspace& ws);
  void quit() { visible = false; }
  void close(Workspace& ws);

  std::vector<std::pair<std::string, std::string>> fields() const override;
};

}  // namespace ruvo
