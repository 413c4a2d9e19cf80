// The toolkit-free model of a side window: its caption, visibility, fields and tables.
// The Qt layer mirrors it into widgets; batch mode prints it with `dump`.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "windows/string_grid.h"

namespace ruvo {

class SideWindow {
 public:
  SideWindow(std::string formName, std::string caption)
      : formName(std::move(formName)), caption(std::move(caption)) {}
  virtual ~SideWindow() = default;

  std::string formName;  // the numbered name, for example "TForm13"
  std::string caption;
  bool visible = false;

  // Where the window appears against the main window (never larger than it).
  enum class Placement { TopRight, TopLeft, Centred };
  Placement placement = Placement::TopRight;
  // A height the window is given when shown (0: as tall as its content needs).
  int preferredHeight = 0;

  // Named texts shown in the window (labels, edit fields, check states).
  virtual std::vector<std::pair<std::string, std::string>> fields() const { return {}; }
  // Named tables shown in the window.
  virtual std::vector<std::pair<std::string, const StringGrid*>> grids() const { return {}; }
  // Free text shown in the window (a memo or a read-only view).
  virtual const std::vector<std::string>* textLines() const { return nullptr; }

  // Empties the lists that belong to the open file (called before another file is read).
  virtual void clearFileLists() {}

  // caption, visibility, fields and tables as tab-separated text.
  std::string dump() const;
};

}  // namespace ruvo
