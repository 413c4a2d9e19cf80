// Every side window, created once at start-up and hidden until shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "windows/file_list_window.h"
#include "windows/free_variable_window.h"
#include "windows/parameter_table_window.h"
#include "windows/side_window.h"

namespace ruvo {

class AboutWindow : public SideWindow {
 public:
  AboutWindow() : SideWindow("TForm19", "About Ruvo") {}
  std::string version;      // "Ruvo2025a", set by the graphics reset
  std::string updatedLine;  // "2025-01-26 Updated"
  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Version", version}, {"Updated", updatedLine}};
  }
};

class WindowSet {
 public:
  WindowSet();
  WindowSet(const WindowSet&) = delete;
  WindowSet& operator=(const WindowSet&) = delete;

  FileListWindow fileList;  // TForm13
  AboutWindow about;        // TForm19
  ParameterTableWindow parameterTable;  // TForm2
  FreeVariableWindow freeVariables;     // TForm23

  // All side windows in creation order.
  const std::vector<SideWindow*>& all() const { return all_; }
  // The window with the numbered name, or nullptr.
  SideWindow* find(const std::string& formName) const;

 private:
  std::vector<std::unique_ptr<SideWindow>> placeholders_;
  std::vector<SideWindow*> all_;
};

}  // namespace ruvo
