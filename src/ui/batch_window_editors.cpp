#include "ui/batch_window_editors.h"

#include <QVBoxLayout>

#include "app/commands.h"
#include "app/workspace.h"
#include "ui/parameter_editors.h"
#include "ui/side_window_view.h"

namespace ruvo {

namespace {

using Input = ParameterEditors::Input;
using Kind = Input::Kind;

ParameterEditors* attach(SideWindowView* view, Workspace& ws, CommandRegistry& registry,
                         std::vector<Input> inputs) {
  auto* editors = new ParameterEditors(ws, registry, std::move(inputs), view);
  if (auto* column = qobject_cast<QVBoxLayout*>(view->layout())) column->addWidget(editors);
  view->hideFields();
  return editors;
}

void runSetter(Workspace& ws, CommandRegistry& registry, const std::string& name,
               const std::string& value) {
  if (const CommandRegistry::Setter* setter = registry.setter(name)) {
    runReportingErrors(ws, [&] { (*setter)(value); });
  }
}

std::string number(int value) {
  return std::to_string(value);
}

}  // namespace

std::vector<ParameterEditors*> attachBatchWindowEditors(
    const std::function<SideWindowView*(const std::string&)>& view, Workspace& ws,
    CommandRegistry& registry, const std::function<void(const std::string&)>& run,
    const std::function<void()>& refresh) {
  WindowSet& windows = ws.windows;
  std::vector<ParameterEditors*> all;

  ShiftWindow& shift = windows.overallShift;
  std::vector<Input> shiftInputs;
  const char* axes[] = {"Shift in X", "Shift in Y", "Shift in Z"};
  for (std::size_t a = 0; a < 3; ++a) {
    shiftInputs.push_back({Kind::Spin, axes[a],
                           "TForm26.SpinEdit" + number(static_cast<int>(a) + 1),
                           [&shift, a] { return number(shift.shift[a]); }, -5, 5});
  }
  shiftInputs.push_back({Kind::Button, "OK", "TForm26.OK1Click", {}});
  shiftInputs.push_back({Kind::Button, "Cancel", "TForm26.Cancel1Click", {}});
  all.push_back(attach(view("TForm26"), ws, registry, std::move(shiftInputs)));
  view("TForm26")->onClosed = [run] { run("TForm26.FormClose"); };

  GlobalEditWindow& global = windows.globalEdit;
  std::vector<Input> globalInputs;
  for (int op = GlobalEditWindow::kDelete; op < GlobalEditWindow::kOperationCount; ++op) {
    globalInputs.push_back({Kind::Check, GlobalEditWindow::operationCaptions()[op],
                            "TForm27.CheckBox" + number(op), [&global, op] {
                              return std::string(
                                  global.checked[static_cast<std::size_t>(op)] ? "1" : "0");
                            }});
  }
  globalInputs.push_back({Kind::Line, "Population", "TForm27.Edit1",
                          [&global] { return global.edit1; }, 0, 0,
                          [&global] { return global.edit1Enabled; }});
  globalInputs.push_back({Kind::Line, "Uiso", "TForm27.Edit2", [&global] { return global.edit2; },
                          0, 0, [&global] { return global.edit2Enabled; }});
  globalInputs.push_back({Kind::Line, "FVAR code", "TForm27.Edit3",
                          [&global] { return global.edit3; }, 0, 0,
                          [&global] { return global.setFvarEnabled; }});
  globalInputs.push_back({Kind::Spin, "Parameter", "TForm27.SpinEdit3",
                          [&global] { return number(global.spinEdit3); }, 1, 10,
                          [&global] { return global.setFvarEnabled; }});
  globalInputs.push_back({Kind::Line, "Parameter name", "TForm27.Edit4",
                          [&global] { return global.edit4(); }, 0, 0, [] { return false; }});
  globalInputs.push_back({Kind::Button, "Multi-Selection", "TForm27.Button2Click", {}});
  globalInputs.push_back({Kind::Button, "Multi-Removal", "TForm27.Button1Click", {}});
  globalInputs.push_back({Kind::Button, "Apply", "TForm27.Button4Click", {}});
  all.push_back(attach(view("TForm27"), ws, registry, std::move(globalInputs)));
  SideWindowView* globalView = view("TForm27");
  globalView->onSelectionChanged = [&ws, &registry](int table, int top, int, int bottom, int) {
    runSetter(ws, registry, "TForm27.StringGrid" + number(table + 1),
              number(top) + " " + number(bottom));
  };
  globalView->onRowDoubleClicked = [run](int table, int) {
    run(table == 0 ? "TForm27.StringGrid1DblClick" : "TForm27.StringGrid2DblClick");
  };
  globalView->onClosed = [run] { run("TForm27.FormClose"); };

  ParameterTableWindow& table = windows.parameterTable;
  all.push_back(
      attach(view("TForm2"), ws, registry,
             {{Kind::Line, "Value", "TForm2.ValueBox", [&table] { return table.valueBox; }},
              {Kind::Check, "by Double Clicking or by Multi", "TForm2.CheckBox1",
               [&table] { return std::string(table.doubleClickMode ? "1" : "0"); }},
              {Kind::Button, "Apply", "TForm2.Button1Click", {}},
              {Kind::Button,
               "Apply on MultiCells",
               "TForm2.Button2Click",
               {},
               0,
               0,
               [&table] { return table.doubleClickMode; }},
              {Kind::Button, "Sort_nonH_Labels", "TForm2.SortLabelsClick", {}},
              {Kind::Button, "Sort_H_Labels", "TForm2.SortHLabelsClick", {}}}));
  SideWindowView* tableView = view("TForm2");
  tableView->onSelectionChanged = [&ws, &registry](int grid, int top, int left, int bottom,
                                                   int right) {
    if (grid != 0) return;
    runSetter(ws, registry, "TForm2.StringGrid1",
              number(top) + " " + number(left) + " " + number(bottom) + " " + number(right));
  };
  tableView->onRowDoubleClicked = [run](int grid, int) {
    if (grid == 0) run("TForm2.StringGrid1DblClick");
  };
  tableView->onClosed = [run] { run("TForm2.FormClose"); };

  TextEditorWindow& editor = windows.textEditor;
  all.push_back(attach(view("TForm11"), ws, registry,
                       {{Kind::Line, "File", "TForm11.Edit1", [&editor] { return editor.path; }}}));
  view("TForm11")->makeTextEditable([&ws, &registry](const std::string& text) {
    runSetter(ws, registry, "TForm11.Memo1", text);
  });
  view("TForm11")->onClosed = [run] { run("TForm11.FormClose"); };
  view("TForm29")->onClosed = [run] { run("TForm29.FormClose"); };

  for (ParameterEditors* editors : all) editors->onChanged = refresh;
  return all;
}

}  // namespace ruvo
