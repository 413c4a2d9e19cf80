/*
 * Connects the side windows' view events to the named handlers of the command layer. Selections
 * and text edits go to setters looked up in the registry, with the selection passed as numbers
 * separated by spaces. Double-clicks and closing go through `run`. The lambdas hold `ws` and
 * `registry` by reference, so both must outlive the views.
 */
#include "ui/batch_window_editors.h"

#include "app/commands.h"
#include "app/workspace.h"
#include "ui/side_window_view.h"

namespace ruvo {

namespace {

void runSetter(Workspace& ws, CommandRegistry& registry, const std::string& name,
               const std::string& value) {
  // A name the registry holds no setter for is skipped without any report.
  if (const CommandRegistry::Setter* setter = registry.setter(name)) {
    runReportingErrors(ws, [&] { (*setter)(value); });
  }
}

std::string number(int value) {
  return std::to_string(value);
}

}  // namespace

void attachBatchWindowEvents(const std::function<SideWindowView*(const std::string&)>& view,
                             Workspace& ws, CommandRegistry& registry,
                             const std::function<void(const std::string&)>& run) {
  view("TForm26")->onClosed = [run] { run("TForm26.FormClose"); };

  SideWindowView* globalView = view("TForm27");
  // Table indices are 0-based and grid names 1-based: a selection of rows 3..7 in table 1 sends "3
  // 7" to "TForm27.StringGrid2", and the column bounds are ignored.
  globalView->onSelectionChanged = [&ws, &registry](int table, int top, int, int bottom, int) {
    runSetter(ws, registry, "TForm27.StringGrid" + number(table + 1),
              number(top) + " " + number(bottom));
  };
  globalView->onRowDoubleClicked = [run](int table, int) {
    run(table == 0 ? "TForm27.StringGrid1DblClick" : "TForm27.StringGrid2DblClick");
  };
  globalView->onClosed = [run] { run("TForm27.FormClose"); };

  SideWindowView* tableView = view("TForm2");
  tableView->onSelectionChanged = [&ws, &registry](int grid, int top, int left, int bottom,
                                                   int right) {
    // Only the first grid of this window forwards its selection, as "top left bottom right".
    if (grid != 0) return;
    runSetter(ws, registry, "TForm2.StringGrid1",
              number(top) + " " + number(left) + " " + number(bottom) + " " + number(right));
  };
  tableView->onRowDoubleClicked = [run](int grid, int) {
    if (grid == 0) run("TForm2.StringGrid1DblClick");
  };
  tableView->onClosed = [run] { run("TForm2.FormClose"); };

  // The editor's text is handed to the "TForm11.Memo1" setter whenever the view reports an edit.
  view("TForm11")->makeTextEditable([&ws, &registry](const std::string& text) {
    runSetter(ws, registry, "TForm11.Memo1", text);
  });
  view("TForm11")->onClosed = [run] { run("TForm11.FormClose"); };
  view("TForm29")->onClosed = [run] { run("TForm29.FormClose"); };
}

}  // namespace ruvo
