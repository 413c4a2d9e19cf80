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
  if (auto* column = qobject_cast<QVBoxLayout*>(view->layout())) column->addWidget(editors);
}

}  // namespace

ParameterEditors::ParameterEditors(Workspace& ws, CommandRegistry& registry,
                                   std::vector<Input> inputs, QWidget* parent)
    : QWidget(parent), ws_(ws), registry_(registry), inputs_(std::move(inputs)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0, col = 0;
  auto place = [&](QWidget* widget, const std::string& caption) {
    grid->addWidget(new QLabel(q(caption), this), row, col * 2);
    grid->addWidget(widget, row, col * 2 + 1);
    if (++col == 2) {
      col = 0;
      ++row;
    }
  };
  for (const Input& input : inputs_) {
    const std::string control = input.control;
    auto set = [this, control](const std::string& value) {
      if (const CommandRegistry::Setter* setter = registry_.setter(control)) {
        runReportingErrors(ws_, [&] { (*setter)(value); });
      }
      if (onChanged) onChanged();
    };
    QWidget* widget = nullptr;
    switch (input.kind) {
      case Kind::Spin: {
        auto* spin = new QSpinBox(this);
        spin->setRange(input.low, input.high);
        spin->setKeyboardTracking(false);
        connect(spin, &QSpinBox::valueChanged, this, [set](int v) { set(std::to_string(v)); });
        widget = spin;
        break;
      }
      case Kind::Line: {
        auto* line = new QLineEdit(this);
        connect(line, &QLineEdit::textEdited, this,
                [set](const QString& text) { set(text.toStdString()); });
        widget = line;
        break;
      }
      case Kind::Check: {
        auto* box = new QCheckBox(q(input.caption), this);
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
    widget->setObjectName(q(control));
    place(widget, input.kind == Kind::Check || input.kind == Kind::Button ? "" : input.caption);
    widgets_.push_back(widget);
  }
  refresh();
}

void ParameterEditors::refresh() {
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const Input& input = inputs_[i];
    if (input.enabled) widgets_[i]->setEnabled(input.enabled());
    if (!input.value) continue;
    const std::string value = input.value();
    QWidget* widget = widgets_[i];
    const QSignalBlocker block(widget);
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
      if (std::optional<long long> n = parseInteger(value)) spin->setValue(static_cast<int>(*n));
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      if (line->text() != q(value)) line->setText(q(value));
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      box->setChecked(value == "1");
    }
  }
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
  editors->findChild<QPushButton*>("TForm25.LoadTailClick")->setToolTip("Tail");
  gaussian->hiddenFields = {"Title Section", "Charge", "Multiplicity", "Registered Job Number"};
  attach(gaussian, editors);
  editors->onChanged = refresh;
  return editors;
}

}  // namespace ruvo
