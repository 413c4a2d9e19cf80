/*
 * Lists the settings window's fields as caption/value pairs: each settings value under its
 * caption, then the pacing flag as "1" or "0" and the settings file name.
 */
#include "windows/graphics_settings_window.h"

namespace ruvo {

std::vector<std::pair<std::string, std::string>> GraphicsSettingsWindow::fields() const {
  std::vector<std::pair<std::string, std::string>> out;
  const auto& captions = GraphicsSettings::captions();
  const auto lines = settings_.fileLines();
  // Captions and file lines are paired by index, so both must hold at least kValueCount entries.
  for (int i = 0; i < GraphicsSettings::kValueCount; ++i) {
    out.emplace_back(captions[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i)]);
  }
  out.emplace_back(kPaceCaption, settings_.paceRedraws ? "1" : "0");
  out.emplace_back("Settings File", fileName_);
  return out;
}

}  // namespace ruvo
