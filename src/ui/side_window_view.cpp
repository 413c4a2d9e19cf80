#include "ui/side_window_view.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "app/menus.h"
#include "windows/side_window.h"

namespace ruvo {

namespace {
QString q(const std::string& text) {
  return QString::fromStdString(text);
}
}  // namespace

SideWindowView::SideWindowView(SideWindow& model, QWidget* mainWindow,
                               std::function<void(const std::string&)> runCommand)
    : QWidget(mainWindow, Qt::Window), model_(model), mainWindow_(mainWindow) {
  setObjectName(q(model.formName));
  layout_ = new QVBoxLayout(this);
  buildMenus(runCommand);
  form_ = new QFormLayout();
  layout_->addLayout(form_);
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFont("Liberation Mono"));
  text_->hide();
  layout_->addWidget(text_);
  refresh();
}

void SideWindowView::buildMenus(const std::function<void(const std::string&)>& runCommand) {
  const std::string prefix = model_.formName + "/";
  QMenuBar* bar = nullptr;
  std::map<std::string, QMenu*> menus;
  for (const MenuEntry& entry : menuEntries()) {
    if (entry.menu.rfind(prefix, 0) != 0 || entry.caption.empty()) continue;
    if (!bar) {
      bar = new QMenuBar(this);
      layout_->setMenuBar(bar);
    }
    QMenu*& menu = menus[entry.menu];
    if (!menu) menu = bar->addMenu(q(entry.menu.substr(prefix.size())));
    QAction* action = menu->addAction(q(entry.caption));
    action->setObjectName(q(entry.handler));
    const std::string handler = entry.handler;
    connect(action, &QAction::triggered, this, [runCommand, handler] { runCommand(handler); });
  }
}

void SideWindowView::refresh() {
  setWindowTitle(q(model_.caption));

  auto fields = fieldsHidden_ ? decltype(model_.fields()){} : model_.fields();
  std::erase_if(fields, [this](const auto& field) { return hiddenFields.count(field.first) > 0; });
  while (form_->rowCount() > static_cast<int>(fields.size()))
    form_->removeRow(form_->rowCount() - 1);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (static_cast<int>(i) >= form_->rowCount()) form_->addRow(new QLabel, new QLabel);
    static_cast<QLabel*>(form_->itemAt(static_cast<int>(i), QFormLayout::LabelRole)->widget())
        ->setText(q(fields[i].first));
    static_cast<QLabel*>(form_->itemAt(static_cast<int>(i), QFormLayout::FieldRole)->widget())
        ->setText(q(fields[i].second));
  }

  auto grids = model_.grids();
  while (tables_.size() < grids.size()) {
    auto* table = new QTableWidget(this);
    const int index = static_cast<int>(tables_.size());
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    connect(table, &QTableWidget::cellClicked, this, [this, index](int row, int) {
      if (onRowClicked) onRowClicked(index, row + 1);
    });
    connect(table, &QTableWidget::cellDoubleClicked, this, [this, index](int row, int) {
      if (onRowDoubleClicked) onRowDoubleClicked(index, row + 1);
    });
    connect(table, &QTableWidget::itemSelectionChanged, this, [this, table, index] {
      const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
      if (!onSelectionChanged || ranges.isEmpty()) return;
      const QTableWidgetSelectionRange& range = ranges.first();
      onSelectionChanged(index, range.topRow() + 1, range.leftColumn(), range.bottomRow() + 1,
                         range.rightColumn());
    });
    layout_->insertWidget(layout_->count() - 1, table);
    tables_.push_back(table);
  }
  for (std::size_t t = 0; t < grids.size(); ++t) {
    const StringGrid& grid = *grids[t].second;
    QTableWidget* table = tables_[t];
    table->setColumnCount(grid.colCount());
    table->setRowCount(std::max(grid.rowCount() - 1, 0));
    QStringList headers;
    for (int c = 0; c < grid.colCount(); ++c) headers << q(grid.cell(0, c));
    table->setHorizontalHeaderLabels(headers);
    for (int r = 1; r < grid.rowCount(); ++r) {
      for (int c = 0; c < grid.colCount(); ++c) {
        table->setItem(r - 1, c, new QTableWidgetItem(q(grid.cell(r, c))));
      }
    }
  }

  if (const std::vector<std::string>* lines = model_.textLines()) {
    QString text;
    for (const std::string& line : *lines) text += q(line) + "\n";
    // An edited text is the model's text already (its last line break aside): leave the
    // cursor where it is.
    const QString shown = text_->toPlainText();
    if (shown != text && shown + "\n" != text) text_->setPlainText(text);
    text_->setVisible(!lines->empty() || !text_->isReadOnly());
  }

  if (model_.visible && !wasVisible_) {
    place();
    show();
    raise();
  } else if (!model_.visible && isVisible()) {
    hide();
  }
  wasVisible_ = model_.visible;
}

void SideWindowView::makeTextEditable(std::function<void(const std::string&)> onEdited) {
  text_->setReadOnly(false);
  connect(text_, &QPlainTextEdit::textChanged, this, [this, onEdited] {
    QString text = text_->toPlainText();
    if (text.endsWith('\n')) text.chop(1);
    onEdited(text.toStdString());
  });
}

void SideWindowView::hideFields() {
  fieldsHidden_ = true;
  refresh();
}

void SideWindowView::place() {
  QRect main = mainWindow_->frameGeometry();
  QSize hint = sizeHint();
  if (model_.preferredHeight > 0) hint.setHeight(model_.preferredHeight);
  // Tables are shown whole where the main window allows.
  int tablesHeight = 0;
  for (QTableWidget* table : tables_) {
    hint.setWidth(std::max(hint.width(), table->horizontalHeader()->length() + 60));
    tablesHeight += table->horizontalHeader()->height() + table->verticalHeader()->length() + 30;
  }
  hint.setHeight(std::max(hint.height(), std::min(tablesHeight, 640)));
  // Fixed texts are shown whole in width where the main window allows.
  if (const std::vector<std::string>* lines = model_.textLines(); lines && text_->isReadOnly()) {
    int widest = 0;
    for (const std::string& line : *lines)
      widest = std::max(widest, text_->fontMetrics().horizontalAdvance(q(line)));
    hint.setWidth(std::max(hint.width(), widest + 60));
  }
  QSize size = hint.expandedTo(QSize(360, 240)).boundedTo(main.size());
  resize(size);
  switch (model_.placement) {
    case SideWindow::Placement::TopRight:
      move(main.right() - size.width(), main.top());
      break;
    case SideWindow::Placement::TopLeft:
      move(main.topLeft());
      break;
    case SideWindow::Placement::Centred:
      move(main.center() - QPoint(size.width() / 2, size.height() / 2));
      break;
  }
}

void SideWindowView::closeEvent(QCloseEvent* event) {
  model_.visible = false;
  wasVisible_ = false;
  event->accept();
  if (onClosed) onClosed();
}

}  // namespace ruvo
