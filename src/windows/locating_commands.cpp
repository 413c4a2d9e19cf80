/*
 * Binds the command names of the locating window (TForm28) and the distance window (TForm34) to
 * handlers. Setters turn their text into values with checkState or integerInput before passing
 * them on. Every lambda captures the workspace or its windows by reference, so the registry must
 * not be used after the workspace is gone.
 */
#include "windows/locating_commands.h"

#include "app/commands.h"
#include "app/control_values.h"
#include "app/workspace.h"
#include "editing/fragment_locating.h"
#include "editing/typed_input.h"
#include "graphics/renderer.h"

namespace ruvo {

void registerLocatingCommands(CommandRegistry& r, Workspace& ws) {
  LocatingWindow& w = ws.windows.locating;
  r.add("SetupLocateClick", [&ws] { SetupLocateClick(ws); });

  r.addSetter("TForm28.Read_A_File",
              [&ws](const std::string& v) { ReadAFileClick(ws, checkState(v)); });
  r.addSetter("TForm28.LocateWithVectors",
              [&ws](const std::string& v) { locateWithVectorsClick(ws, checkState(v)); });
  // Each gravity list gets a check box, a row setter and a double-click command, named
  // Grvty0..Grvty2 with the suffixes "List" and "ListDblClick".
  for (int g = 0; g < 3; ++g) {
    const std::string box = "TForm28.Grvty" + std::to_string(g);
    r.addSetter(box, [&w, g](const std::string& v) { w.setGravityBox(g, checkState(v)); });
    r.addSetter(box + "List", [&w, g](const std::string& v) {
      w.gravityRow[static_cast<std::size_t>(g)] = integerInput(v);
    });
    r.add(box + "ListDblClick", [&ws, g] { gravityListDblClick(ws, g); });
  }
  for (int k = 0; k < 5; ++k) {
    // The names count from one (HOption1..HOption5), while the handler receives the zero-based
    // index k.
    r.addSetter("TForm28.HOption" + std::to_string(k + 1),
                [&ws, k](const std::string& v) { hOptionClick(ws, k, checkState(v)); });
  }
  r.addSetter("TForm28.AtomList", [&w](const std::string& v) { w.atomRow = integerInput(v); });
  r.add("TForm28.AtomListDblClick", [&ws] { atomListDblClick(ws); });
  r.addSetter("TForm28.Element",
              [&ws](const std::string& v) { setLocatingElement(ws, integerInput(v)); });
  r.addSetter("TForm28.VectorLength", [&w](const std::string& v) { w.vectorLength = v; });
  r.addSetter("TForm28.XH", [&w](const std::string& v) { w.xh = v; });
  r.add("TForm28.ApplyClick", [&ws] { applyVectorLocate(ws); });
  r.add("TForm28.ApplyHClick", [&ws] { hApplyClick(ws); });
  r.add("TForm28.CancelClick", [&ws] { locatingCancel(ws); });
  // Closing only hides the window and redraws; the lists and boxes keep their content.
  r.add("TForm28.FormClose", [&ws, &w] {
    w.visible = false;
    DrawMolecule(ws);
  });

  ConnectDistanceWindow& distance = ws.windows.connectDistance;
  r.addSetter("TForm34.Edit1", [&distance](const std::string& v) { distance.distance = v; });
  r.add("TForm34.ApplyClick", [&ws] { connectDistanceApply(ws); });
  r.add("TForm34.CancelClick", [&ws] { connectDistanceCancel(ws); });
  // Closing the distance window also sets the locating window's ConnectDistance to 0 before
  // redrawing.
  r.add("TForm34.FormClose", [&ws, &w, &distance] {
    w.ConnectDistance = 0;
    distance.visible = false;
    DrawMolecule(ws);
  });
}

}  // namespace ruvo
