// "Interatomic Distances" (every detected bond) and "Distances and Angles" (the bonds
// around one picked atom).
#pragma once

#include "windows/side_window.h"

namespace ruvo {

class InteratomicDistancesWindow : public SideWindow {
 public:
  InteratomicDistancesWindow() : SideWindow("TForm12", "Interatomic Distances") {}
  // Five columns, one row per bond, no header row: number, partner 1, partner 2,
  // distance, radius sum.
  StringGrid table;
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &table}};
  }
};

class DistancesAnglesWindow : public SideWindow {
 public:
  DistancesAnglesWindow() : SideWindow("TForm16", "Distances and Angles") {}
  // Row 0 the header; then one row per pair of neighbours of the centre.
  StringGrid table;
  // The mouse position of the pick that showed the window: its horizontal centre and its
  // top go there.
  int anchorX = 0, anchorY = 0;
  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Anchor", std::to_string(anchorX) + " " + std::to_string(anchorY)}};
  }
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &table}};
  }
};

}  // namespace ruvo
