/*
 * Binds the peak commands and the peak window's events to names in the command registry. Each
 * entry captures the workspace or the peak window by reference, so both must stay alive while the
 * commands can run. Setters receive their argument as text and turn it into row numbers. A
 * double-click on a peak row deletes it just as Delete This does.
 */
#include "windows/peak_commands.h"

#include <sstream>

#include "app/commands.h"
#include "app/workspace.h"
#include "editing/peak_edits.h"
#include "editing/typed_input.h"
#include "windows/peak_window.h"

namespace ruvo {

void registerPeakCommands(CommandRegistry& r, Workspace& ws) {
  PeakWindow& peaks = ws.windows.peaks;
  r.add("ShowPeaks1Click", [&ws] { ShowPeaks1Click(ws); });
  r.add("ReadPeaks1Click", [&ws] { ReadPeaks1Click(ws); });
  r.add("clearpeaksClick", [&ws] { clearpeaksClick(ws); });
  r.add("InitGBttns1Click", [&ws] { InitGBttns1Click(ws); });
  r.addSetter("TForm9.Select",
              [&peaks](const std::string& value) { peaks.selectRow(integerInput(value)); });
  r.add("TForm9.DeleteThisClick", [&ws, &peaks] { peaks.DeleteThisClick(ws); });
  r.add("TForm9.StringGrid1DblClick", [&ws, &peaks] { peaks.DeleteThisClick(ws); });
  // "Delete Over MultiCells" on the rows "top bottom" of the selected block.
  r.addSetter("TForm9.DeleteOverMultiCells", [&ws, &peaks](const std::string& value) {
    std::istringstream in(value);
    std::string top, bottom;
    in >> top >> bottom;
    peaks.deleteRows(ws, integerInput(top), integerInput(bottom.empty() ? top : bottom));
  });
  r.add("TForm9.Print1Click",
        [&ws, &peaks] { ws.platform.printLines(peaks.caption, peaks.printLines()); });
  r.add("TForm9.Exit1Click", [&ws] { closePeakWindow(ws); });
  // Closing the window takes the same path as Exit, so the menu item is unchecked too.
  r.add("TForm9.FormClose", [&ws] { closePeakWindow(ws); });
}

}  // namespace ruvo
