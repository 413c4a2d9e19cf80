// The program's name, version and captions.
#pragma once

#include <string>

namespace ruvo {

class Workspace;

inline constexpr const char* kVersion = "Ruvo2025a";
inline constexpr const char* kReleaseDate = "2025-01-26";
inline constexpr const char* kProgramTitle =
    "Ruvo2025a  Companion for SHELXL Structure Refinement  (2025-01-26)";
inline constexpr const char* kFileCaptionPrefix = "Ruvo2025a X-ray/DFT/etc: ";

// Shows the program title in the main window and the version in the About window.
void showProgramTitle(Workspace& ws);
// Shows the open file's name in the main window's caption.
void showFileCaption(Workspace& ws);

}  // namespace ruvo
