/*
 * Binds command names to handlers for command decoding, label checks, the parameter table (TForm2)
 * and the free-variable window (TForm23). Plain commands call a workspace function or a window
 * method. Setters copy a value string into window state and turn grid positions into selections.
 * Every lambda holds references to ws or its windows, so the workspace must outlive any call the
 * registry makes to them.
 */
#include "windows/fixing_commands.h"

#include "app/commands.h"
#include "app/control_values.h"
#include "app/workspace.h"
#include "common/text.h"
#include "graphics/renderer.h"
#include "model/command_lines.h"
#include "model/free_variables.h"
#include "model/label_checks.h"
#include "model/parameter_table.h"

namespace ruvo {

void registerFixingCommands(CommandRegistry& r, Workspace& ws) {
  FreeVariableWindow& fv = ws.windows.freeVariables;

  r.add("DecodeCommandsClick", [&ws] { DecodeCommandsClick(ws); });
  r.add("DuplicationCheckClick", [&ws] { DuplicationCheckClick(ws); });
  r.add("NonPosCheckClick", [&ws] { NonPosCheckClick(ws); });
  r.add("XYZBUpdateClick", [&ws] { XYZBUpdateClick(ws); });
  r.add("XYZUijOthers1Click", [&ws] { XYZUijOthers1Click(ws); });
  r.addDump("CommandTable", [&ws] { return ws.CommandTable.toTsv(); });

  ParameterTableWindow& table = ws.windows.parameterTable;
  // A position of two numbers names one cell, so the pair is repeated to give a block that starts
  // and ends at that cell.
  r.addSetter("TForm2.StringGrid1", [&table](const std::string& v) {
    std::vector<int> at = gridPosition(v, 2);
    if (at.size() == 2) at.insert(at.end(), {at[0], at[1]});
    table.select(at[0], at[1], at[2], at[3]);
  });
  r.addSetter("TForm2.ValueBox", [&table](const std::string& v) { table.valueBox = v; });
  // The setter takes the state from the value, while the Click command below flips it; both change
  // only the mode flag.
  r.addSetter("TForm2.CheckBox1",
              [&table](const std::string& v) { table.doubleClickMode = checkState(v); });
  r.add("TForm2.CheckBox1Click", [&table] { table.doubleClickMode = !table.doubleClickMode; });
  r.add("TForm2.Button1Click", [&ws, &table] { table.Button1Click(ws); });
  r.add("TForm2.Button2Click", [&ws, &table] { table.Button2Click(ws); });
  r.add("TForm2.StringGrid1DblClick", [&ws, &table] { table.StringGrid1DblClick(ws); });
  r.add("TForm2.SortLabelsClick", [&ws, &table] { table.SortLabelsClick(ws); });
  r.add("TForm2.SortHLabelsClick", [&ws, &table] { table.SortHLabelsClick(ws); });
  r.add("TForm2.SimplifytheLabelingfromShelxt1Click",
        [&ws, &table] { table.SimplifytheLabelingfromShelxt1Click(ws); });
  r.add("TForm2.Print1Click", [&ws, &table] { table.Print1Click(ws); });
  r.add("TForm2.WorkingGridsClick", [&table] { table.WorkingGridsClick(); });
  r.add("TForm2.Exit1Click", [&ws, &table] { table.Exit1Click(ws); });
  // Closing the form by its frame runs the same Exit1Click as the menu item.
  r.add("TForm2.FormClose", [&ws, &table] { table.Exit1Click(ws); });

  r.add("FreeVariables1Click", [&ws] { FreeVariables1Click(ws); });
  // Hides the window and redraws the molecule, the same steps as the closing branch of
  // FreeVariables1Click.
  r.add("TForm23.FormClose", [&ws, &fv] {
    fv.visible = false;
    DrawMolecule(ws);
  });
  r.add("TForm23.Update1Click", [&ws] { Update1Click(ws); });
  r.add("TForm23.ReAssignFV1Click", [&ws] { ReAssignFV1Click(ws); });
  r.add("TForm23.Button1Click", [&ws, &fv] { fv.Button1Click(ws); });
  // A double-click on the code grid applies the code just as Button1 does.
  r.add("TForm23.StringGrid1DblClick", [&ws, &fv] { fv.Button1Click(ws); });
  r.add("TForm23.Button2Click", [&ws, &fv] { fv.Button2Click(ws); });
  r.add("TForm23.AddNewFVAR1Click", [&ws, &fv] { fv.AddNewFVAR1Click(ws); });
  r.add("TForm23.StringGrid2DblClick", [&ws, &fv] { fv.StringGrid2DblClick(ws); });
  r.add("TForm23.Button3Click", [&ws, &fv] { fv.Button3Click(ws); });
  r.add("TForm23.Button4Click", [&ws, &fv] { fv.Button4Click(ws); });
  r.add("TForm23.CheckBox1Click", [&fv] { fv.doubleClickMode = !fv.doubleClickMode; });
  r.add("TForm23.Print1Click", [&ws, &fv] { fv.Print1Click(ws); });

  r.addSetter("TForm23.CheckBox1",
              [&fv](const std::string& v) { fv.doubleClickMode = checkState(v); });
  r.addSetter("TForm23.CellCode", [&fv](const std::string& v) { fv.cellCode = v; });
  r.addSetter("TForm23.FvarEditor", [&fv](const std::string& v) { fv.fvarEditor = v; });
  r.addSetter("TForm23.ValueBox", [&fv](const std::string& v) { fv.valueBox = v; });
  // A two-number position becomes a one-cell block. The four numbers fill GridSelection in member
  // order: top, left, bottom, right.
  r.addSetter("TForm23.StringGrid1", [&fv](const std::string& v) {
    std::vector<int> at = gridPosition(v, 2);
    if (at.size() == 2) at.insert(at.end(), {at[0], at[1]});
    fv.selectCodes({at[0], at[1], at[2], at[3]});
  });
  // A one-number position gives the same first and last row, so a single free variable is
  // selected.
  r.addSetter("TForm23.StringGrid2", [&fv](const std::string& v) {
    std::vector<int> rows = gridPosition(v, 1);
    fv.selectFvars(rows.front(), rows.back());
  });
}

}  // namespace ruvo
