// "Detailed Definition of Elements" (the element table, elems.inf) and "Chemical Formula"
// (formula weight, composition, cell and density; SFAC and UNIT editing).
#pragma once

#include <array>

#include "windows/side_window.h"

namespace ruvo {

class ElementTableWindow : public SideWindow {
 public:
  ElementTableWindow() : SideWindow("TForm17", "Detailed Definition of Elements") {}
  // Row 0 the header, then one row per line of elems.inf: three spellings, weight,
  // radius and colour. The table is the store of the element data until the next open.
  StringGrid table;
  int selectedRow = -1, selectedCol = -1;  // the remembered cell; -1 = none
  std::string editText;                    // the edit field under the table

  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Edit1", editText},
            {"Cell", std::to_string(selectedRow) + " " + std::to_string(selectedCol)}};
  }
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &table}};
  }
};

class ChemicalFormulaWindow : public SideWindow {
 public:
  static constexpr int kRows = 20;
  ChemicalFormulaWindow() : SideWindow("TForm3", "Chemical Formula") {}

  struct ElementRow {
    std::string symbol;  // read-only
    std::string count;   // typed by the user
    std::string share;   // read-only, "74.190 %"
    bool shown = false;  // shown and enabled
  };
  std::array<ElementRow, kRows + 1> rows;  // 1..20
  // "fw", "a=", "b=", "c=", alpha, beta, gamma, "V=", "d=", "Z=" (read-only).
  std::array<std::string, 10> values;
  std::string newElement;  // the symbol for "Add Elem" and "Del Elem"

  static const std::array<std::string, 10>& valueLabels() {
    static const std::array<std::string, 10> labels = {
        "fw", "a=", "b=", "c=", "a=", "b=", "g=", "V=", "d=", "Z="};
    return labels;
  }
  std::vector<std::pair<std::string, std::string>> fields() const override {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < values.size(); ++i) out.push_back({valueLabels()[i], values[i]});
    out.push_back({"NewElement", newElement});
    return out;
  }
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    shownRows_ = StringGrid({"Element", "Count", "Share"});
    for (int i = 1; i <= kRows; ++i) {
      const ElementRow& row = rows[static_cast<std::size_t>(i)];
      if (row.shown) shownRows_.appendRow({row.symbol, row.count, row.share});
    }
    return {{"Elements", &shownRows_}};
  }

 private:
  mutable StringGrid shownRows_;
};

}  // namespace ruvo
