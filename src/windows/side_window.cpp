/*
 * Renders a side window as line-based, tab-separated text: a window line, a caption line and a
 * visible line, then one field line per named field. Each named table follows as a "table" line
 * plus its rows, and the free text, if any, follows a "text" line. The virtual fields, grids and
 * textLines supply the content, so subclasses change only what they return.
 */
#include "windows/side_window.h"

namespace ruvo {

std::string SideWindow::dump() const {
  std::string out = "window\t" + formName + "\n";
  out += "caption\t" + caption + "\n";
  out += std::string("visible\t") + (visible ? "1" : "0") + "\n";
  for (const auto& [name, value] : fields()) out += "field\t" + name + "\t" + value + "\n";
  for (const auto& [name, grid] : grids()) {
    out += "table\t" + name + "\n";
    // Each grid pointer is dereferenced as it comes, so grids() must return only valid tables.
    out += grid->toTsv();
  }
  if (const std::vector<std::string>* lines = textLines()) {
    out += "text\n";
    for (const std::string& line : *lines) out += line + "\n";
  }
  return out;
}

}  // namespace ruvo
