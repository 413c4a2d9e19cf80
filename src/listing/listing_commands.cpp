/*
 * Registers the commands of the refinement command editor (TForm5), the OMIT window (TForm7) and
 * the split window (TForm8). Each window gets a menu command that fills and opens it, setters that
 * copy a value into one of its fields or select a grid row, and button commands that act on the
 * workspace. Every lambda holds references to the window and to ws, so the workspace must outlive
 * the registry. A setter for a grid passes its value through rowNumber, which throws CommandError
 * when the value is not an integer, so a bad row never reaches the window.
 */
#include "listing/listing_commands.h"

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "editing/command_insertion.h"
#include "listing/command_editor_window.h"
#include "listing/omit_window.h"
#include "listing/split_window.h"

namespace ruvo {

namespace {

// A value that does not parse as an integer throws CommandError with the standard message;
// otherwise the parsed number is cast to int.
int rowNumber(const std::string& value) {
  std::optional<long long> n = parseInteger(value);
  if (!n) throw CommandError(notAnIntegerMessage(value));
  return static_cast<int>(*n);
}

void registerCommandEditor(CommandRegistry& r, Workspace& ws) {
  // The reference is taken once, and the lambdas below capture it, so every command reaches the
  // same window object that ws holds.
  CommandEditorWindow& editor = ws.windows.commandEditor;
  r.add("LS1Click", [&ws] { LS1Click(ws); });
  r.addSetter("TForm5.StringGrid1",
              [&editor](const std::string& value) { editor.selectRow(rowNumber(value)); });
  r.addSetter("TForm5.Edit1", [&editor](const std::string& value) { editor.editText = value; });
  r.add("TForm5.ApplyClick", [&editor, &ws] { editor.applyClick(ws); });
  r.add("TForm5.DeleteClick", [&editor, &ws] { editor.deleteClick(ws); });
  r.add("TForm5.MoveUpwardClick", [&editor, &ws] { editor.moveUpwardClick(ws); });
  r.add("TForm5.MoveDwonwardClick", [&editor, &ws] { editor.moveDwonwardClick(ws); });
  // One command per quick-instruction button, named "TForm5." plus the button's handler. The line
  // is copied into the lambda by value, so each command still inserts its own line after the loop
  // ends.
  for (const QuickInstruction& button : kQuickInstructions) {
    std::string line = button.line;
    r.add(std::string("TForm5.") + button.handler,
          [&editor, &ws, line] { editor.quickInstruction(ws, line); });
  }
  r.add("TForm5.Print1Click", [&editor, &ws] { editor.print1Click(ws); });
  r.add("TForm5.Exit1Click", [&editor, &ws] { editor.exitClick(ws); });
  // Closing the form runs the same handler as Exit.
  r.add("TForm5.FormClose", [&editor, &ws] { editor.exitClick(ws); });
}

void registerListingTools(CommandRegistry& r, Workspace& ws) {
  OmitWindow& omit = ws.windows.omit;
  // The OMIT window follows the same pattern: the grid setter selects a row, and the four edit
  // setters overwrite h, k, l and the resolution directly.
  r.add("OMITHKLusinglst1Click", [&ws] { OMITHKLusinglst1Click(ws); });
  r.addSetter("TForm7.StringGrid1",
              [&omit](const std::string& value) { omit.selectRow(rowNumber(value)); });
  r.addSetter("TForm7.Edit1", [&omit](const std::string& value) { omit.h = value; });
  r.addSetter("TForm7.Edit2", [&omit](const std::string& value) { omit.k = value; });
  r.addSetter("TForm7.Edit3", [&omit](const std::string& value) { omit.l = value; });
  r.addSetter("TForm7.Edit4", [&omit](const std::string& value) { omit.resolution = value; });
  r.add("TForm7.AddOMIT", [&omit, &ws] { omit.AddOMIT(ws); });
  r.add("TForm7.Exit1Click", [&omit, &ws] { omit.exitClick(ws); });
  r.add("TForm7.FormClose", [&omit, &ws] { omit.exitClick(ws); });

  // The split window's Edit setters overwrite the names that selectRow derived, so a script can
  // rename the split atoms before adding them.
  SplitWindow& split = ws.windows.split;
  r.add("SplitAtomusinglst1Click", [&ws] { SplitAtomusinglst1Click(ws); });
  r.addSetter("TForm8.StringGrid1",
              [&split](const std::string& value) { split.selectRow(rowNumber(value)); });
  r.addSetter("TForm8.Edit1", [&split](const std::string& value) { split.atomName = value; });
  r.addSetter("TForm8.Edit2", [&split](const std::string& value) { split.intoName = value; });
  r.addSetter("TForm8.Edit3", [&split](const std::string& value) { split.andName = value; });
  r.add("TForm8.AddSplitAtoms", [&split, &ws] { split.AddSplitAtoms(ws); });
  r.add("TForm8.Exit1Click", [&split, &ws] { split.exitClick(ws); });
  r.add("TForm8.FormClose", [&split, &ws] { split.exitClick(ws); });
}

}  // namespace

// Both helpers register into the same registry and workspace.
void registerListingCommands(CommandRegistry& r, Workspace& ws) {
  registerCommandEditor(r, ws);
  registerListingTools(r, ws);
}

}  // namespace ruvo
