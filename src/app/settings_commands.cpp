#include "app/settings_commands.h"

#include "app/workspace.h"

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

void Set_Array_MaxClick(Workspace& ws) { ws.model.resize(ws.limits); }

}  // namespace ruvo
