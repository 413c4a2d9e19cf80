#include "app/settings_commands.h"

#include <system_error>

#include "app/workspace.h"
#include "common/text_file.h"
#include "graphics/renderer.h"

namespace ruvo {

bool GraphicsSettings1Click(Workspace& ws) {
  switch (readGraphicsSettings(ws.StartFolder, ws.GraphicsSettingsName, ws.graphics, ws.platform)) {
    case SettingsReadResult::Missing:
      ws.platform.quit(1);
      return false;
    case SettingsReadResult::BadValue:
      return false;
    case SettingsReadResult::Ok:
      break;
  }
  if (!readArrayMax(ws.StartFolder, ws.limits, ws.platform)) return false;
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

void CloseSettingsClick(Workspace& ws) {
  ws.windows.graphicsSettings.visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

}  // namespace ruvo
