/*
 * Builds the panel's widgets once: two flat indicator buttons, one captioned row per edit-mode
 * input (each kept in inputRows_ under its PanelInput), three button rows, and the three pop-up
 * menus taken from menuEntries(). A user edit goes through runSetter to the registry setter named
 * after the widget's object name. refresh() then copies the workspace's edit state back into the
 * widgets with their signals blocked, so it never re-enters runSetter. Buttons, indicators and
 * menu actions only forward a handler name to runCommand. openPendingMenu shows the menu a click
 * left in ws_.edit.popupMenu.
 */
#include "ui/edit_panel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/commands.h"
#include "app/menus.h"
#include "app/workspace.h"
#include "editing/modes.h"

namespace ruvo {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// Keyboard tracking is off, so valueChanged fires only when a value is committed (Enter, focus
// loss, arrow step). Typing "12" therefore runs the setter once with "12", not first with "1".
QSpinBox* spin(QWidget* parent, const char* name, int low, int high) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(low, high);
  box->setKeyboardTracking(false);
  return box;
}

}  // namespace

EditPanel::EditPanel(Workspace& ws, CommandRegistry& registry, QWidget* parent)
    : QWidget(parent), ws_(ws), registry_(registry) {
  setObjectName("EditPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);

  modeIndicator_ = new QPushButton(this);
  modeIndicator_->setObjectName("Panel3");
  rotationIndicator_ = new QPushButton("Mouse Rotation", this);
  rotationIndicator_->setObjectName("Panel2");
  for (QPushButton* indicator : {modeIndicator_, rotationIndicator_}) {
    indicator->setFlat(true);
    // The object names set above make the handlers "Panel3MouseDown" and "Panel2MouseDown".
    const std::string handler = indicator->objectName().toStdString() + "MouseDown";
    // The handler name is captured by value, and runCommand is tested at click time, so a click
    // before the window sets runCommand does nothing.
    connect(indicator, &QPushButton::clicked, this, [this, handler] {
      if (runCommand) runCommand(handler);
    });
    column->addWidget(indicator);
  }

  // Builds one row as label, field (stretch factor 1), then an optional trailing widget. The row
  // is stored under the input's integer value so that refresh() can hide or show the whole row,
  // caption included.
  auto addRow = [this, column](PanelInput input, const char* caption, QWidget* field,
                               QWidget* extra = nullptr) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, row));
    field->setParent(row);
    layout->addWidget(field, 1);
    if (extra) {
      extra->setParent(row);
      layout->addWidget(extra);
    }
    column->addWidget(row);
    inputRows_[static_cast<int>(input)] = row;
  };

  // The upper bound of 1 is widened by refresh() to ElementChoiceMax before any value is set.
  element_ = spin(this, "ElementChoice", 1, 1);
  elementSymbol_ = new QLabel(this);
  elementSymbol_->setObjectName("ElementSymbol");
  addRow(PanelInput::ElementChoice, "Element", element_, elementSymbol_);
  renumberCount_ = new QLabel(this);
  renumberCount_->setObjectName("RenumberCount");
  addRow(PanelInput::RenumberCount, "Count", renumberCount_);
  renumberStart_ = spin(this, "RenumberStart", 1, 500);
  addRow(PanelInput::RenumberStart, "Start", renumberStart_);
  abc_ = new QCheckBox("ABC", this);
  abc_->setObjectName("ABC");
  // An empty caption leaves the label blank; the check box carries its own "ABC" text.
  addRow(PanelInput::Abc, "", abc_);
  hfixM_ = spin(this, "HfixM", 1, 16);
  addRow(PanelInput::HfixM, "m", hfixM_);
  hfixN_ = spin(this, "HfixN", 1, 9);
  addRow(PanelInput::HfixN, "n", hfixN_);
  dfixDistance_ = new QLineEdit(this);
  dfixDistance_->setObjectName("DfixDistance");
  addRow(PanelInput::DfixDistance, "Distance", dfixDistance_);
  dfixError_ = new QLineEdit(this);
  dfixError_->setObjectName("DfixError");
  addRow(PanelInput::DfixError, "Error", dfixError_);
  partNumber_ = spin(this, "PartNumber", 0, 100);
  addRow(PanelInput::PartNumber, "PART", partNumber_);
  alignAxis_ = spin(this, "AlignAxis", 1, 3);
  alignAxisCaption_ = new QLabel(this);
  addRow(PanelInput::AlignAxis, "Axis", alignAxis_, alignAxisCaption_);
  alignDirection_ = spin(this, "AlignDirection", 0, 1);
  alignDirectionCaption_ = new QLabel(this);
  addRow(PanelInput::AlignDirection, "Direction", alignDirection_, alignDirectionCaption_);

  // Each spin box's object name doubles as its setter name, and the value goes as decimal text.
  // For example, setting hfixM_ to 5 runs setter "HfixM" with "5".
  for (QSpinBox* box :
       {element_, renumberStart_, hfixM_, hfixN_, partNumber_, alignAxis_, alignDirection_}) {
    const std::string name = box->objectName().toStdString();
    connect(box, &QSpinBox::valueChanged, this,
            [this, name](int value) { runSetter(name, std::to_string(value)); });
  }
  connect(abc_, &QCheckBox::toggled, this, [this](bool on) { runSetter("ABC", on ? "1" : "0"); });
  // textEdited fires only on user typing, not on setText, so refresh() writing these fields does
  // not run the setter again. Each keystroke sends the whole current text.
  for (QLineEdit* edit : {dfixDistance_, dfixError_}) {
    const std::string name = edit->objectName().toStdString();
    connect(edit, &QLineEdit::textEdited, this,
            [this, name](const QString& text) { runSetter(name, text.toStdString()); });
  }

  auto* buttons = new QHBoxLayout();
  for (const auto& [caption, handler] :
       {std::pair{"Apply", "ApplyButtonClick"}, std::pair{"Clear", "ClearButtonClick"}}) {
    addButton(buttons, caption, handler);
  }
  column->addLayout(buttons);
  auto* memoryButtons = new QHBoxLayout();
  for (const auto& [caption, handler] :
       {std::pair{"ReSelect", "ReSelectClick"}, std::pair{"RvrsSlct", "ReverseSelectClick"}}) {
    addButton(memoryButtons, caption, handler);
  }
  column->addLayout(memoryButtons);
  auto* drawingButtons = new QHBoxLayout();
  addButton(drawingButtons, "InitGrph", "InitGBttns1Click");
  column->addLayout(drawingButtons);
  column->addStretch(1);

  // The names must match MenuEntry::menu for any entries to appear; a name with no entries yields
  // an empty menu.
  for (const char* name : {"PopupMenu1", "PopupMenu2", "PopupMenu3"}) buildMenu(name);
  refresh();
}

