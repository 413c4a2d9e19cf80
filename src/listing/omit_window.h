// "OMIT HKL using *.lst": the most disagreeable reflections of the listing, each of which
// can become an OMIT instruction in front of L.S.
#pragma once

#include <string>
#include <vector>

#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class OmitWindow : public SideWindow {
 public:
  OmitWindow()
      : SideWindow("TForm7", "Checking Disagreeable Reflections to be Removed using OMIT Card") {
    placement = Placement::Centred;
  }

  // Row 0 the section's first line, then the lines above the reflections, then from row
  // firstReflection the reflections; column 1 reads "Used" once a reflection was added.
  StringGrid table;
  int firstReflection = 4;
  int currentRow = 0;
  std::string h, k, l, resolution;  // the fields "HKL" and "Resolution(A)"

  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Current row", std::to_string(currentRow)},
            {"h", h},
            {"k", k},
            {"l", l},
            {"Resolution(A)", resolution}};
  }
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &table}};
  }

  // Fills the table from the listing's lines.
  void fill(const std::vector<std::string>& listing);
  // The row's h, k, l and resolution go to the fields.
  void selectRow(int row);
  // "Add This for OMIT" (AddOMIT): "OMIT h k l" in front of L.S., on reflection rows only.
  void AddOMIT(Workspace& ws);
  void exitClick(Workspace& ws);  // "Exit" or closing
};

void OMITHKLusinglst1Click(Workspace& ws);

}  // namespace ruvo
