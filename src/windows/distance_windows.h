// "Interatomic Distances" (every detected bond) and "Distances and Angles" (the bonds
// around one picked atom).
#pragma once

#include <functional>

#include "windows/side_window.h"

namespace ruvo {

class InteratomicDistancesWindow : public SideWindow {
 public:
  InteratomicDistancesWindow() : SideWindow("TForm12", "Interatomic Distances") {}
  // Five columns, one row per bond, no header row: number, partner 1, partner 2,
  // distance, radius sum. The rows are written when the table is first read after the
  // bonds change: most bond searches (every open, every edit) are never followed by a look
  // at the table, and writing its texts would take longer than the search.
  const StringGrid& table() const {
    if (write_) {
      table_ = StringGrid();
      write_(table_);
      write_ = nullptr;
    }
    return table_;
  }
  void setRows(std::function<void(StringGrid&)> write) { write_ = std::move(write); }
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &table()}};
  }

 private:
  mutable StringGrid table_;
  mutable std::function<void(StringGrid&)> write_;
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