void EditPanel::addButton(QHBoxLayout* row, const char* caption, const char* handler) {
  auto* button = new QPushButton(caption, this);
  // QString::remove drops every occurrence of "Click", not just the trailing one.
  button->setObjectName(QString(handler).remove("Click"));  // "ApplyButton", "ReSelect", ...
  const std::string name = handler;
  connect(button, &QPushButton::clicked, this, [this, name] {
    if (runCommand) runCommand(name);
  });
  row->addWidget(button);
}

// Scans the whole entry list and keeps the entries for this menu in list order. An empty caption
// becomes a separator. Each action's object name is its handler, which refresh() uses to find its
// checked state in ws_.controls.
QMenu* EditPanel::buildMenu(const std::string& name) {
  auto* menu = new QMenu(this);
  menu->setObjectName(q(name));
  for (const MenuEntry& entry : menuEntries()) {
    if (entry.menu != name) continue;
    if (entry.caption.empty()) {
      menu->addSeparator();
      continue;
    }
    QAction* act = menu->addAction(q(entry.caption));
    act->setObjectName(q(entry.handler));
    act->setCheckable(entry.checkable);
    const std::string handler = entry.handler;
    connect(act, &QAction::triggered, this, [this, handler] {
      if (runCommand) runCommand(handler);
    });
  }
  menus_[name] = menu;
  return menu;
}

