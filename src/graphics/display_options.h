// The on/off display options of the View menu and the drawing's pop-up menu, the
// ellipse and stereo switches, the line-width step buttons and the threshold panel.
#pragma once

#include <string>
#include <vector>

#include "graphics/view_state.h"

namespace ruvo {

class Workspace;

struct DisplayOption {
  std::string box;  // the check box's caption, "ShowLab"
  bool DisplayOptions::*flag;
  std::string menuHandler;  // the View menu entry's handler, empty when it has none
  std::string menuCaption;
  std::string shortcut;
  std::string popupCaption;  // the pop-up menu's entry, empty when it has none
};

// Every option in the order of the View menu.
const std::vector<DisplayOption>& displayOptions();
const DisplayOption* findDisplayOption(const std::string& box);

// Sets an option's check box as a program change would: its click handler runs when the
// state changes.
void setDisplayOption(Workspace& ws, const DisplayOption& option, bool on);
// A View menu or pop-up entry: toggles the option.
void toggleDisplayOption(Workspace& ws, const DisplayOption& option);
// The View menu's check marks follow the boxes.
void showDisplayChecks(Workspace& ws);

// Check-box handlers.
void CheckBox29Click(Workspace& ws);  // "ShowCell"
void CheckBox32Click(Workspace& ws);  // "Ellipse"
void CheckBox33Click(Workspace& ws);  // "Stereo"

// The image mode of the ellipse view (1..3).
void SpinEdit25Change(Workspace& ws, int value);
// The window "Parameters for Drawing Ellipes".
void EllipesParams1Click(Workspace& ws);
void setOverallSizeFactor(Workspace& ws, int value);
void closeEllipseParams(Workspace& ws);

// The line-width step buttons of the edit panel.
void SpinButton1UpClick(Workspace& ws);
void SpinButton1DownClick(Workspace& ws);

// "Bonds/Peaks Thresholds": shows or hides the threshold panel.
void Thresholds1Click(Workspace& ws);

// Both stereo halves "Stereo Separation" wide, meeting at the main surface's centre line.
void placeStereoHalves(Workspace& ws);

}  // namespace ruvo
