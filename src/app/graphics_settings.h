// The graphics settings file (default graphics1.inf): eleven colours and ten integers.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace ruvo {

class Platform;

struct GraphicsSettings {
  static constexpr int kColorCount = 11;
  static constexpr int kValueCount = 21;

  // Lines 1..11 as typed (shown in the settings window) and their values (0x00BBGGRR).
  std::array<std::string, kColorCount> colorTexts;
  std::array<int, kColorCount> colors{};
  int nonHBondWidth = 2;
  int nonHBallSize = 20;
  int hStickWidth = 1;
  int peakDotWidth = 1;
  int selectionWidth = 1;
  int cellLineWidth = 1;
  int ellipseLineWidth = 1;
  int stereoSeparation = 280;
  int stereoAngle = 5;
  int mouseSpeed = 24;
  // Redraws after a view step wait for a pause that grows with the structure's size. Off,
  // each frame follows as soon as the previous one is drawn. Kept as a 22nd line
  // ("1" or "0"); a file of 21 lines leaves it on.
  bool paceRedraws = true;

  static constexpr int kIntegerCount = 10;
  struct Range {
    int min, max;
  };
  // The ten integer settings in file order (lines 12..21) and the ranges of their fields.
  int& value(int k);
  int value(int k) const;
  static Range valueRange(int k);

  int backgroundColor() const { return colors[0]; }
  int nonHBondColor() const { return colors[1]; }
  int hStickColor() const { return colors[2]; }
  int peakBondColor() const { return colors[3]; }
  int nonHLabelColor() const { return colors[4]; }
  int hLabelColor() const { return colors[5]; }
  int peakLabelColor() const { return colors[6]; }
  int selection1Color() const { return colors[7]; }
  int selection2Color() const { return colors[8]; }
  int cellBoxColor() const { return colors[9]; }
  int distanceColor() const { return colors[10]; }

  // The captions of the 21 lines, in file order.
  static const std::array<std::string, kValueCount>& captions();
  // The lines as the file holds them: the 21 values and the pacing switch.
  std::vector<std::string> fileLines() const;
};

enum class SettingsReadResult { Ok, Missing, BadValue };

// Reads start/name. Missing file: the message "<name> does not exits!" (the caller ends
// the program). A line that is not an integer: a message naming the text; `settings`
// is left unchanged.
SettingsReadResult readGraphicsSettings(const std::filesystem::path& startFolder,
                                        const std::string& name, GraphicsSettings& settings,
                                        Platform& platform);

}  // namespace ruvo
