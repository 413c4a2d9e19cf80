#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/commands.h"
#include "app/menus.h"
#include "app/open_file.h"
#include "app/workspace.h"
#include "ui/batch_window_editors.h"
#include "ui/drawing_surface.h"
#include "ui/edit_panel.h"
#include "ui/parameter_editors.h"
#include "ui/side_window_view.h"
#include "ui/view_controls_panel.h"

namespace ruvo {

namespace {
QString q(const std::string& text) {
  return QString::fromStdString(text);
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
  viewControls_->onChanged = [this] { refresh(); };
  surface_->onViewChanged = [this] { viewControls_->refresh(); };
  surface_->onPressed = [this] { refresh(); };
  drawingColumn->addWidget(viewControls_);
  row->addLayout(drawingColumn, 1);

  auto* side = new QVBoxLayout();
  showHideButton_ = new QPushButton("Hide", central);
  showHideButton_->setObjectName("ShowHide");
  connect(showHideButton_, &QPushButton::clicked, this, [this] { runCommand("ShowHideClick"); });
  side->addWidget(showHideButton_, 0, Qt::AlignRight);
  editPanelView_ = new EditPanel(ws_, registry_, central);
  editPanelView_->runCommand = [this](const std::string& name) { runCommand(name); };
  editPanel_ = editPanelView_;
  editPanel_->setMinimumWidth(120);
  side->addWidget(editPanel_, 1);
  row->addLayout(side);

  fileBufferView_ = new QPlainTextEdit(central);
  fileBufferView_->setObjectName("FileBufferView");
  fileBufferView_->setReadOnly(true);
  fileBufferView_->setLineWrapMode(QPlainTextEdit::NoWrap);
  fileBufferView_->setFont(QFont("Liberation Mono"));
  fileBufferView_->setMinimumWidth(420);
  fileBufferView_->hide();
  row->addWidget(fileBufferView_);

  workGridView_ = new QTableWidget(central);
  workGridView_->setObjectName("WorkGrid");
  workGridView_->verticalHeader()->hide();
  workGridView_->hide();
  row->addWidget(workGridView_);

  setCentralWidget(central);
  statusFile_ = new QLabel(this);
  statusBar()->addWidget(statusFile_, 1);

  buildMenus();
  buildSideWindows();
  resize(1200, 860);
  refresh();
}

void MainWindow::buildMenus() {
  std::map<std::string, QMenu*> menus;
  for (const std::string& title : menuBarTitles()) {
    menus[title] = menuBar()->addMenu(q(title));
  }
  for (const MenuEntry& entry : menuEntries()) {
    auto found = menus.find(entry.menu);
    if (found == menus.end()) continue;  // pop-up menus are opened by the drawing
    if (entry.caption.empty()) {
      found->second->addSeparator();
      continue;
    }
    QAction* act = found->second->addAction(q(entry.caption));
    act->setObjectName(q(entry.handler));
    act->setCheckable(entry.checkable);
    if (!entry.shortcut.empty()) act->setShortcut(QKeySequence(q(entry.shortcut)));
    const std::string handler = entry.handler;
    connect(act, &QAction::triggered, this, [this, handler] { runCommand(handler); });
    actions_[handler] = act;
  }
}

void MainWindow::buildSideWindows() {
  for (SideWindow* window : ws_.windows.all()) {
    auto* view =
        new SideWindowView(*window, this, [this](const std::string& name) { runCommand(name); });
    view->onClosed = [this] { refresh(); };
    sideViews_[window->formName] = view;
  }
  sideViews_.at("TForm18")->onClosed = [this] { runCommand("TForm18.Exit1Click"); };
  parameterEditors_ =
      attachParameterEditors(sideViews_.at("TForm4"), sideViews_.at("TForm24"),
                             sideViews_.at("TForm30"), ws_, registry_, [this] { refresh(); });
  parameterEditors_.push_back(
      attachGaussianEditors(sideViews_.at("TForm25"), ws_, registry_, [this] { refresh(); }));
  for (ParameterEditors* editors : attachBatchWindowEditors(
           [this](const std::string& name) { return sideViews_.at(name); }, ws_, registry_,
           [this](const std::string& name) { runCommand(name); }, [this] { refresh(); })) {
    parameterEditors_.push_back(editors);
  }
  SideWindowView* fileList = sideViews_.at("TForm13");
  fileList->onRowClicked = [this](int, int row) {
    fileListSelect(ws_, row - 1);
    refresh();
  };
  fileList->onRowDoubleClicked = [this](int, int row) {
    runReportingErrors(ws_, [this, row] { fileListDoubleClick(ws_, row - 1); });
    refresh();
  };
  fileList->onClosed = [this] {
    fileListClose(ws_);
    refresh();
  };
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
    act->setEnabled(registry_.hasHandler(handler));
    auto state = ws_.controls.find(handler);
    if (state == ws_.controls.end()) continue;
    act->setText(q(state->second.caption));
    act->setEnabled(act->isEnabled() && state->second.enabled);
    act->setChecked(state->second.checked);
  }
  showHideButton_->setText(q(ws_.controls["ShowHideClick"].caption));
  editPanel_->setVisible(ws_.editPanelShown);
  editPanelView_->refresh();
  editPanelView_->openPendingMenu(surface_);

  fileBufferView_->setVisible(ws_.fileBufferShown);
  if (ws_.fileBufferShown) {
    QString text;
    for (const std::string& line : ws_.FileBuffer) text += q(line) + "\n";
    if (fileBufferView_->toPlainText() != text) fileBufferView_->setPlainText(text);
  }
  workGridView_->setVisible(ws_.workingGridsShown);
  if (ws_.workingGridsShown) {
    const StringGrid& grid = ws_.WorkGrid;
    workGridView_->setColumnCount(grid.colCount());
    workGridView_->setRowCount(grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r) {
      for (int c = 0; c < grid.colCount(); ++c) {
        workGridView_->setItem(r, c, new QTableWidgetItem(q(grid.cell(r, c))));
      }
    }
  }
  statusFile_->setText(q(ws_.InsFileName));
  for (auto& [name, view] : sideViews_) view->refresh();
  for (ParameterEditors* editors : parameterEditors_) editors->refresh();
  viewControls_->refresh();
  surface_->sync();
}

QAction* MainWindow::action(const std::string& handler) const {
  auto it = actions_.find(handler);
  return it == actions_.end() ? nullptr : it->second;
}

SideWindowView* MainWindow::sideView(const std::string& formName) const {
  auto it = sideViews_.find(formName);
  return it == sideViews_.end() ? nullptr : it->second;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  runReportingErrors(ws_, [this] { FormResize(ws_, surface_->width(), surface_->height()); });
  surface_->update();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  runCommand("FormClose");
  // Still modified: the user cancelled the unsaved-changes question or the save failed.
  if (ws_.modified && !ws_.neverAskToSave) {
    event->ignore();
  } else {
    event->accept();
  }
}

}  // namespace ruvo
