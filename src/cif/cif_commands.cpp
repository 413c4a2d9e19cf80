/*
 * Wires the CIF generation commands into the command registry: the Options entries, the CIF Editor
 * window (TForm10), its line editor (TForm36) and its instructions window (TForm35). File commands
 * open a dialog and hand the chosen path to the editor window, which does the loading, merging and
 * writing. The refinement import and the save return at once until a template is loaded. The four
 * file commands answer to both their button's name and their menu entry's name.
 */
#include "cif/cif_commands.h"

#include "app/commands.h"
#include "app/workspace.h"
#include "cif/cif_editor_window.h"
#include "common/text.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace fs = std::filesystem;

namespace {

// The lists are file lines: printed in a fixed-width font.
const FontChoice kListFont{"Liberation Mono", 9, 0, false};

// Cuts the last four characters of the file name, the extension in "sample.ins", giving "sample".
// A name of four characters or fewer stays whole, and no open file gives an empty base.
std::string insBaseName(const Workspace& ws) {
  const std::string name = fs::path(ws.InsFileName).filename().string();
  return name.size() > 4 ? name.substr(0, name.size() - 4) : name;
}

void ReadTemplateCIFClick(Workspace& ws) {
  std::optional<fs::path> file =
      ws.platform.openFileDialog({ws.StartFolder, "template.cif", "*.cif", "Import_Template_CIF"});
  if (file) ws.windows.cifEditor.loadTemplate(ws, *file);
}

void ReadShelxlCIFClick(Workspace& ws) {
  CifEditorWindow& window = ws.windows.cifEditor;
  // With no template loaded there is nothing to merge into, so no dialog opens; the save below
  // keeps the same guard.
  if (!window.templateLoaded) return;
  std::optional<fs::path> file = ws.platform.openFileDialog(
      {workingFolder(ws), insBaseName(ws) + ".cif", "*.cif", "Import_SHELXL97_CIF (*.cif)"});
  if (file) window.mergeRefinementCif(ws, *file);
}

void ReadRigakuCifOdClick(Workspace& ws) {
  std::optional<fs::path> file = ws.platform.openFileDialog(
      {workingFolder(ws), "", "*.cif_od", "Read_Rigaku Info (*.cif_od)"});
  if (file) ws.windows.cifEditor.mergeDataReductionFile(ws, *file);
}

void SaveCIFAutoClick(Workspace& ws) {
  CifEditorWindow& window = ws.windows.cifEditor;
  if (!window.templateLoaded) return;
  std::optional<fs::path> file = ws.platform.saveFileDialog(
      {workingFolder(ws), insBaseName(ws) + "_ruvo.cif", "*.cif", "Save_New_CIF"});
  if (file) window.writeCif(ws, *file);
}

void printLeft(Workspace& ws) {
  std::vector<std::string> lines;
  for (const TemplateRow& row : ws.windows.cifEditor.templateList) {
    // The marker is padded or cut to eight characters so every template text starts in the same
    // column of the fixed-width print.
    lines.push_back(padOrCut(row.marker, 8) + row.text);
  }
  ws.platform.printLines("CIF Editor", lines, kListFont);
}

int rowNumber(const std::string& value) {
  std::optional<long long> n = parseInteger(value);
  // A row value that is not an integer fails the command with a CommandError carrying the standard
  // message.
  if (!n) throw CommandError(notAnIntegerMessage(value));
  return static_cast<int>(*n);
}

}  // namespace

void registerCifCommands(CommandRegistry& r, Workspace& ws) {
  CifEditorWindow& window = ws.windows.cifEditor;
  CifLineEditorWindow& lineEditor = ws.windows.cifLineEditor;
  r.add("GenerateCIFAuto1Click", [&ws] { GenerateCIFAuto1Click(ws); });
  r.add("EditCIF2Click", [&ws] { EditCIF2Click(ws); });

  // Each command of the window answers to its button's name and its menu entry's name.
  auto both = [&r](const std::string& a, const std::string& b, const CommandRegistry::Handler& h) {
    // Both names get the same handler, each under the window's TForm10 prefix.
    r.add("TForm10." + a, h);
    r.add("TForm10." + b, h);
  };
  both("ReadTemplateCIFClick", "SelectFile1Click", [&ws] { ReadTemplateCIFClick(ws); });
  both("ReadShelxlCIFClick", "ImportShelxl97CIF1Click", [&ws] { ReadShelxlCIFClick(ws); });
  both("ReadRigakuCifOdClick", "Readrigakucifod1Click", [&ws] { ReadRigakuCifOdClick(ws); });
  both("SaveCIFAutoClick", "SaveFile1Click", [&ws] { SaveCIFAutoClick(ws); });
  r.add("TForm10.PrintLeft1Click", [&ws] { printLeft(ws); });
  r.add("TForm10.PrintRight1Click",
        [&ws, &window] { ws.platform.printLines("CIF Editor", window.sourceList, kListFont); });
  r.add("TForm10.Instruction1Click", [&ws] { ws.windows.cifInstructions.visible = true; });
  // Each call flips the line editor between shown and hidden.
  r.add("TForm10.EditLine1Click", [&lineEditor] { lineEditor.visible = !lineEditor.visible; });
  r.add("TForm10.Clear1Click", [&window] { window.clear(); });
  r.addSetter("TForm10.StringGrid1",
              [&ws, &window](const std::string& value) { window.selectRow(ws, rowNumber(value)); });
  // A double-click selects the row, then toggles its marker.
  r.add("TForm10.StringGrid1DblClick",
        [&window] { window.StringGrid1DblClick(window.selectedRow); });
  // Exit and closing the form share this: the window is hidden, then the molecule is drawn twice.
  auto close = [&ws, &window] {
    window.visible = false;
    DrawMolecule(ws);
    DrawMolecule(ws);
  };
  r.add("TForm10.Exit1Click", close);
  r.add("TForm10.FormClose", close);

  r.addSetter("TForm36.Edit1",
              [&lineEditor](const std::string& value) { lineEditor.editText = value; });
  r.add("TForm36.UpdateClick", [&ws, &window] { window.updateLine(ws); });
  r.add("TForm36.CancelClick", [&lineEditor] { lineEditor.visible = false; });
  r.add("TForm35.Exit1Click", [&ws] { ws.windows.cifInstructions.visible = false; });
}

}  // namespace ruvo
