/*
 * Stores a ragged table of strings as rows of differing length. Reads outside the table give empty
 * text, and writes grow the table just enough to hold the cell.
 */
#include "windows/string_grid.h"

#include <algorithm>

namespace ruvo {

int StringGrid::colCount() const {
  std::size_t cols = 0;
  // Rows can differ in length, so the column count is that of the widest row.
  for (const auto& r : rows_) cols = std::max(cols, r.size());
  return static_cast<int>(cols);
}

const std::string& StringGrid::cell(int row, int col) const {
  // A function-local static gives cells that do not exist a stable reference that callers may
  // hold.
  static const std::string empty;
  if (row < 0 || col < 0 || row >= rowCount()) return empty;
  const auto& r = rows_[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(col) < r.size() ? r[static_cast<std::size_t>(col)] : empty;
}

void StringGrid::setCell(int row, int col, std::string text) {
  // Only the written row is widened. Other rows, including those just added, keep their own
  // length.
  if (row >= rowCount()) rows_.resize(static_cast<std::size_t>(row) + 1);
  auto& r = rows_[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(col) >= r.size()) r.resize(static_cast<std::size_t>(col) + 1);
  r[static_cast<std::size_t>(col)] = std::move(text);
}

void StringGrid::setRow(int row, std::vector<std::string> cells) {
  if (row >= rowCount()) rows_.resize(static_cast<std::size_t>(row) + 1);
  // The whole row is replaced, so its width can shrink or grow.
  rows_[static_cast<std::size_t>(row)] = std::move(cells);
}

void StringGrid::truncate(int row) {
  // Never grows the table. A negative row count empties it.
  if (row < rowCount()) rows_.resize(static_cast<std::size_t>(std::max(row, 0)));
}

std::string StringGrid::toTsv() const {
  std::string out;
  for (const auto& r : rows_) {
    // Rows are written at their own length without padding, so lines can have different tab
    // counts.
    for (std::size_t c = 0; c < r.size(); ++c) {
      if (c > 0) out += '\t';
      out += r[c];
    }
    out += '\n';
  }
  return out;
}

}  // namespace ruvo
