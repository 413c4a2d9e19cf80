/*
 * Carries out the graphics-settings commands: reading and writing the settings file, sizing the
 * model arrays, and reacting to colour and value edits in the settings window.
 * GraphicsSettings1Click reads the graphics file first, then places the stereo halves, then reads
 * array_max.inf, and only then resizes the model. The dialog commands switch to the start folder
 * while the dialog is open, then return to the last folder.
 */
#include "app/settings_commands.h"

#include <algorithm>
#include <system_error>

#include "app/workspace.h"
#include "common/text_file.h"
#include "graphics/display_options.h"
#include "graphics/renderer.h"

namespace ruvo {

bool GraphicsSettings1Click(Workspace& ws) {
  switch (readGraphicsSettings(ws.StartFolder, ws.GraphicsSettingsName, ws.graphics, ws.platform)) {
    case SettingsReadResult::Missing:
      // A missing settings file ends the program; quit acts only after the current command
      // returns, so the false result still stops the caller.
      ws.platform.quit(1);
      return false;
    case SettingsReadResult::BadValue:
      return false;
    case SettingsReadResult::Ok:
      break;
  }
  placeStereoHalves(ws);
  if (!readArrayMax(ws.StartFolder, ws.limits, ws.platform, *ws.fileSystem)) return false;
  Set_Array_MaxClick(ws);
  return true;
}

void Set_Array_MaxClick(Workspace& ws) {
  ws.model.resize(ws.limits);
}

namespace {
// Runs `step` with the start folder as the current directory, then returns to the last
// folder, as the settings dialogs do.
template <typename Step>
void inStartFolder(Workspace& ws, Step step) {
  std::error_code ec;
  // Errors from changing directory are ignored; the step then runs in whatever folder is current.
  std::filesystem::current_path(ws.StartFolder, ec);
  step();
  if (!ws.LastFolder.empty()) std::filesystem::current_path(ws.LastFolder, ec);
}
}  // namespace

void GraphicsColors1Click(Workspace& ws) {
  ws.windows.graphicsSettings.visible = true;
}

void SaveSettingsClick(Workspace& ws) {
  inStartFolder(ws, [&ws] {
    std::optional<std::filesystem::path> chosen = ws.platform.saveFileDialog(
        {ws.StartFolder, ws.GraphicsSettingsName, "*.inf", "Save Settings"});
    if (!chosen || chosen->filename().empty()) return;
    // The settings file always lands in the start folder, whatever folder was chosen.
    const std::string name = chosen->filename().string();
    const auto lines = ws.graphics.fileLines();
    std::string error =
        writeTextFileSafely(ws.StartFolder / name,
                            std::vector<std::string>(lines.begin(), lines.end()), *ws.fileSystem);
    if (!error.empty()) {
      ws.platform.message(error);
      return;
    }
    // The name is taken only after a successful write, so a failed save keeps the old name for the
    // next dialog.
    ws.GraphicsSettingsName = name;
  });
}

void OpenSettingsClick(Workspace& ws) {
  inStartFolder(ws, [&ws] {
    std::optional<std::filesystem::path> chosen = ws.platform.openFileDialog(
        {ws.StartFolder, ws.GraphicsSettingsName, "*.inf", "OpenSettings"});
    if (!chosen || chosen->filename().empty()) return;
    ws.GraphicsSettingsName = chosen->filename().string();
    if (GraphicsSettings1Click(ws)) DrawMolecule(ws);
  });
}

void settingsColorClick(Workspace& ws, int k) {
  if (k < 0 || k >= GraphicsSettings::kColorCount) return;
  GraphicsSettings& g = ws.graphics;
  const auto u = static_cast<std::size_t>(k);
  std::optional<int> chosen = ws.platform.colorDialog(g.colors[u]);
  if (!chosen) return;
  // Only the low 24 bits, the 0x00BBGGRR colour, are kept; the text field shows that value in
  // decimal.
  g.colors[u] = *chosen & 0xFFFFFF;
  g.colorTexts[u] = std::to_string(g.colors[u]);
  DrawMolecule(ws);
}

void settingsValueChange(Workspace& ws, int k, int value) {
  if (k < 0 || k >= GraphicsSettings::kIntegerCount) return;
  const GraphicsSettings::Range range = GraphicsSettings::valueRange(k);
  int& field = ws.graphics.value(k);
  value = std::clamp(value, range.min, range.max);
  // A value that is unchanged, including one clamped back to the current value, causes no redraw.
  if (field == value) return;
  field = value;
  if (!ws.FileOpenedFlag) return;
  placeStereoHalves(ws);
  DrawMolecule(ws);
}

void setPaceRedraws(Workspace& ws, bool on) {
  ws.graphics.paceRedraws = on;
}

void CloseSettingsClick(Workspace& ws) {
  ws.windows.graphicsSettings.visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

}  // namespace ruvo
