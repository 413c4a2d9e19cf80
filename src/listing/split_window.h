// "Split Atom using *.lst": the atoms for which SHELXL suggests two split positions, and
// the two half-occupied atoms that take them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class SplitWindow : public SideWindow {
 public:
  static constexpr const char* kAdded = "Added";

  SplitWindow() : SideWindow("TForm8", "Find and Locate Disordered Atoms from the *.lst File") {}

  // Rows 1..: column 1 the suggestion (the listing line from column 30), column 0 "Added"
  // once its atoms were added.
  StringGrid table{{"Added", "Suggested split"}};
  int currentRow = 0;                    // the hidden row field
  std::string atomName;                  // "Split "
  std::string intoName, andName;         // "into", "and"
  std::array<std::string, 6> positions;  // x, y, z of the first and of the second atom

  std::vector<std::pair<std::string, std::string>> fields() const override;
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &table}};
  }

  void fill(const std::vector<std::string>& listing);
  void selectRow(int row);
  // "Add these atoms to the List of  Coordinates" (AddSplitAtoms).
  void AddSplitAtoms(Workspace& ws);
  void exitClick(Workspace& ws);  // "Exit" or closing
};

void SplitAtomusinglst1Click(Workspace& ws);

}  // namespace ruvo
