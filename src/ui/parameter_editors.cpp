/*
 * Lays out a list of inputs (spin boxes, line edits, check boxes and buttons), two
 * label-and-widget pairs per grid row. Each input names a registered setter or handler. An edit
 * passes its value as text to the setter, a click runs the handler, and either one then calls
 * onChanged. refresh reads each input's getter back into its widget with the widget's signals
 * blocked, so writing the model's value does not feed it back to the setter. The attach functions
 * build the input lists for the TForm4, TForm24, TForm30 and TForm25 windows and wire onChanged to
 * the caller's refresh.
 */
#include "ui/parameter_editors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "ui/side_window_view.h"

namespace ruvo {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

using Input = ParameterEditors::Input;
using Kind = Input::Kind;

void attach(SideWindowView* view, ParameterEditors* editors) {
  // Placed only when the view's layout is a QVBoxLayout.
  if (auto* column = qobject_cast<QVBoxLayout*>(view->layout())) column->addWidget(editors);
}

}  // namespace

ParameterEditors::ParameterEditors(Workspace& ws, CommandRegistry& registry,
                                   std::vector<Input> inputs, QWidget* parent)
    : QWidget(parent), ws_(ws), registry_(registry), inputs_(std::move(inputs)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0, col = 0;
  // Each input takes a label column and a widget column, two inputs per row. The third input
  // therefore lands in row 1, columns 0 and 1.
  auto place = [&](QWidget* widget, const std::string& caption) {
    grid->addWidget(new QLabel(q(caption), this), row, col * 2);
    grid->addWidget(widget, row, col * 2 + 1);
    if (++col == 2) {
      col = 0;
      ++row;
    }
  };
  for (const Input& input : inputs_) {
    // The control name is copied so the lambdas own it after this loop iteration.
    const std::string control = input.control;
    auto set = [this, control](const std::string& value) {
      if (const CommandRegistry::Setter* setter = registry_.setter(control)) {
        runReportingErrors(ws_, [&] { (*setter)(value); });
      }
      // onChanged runs even when no setter is registered, so the caller's refresh restores the
      // model's value.
      if (onChanged) onChanged();
    };
    QWidget* widget = nullptr;
    switch (input.kind) {
      case Kind::Spin: {
        auto* spin = new QSpinBox(this);
        spin->setRange(input.low, input.high);
        // With keyboard tracking off, valueChanged fires when the user presses Enter or leaves the
        // field, not on each typed digit.
        spin->setKeyboardTracking(false);
        connect(spin, &QSpinBox::valueChanged, this, [set](int v) { set(std::to_string(v)); });
        widget = spin;
        break;
      }
      case Kind::Line: {
        auto* line = new QLineEdit(this);
        // textEdited fires only for user edits, not for setText in refresh, so refresh does not
        // call the setter.
        connect(line, &QLineEdit::textEdited, this,
                [set](const QString& text) { set(text.toStdString()); });
        widget = line;
        break;
      }
      case Kind::Check: {
        auto* box = new QCheckBox(q(input.caption), this);
        // Check boxes pass "1" or "0" to their setter, and refresh reads the same encoding back.
        connect(box, &QCheckBox::toggled, this, [set](bool on) { set(on ? "1" : "0"); });
        widget = box;
        break;
      }
      case Kind::Button: {
        auto* button = new QPushButton(q(input.caption), this);
        connect(button, &QPushButton::clicked, this, [this, control] {
          if (const CommandRegistry::Handler* handler = registry_.handler(control)) {
            runReportingErrors(ws_, *handler);
          }
          if (onChanged) onChanged();
        });
        widget = button;
        break;
      }
    }
    // The object name is the control name, which lets callers find a widget with findChild, as
    // attachGaussianEditors does.
    widget->setObjectName(q(control));
    // Check boxes and buttons show their caption on themselves, so their label cell is empty.
    place(widget, input.kind == Kind::Check || input.kind == Kind::Button ? "" : input.caption);
    // widgets_ runs parallel to inputs_, and refresh pairs them by index.
    widgets_.push_back(widget);
  }
  // The first refresh fills every widget from the model before it is shown.
  refresh();
}

