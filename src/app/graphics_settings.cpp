#include "app/graphics_settings.h"

#include "app/platform.h"
#include "common/text.h"
#include "common/text_file.h"

namespace ruvo {

const std::array<std::string, GraphicsSettings::kValueCount>& GraphicsSettings::captions() {
  static const std::array<std::string, kValueCount> names = {
      "Background Color",  "nonH-Bond Color",    "H-Stick Color",     "Peak-Bond Color",
      "nonH-Label Color",  "H-Label Color",      "Peak-Label Color",  "Selection-1 Color",
      "Selection-2 Color", "Cell Box Color",     "Distance Color",    "nonH-Bond Width",
      "nonH Ball Size",    "H-Stick Width",      "Peak-Dot Width",    "Selection Width",
      "Cell Line Width",   "Ellipse Line Width", "Stereo Separation", "Stereo Angle",
      "Mouse Speed"};
  return names;
}

namespace {
std::array<int*, 10> integerFields(GraphicsSettings& s) {
  return {&s.nonHBondWidth,  &s.nonHBallSize,  &s.hStickWidth,      &s.peakDotWidth,
          &s.selectionWidth, &s.cellLineWidth, &s.ellipseLineWidth, &s.stereoSeparation,
          &s.stereoAngle,    &s.mouseSpeed};
}
}  // namespace

std::array<std::string, GraphicsSettings::kValueCount> GraphicsSettings::fileLines() const {
  std::array<std::string, kValueCount> lines;
  for (int i = 0; i < kColorCount; ++i) lines[i] = colorTexts[i];
  GraphicsSettings copy = *this;
  std::array<int*, 10> values = integerFields(copy);
  for (int i = 0; i < 10; ++i) lines[kColorCount + i] = std::to_string(*values[i]);
  return lines;
}

SettingsReadResult readGraphicsSettings(const std::filesystem::path& startFolder,
                                        const std::string& name, GraphicsSettings& settings,
                                        Platform& platform) {
  const std::filesystem::path path = startFolder / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    platform.message(name + " does not exits!");
    return SettingsReadResult::Missing;
  }
  TextFileRead file = readTextFile(path);
  if (!file.ok) {
    platform.message(file.error);
    return SettingsReadResult::BadValue;
  }
  GraphicsSettings read = settings;
  std::array<int*, 10> integers = integerFields(read);
  for (int i = 0; i < GraphicsSettings::kValueCount; ++i) {
    std::string text = i < static_cast<int>(file.lines.size()) ? trimText(file.lines[i]) : "";
    std::optional<long long> value = parseInteger(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
      platform.message(notAnIntegerMessage(text) + " (" + name + ", line " + std::to_string(i + 1) +
                       ")");
      return SettingsReadResult::BadValue;
    }
    if (i < GraphicsSettings::kColorCount) {
      read.colorTexts[i] = text;
      read.colors[i] = static_cast<int>(*value);
    } else {
      *integers[i - GraphicsSettings::kColorCount] = static_cast<int>(*value);
    }
  }
  settings = read;
  return SettingsReadResult::Ok;
}

}  // namespace ruvo
