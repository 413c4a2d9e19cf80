// Windows with fixed texts: the about text, the web resources of the field and the two
// help windows.
#pragma once

#include <string>
#include <vector>

#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class InfoWindow : public SideWindow {
 public:
  InfoWindow(std::string formName, std::string caption, std::vector<std::string> text)
      : SideWindow(std::move(formName), std::move(caption)), text(std::move(text)) {
    placement = Placement::Centred;
  }
  std::vector<std::string> text;
  const std::vector<std::string>* textLines() const override { return &text; }
};

// The texts, written for this program.
std::vector<std::string> aboutText();
std::vector<std::string> webResourcesText();
std::vector<std::string> graphicTreatmentText();
std::vector<std::string> refinementText();
// "Shortcut  Menu > Command" for every menu command with a keyboard shortcut.
std::vector<std::string> shortcutLines();

// About and "Shelxl/ORTEP Information": centred on the main window.
void About1Click(Workspace& ws);
void ShelxlORTEPInformation1Click(Workspace& ws);
// "Graphic Treatment" and "Shelxl Refinement": as tall as the drawing surface, centred.
void GraphicTreatment1Click(Workspace& ws);
void ShelxlRefinement1Click(Workspace& ws);

}  // namespace ruvo
