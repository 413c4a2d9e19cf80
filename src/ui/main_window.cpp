/*
 * Assembles the main window: the drawing surface and view controls on the left, a scrollable side
 * column holding the show/hide button, the edit panel and the symmetry controls, and a hidden
 * splitter holding the file buffer text and the working grid. Menus come from menuEntries(), and
 * the entries of PopupMenu3 also fill a "Modes" menu and a tool bar. Every menu action and
 * side-window input calls runCommand or runSetter. These run the registered handler or setter with
 * errors reported and then call refresh, which mirrors the workspace into the widgets. refresh
 * records which panels were visible before it applies the workspace flags. fitPanels then resizes
 * or moves the window by comparing that record with the new state and with sizeBeforePanels_.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/commands.h"
#include "app/menus.h"
#include "app/open_file.h"
#include "app/workspace.h"
#include "ui/batch_window_editors.h"
#include "ui/drawing_surface.h"
#include "ui/edit_panel.h"
#include "ui/side_window_view.h"
#include "ui/symmetry_panel.h"
#include "ui/view_controls_panel.h"

namespace ruvo {

namespace {
QString q(const std::string& text) {
  return QString::fromStdString(text);
}

struct ModeHelp {
  std::string shortName;  // the tool bar's button text
  std::string tip;        // what a click does in the mode
};

// A column as wide as its content needs; on a screen too low for it, it scrolls.
class SideColumn : public QScrollArea {
 public:
  // The horizontal policy is Fixed so the column keeps the width sizeHint asks for while the
  // drawing stretches. The horizontal scroll bar is off, so only the height can scroll.
  SideColumn(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setObjectName("SideColumn");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(content);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }
  QSize sizeHint() const override {
    // The width is the content's minimum width plus a vertical scroll bar's width, so a scroll bar
    // that appears on a low screen does not cover the content.
    return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(),
            widget()->sizeHint().height()};
  }
  // A minimum height of 100 lets the column shrink on a short screen and scroll instead of forcing
  // the window taller.
  QSize minimumSizeHint() const override { return {sizeHint().width(), 100}; }
};

ModeHelp modeHelp(const std::string& handler) {
  // Built once on first call; keys are handler names of the mode menu entries.
  static const std::map<std::string, ModeHelp> help = {
      {"Rotate1Click",
       {"Rotate",
        "drag to turn, Shift-drag to shift, Alt-drag to zoom; in every mode the wheel zooms, "
        "a middle-button drag turns and a Shift+middle-button drag zooms"}},
      {"Name1Click", {"Name", "pick peaks or atoms, Apply names them as the chosen element"}},
      {"Renumber1Click", {"Renumber", "pick atoms in order, Apply numbers them from Start"}},
      {"Delete1Click", {"Delete", "pick atoms or peaks, Apply deletes them"}},
      {"Distance1Click", {"Distance", "pick two atoms to see their distance"}},
      {"DistancesandAngles1Click", {"Dist/Ang", "pick an atom to list its bonds and angles"}},
      {"HFIX1Click", {"HFIX", "pick atoms, Apply adds an HFIX line"}},
      {"ANIS1Click", {"ANIS", "pick isotropic atoms, Apply makes them anisotropic"}},
      {"BIND1Click", {"BIND", "pick two atoms, Apply adds a BIND line"}},
      {"DFIX1Click", {"DFIX", "pick two atoms, Apply adds a DFIX line"}},
      {"SADI1Click", {"SADI", "pick pairs of atoms, Apply adds a SADI line"}},
      {"FLAT1Click", {"FLAT", "pick atoms, Apply adds a FLAT line"}},
      {"MoveGroupdefinegroup1Click", {"Group", "pick the atoms of a group to move"}},
      {"MoveGroupdefinedestination1Click", {"Dest.", "pick where the group goes"}},
      {"SAME1Click", {"SAME", "pick atoms, Apply adds a SAME line"}},
      {"DELU1Click", {"DELU", "pick atoms, Apply adds a DELU line"}},
      {"BeISO1Click", {"BeISO", "pick atoms, Apply makes them isotropic"}},
      {"PARAM1Click", {"PARAM", "pick atoms, Apply sets one parameter of all of them"}},
      {"Adjust1Click", {"Adjust", "pick atoms to keep in place while the view moves"}},
      {"RememberSelected1Click", {"MemSel", "pick atoms to remember"}},
      {"PART1Click", {"PART", "pick atoms, Apply puts them in the PART number"}},
      {"Adopt1Click", {"Adopt", "pick symmetry copies, Apply adopts them"}},
      {"Edit1Click", {"Edit", "pick an atom to edit its parameters"}},
      {"RememberUnselected1Click", {"MemUnSel", "pick atoms to leave out"}},
      {"AlignVector1Click", {"Align", "pick two atoms to turn their vector into view"}},
      {"PlaneCalculation1Click", {"Plane", "pick atoms for a least-squares plane"}},
  };
  auto found = help.find(handler);
  // An unknown handler gives empty fields. buildModes then falls back to the menu caption and a
  // tooltip without a tip.
  return found == help.end() ? ModeHelp{} : found->second;
}
}  // namespace

MainWindow::MainWindow(Workspace& ws, CommandRegistry& registry) : ws_(ws), registry_(registry) {
  setObjectName("TForm1");
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);

  auto* drawingColumn = new QVBoxLayout();
  surface_ = new DrawingSurface(ws_, central);
  drawingColumn->addWidget(surface_, 1);
  viewControls_ = new ViewControlsPanel(ws_, registry_, central);
  // A change in the view controls refreshes the whole window, because it can alter menus and
  // panels too.
  viewControls_->onChanged = [this] { refresh(); };
  viewControls_->setThresholdHost(surface_);
  // Moving the view only updates the view controls' readouts, not the whole window.
  surface_->onViewChanged = [this] { viewControls_->refresh(); };
  surface_->onPressed = [this] { refresh(); };
  drawingColumn->addWidget(viewControls_);
  row->addLayout(drawingColumn, 1);

  // The edit panel and the symmetry controls share one column at the drawing's right edge,
  // as narrow as they allow, so the drawing takes the rest of the width.
  auto* side = new QWidget();
  auto* sideColumn = new QVBoxLayout(side);
  sideColumn->setContentsMargins(0, 0, 0, 0);
  showHideButton_ = new QPushButton("Hide", side);
  showHideButton_->setObjectName("ShowHide");
  // The button's text is set in refresh from the ShowHideClick control state, not here.
  connect(showHideButton_, &QPushButton::clicked, this, [this] { runCommand("ShowHideClick"); });
  sideColumn->addWidget(showHideButton_, 0, Qt::AlignRight);
  editPanelView_ = new EditPanel(ws_, registry_, side);
  editPanelView_->runCommand = [this](const std::string& name) { runCommand(name); };
  // editPanel_ and editPanelView_ are the same widget: the plain pointer is used for visibility,
  // the typed one for refresh and pending menus.
  editPanel_ = editPanelView_;
  sideColumn->addWidget(editPanel_, 1);
  // Room the hidden edit panel leaves goes above the symmetry controls.
  sideColumn->addStretch(0);
  symmetryPanel_ = new SymmetryPanel(ws_, registry_, side);
  symmetryPanel_->runCommand = [this](const std::string& name) { runCommand(name); };
  symmetryPanel_->onChanged = [this] { refresh(); };
  sideColumn->addWidget(symmetryPanel_);
  // SideColumn takes `side` as its scrolled widget.
  sideColumn_ = new SideColumn(side, central);
  row->addWidget(sideColumn_);

  // The file buffer and the working grids share one column, one above the other.
  panelColumn_ = new QSplitter(Qt::Vertical, central);
  fileBufferView_ = new QPlainTextEdit(panelColumn_);
  fileBufferView_->setObjectName("FileBufferView");
  fileBufferView_->setReadOnly(true);
  fileBufferView_->setLineWrapMode(QPlainTextEdit::NoWrap);
  fileBufferView_->setFont(QFont("Liberation Mono"));
  fileBufferView_->setMinimumWidth(360);
  // The file buffer, grid and splitter all start hidden; refresh shows them according to the
  // workspace flags.
  fileBufferView_->hide();
  workGridView_ = new QTableWidget(panelColumn_);
  workGridView_->setObjectName("WorkGrid");
  workGridView_->verticalHeader()->hide();
  workGridView_->hide();
  panelColumn_->hide();
  row->addWidget(panelColumn_);

  setCentralWidget(central);
  statusFile_ = new QLabel(this);
  statusBar()->addPermanentWidget(statusFile_);

  buildMenus();
  buildSideWindows();
  QSize start(1200, 860);
  // The start size is clipped to the screen's free area, with 8 by 32 pixels left for the frame.
  // For example, a 1366x728 free area gives 1200x696.
  if (screen()) start = start.boundedTo(screen()->availableGeometry().size() - QSize(8, 32));
  resize(start);
  // This first refresh must come after the menus and side windows are built, because it walks
  // actions_ and sideViews_.
  refresh();
}

void MainWindow::buildMenus() {
  std::map<std::string, QMenu*> menus;
  for (const std::string& title : menuBarTitles()) {
    menus[title] = menuBar()->addMenu(q(title));
  }
  for (const MenuEntry& entry : menuEntries()) {
    auto found = menus.find(entry.menu);
    // Only entries whose menu is in the menu bar get actions here; PopupMenu3 entries are handled
    // by buildModes.
    if (found == menus.end()) continue;  // pop-up menus are opened by the drawing
    if (entry.caption.empty()) {
      found->second->addSeparator();
      continue;
    }
    QAction* act = found->second->addAction(q(entry.caption));
    act->setObjectName(q(entry.handler));
    act->setCheckable(entry.checkable);
    // The shortcut text is parsed by QKeySequence; an entry with no shortcut gets none.
    if (!entry.shortcut.empty()) act->setShortcut(QKeySequence(q(entry.shortcut)));
    const std::string handler = entry.handler;
    connect(act, &QAction::triggered, this, [this, handler] { runCommand(handler); });
    // actions_ is keyed by handler, so a later entry with the same handler replaces the earlier
    // action in the map, and only the later one is updated by refresh.
    actions_[handler] = act;
  }
  // Runs after the menu bar is filled, because the Modes menu is inserted relative to the existing
  // menus.
  buildModes();
}

void MainWindow::buildModes() {
  // Every command of the mode menu, in a "Modes" menu and a tool bar; the drawing's own
  // pop-up menus stay as they are.
  QMenu* menu = new QMenu("Modes", this);
  // Inserts before the third menu. If there are fewer than three, value(2) returns nullptr and the
  // menu is appended at the end.
  menuBar()->insertMenu(menuBar()->actions().value(2), menu);
  auto* bar = new QToolBar("Modes", this);
  bar->setObjectName("ModesToolBar");
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  addToolBar(Qt::LeftToolBarArea, bar);
  for (const MenuEntry& entry : menuEntries()) {
    // Separators (empty captions) are skipped in both the Modes menu and the tool bar.
    if (entry.menu != "PopupMenu3" || entry.caption.empty()) continue;
    QAction* act = menu->addAction(q(entry.caption));
    act->setObjectName(q(entry.handler));
    act->setCheckable(true);
    const ModeHelp help = modeHelp(entry.handler);
    // The text-only tool bar shows the icon text, so a short name keeps the buttons narrow. For
    // example, DistancesandAngles1Click shows "Dist/Ang".
    act->setIconText(q(help.shortName.empty() ? entry.caption : help.shortName));
    // For Distance1Click, the tooltip is the entry's caption followed by ": pick two atoms to see
    // their distance"; the status tip repeats it.
    act->setToolTip(q(entry.caption + (help.tip.empty() ? "" : ": " + help.tip)));
    act->setStatusTip(act->toolTip());
    const std::string handler = entry.handler;
    connect(act, &QAction::triggered, this, [this, handler] { runCommand(handler); });
    bar->addAction(act);
    actions_[handler] = act;
  }
}

void MainWindow::buildSideWindows() {
  SideWindowView::Commands commands;
  commands.run = [this](const std::string& name) { runCommand(name); };
  commands.set = [this](const std::string& name, const std::string& value,
                        const std::string& field) { runSetter(name, value, field); };
  for (SideWindow* window : ws_.windows.all()) {
    auto* view = new SideWindowView(*window, this, commands);
    // Closing runs the window's own close handler, which hides it and redraws.
    std::string closer;
    // The suffixes are tried in the order listed, and the first one with a registered handler
    // wins. A window with none of them only refreshes when closed.
    for (const char* name : {".FormClose", ".Exit1Click", ".Exit", ".Close"}) {
      if (closer.empty() && registry_.hasHandler(window->formName + name))
        closer = window->formName + name;
    }
    view->onClosed = [this, closer] {
      if (closer.empty()) {
        refresh();
      } else {
        runCommand(closer);
      }
    };
    sideViews_[window->formName] = view;
  }
  // The lookup uses sideViews_.at, which throws for a form name that was not built above.
  attachBatchWindowEvents([this](const std::string& name) { return sideViews_.at(name); }, ws_,
                          registry_, [this](const std::string& name) { runCommand(name); });
}

void MainWindow::runSetter(const std::string& name, const std::string& value,
                           const std::string& field) {
  if (const CommandRegistry::Setter* setter = registry_.setter(name)) {
    runReportingErrors(ws_, [&] {
      // A CommandError is rethrown with the field name in front. Field "Charge" with message "not
      // a number" becomes "Charge: not a number". With an empty field, the original error is
      // rethrown unchanged.
      try {
        (*setter)(value);
      } catch (const CommandError& error) {
        if (field.empty()) throw;
        throw CommandError(field + ": " + error.what());
      }
    });
  }
  // Refresh runs even when no setter is registered under `name`, so the widget snaps back to the
  // model's value.
  refresh();
}

void MainWindow::runCommand(const std::string& name) {
  if (const CommandRegistry::Handler* handler = registry_.handler(name)) {
    runReportingErrors(ws_, *handler);
  }
  refresh();
}

void MainWindow::refresh() {
  setWindowTitle(q(ws_.caption));
  for (const auto& [handler, act] : actions_) {
    // An action is enabled only while its handler is registered; the control state below can only
    // narrow that.
    act->setEnabled(registry_.hasHandler(handler));
    auto state = ws_.controls.find(handler);
    if (state == ws_.controls.end()) continue;
    // An empty caption in the control state leaves the action's text as built.
    if (!state->second.caption.empty()) act->setText(q(state->second.caption));
    act->setEnabled(act->isEnabled() && state->second.enabled);
    act->setChecked(state->second.checked);
  }
  // The undo and redo actions follow the history, overriding the control state above.
  if (QAction* undo = action("undo")) undo->setEnabled(ws_.history.canUndo());
  if (QAction* redo = action("redo")) redo->setEnabled(ws_.history.canRedo());
  if (!ws_.status.empty()) {
    statusBar()->showMessage(q(ws_.status));
    // The status message is cleared once shown, so later refreshes do not show it again.
    ws_.status.clear();
  }
  symmetryPanel_->refresh(*this);
  // operator[] adds an empty entry if ShowHideClick has no state yet, which gives the button empty
  // text.
  showHideButton_->setText(q(ws_.controls["ShowHideClick"].caption));
  // These are the visibilities before the workspace flags are applied; fitPanels compares them
  // with the ones afterwards. isVisibleTo judges against this window, so the result holds even
  // while the window itself is hidden.
  const bool panelsBefore[3] = {editPanel_->isVisibleTo(this), fileBufferView_->isVisibleTo(this),
                                workGridView_->isVisibleTo(this)};
  const QSize sizeBefore = size();
  editPanel_->setVisible(ws_.editPanelShown);
  editPanelView_->refresh();
  editPanelView_->openPendingMenu(surface_);

  fileBufferView_->setVisible(ws_.fileBufferShown);
  if (ws_.fileBufferShown) {
    QString text;
    for (const std::string& line : ws_.FileBuffer) text += q(line) + "\n";
    // The text is replaced only when it differs, because setPlainText resets the cursor and the
    // scroll position.
    if (fileBufferView_->toPlainText() != text) fileBufferView_->setPlainText(text);
  }
  workGridView_->setVisible(ws_.workingGridsShown);
  panelColumn_->setVisible(ws_.fileBufferShown || ws_.workingGridsShown);
  // This makes the layout ask SideColumn for its size again after the edit panel was shown or
  // hidden.
  sideColumn_->updateGeometry();
  if (ws_.workingGridsShown) {
    const StringGrid& grid = ws_.WorkGrid;
    workGridView_->setColumnCount(grid.colCount());
    workGridView_->setRowCount(grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r) {
      for (int c = 0; c < grid.colCount(); ++c) {
        // The grid is rebuilt on every refresh; setItem deletes the cell's previous item.
        workGridView_->setItem(r, c, new QTableWidgetItem(q(grid.cell(r, c))));
      }
    }
  }
  fitPanels(panelsBefore, sizeBefore);
  statusFile_->setText(q(ws_.InsFileName));
  for (auto& [name, view] : sideViews_) view->refresh();
  viewControls_->refresh();
  surface_->sync();
}

void MainWindow::fitPanels(const bool (&before)[3], QSize sizeBefore) {
  const bool now[3] = {editPanel_->isVisibleTo(this), fileBufferView_->isVisibleTo(this),
                       workGridView_->isVisibleTo(this)};
  bool shown = false, hidden = false;
  for (int i = 0; i < 3; ++i) {
    shown = shown || (now[i] && !before[i]);
    hidden = hidden || (!now[i] && before[i]);
  }
  if (!shown && !hidden) return;
  // The size is recorded only when the file buffer or grid newly appears and no size is stored
  // yet. Opening a second panel therefore keeps the size from before the first.
  if ((shown && now[1] != before[1]) || (shown && now[2] != before[2])) {
    if (sizeBeforePanels_.isEmpty()) sizeBeforePanels_ = sizeBefore;
  }
  // Let the layouts take in the change before sizes are asked for.
  if (centralWidget()->layout()) centralWidget()->layout()->activate();
  if (layout()) layout()->activate();
  // Restores the stored size only when both the file buffer and the grid are hidden; hiding just
  // the edit panel falls through to the screen check.
  if (hidden && !now[1] && !now[2] && !sizeBeforePanels_.isEmpty()) {
    // The side panels are gone: back to the size the window had before them.
    resize(sizeBeforePanels_);
    sizeBeforePanels_ = QSize();
    return;
  }
  // A shown panel takes its room from the drawing, never from beyond the screen.
  const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
  // Without a screen, the window is left as the layouts made it.
  if (screen.isEmpty()) return;
  // The frame size is the title bar and borders, which the window's client size does not include.
  const QSize frame = frameGeometry().size() - size();
  const QSize room = screen.size() - frame;
  resize(size().boundedTo(room));
  const QRect placed = frameGeometry();
  if (placed.right() > screen.right() || placed.bottom() > screen.bottom()) {
    // Clamps the window into the screen. For a screen spanning x 0 to 1919, a 1000-wide window at
    // x 1500 ends at 2499, so it moves to min(1500, 1919 - 1000) = 919.
    move(std::max(screen.left(), std::min(placed.left(), screen.right() - placed.width())),
         std::max(screen.top(), std::min(placed.top(), screen.bottom() - placed.height())));
  }
}

QAction* MainWindow::action(const std::string& handler) const {
  auto it = actions_.find(handler);
  // Returns nullptr for a handler that has no action; refresh relies on this for undo and redo.
  return it == actions_.end() ? nullptr : it->second;
}

SideWindowView* MainWindow::sideView(const std::string& formName) const {
  auto it = sideViews_.find(formName);
  // Returns nullptr for a form that has no view.
  return it == sideViews_.end() ? nullptr : it->second;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // FormResize receives the drawing surface's size after the base class has laid out the children,
  // not the window's size.
  runReportingErrors(ws_, [this] { FormResize(ws_, surface_->width(), surface_->height()); });
  surface_->update();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The close handler runs first, so it can ask about unsaved changes before the event is decided.
  runCommand("FormClose");
  // Still modified: the user cancelled the unsaved-changes question or the save failed.
  if (ws_.modified && !ws_.neverAskToSave) {
    // With neverAskToSave set, the window closes even with unsaved changes.
    event->ignore();
  } else {
    event->accept();
  }
}

}  // namespace ruvo
