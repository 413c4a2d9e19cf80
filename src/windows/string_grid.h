// A table of texts as the side windows show them: row 0 is the header row.
#pragma once

#include <string>
#include <vector>

namespace ruvo {

class StringGrid {
 public:
  StringGrid() = default;
  explicit StringGrid(std::vector<std::string> header) { rows_.push_back(std::move(header)); }

  int rowCount() const { return static_cast<int>(rows_.size()); }
  int colCount() const;
  // Empty text for cells outside the table.
  const std::string& cell(int row, int col) const;
  // Grows the table as needed.
  void setCell(int row, int col, std::string text);
  void setRowCount(int rows) { rows_.resize(static_cast<std::size_t>(rows)); }
  void setRow(int row, std::vector<std::string> cells);
  void appendRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  const std::vector<std::string>& row(int r) const { return rows_.at(static_cast<std::size_t>(r)); }
  // Keeps rows 0..row-1.
  void truncate(int row);

  // Tab-separated rows, one per line.
  std::string toTsv() const;

 private:
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace ruvo
