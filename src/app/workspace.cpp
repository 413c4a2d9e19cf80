/*
 * Sets up one run's workspace: the window set is built on the graphics settings, the controls
 * whose state changes get their starting captions, and the program title is shown.
 */
#include "app/workspace.h"

#include "app/program_title.h"

namespace ruvo {

Workspace::Workspace(Platform& platformIn, std::filesystem::path startFolder)
    : platform(platformIn),
      StartFolder(std::move(startFolder)),
      windows(graphics, GraphicsSettingsName) {
  // The packing-range window reads and writes the crystal's range through this pointer.
  windows.packingRange.range = &crystal.packingRange;
  controls["RefleshFile"] = {"List of *.ins/*.res/backups", false, false};
  controls["ShowtheFileBuffer1Click"] = {"Show the File Buffer", true, false};
  controls["ShowtheWorkingGrids1Click"] = {"Show the Working Grids for Renumbering", true, false};
  controls["ShowHideClick"] = {"Hide", true, false};
  controls["Rotate1Click"] = {"Rotate", true, edit.isOn(EditMode::Rotate)};
  for (const char* button : {"RePck", "ReExp", "Remove"}) controls[button] = {button, true, false};
  WorkGrid = StringGrid({"", ""});
  WorkGrid2 = StringGrid({"", ""});
  showProgramTitle(*this);
}

}  // namespace ruvo
