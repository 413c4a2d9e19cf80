/*
 * Builds the symmetry panel and keeps it in step with the workspace. When the user changes a spin
 * box or check box, its value goes as a string to the registry setter filed under the control's
 * object name, and then onChanged is called. Buttons instead pass a handler name to runCommand.
 * refresh copies the space-group choice, display options and unit list back into the widgets with
 * their signals blocked, so mirroring never re-runs a setter. The spins_, checks_ and buttons_
 * maps are filled here, keyed by those same names, and refresh looks widgets up through them.
 */
#include "ui/symmetry_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/commands.h"
#include "app/workspace.h"
#include "ui/main_window.h"
#include "ui/side_window_view.h"

namespace ruvo {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// Blocks valueChanged so that a refresh does not feed back into set(). The upper bound is raised
// to low when high is smaller, so a count of 0 still gives a 1..1 box with a valid value.
void setSpin(QSpinBox* spin, int low, int high, int value) {
  const QSignalBlocker block(spin);
  spin->setRange(low, std::max(low, high));
  spin->setValue(value);
}

// Skips setText when the field already holds the same text, leaving an unchanged field untouched.
void setText(QLineEdit* line, const std::string& text) {
  if (line->text() != q(text)) line->setText(q(text));
}

}  // namespace

SymmetryPanel::SymmetryPanel(Workspace& ws, CommandRegistry& registry, QWidget* parent)
    : QWidget(parent), ws_(ws), registry_(registry) {
  setObjectName("SymmetryPanel");
  setMaximumWidth(240);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  // The space-group selectors.
  groupBox_ = new QGroupBox("Space Group", this);
  auto* grid = new QGridLayout(groupBox_);
  grid->addWidget(new QLabel("No.", groupBox_), 0, 0);
  grid->addWidget(spin("SpinEdit12", 1, 300, groupBox_), 0, 1);
  grid->addWidget(new QLabel("Set", groupBox_), 0, 2);
  // The setting, operator and unit boxes start with a one-value range; refresh widens them from
  // the workspace.
  grid->addWidget(spin("SpinEdit13", 1, 1, groupBox_), 0, 3);
  symbol_ = new QLineEdit(groupBox_);
  symbol_->setObjectName("SpaceGroupSymbol");
  symbol_->setReadOnly(true);
  grid->addWidget(symbol_, 1, 0, 1, 4);
  hint_ = new QPushButton(groupBox_);
  hint_->setObjectName("SpaceGroupHint");
  hint_->setToolTip("The group that the LATT and SYMM lines describe");
  // The click does nothing while runCommand is unset.
  connect(hint_, &QPushButton::clicked, this, [this] {
    if (runCommand) runCommand("SpaceGroupHintClick");
  });
  grid->addWidget(hint_, 2, 0, 1, 4);
  grid->addWidget(new QLabel("Op.", groupBox_), 3, 0);
  grid->addWidget(spin("SpinEdit16", 1, 1, groupBox_), 3, 1);
  auto* shifts = new QHBoxLayout();
  for (const char* name : {"SpinEdit14", "SpinEdit15", "SpinEdit17"}) {
    shifts->addWidget(spin(name, -3, 3, groupBox_));
  }
  grid->addWidget(new QLabel("Shift", groupBox_), 4, 0);
  grid->addLayout(shifts, 4, 1, 1, 3);
  operatorText_ = new QLineEdit(groupBox_);
  operatorText_->setObjectName("OperatorText");
  operatorText_->setReadOnly(true);
  grid->addWidget(operatorText_, 5, 0, 1, 4);
  column->addWidget(groupBox_);

  // Expansion and packing.
  auto* expansion = new QGroupBox("Symmetry", this);
  auto* rows = new QGridLayout(expansion);
  const std::pair<const char*, const char*> checks[] = {{"CheckBox4", "Expand"},
                                                        {"CheckBox31", "Packing"},
                                                        {"HExpOn", "HExpOn"},
                                                        {"PkExpOn", "PkExpOn"}};
  int cell = 0;
  // The check boxes go two per row: cells 0 to 3 land at (0,0), (0,1), (1,0) and (1,1). The name
  // is copied into a std::string so the lambda still holds it after the loop ends.
  for (const auto& [name, caption] : checks) {
    auto* box = new QCheckBox(caption, expansion);
    box->setObjectName(name);
    const std::string control = name;
    connect(box, &QCheckBox::toggled, this,
            [this, control](bool on) { set(control, on ? "1" : "0"); });
    rows->addWidget(box, cell / 2, cell % 2);
    checks_[name] = box;
    ++cell;
  }
  auto* buttons = new QHBoxLayout();
  for (const auto& [name, handler] :
       {std::pair{"ReExp", "ReExp1Click"}, std::pair{"RePck", "RePck1Click"},
        std::pair{"Remove", "Remove1Click"}}) {
    auto* button = new QPushButton(name, expansion);
    button->setObjectName(name);
    const std::string command = handler;
    connect(button, &QPushButton::clicked, this, [this, command] {
      if (runCommand) runCommand(command);
    });
    buttons->addWidget(button);
    buttons_[name] = button;
  }
  // The buttons take row 2 under the check boxes, and the unit row takes row 3.
  rows->addLayout(buttons, 2, 0, 1, 2);
  unitRow_ = new QWidget(expansion);
  auto* unitLayout = new QVBoxLayout(unitRow_);
  unitLayout->setContentsMargins(0, 0, 0, 0);
  QSpinBox* units = spin("SpinEdit19", 0, 0, unitRow_);
  units->setStyleSheet("QSpinBox { background: yellow; color: black; }");
  units->setToolTip("Unit");
  unitLayout->addWidget(units);
  unitLayout->addWidget(new QLabel("Symmetry Code", unitRow_));
  code_ = new QLineEdit(unitRow_);
  code_->setObjectName("SymmetryCode");
  code_->setReadOnly(true);
  unitLayout->addWidget(code_);
  rows->addWidget(unitRow_, 3, 0, 1, 2);
  column->addWidget(expansion);
}

