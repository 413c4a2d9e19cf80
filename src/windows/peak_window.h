// "Showing and Handling Peaks": the difference-map peaks with their heights, fractional
// coordinates and nearest atoms, and the deletion of unwanted peaks.
#pragma once

#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class PeakWindow : public SideWindow {
 public:
  PeakWindow() : SideWindow("TForm9", "Showing and Handling Peaks") {
    placement = Placement::Centred;
  }

  StringGrid peaks;     // "Peaks", "Height", "X", "Y", "Z", " ", "Nearest", "Distance"
  int currentPeak = 0;  // the selected row, 0 = none
  std::string currentText;

  // Rebuilds the table from the model's peaks and the peak–atom contacts.
  void fill(const Workspace& ws);
  // A cell of row `row` was selected.
  void selectRow(int row);
  // "Delete This": the current peak.
  void DeleteThisClick(Workspace& ws);
  // "Delete Over MultiCells": rows top..bottom.
  void deleteRows(Workspace& ws, int top, int bottom);
  // "Print": the table, one padded line per row.
  std::vector<std::string> printLines() const;

  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Current", currentText}};
  }
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"Peaks", &peaks}};
  }
  void clearFileLists() override;
};

// "List of Peaks": shows the window (checked) or hides it.
void ShowPeaks1Click(Workspace& ws);
// "Exit" or closing the window.
void closePeakWindow(Workspace& ws);

}  // namespace ruvo
