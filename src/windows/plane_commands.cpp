/*
 * Wires the plane window's menu and button names into the command registry so that each name runs
 * the matching plane-window handler. Each handler captures the workspace and its plane window by
 * reference, so the registry must not be used after the workspace is gone. The two setters turn
 * typed text into an integer, and the window then clamps it.
 */
#include "windows/plane_commands.h"

#include "app/commands.h"
#include "app/workspace.h"
#include "editing/modes.h"
#include "editing/typed_input.h"
#include "graphics/renderer.h"
#include "windows/plane_window.h"

namespace ruvo {

void registerPlaneCommands(CommandRegistry& r, Workspace& ws) {
  PlaneWindow& planes = ws.windows.planes;
  // The mode command also lists every held atom with its coordinates.
  for (const ModeInfo& info : modeTable()) {
    if (info.mode != EditMode::CalcPlane) continue;
    const ModeInfo* entry = &info;
    r.add(info.menuHandler, [&ws, &planes, entry] {
      modeMenuCommand(ws, *entry);
      planes.fillAtoms(ws, false);
    });
  }
  r.add("ShowPlaneCalcWindow1Click", [&ws] { ShowPlaneCalcWindow1Click(ws); });
  r.add("TForm37.DefinePlaneClick", [&ws, &planes] { planes.DefinePlaneClick(ws); });
  r.add("TForm37.AddPlaneClick", [&planes] { planes.AddPlaneClick(); });
  r.add("TForm37.DecreasePlaneClick", [&planes] { planes.DecreasePlaneClick(); });
  r.add("TForm37.SaveClick", [&ws, &planes] { planes.SaveClick(ws); });
  r.add("TForm37.ExitClick", [&ws, &planes] {
    planes.visible = false;
    DrawMolecule(ws);
  });
  // The value is parsed as an integer and then clamped by setPlaneNumber to 1..planeCount.
  r.addSetter("TForm37.PlaneNumber",
              [&planes](const std::string& value) { planes.setPlaneNumber(integerInput(value)); });
  r.addSetter("TForm37.Cycles",
              [&planes](const std::string& value) { planes.setLastCycle(integerInput(value)); });
}

}  // namespace ruvo
