/*
 * Lays out the graphics settings file as 11 colour lines, 10 integer lines and an optional pacing
 * line. captions(), value(k) and valueRange(k) share one index order, so a settings window can
 * walk k and pair each field with its caption and bounds. readGraphicsSettings parses into a copy
 * and commits only after every line passes, and fileLines() writes the same order back out.
 */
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

int& GraphicsSettings::value(int k) {
  // The pointer table is rebuilt on each call and points into this object. k must lie in
  // 0..kIntegerCount-1, because the index is not checked.
  int* const fields[kIntegerCount] = {
      &nonHBondWidth, &nonHBallSize,     &hStickWidth,      &peakDotWidth, &selectionWidth,
      &cellLineWidth, &ellipseLineWidth, &stereoSeparation, &stereoAngle,  &mouseSpeed};
  return *fields[k];
}

int GraphicsSettings::value(int k) const {
  // The const overload reuses the non-const one and only reads through the returned reference.
  return const_cast<GraphicsSettings*>(this)->value(k);
}

GraphicsSettings::Range GraphicsSettings::valueRange(int k) {
  // The ranges follow value(k)'s order, so k = 7 is stereoSeparation with 100..400. The reader
  // below does not apply them and accepts any 32-bit integer.
  static constexpr Range ranges[kIntegerCount] = {{1, 10}, {1, 100}, {1, 10},    {1, 10}, {1, 10},
                                                  {1, 10}, {1, 10},  {100, 400}, {1, 30}, {1, 50}};
  return ranges[k];
}

std::vector<std::string> GraphicsSettings::fileLines() const {
  // The colour lines are written as typed, not from the parsed colours, followed by the ten
  // integers and the pacing flag, 22 lines in all.
  std::vector<std::string> lines(colorTexts.begin(), colorTexts.end());
  for (int k = 0; k < kIntegerCount; ++k) lines.push_back(std::to_string(value(k)));
  lines.push_back(paceRedraws ? "1" : "0");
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
  // The pacing line is optional: files written before it existed keep the pacing on.
  const int lineCount = file.lines.size() > GraphicsSettings::kValueCount &&
                                !trimText(file.lines[GraphicsSettings::kValueCount]).empty()
                            ? GraphicsSettings::kValueCount + 1
                            : GraphicsSettings::kValueCount;
  // Reset here so that a 21-line file leaves pacing on whatever `settings` held before.
  read.paceRedraws = true;
  for (int i = 0; i < lineCount; ++i) {
    // If the file is shorter than 21 lines, each missing line becomes empty text and goes through
    // the same integer check.
    std::string text = i < static_cast<int>(file.lines.size()) ? trimText(file.lines[i]) : "";
    std::optional<long long> value = parseInteger(text);
    // The bound check keeps the static_cast<int> below from truncating a larger value.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
      platform.message(notAnIntegerMessage(text) + " (" + name + ", line " + std::to_string(i + 1) +
                       ")");
      return SettingsReadResult::BadValue;
    }
    if (i < GraphicsSettings::kColorCount) {
      read.colorTexts[i] = text;
      read.colors[i] = static_cast<int>(*value);
    } else if (i < GraphicsSettings::kValueCount) {
      read.value(i - GraphicsSettings::kColorCount) = static_cast<int>(*value);
    } else {
      read.paceRedraws = *value != 0;
    }
  }
  // This is the only point where the caller's settings change; every early return leaves them as
  // they were.
  settings = read;
  return SettingsReadResult::Ok;
}

}  // namespace ruvo
