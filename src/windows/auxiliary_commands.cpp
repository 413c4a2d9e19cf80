/*
 * Registers the handlers and setters of the text editor (form TForm11), the working coordinates
 * list (form TForm29) and the information windows. Each lambda holds the workspace or the editor
 * by reference and forwards to a function named like the handler. The two editor setters write the
 * path or the text that scripts supply.
 */
#include "windows/auxiliary_commands.h"

#include "app/commands.h"
#include "app/workspace.h"
#include "graphics/renderer.h"
#include "windows/info_windows.h"
#include "windows/text_editor_window.h"
#include "windows/working_coordinates_window.h"

namespace ruvo {

void registerAuxiliaryCommands(CommandRegistry& r, Workspace& ws) {
  // The editor lives inside ws.windows, so the reference stays valid as long as the workspace
  // does.
  TextEditorWindow& editor = ws.windows.textEditor;
  r.add("Editor1Click", [&ws] { Editor1Click(ws); });
  r.add("TForm11.Open1Click", [&ws, &editor] { editor.Open1Click(ws); });
  r.add("TForm11.SaveandQuit1Click", [&ws, &editor] { editor.SaveandQuit1Click(ws); });
  r.add("TForm11.Print1Click", [&ws, &editor] { editor.Print1Click(ws); });
  r.add("TForm11.PrinterSettings1Click", [&ws, &editor] { editor.PrinterSettings1Click(ws); });
  r.add("TForm11.Exit1Click", [&ws, &editor] { editor.Exit1Click(ws); });
  // Closing the editor form runs the same handler as its Exit item.
  r.add("TForm11.FormClose", [&ws, &editor] { editor.Exit1Click(ws); });
  r.addSetter("TForm11.Edit1", [&editor](const std::string& value) { editor.path = value; });
  r.addSetter("TForm11.Memo1", [&editor](const std::string& value) { editor.setText(value); });

  r.add("ListOfXYZ1Click", [&ws] { ListOfXYZ1Click(ws); });
  // Shared by the list's Exit item and its form close: the list is hidden and DrawMolecule is
  // called twice.
  auto closeList = [&ws] {
    ws.windows.workingCoordinates.visible = false;
    DrawMolecule(ws);
    DrawMolecule(ws);
  };
  r.add("TForm29.Exit1Click", closeList);
  r.add("TForm29.FormClose", closeList);

  r.add("About1Click", [&ws] { About1Click(ws); });
  r.add("ShelxlORTEPInformation1Click", [&ws] { ShelxlORTEPInformation1Click(ws); });
  r.add("GraphicTreatment1Click", [&ws] { GraphicTreatment1Click(ws); });
  r.add("ShelxlRefinement1Click", [&ws] { ShelxlRefinement1Click(ws); });
}

}  // namespace ruvo
