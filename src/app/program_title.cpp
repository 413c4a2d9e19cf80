/*
 * Fills the main window's caption and the About window's version fields from the fixed title
 * constants.
 */
#include "app/program_title.h"

#include "app/workspace.h"

namespace ruvo {

void showProgramTitle(Workspace& ws) {
  ws.caption = kProgramTitle;
  ws.windows.about.version = kVersion;
  ws.windows.about.updatedLine = std::string(kReleaseDate) + " Updated";
}

void showFileCaption(Workspace& ws) {
  ws.caption = kFileCaptionPrefix + ws.InsFileName;
}

}  // namespace ruvo
