// The instruction-file commands and the "Edit and Save *.ins file" window in the registry.
#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "editing/command_insertion.h"
#include "model/ins_save.h"
#include "windows/ins_editor_window.h"

namespace ruvo {

// The lambdas keep references to ws and its insert-file editor, so both must outlive the
// registered commands.
void registerInsFileCommands(CommandRegistry& r, Workspace& ws) {
  r.add("SaveIns1Click", [&ws] { SaveIns1Click(ws); });
  r.add("CreateNewIns1Click", [&ws] { CreateNewIns1Click(ws); });
  r.add("EditIns1Click", [&ws] { EditIns1Click(ws); });

  InsEditorWindow& editor = ws.windows.insEditor;
  auto lineNumber = [](const std::string& value) {
    std::optional<long long> n = parseInteger(value);
    // A setter given non-integer text throws CommandError before the editor is touched.
    if (!n) throw CommandError(notAnIntegerMessage(value));
    return static_cast<int>(*n);
  };
  // SpinEdit1 and Select both just select the parsed line.
  r.addSetter("TForm6.SpinEdit1", [&editor, lineNumber](const std::string& value) {
    editor.selectLine(lineNumber(value));
  });
  r.addSetter("TForm6.Select", [&editor, lineNumber](const std::string& value) {
    editor.selectLine(lineNumber(value));
  });
  r.addSetter("TForm6.Edit1", [&editor](const std::string& value) { editor.editText = value; });
  r.addSetter("TForm6.FileName", [&editor](const std::string& value) { editor.fileName = value; });
  r.add("TForm6.ApplyClick", [&editor] { editor.applyClick(); });
  r.add("TForm6.AddClick", [&editor] { editor.addClick(); });
  r.add("TForm6.DeleteClick", [&editor] { editor.deleteClick(); });
  r.add("TForm6.MoveUpwardClick", [&editor] { editor.moveUpwardClick(); });
  r.add("TForm6.MoveDwonwardClick", [&editor] { editor.moveDwonwardClick(); });
  for (const QuickInstruction& button : kQuickInstructions) {
    // Each quick-instruction button gets its own command, "TForm6." plus its handler, inserting
    // its line; the line is captured by value, a copy per command.
    std::string line = button.line;
    r.add(std::string("TForm6.") + button.handler, [&editor, line] { editor.insertLine(line); });
  }
  r.add("TForm6.SaveIns1Click", [&editor, &ws] { editor.saveInsClick(ws); });
  r.add("TForm6.Exit1Click", [&editor, &ws] { editor.exitClick(ws); });
  // Closing the form runs the same action as Exit1Click.
  r.add("TForm6.FormClose", [&editor, &ws] { editor.exitClick(ws); });
}

}  // namespace ruvo
