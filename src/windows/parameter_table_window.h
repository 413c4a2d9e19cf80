// The window "Atomic Coordinates & Parameters": every atom with its decoded parameters
// and the size class of its displacement parameters; single values are edited in place,
// and the atom list is sorted or renumbered before the file is written.
#pragma once

#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class ParameterTableWindow : public SideWindow {
 public:
  ParameterTableWindow() : SideWindow("TForm2", "Atomic Coordinates & Parameters") {}

  // Filled by XYZBUpdateClick: header row, the non-H atoms, then the H atoms.
  StringGrid table;
  // The working grid of the last sort (shown by "Show the Working Grids for the Sort
  // Process").
  StringGrid sortTable;
  bool sortTableShown = false;

  // The selected cell (table row from 1, column) and the selected block.
  int row = 1, col = 1;
  int blockTop = 1, blockLeft = 1, blockBottom = 1, blockRight = 1;
  std::string valueBox;
  // "by Double Clicking or by Multi": a double-click applies, and "Apply on MultiCells"
  // is enabled.
  bool doubleClickMode = false;

  void select(int top, int left, int bottom, int right);
  // "Apply": stores the value box into the selected cell's model field.
  void Button1Click(Workspace& ws);
  // A double-click on a cell: Apply, label columns excepted, in double-click mode only.
  void StringGrid1DblClick(Workspace& ws);
  // "Apply on MultiCells": every cell of the selected block but the label cells.
  void Button2Click(Workspace& ws);
  void SortLabelsClick(Workspace& ws);
  void SortHLabelsClick(Workspace& ws);
  void SimplifytheLabelingfromShelxt1Click(Workspace& ws);
  void Print1Click(Workspace& ws);
  void WorkingGridsClick() { sortTableShown = !sortTableShown; }
  void Exit1Click(Workspace& ws);

  std::vector<std::pair<std::string, std::string>> fields() const override;
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override;

 private:
  // Stores `text` into the model field of table cell (r, c); with `dryRun` only checks it.
  void store(Workspace& ws, int r, int c, const std::string& text, bool dryRun);
  void finishSort(Workspace& ws);
};

// "XYZUij + Others": fills the table and shows the window.
void XYZUijOthers1Click(Workspace& ws);

}  // namespace ruvo