void ParameterEditors::refresh() {
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const Input& input = inputs_[i];
    // Inputs without an enabled getter keep their current enabled state.
    if (input.enabled) widgets_[i]->setEnabled(input.enabled());
    if (!input.value) continue;
    const std::string value = input.value();
    QWidget* widget = widgets_[i];
    // The blocker is scoped to this iteration: signals stay blocked only while this one widget is
    // written.
    const QSignalBlocker block(widget);
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
      // Text that does not parse as an integer leaves the spin box as it was; a value outside the
      // range is clamped by QSpinBox.
      if (std::optional<long long> n = parseInteger(value)) spin->setValue(static_cast<int>(*n));
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      // The text is set only when it differs, so typing is not disturbed by the cursor jumping to
      // the end.
      if (line->text() != q(value)) line->setText(q(value));
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      // Any value other than "1" unchecks the box.
      box->setChecked(value == "1");
    }
  }
}

std::vector<ParameterEditors*> attachParameterEditors(SideWindowView* hfixCoding,
                                                      SideWindowView* editParameters,
                                                      SideWindowView* parameterSetting,
                                                      Workspace& ws, CommandRegistry& registry,
                                                      const std::function<void()>& refresh) {
  WindowSet& windows = ws.windows;
  std::vector<ParameterEditors*> all;

  HfixCodingWindow& hfix = windows.hfixCoding;
  all.push_back(new ParameterEditors(
      ws, registry,
      {{Kind::Spin, "m", "TForm4.SpinEdit1", [&hfix] { return std::to_string(hfix.m); }, 1, 16},
       {Kind::Spin, "n", "TForm4.SpinEdit2", [&hfix] { return std::to_string(hfix.n); }, 1, 9},
       {Kind::Button, "Adopt and Quit", "TForm4.Button1Click", {}}},
      hfixCoding));
  attach(hfixCoding, all.back());

  EditParametersWindow& edit = windows.editParameters;
  std::vector<Input> editInputs = {{Kind::Spin, "nonH or H", "TForm24.SpinEdit1",
                                    [&edit] { return std::to_string(edit.kind); }, 1, 2},
                                   {Kind::Spin, "Number", "TForm24.SpinEdit2",
                                    [&edit] { return std::to_string(edit.number); }, 1, 30000}};
  // Indexed by the number of the TForm24 edit field; entry 0 is never used.
  const char* captions[] = {"",
                            "X",
                            "Y",
                            "Z",
                            "sof",
                            "U11",
                            "U22",
                            "U33",
                            "U23",
                            "U13",
                            "U12",
                            "Fix/FVAR x",
                            "Fix/FVAR y",
                            "Fix/FVAR z",
                            "Fix/FVAR sof",
                            "Fix/FVAR U11",
                            "Fix/FVAR U22",
                            "Fix/FVAR U33",
                            "Fix/FVAR U23",
                            "Fix/FVAR U13",
                            "Fix/FVAR U12",
                            "Label",
                            "SFAC",
                            "PART",
                            "AFIX"};
  // This order sets the grid layout. After the two spin boxes in row 0, Label and SFAC fill row 1,
  // PART and AFIX row 2, then X, Y and so on follow two per row.
  for (int e :
       {21, 22, 23, 24, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
    const auto i = static_cast<std::size_t>(e);
    // Field 21 becomes control "TForm24.Edit21" with caption "Label", and its getter reads
    // edit.edit[21].
    editInputs.push_back({Kind::Line, captions[e], "TForm24.Edit" + std::to_string(e),
                          [&edit, i] { return edit.edit[i]; }});
  }
  editInputs.push_back({Kind::Button, "Update", "TForm24.Update1Click", {}});
  editInputs.push_back({Kind::Button, "Quit", "TForm24.Quit1Click", {}});
  all.push_back(new ParameterEditors(ws, registry, std::move(editInputs), editParameters));
  attach(editParameters, all.back());

  ParameterSettingWindow& setting = windows.parameterSetting;
  std::vector<Input> settingInputs = {
      {Kind::Spin, "Parameter", "TForm30.SpinEdit1",
       [&setting] { return std::to_string(setting.parameter); }, 1, 10},
      {Kind::Line, "Definition", "TForm30.Edit2", [&setting] { return setting.edit2; }},
      {Kind::Line, "Value", "TForm30.Edit4", [&setting] { return setting.edit4; }}};
  // Indexed by check box number 1 to 4; entry 0 is never used.
  const char* boxes[] = {"", "Add New FVAR", "Use PreDefined", "Fixed Value", "Unfixed Value"};
  for (int box = 1; box <= 4; ++box) {
    settingInputs.push_back(
        {Kind::Check, boxes[box], "TForm30.CheckBox" + std::to_string(box), [&setting, box] {
           return std::string(setting.checkBox[static_cast<std::size_t>(box)] ? "1" : "0");
         }});
  }
  settingInputs.push_back({Kind::Button, "Update", "TForm30.UpdateClick", {}});
  settingInputs.push_back({Kind::Button, "Cancel", "TForm30.CancelClick", {}});
  all.push_back(new ParameterEditors(ws, registry, std::move(settingInputs), parameterSetting));
  attach(parameterSetting, all.back());
  // The table index is ignored, and the clicked row reaches the setter with no offset. A missing
  // setter is skipped, but refresh still runs.
  parameterSetting->onRowClicked = [&ws, &registry, refresh](int, int row) {
    if (const CommandRegistry::Setter* setter = registry.setter("TForm30.StringGrid1")) {
      runReportingErrors(ws, [&] { (*setter)(std::to_string(row)); });
    }
    refresh();
  };

  // Set only after all three editors exist; the constructors' own refresh does not call onChanged.
  for (ParameterEditors* editors : all) editors->onChanged = refresh;
  return all;
}

ParameterEditors* attachGaussianEditors(SideWindowView* gaussian, Workspace& ws,
                                        CommandRegistry& registry,
                                        const std::function<void()>& refresh) {
  GaussianWindow& window = ws.windows.gaussian;
  auto* editors = new ParameterEditors(
      ws, registry,
      {{Kind::Line, "Title Section", "TForm25.Edit1", [&window] { return window.title; }},
       {Kind::Spin, "Registered Job Number", "TForm25.SpinEdit3",
        [&window] { return std::to_string(window.jobNumber); }, 1, 100},
       {Kind::Spin, "Charge", "TForm25.SpinEdit1",
        [&window] { return std::to_string(window.charge); }, -100, 100},
       {Kind::Spin, "Multiplicity", "TForm25.SpinEdit2",
        [&window] { return std::to_string(window.multiplicity); }, 1, 100},
       {Kind::Button, "Load from File", "TForm25.LoadHeadClick", {}},
       {Kind::Button, "Load from File", "TForm25.LoadTailClick", {}},
       {Kind::Button, "Save", "TForm25.ExportGaussian1Click", {}},
       {Kind::Button, "Cancel", "TForm25.CancelClick", {}}},
      gaussian);
  // The two "Load from File" buttons sit side by side: head on the left, tail on the right.
  editors->findChild<QPushButton*>("TForm25.LoadHeadClick")->setToolTip("Head");
  // The two buttons share the caption "Load from File", so the tooltips tell them apart. Both are
  // found by their control names.
  editors->findChild<QPushButton*>("TForm25.LoadTailClick")->setToolTip("Tail");
  gaussian->hiddenFields = {"Title Section", "Charge", "Multiplicity", "Registered Job Number"};
  attach(gaussian, editors);
  // Unlike the other editors, this one is returned alone rather than in a vector.
  editors->onChanged = refresh;
  return editors;
}

}  // namespace ruvo
