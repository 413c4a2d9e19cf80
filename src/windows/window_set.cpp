/*
 * Builds the full set of side windows once and lists them in a fixed order. The table pairs each
 * numbered name with a caption. The constructor matches each table entry to a member window with
 * its own model, or creates a plain placeholder window for it. find then looks up windows by name
 * in that list.
 */
#include "windows/window_set.h"

#include <utility>

namespace ruvo {

namespace {
// Numbered names and captions in creation order.
const std::vector<std::pair<std::string, std::string>>& windowTable() {
  // The order here is the order of all(), and the captions are used only for placeholder windows.
  // A member window keeps the caption it set for itself.
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"TForm2", "Atomic Coordinates & Parameters"},
      {"TForm3", "Chemical Formula"},
      {"TForm4", "HFIX Coding Rules"},
      {"TForm5", "Shelxl-97 Job Control Commands"},
      {"TForm6", "Edit and Save *.ins file"},
      {"TForm7", "Checking Disagreeable Reflections to be Removed using OMIT Card"},
      {"TForm8", "Find and Locate Disordered Atoms from the *.lst File"},
      {"TForm9", "Showing and Handling Peaks"},
      {"TForm10", "CIF Editor"},
      {"TForm11", "Editor"},
      {"TForm12", "Interatomic Distances"},
      {"TForm13", ""},
      {"TForm14", "Packing View Range"},
      {"TForm15", "Parameters for Drawing Ellipes"},
      {"TForm16", "Distances and Angles"},
      {"TForm17", "Detailed Definition of Elements"},
      {"TForm18", "Graphics Colors and Other Settings"},
      {"TForm19", "About Ruvo"},
      {"TForm20", "Shelxl/ORTEP/Others Relevant Websites"},
      {"TForm21", "Wait!"},
      {"TForm23", "Handling Fixing Treatments and Free Variables"},
      {"TForm24", "Edit Parameters"},
      {"TForm25", "Setting up a Gaussian Input Command File to be Saved"},
      {"TForm26", "Making Overall Shifts in Coordinates"},
      {"TForm27", "Global Edition"},
      {"TForm28", "Locating an Atom, Atoms, or a Group"},
      {"TForm29", "Working Coordinates"},
      {"TForm30", "Setting the Parameter"},
      {"TForm32", "Quick References; How to Use Ruvo"},
      {"TForm33", "Minimum Instructions for Shelxl structure refinment in Ruvo"},
      {"TForm34", "Define the Distance?"},
      {"TForm35", "Some Instructions for the  CIF Generation"},
      {"TForm36", "Editing CIF Contents"},
      {"TForm37", "Plane Calculation Control Window (since 2023)"},
  };
  return table;
}
}  // namespace

// The list all_ points at this object's own members, so copying a WindowSet would leave pointers
// into the original. For that reason copying is deleted.
WindowSet::WindowSet(const GraphicsSettings& graphics, const std::string& graphicsFileName)
    : graphicsSettings(graphics, graphicsFileName) {
  // Windows with a model of their own; the rest are plain windows until they get one.
  std::vector<SideWindow*> built = {&fileList,          &about,          &graphicsSettings,
                                    &hfixCoding,        &editParameters, &parameterSetting,
                                    &workingCoordinates};
  built.insert(built.end(), {&formula, &distances, &distancesAngles, &elements});
  built.insert(built.end(), {&parameterTable, &freeVariables});
  built.push_back(&insEditor);
  built.insert(built.end(), {&commandEditor, &omit, &split});
  built.insert(built.end(), {&cifEditor, &cifInstructions, &cifLineEditor});
  built.push_back(&planes);
  built.push_back(&peaks);
  built.push_back(&gaussian);
  built.insert(built.end(), {&overallShift, &globalEdit, &textEditor, &webResources,
                             &graphicTreatment, &refinementHelp});
  built.insert(built.end(), {&ellipseParams, &packingRange});
  built.insert(built.end(), {&locating, &connectDistance});
  // Each table entry gets exactly one window. A member window whose name is not in the table never
  // enters all_.
  for (const auto& [name, caption] : windowTable()) {
    SideWindow* window = nullptr;
    for (SideWindow* candidate : built) {
      // The loop does not stop at a match, so if two members share a name, the later one in the
      // list is used.
      if (candidate->formName == name) window = candidate;
    }
    if (!window) {
      // Placeholders are heap-allocated and owned by placeholders_, so their pointers in all_ stay
      // valid as that vector grows.
      placeholders_.push_back(std::make_unique<SideWindow>(name, caption));
      window = placeholders_.back().get();
    }
    all_.push_back(window);
  }
}

SideWindow* WindowSet::find(const std::string& formName) const {
  // A linear search in table order that returns the first match, or nullptr for an unknown name.
  for (SideWindow* window : all_) {
    if (window->formName == formName) return window;
  }
  return nullptr;
}

}  // namespace ruvo
