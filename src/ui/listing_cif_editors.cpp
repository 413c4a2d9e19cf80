/*
 * Builds the editing inputs for the TForm5, TForm7, TForm8 and TForm36 windows and wires row
 * clicks, double clicks and close events for TForm5, TForm7, TForm8 and TForm10. Each input names
 * a registered setter or handler. Line inputs also carry a getter that reads the window's model,
 * so a later refresh can write the model back into the field. Row clicks pass the clicked table
 * row, shifted by a per-window offset, to a setter; then they call `refresh`. Closing runs the
 * form's FormClose handler. The editors are returned in creation order (TForm5, TForm7, TForm8,
 * TForm36), and each one's onChanged is set to `refresh` only after all four exist.
 */
#include "ui/listing_cif_editors.h"

#include <QFont>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/commands.h"
#include "app/workspace.h"
#include "editing/command_insertion.h"
#include "ui/parameter_editors.h"
#include "ui/side_window_view.h"

namespace ruvo {

namespace {

using Input = ParameterEditors::Input;
using Kind = Input::Kind;

// A button has no value getter, so ParameterEditors::refresh skips it and only its enabled state
// can change.
Input button(const std::string& caption, const std::string& handler) {
  return {Kind::Button, caption, handler, {}};
}

// `value` is called on each refresh and must return the model's current text for the field;
// `setter` receives whatever the user types.
Input line(const std::string& caption, const std::string& setter,
           std::function<std::string()> value) {
  return {Kind::Line, caption, setter, std::move(value)};
}

// A row click runs the window's row setter with the table row the model counts in.
void selectRowsWith(SideWindowView* view, Workspace& ws, CommandRegistry& registry,
                    const std::string& setter, int offset, const std::function<void()>& refresh) {
  // ws and registry are captured by reference and must outlive the view; setter, offset and
  // refresh are copied. With offset -1, a click on table row 3 hands "2" to the setter.
  view->onRowClicked = [&ws, &registry, setter, offset, refresh](int table, int row) {
    if (table != 0) return;  // the window's first table is the one that selects
    if (const CommandRegistry::Setter* set = registry.setter(setter)) {
      // Errors from the setter go through runReportingErrors. A setter that is not registered is
      // skipped, but refresh below still runs.
      runReportingErrors(ws, [&] { (*set)(std::to_string(row + offset)); });
    }
    refresh();
  };
}

// Lists of file lines read best in a fixed-width font, the last column taking the width.
void showAsTextList(QTableWidget* table) {
  table->setFont(QFont("Liberation Mono", 9));
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setWordWrap(false);
  // Rows are as tall as the fixed-width font plus 4 pixels, so each row fits the font instead of
  // the table's default row height.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  // ElideNone keeps long lines whole instead of cutting them with an ellipsis; the
  // ResizeToContents columns below make room for them.
  table->setTextElideMode(Qt::ElideNone);
  QHeaderView* header = table->horizontalHeader();
  header->setDefaultAlignment(Qt::AlignLeft);
  header->setMinimumSectionSize(48);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
}

ParameterEditors* attach(SideWindowView* view, Workspace& ws, CommandRegistry& registry,
                         std::vector<Input> inputs) {
  auto* editors = new ParameterEditors(ws, registry, std::move(inputs), view);
  // The editors are placed only when the view's layout is a QVBoxLayout. Otherwise they stay a
  // child of the view without a place in its layout, yet they are still returned.
  if (auto* column = qobject_cast<QVBoxLayout*>(view->layout())) column->addWidget(editors);
  return editors;
}

}  // namespace

std::vector<ParameterEditors*> attachListingAndCifEditors(
    const std::map<std::string, SideWindowView*>& views, Workspace& ws, CommandRegistry& registry,
    const std::function<void()>& refresh) {
  WindowSet& windows = ws.windows;
  std::vector<ParameterEditors*> all;

  // views.at throws std::out_of_range if a form is not in the map.
  SideWindowView* commands = views.at("TForm5");
  CommandEditorWindow& editor = windows.commandEditor;
  // The getter reads editor.editText through a reference, so each refresh shows the command
  // editor's current text.
  std::vector<Input> commandInputs = {
      line("Command line", "TForm5.Edit1", [&editor] { return editor.editText; }),
      button("Apply", "TForm5.ApplyClick"), button("Delete", "TForm5.DeleteClick"),
      button("MoveUpward", "TForm5.MoveUpwardClick"),
      button("MoveDwonward", "TForm5.MoveDwonwardClick")};
  const std::map<std::string, std::string> captions = {
      {"ACTAClick", "ACTA"}, {"BONDClick", "BOND"},      {"AllAnisoClick", "All Aniso"},
      {"SPECClick", "SPEC"}, {"TEMPClick", "TEMP (dC)"}, {"BONDHClick", "BOND $H"},
      {"CONFClick", "CONF"}};
  for (const QuickInstruction& quick : kQuickInstructions) {
    // captions.at throws if a quick instruction's handler has no caption here, so each entry of
    // kQuickInstructions needs a row in the map above.
    commandInputs.push_back(
        button(captions.at(quick.handler), std::string("TForm5.") + quick.handler));
  }
  all.push_back(attach(commands, ws, registry, std::move(commandInputs)));
  // The command table's row 1 is the model's row 0, hence the offset of -1.
  selectRowsWith(commands, ws, registry, "TForm5.StringGrid1", -1, refresh);
  for (QTableWidget* table : commands->tables()) showAsTextList(table);

  SideWindowView* omit = views.at("TForm7");
  OmitWindow& omitModel = windows.omit;
  all.push_back(
      attach(omit, ws, registry,
             {line("HKL  h", "TForm7.Edit1", [&omitModel] { return omitModel.h; }),
              line("k", "TForm7.Edit2", [&omitModel] { return omitModel.k; }),
              line("l", "TForm7.Edit3", [&omitModel] { return omitModel.l; }),
              line("Resolution(A)", "TForm7.Edit4", [&omitModel] { return omitModel.resolution; }),
              button("Add This for OMIT", "TForm7.AddOMIT")}));
  // Offset 0: the OMIT table's row number reaches the setter unchanged.
  selectRowsWith(omit, ws, registry, "TForm7.StringGrid1", 0, refresh);
  for (QTableWidget* table : omit->tables()) showAsTextList(table);

  SideWindowView* split = views.at("TForm8");
  SplitWindow& splitModel = windows.split;
  all.push_back(
      attach(split, ws, registry,
             {line("Split ", "TForm8.Edit1", [&splitModel] { return splitModel.atomName; }),
              line("into", "TForm8.Edit2", [&splitModel] { return splitModel.intoName; }),
              line("and", "TForm8.Edit3", [&splitModel] { return splitModel.andName; }),
              button("Add these atoms to the List of  Coordinates", "TForm8.AddSplitAtoms")}));
  selectRowsWith(split, ws, registry, "TForm8.StringGrid1", 0, refresh);
  for (QTableWidget* table : split->tables()) showAsTextList(table);

  SideWindowView* cif = views.at("TForm10");
  // The tables are arranged side by side before they get the text-list look, and that look applies
  // to every table of the CIF window.
  cif->arrangeTablesSideBySide();
  for (QTableWidget* table : cif->tables()) showAsTextList(table);
  // As wide as the main window and as high as its drawing area, at most.
  cif->setPreferredSize(QSize(4000, 0));
  commands->setPreferredSize(QSize(620, 640));
  omit->setPreferredSize(QSize(760, 640));
  split->setPreferredSize(QSize(820, 420));
  selectRowsWith(cif, ws, registry, "TForm10.StringGrid1", -1, refresh);
  // A double click on the first table selects row - 1 and then runs the double-click handler, both
  // inside one runReportingErrors call, so an error from the setter skips the handler.
  cif->onRowDoubleClicked = [&ws, &registry, refresh](int table, int row) {
    if (table != 0) return;
    runReportingErrors(ws, [&] {
      (*registry.setter("TForm10.StringGrid1"))(std::to_string(row - 1));
      (*registry.handler("TForm10.StringGrid1DblClick"))();
    });
    refresh();
  };

  CifLineEditorWindow& lineEditor = windows.cifLineEditor;
  all.push_back(
      attach(views.at("TForm36"), ws, registry,
             {line("Line", "TForm36.Edit1", [&lineEditor] { return lineEditor.editText; }),
              button("Update", "TForm36.UpdateClick"), button("Cancel", "TForm36.CancelClick")}));

  // Closing a window runs its close handler (menu check marks, redraws).
  for (const char* form : {"TForm5", "TForm7", "TForm8", "TForm10"}) {
    // A handler name such as "TForm7.FormClose" is built from the form name. TForm36 is not in
    // this list and keeps whatever close behaviour its view already had.
    const std::string handler = std::string(form) + ".FormClose";
    views.at(form)->onClosed = [&ws, &registry, handler, refresh] {
      runReportingErrors(ws, *registry.handler(handler));
      refresh();
    };
  }
  // Set last so that every returned editor, including the TForm36 one, reports its changes through
  // the same refresh.
  for (ParameterEditors* editors : all) editors->onChanged = refresh;
  return all;
}

}  // namespace ruvo
