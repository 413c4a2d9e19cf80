// The window "Graphics Colors and Other Settings": the 21 values of the settings file.
#pragma once

#include "app/graphics_settings.h"
#include "windows/side_window.h"

namespace ruvo {

class GraphicsSettingsWindow : public SideWindow {
 public:
  GraphicsSettingsWindow(const GraphicsSettings& settings, const std::string& fileName)
      : SideWindow("TForm18", "Graphics Colors and Other Settings"),
        settings_(settings),
        fileName_(fileName) {}

  static constexpr const char* kPaceCaption = "Pace redraws by structure size";

  std::vector<std::pair<std::string, std::string>> fields() const override;
  const GraphicsSettings& settings() const { return settings_; }
  const std::string& fileName() const { return fileName_; }

 private:
  const GraphicsSettings& settings_;
  const std::string& fileName_;
};

}  // namespace ruvo
