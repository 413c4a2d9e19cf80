// "CIF Editor": the template of the publication CIF on the left with a marker per row, the
// file read last on the right; the line editor "Editing CIF Contents" and the help window
// "Some Instructions for the  CIF Generation" belong to it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cif/cif_merge.h"
#include "windows/side_window.h"

namespace ruvo {

class Workspace;

class CifLineEditorWindow : public SideWindow {
 public:
  static constexpr const char* kReminder =
      "You should keep each line no more than 80 characters (due to regulation in CIF "
      "dictionary).";
  CifLineEditorWindow() : SideWindow("TForm36", "Editing CIF Contents") {
    placement = Placement::Centred;
  }
  std::string editText;
  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"", kReminder}, {"Line", editText}};
  }
};

class CifInstructionsWindow : public SideWindow {
 public:
  CifInstructionsWindow();
  std::vector<std::string> lines;
  const std::vector<std::string>* textLines() const override { return &lines; }
};

class CifEditorWindow : public SideWindow {
 public:
  CifEditorWindow() : SideWindow("TForm10", "CIF Editor") { placement = Placement::Centred; }

  TemplateRows templateList;            // TemplateList: the file to be written
  std::vector<std::string> sourceList;  // SourceList: the file read last
  bool templateLoaded = false;          // enables "Import_SHELXL97_CIF (*.cif)" and "Save_New_CIF"
  int selectedRow = -1;                 // the left row given to the line editor

  // The two lists as shown: row 0 the headers.
  StringGrid leftGrid{{"Marker", "Template (the CIF to be written)"}};
  StringGrid rightGrid{{"File read last"}};
  // "Disabled" lists the menu commands that wait for a template.
  std::vector<std::pair<std::string, std::string>> fields() const override {
    return {{"Selected row", std::to_string(selectedRow)},
            {"Disabled", templateLoaded ? "" : "ImportShelxl97CIF1Click SaveFile1Click"}};
  }
  std::vector<std::pair<std::string, const StringGrid*>> grids() const override {
    return {{"StringGrid1", &leftGrid}, {"StringGrid2", &rightGrid}};
  }
  void clearFileLists() override { clear(); }

  // Empties both lists and disables the refinement import and the save.
  void clear();
  // Loads the template; false (with its message) when it is missing or unusable.
  bool loadTemplate(Workspace& ws, const std::filesystem::path& file);
  // Merges the refinement CIF; a missing file gets its message and merges nothing.
  void mergeRefinementCif(Workspace& ws, const std::filesystem::path& file);
  // Merges a data-reduction file (*.cif_od).
  void mergeDataReductionFile(Workspace& ws, const std::filesystem::path& file);
  // Writes every row not marked "OMIT" through the safe write.
  void writeCif(Workspace& ws, const std::filesystem::path& file);

  // Double-click on a left row: its marker turns "OMIT", or "RUVO" when it was "OMIT".
  void StringGrid1DblClick(int row);
  // Selecting a left row gives its text to the line editor.
  void selectRow(Workspace& ws, int row);
  // The line editor's "Update": the trimmed text into the chosen row, cut to 80 characters.
  void updateLine(Workspace& ws);

  // Mirrors the lists into the grids.
  void syncGrids();
};

// The folder of the open instruction file: the working folder where the refinement CIF,
// the data-reduction file and Flack.rvo are looked for and the window's dialogs open.
std::filesystem::path workingFolder(const Workspace& ws);

void GenerateCIFAuto1Click(Workspace& ws);  // "Generate CIF (Auto)"
void EditCIF2Click(Workspace& ws);          // "View CIF Generation Window"

}  // namespace ruvo
