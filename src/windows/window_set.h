// Every side window, created once at start-up and hidden until shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/graphics_settings.h"
#include "cif/cif_editor_window.h"
#include "crystal/crystal_state.h"
#include "listing/command_editor_window.h"
#include "listing/omit_window.h"
#include "listing/split_window.h"
#include "windows/distance_windows.h"
#include "windows/edit_parameters_window.h"
#include "windows/element_windows.h"
#include "windows/file_list_window.h"
#include "windows/free_variable_window.h"
#include "windows/gaussian_window.h"
#include "windows/global_edit_window.h"
#include "windows/graphics_settings_window.h"
#include "windows/hfix_coding_window.h"
#include "windows/info_windows.h"
#include "windows/ins_editor_window.h"
#include "windows/locating_window.h"
#include "windows/overall_shift.h"
#include "windows/parameter_setting_window.h"
#include "windows/parameter_table_window.h"
#include "windows/peak_window.h"
#include "windows/plane_window.h"
#include "windows/side_window.h"
#include "windows/text_editor_window.h"
#include "windows/working_coordinates_window.h"

namespace ruvo {

class AboutWindow : public SideWindow {
 public:
  AboutWindow() : SideWindow("TForm19", "About Ruvo"), text(aboutText()) {
    placement = Placement::Centred;
  }
  std::string version;      // "Ruvo2025a", set by the graphics reset
  std::string updatedLine;  // "2025-01-26 Updated"
  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Version", version}, {"Updated", updatedLine}};
  }
  std::vector<std::string> text;
  const std::vector<std::string>* textLines() const override { return &text; }
};

// "Parameters for Drawing Ellipes": the size factor of the ellipse view.
class EllipseParamsWindow : public SideWindow {
 public:
  EllipseParamsWindow() : SideWindow("TForm15", "Parameters for Drawing Ellipes") {
    placement = Placement::Centred;
  }
  int OverallSizeFactor = 25;  // 1..100
  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Overall Size Factor", std::to_string(OverallSizeFactor)}};
  }
};

// "Packing View Range": the six bounds of the packing search, each a text field with a
// spin control in tenths. The bounds belong to the crystal state; the window shows them.
class PackingRangeWindow : public SideWindow {
 public:
  PackingRangeWindow() : SideWindow("TForm14", "Packing View Range") {}
  const PackingRange* range = nullptr;
  std::vector<std::pair<std::string, std::string>> fields() const override {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t b = 0; range && b < 6; ++b) {
      out.push_back({"Edit" + std::to_string(b + 1), range->bounds[b]});
      out.push_back({"SpinEdit" + std::to_string(b + 1), std::to_string(range->tenthSteps[b])});
    }
    return out;
  }
};

class WindowSet {
 public:
  // The settings window shows the workspace's graphics settings and their file name.
  WindowSet(const GraphicsSettings& graphics, const std::string& graphicsFileName);
  WindowSet(const WindowSet&) = delete;
  WindowSet& operator=(const WindowSet&) = delete;

  FileListWindow fileList;                      // TForm13
  AboutWindow about;                            // TForm19
  ParameterTableWindow parameterTable;          // TForm2
  FreeVariableWindow freeVariables;             // TForm23
  HfixCodingWindow hfixCoding;                  // TForm4
  EditParametersWindow editParameters;          // TForm24
  ParameterSettingWindow parameterSetting;      // TForm30
  GraphicsSettingsWindow graphicsSettings;      // TForm18
  EllipseParamsWindow ellipseParams;            // TForm15
  PackingRangeWindow packingRange;              // TForm14
  WorkingCoordinatesWindow workingCoordinates;  // TForm29
  ChemicalFormulaWindow formula;                // TForm3
  InteratomicDistancesWindow distances;         // TForm12
  DistancesAnglesWindow distancesAngles;        // TForm16
  ElementTableWindow elements;                  // TForm17
  InsEditorWindow insEditor;                    // TForm6
  CommandEditorWindow commandEditor;            // TForm5
  OmitWindow omit;                              // TForm7
  SplitWindow split;                            // TForm8
  CifEditorWindow cifEditor;                    // TForm10
  CifInstructionsWindow cifInstructions;        // TForm35
  CifLineEditorWindow cifLineEditor;            // TForm36
  PlaneWindow planes;                           // TForm37
  PeakWindow peaks;                             // TForm9
  GaussianWindow gaussian;                      // TForm25
  ShiftWindow overallShift;                     // TForm26
  GlobalEditWindow globalEdit;                  // TForm27
  TextEditorWindow textEditor;                  // TForm11
  LocatingWindow locating;                      // TForm28
  ConnectDistanceWindow connectDistance;        // TForm34
  InfoWindow webResources{"TForm20", "Shelxl/ORTEP/Others Relevant Websites", webResourcesText()};
  InfoWindow graphicTreatment{"TForm32", "Quick References; How to Use Ruvo",
                              graphicTreatmentText()};
  InfoWindow refinementHelp{
      "TForm33", "Minimum Instructions for Shelxl structure refinment in Ruvo", refinementText()};

  // All side windows in creation order.
  const std::vector<SideWindow*>& all() const { return all_; }
  // The window with the numbered name, or nullptr.
  SideWindow* find(const std::string& formName) const;

 private:
  std::vector<std::unique_ptr<SideWindow>> placeholders_;
  std::vector<SideWindow*> all_;
};

}  // namespace ruvo