QSpinBox* SymmetryPanel::spin(const std::string& name, int low, int high, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(q(name));
  box->setRange(low, high);
  // Without keyboard tracking, valueChanged fires only once a typed number is committed (on Enter
  // or when focus leaves), not on each keystroke, so the setter runs once per entry.
  box->setKeyboardTracking(false);
  box->setMaximumWidth(64);
  connect(box, &QSpinBox::valueChanged, this,
          [this, name](int v) { set(name, std::to_string(v)); });
  spins_[name] = box;
  return box;
}

// If no setter is registered under the name, nothing runs, yet onChanged is still called so the
// window refreshes.
void SymmetryPanel::set(const std::string& name, const std::string& value) {
  if (const CommandRegistry::Setter* setter = registry_.setter(name)) {
    runReportingErrors(ws_, [&] { (*setter)(value); });
  }
  if (onChanged) onChanged();
}

void SymmetryPanel::refresh(MainWindow& window) {
  const SpaceGroupChoice& g = ws_.spaceGroup;
  groupBox_->setVisible(g.selectorsShown);
  // Each key used here matches a name created in the constructor; an unknown key would make
  // operator[] insert a null pointer.
  setSpin(spins_["SpinEdit12"], 1, 300, g.number);
  setSpin(spins_["SpinEdit13"], 1, g.settingMax, g.setting);
  // The operator box covers 1 to the number of operators; with no operators, setSpin still gives
  // it 1..1.
  setSpin(spins_["SpinEdit16"], 1, g.operators.count(), g.operatorNumber);
  const char* shiftNames[3] = {"SpinEdit14", "SpinEdit15", "SpinEdit17"};
  for (std::size_t a = 0; a < 3; ++a) setSpin(spins_[shiftNames[a]], -3, 3, g.latticeShift[a]);
  setText(symbol_, g.symbol);
  symbol_->setStyleSheet(g.symbolRed ? "color: red;" : "");
  // The hint shows only when a hint group exists and the symbol field reads "Choose!!". Its
  // caption is updated even while it is hidden, e.g. "Take " + hintSymbol + " (14)".
  hint_->setVisible(g.hintNumber > 0 && g.symbol == "Choose!!");
  hint_->setText(q("Take " + g.hintSymbol + " (" + std::to_string(g.hintNumber) + ")"));
  setText(operatorText_, g.operatorText);

  const DisplayOptions& d = ws_.view.display;
  const std::pair<const char*, bool> states[] = {{"CheckBox4", d.Expand},
                                                 {"CheckBox31", d.Packing},
                                                 {"HExpOn", d.HExpOn},
                                                 {"PkExpOn", d.PkExpOn}};
  for (const auto& [name, on] : states) {
    const QSignalBlocker block(checks_[name]);
    checks_[name]->setChecked(on);
  }
  // These menu checks are set without blocking signals, and a handler that has no action in the
  // window is skipped.
  const std::pair<const char*, bool> menus[] = {
      {"ExpandConnections1Click", d.Expand},
      {"PackingView1Click", d.Packing},
  };
  for (const auto& [handler, on] : menus) {
    if (QAction* action = window.action(handler)) action->setChecked(on);
  }
  const UnitListState& list = ws_.crystal.unitList;
  // Each restore button's enabled state comes from the workspace control entry with the same name,
  // such as "ReExp".
  for (auto& [name, button] : buttons_) {
    button->setVisible(list.restoreButtonsShown);
    button->setEnabled(ws_.controls[name].enabled);
  }
  unitRow_->setVisible(list.selectorShown);
  // The unit selector runs from 0 to selectorMax.
  setSpin(spins_["SpinEdit19"], 0, list.selectorMax, list.selector);
  setText(code_, list.codeText);
}

}  // namespace ruvo
