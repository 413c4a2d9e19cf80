// The file list window: the instruction files, result files and backups of the folder.
#pragma once

#include "windows/side_window.h"

namespace ruvo {

class FileListWindow : public SideWindow {
 public:
  FileListWindow() : SideWindow("TForm13", "") { placement = Placement::TopLeft; }

  static constexpr const char* kHeader = "Double-Click to Load One of These!";

  std::vector<std::string> names;  // file names without folder, in list order
  int selectedRow = -1;
  std::vector<std::string> preview;  // the selected file, shown read-only

  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Header", kHeader}, {"Selected", selectedRow < 0 ? "" : names[selectedRow]}};
  }
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override;
  const std::vector<std::string>* textLines() const override { return &preview; }

 private:
  mutable StringGrid list_;
};

}  // namespace ruvo