// Returns nullptr for a name that was never built.
QMenu* EditPanel::popupMenu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

// An unknown setter name is skipped. refresh() still runs, so the widget is reset to whatever the
// edit state holds.
void EditPanel::runSetter(const std::string& name, const std::string& value) {
  if (const CommandRegistry::Setter* setter = registry_.setter(name)) {
    runReportingErrors(ws_, [&] { (*setter)(value); });
  }
  refresh();
}

// Signals are blocked inside the block so that setValue/setChecked/setText don't fire the handlers
// connected in the constructor. Each range is set before its value: with an old maximum of 1 and a
// new value of 7, setting the value first would clamp it to 1. std::max(...,1) keeps the range
// non-empty when a maximum is 0.
void EditPanel::refresh() {
  const EditState& edit = ws_.edit;
  modeIndicator_->setText(q(edit.modeIndicatorText));
  modeIndicator_->setVisible(edit.modeIndicatorShown);
  rotationIndicator_->setVisible(edit.rotationIndicatorShown);
  {
    const QSignalBlocker a(element_), b(renumberStart_), c(hfixM_), d(hfixN_), e(partNumber_),
        f(abc_), g(dfixDistance_), h(dfixError_), i(alignAxis_), j(alignDirection_);
    alignAxis_->setValue(edit.AlignAxis);
    alignDirection_->setValue(edit.AlignDirection);
    element_->setRange(1, std::max(edit.ElementChoiceMax, 1));
    element_->setValue(edit.ElementChoice);
    renumberStart_->setRange(1, std::max(edit.RenumberStartMax, 1));
    renumberStart_->setValue(edit.RenumberStart);
    hfixM_->setValue(edit.HfixM);
    hfixN_->setValue(edit.HfixN);
    partNumber_->setValue(edit.PartNumber);
    abc_->setChecked(edit.ABC);
    // The text is only replaced when it differs, because setText moves the cursor to the end. That
    // would disrupt typing, since each keystroke leads back here through runSetter.
    if (dfixDistance_->text() != q(edit.DfixDistance)) dfixDistance_->setText(q(edit.DfixDistance));
    if (dfixError_->text() != q(edit.DfixError)) dfixError_->setText(q(edit.DfixError));
  }
  // These labels have no connected signals, so they are set outside the blocker.
  elementSymbol_->setText(q(elementChoiceSymbol(ws_)));
  renumberCount_->setText(QString::number(edit.RenumberCount));
  alignAxisCaption_->setText(q(ws_.view.display.Label8));
  alignDirectionCaption_->setText(q(ws_.view.display.Label9));
  for (const auto& [input, row] : inputRows_) {
    row->setVisible(edit.inputShown[static_cast<std::size_t>(input)]);
  }
  // Actions whose handler has no entry in ws_.controls keep their current check state.
  for (auto& [name, menu] : menus_) {
    for (QAction* act : menu->actions()) {
      auto state = ws_.controls.find(act->objectName().toStdString());
      if (state != ws_.controls.end()) act->setChecked(state->second.checked);
    }
  }
}

// popupX/popupY are in surface coordinates and are mapped to the screen. The request is cleared
// before showing, so an unknown menu name is dropped rather than retried on every click.
void EditPanel::openPendingMenu(QWidget* surface) {
  if (ws_.edit.popupMenu.empty()) return;
  QMenu* menu = popupMenu(ws_.edit.popupMenu);
  const QPoint at = surface->mapToGlobal(QPoint(ws_.edit.popupX, ws_.edit.popupY));
  ws_.edit.popupMenu.clear();
  if (menu) menu->popup(at);
}

}  // namespace ruvo
