/*
 * Builds a Qt tool window for a SideWindow model from its form design, or from a plain design
 * listing its fields, tables and text when there is none. build makes one widget per design item
 * in item order and keeps it at the same index in widgets_, so refresh walks items and widgets
 * together; user edits go to commands_ as setter calls or handler runs. refresh copies the model's
 * fields, grids and text into the widgets with their signals blocked, sets enabled states and menu
 * actions, and shows, places or hides the window to follow model_.visible. place sizes the window
 * to its content within the main window and the screen.
 */
#include "ui/side_window_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "app/menus.h"
#include "common/text.h"
#include "ui/form_design.h"
#include "windows/side_window.h"

namespace ruvo {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

using Kind = FormItem::Kind;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The field `source` names; "name#2" is the second field called "name".
const std::string* findField(const Fields& fields, const std::string& source) {
  std::string name = source;
  int wanted = 1;
  // The '#' counts only after at least one character and when what follows parses as an integer:
  // "name#2" looks for the second "name", while "#2" or "a#b" is taken whole as the name.
  if (std::size_t hash = source.rfind('#'); hash != std::string::npos && hash > 0) {
    if (std::optional<long long> n = parseInteger(source.substr(hash + 1))) {
      name = source.substr(0, hash);
      wanted = static_cast<int>(*n);
    }
  }
  for (const auto& [fieldName, text] : fields) {
    // Counting down across same-named fields returns the wanted-th match; a wanted count of 0 or
    // less never reaches 0, giving null.
    if (fieldName == name && --wanted == 0) return &text;
  }
  return nullptr;
}

const StringGrid* findGrid(const SideWindow& model, const std::string& source) {
  for (const auto& [name, grid] : model.grids()) {
    // The first grid with this name is used.
    if (name == source) return grid;
  }
  return nullptr;
}

std::string fillChoice(std::string pattern, int row, int col, int index) {
  // Every occurrence of each key is replaced: "%r,%c" with row 3 and column 1 gives "3,1".
  auto replace = [&pattern](const std::string& key, int number) {
    for (std::size_t at = pattern.find(key); at != std::string::npos; at = pattern.find(key))
      pattern.replace(at, key.size(), std::to_string(number));
  };
  replace("%r", row);
  replace("%c", col);
  replace("%i", index);
  return pattern;
}

// A table as wide and tall as its content, up to a screenful.
class FittedTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  QSize sizeHint() const override {
    // Width is the frame, the vertical scroll bar and, for each column, the larger of its content
    // and header hints plus 2.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    // What each column needs, whatever the stretched last column got.
    for (int c = 0; c < columnCount(); ++c)
      width += std::max(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c)) + 2;
    // Height is for 4 to 18 rows whatever the row count: 100 rows still ask for 18.
    const int rows = std::clamp(rowCount(), 4, 18);
    const int rowHeight = verticalHeader()->defaultSectionSize();
    const int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                       rows * rowHeight + horizontalScrollBar()->sizeHint().height();
    return {std::min(width, 1300), height};
  }
};

// A text as tall as its lines, up to a screenful; wider texts are widened by place().
class FittedText : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;
  QSize sizeHint() const override {
    // 12 to 40 lines tall, plus the frame, a 4-pixel document margin on each side and the
    // horizontal scroll bar.
    const int lines = std::clamp(document()->blockCount(), 12, 40);
    return {QPlainTextEdit::sizeHint().width(), lines * fontMetrics().lineSpacing() +
                                                    2 * frameWidth() + 2 * 4 +
                                                    horizontalScrollBar()->sizeHint().height()};
  }
};

bool sameGrid(const StringGrid& a, const StringGrid& b) {
  // Equal only with the same row count and every row equal.
  if (a.rowCount() != b.rowCount()) return false;
  for (int r = 0; r < a.rowCount(); ++r) {
    if (a.row(r) != b.row(r)) return false;
  }
  return true;
}

// A control's own name ("Edit3", "SpinEdit1"): never shown as a caption.
bool controlName(const std::string& name) {
  // Static, so the pattern is compiled once.
  static const QRegularExpression pattern(
      "^(Edit|SpinEdit|CheckBox|StringGrid|Button|Memo|Panel|TrackBar|ComboBox)\\d+$");
  return pattern.match(q(name)).hasMatch();
}

// The form of a window without a design: its fields as lines, its tables and its text.
std::shared_ptr<const FormDesign> plainDesign(const SideWindow& model) {
  auto design = std::make_shared<FormDesign>();
  for (const auto& [name, value] : model.fields()) {
    FormItem line;
    line.kind = Kind::Note;
    line.source = name;
    // Generated control names get no caption, so refresh shows the value alone.
    line.caption = controlName(name) ? "" : name;
    design->items.push_back(line);
  }
  for (const auto& grid : model.grids()) {
    FormItem table;
    table.kind = Kind::Table;
    table.source = grid.first;
    design->items.push_back(table);
  }
  // A text item is added only when the model has text lines.
  if (model.textLines()) {
    FormItem text;
    text.kind = Kind::Text;
    design->items.push_back(text);
  }
  return design;
}

}  // namespace

SideWindowView::SideWindowView(SideWindow& model, QWidget* mainWindow, Commands commands)
    : QWidget(mainWindow, Qt::Tool),
      model_(model),
      mainWindow_(mainWindow),
      commands_(std::move(commands)),
      design_(formDesign(model.formName)) {
  setObjectName(q(model.formName));
  if (!design_) {
    // Kept in ownDesign_, so design_ stays valid for the view's life.
    ownDesign_ = plainDesign(model_);
    design_ = ownDesign_.get();
  }
  // Built before the first refresh, since refresh indexes widgets_ by design item.
  build();
  refresh();
}

void SideWindowView::build() {
  // The layout comes first because buildMenus attaches its menu bar to layout().
  auto* column = new QVBoxLayout(this);
  buildMenus();
  QGridLayout* grid = nullptr;  // the current block of captioned items
  int cell = 0;
  QHBoxLayout* buttons = nullptr;
  QHBoxLayout* tables = nullptr;  // the current row of tables
  int tableCount = 0;
  for (const FormItem& item : design_->items) {
    QWidget* widget = nullptr;
    const bool captioned = item.kind == Kind::Value || item.kind == Kind::Line ||
                           item.kind == Kind::Spin || item.kind == Kind::Check;
    // Any item without a caption ends the current block of captioned items, so the next one starts
    // a new grid.
    if (!captioned) grid = nullptr;
    if (item.kind != Kind::Button) buttons = nullptr;
    // Tables share a row only while each following one is marked beside.
    if (item.kind != Kind::Table || !item.beside) tables = nullptr;
    // The caption, or the source when it has none, goes to set as the field's name.
    const std::string field = item.caption.empty() ? item.source : item.caption;
    switch (item.kind) {
      case Kind::Break:
        break;
      case Kind::Value: {
        auto* label = new QLabel(this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setFrameShape(QFrame::StyledPanel);
        label->setMinimumWidth(80);
        widget = label;
        break;
      }
      case Kind::Note: {
        auto* label = new QLabel(this);
        label->setWordWrap(true);
        column->addWidget(label);
        widget = label;
        break;
      }
      case Kind::Line: {
        auto* edit = new QLineEdit(this);
        // textEdited fires only for typing, not for refresh's setText, and each keystroke runs the
        // setter.
        connect(edit, &QLineEdit::textEdited, this, [this, item, field](const QString& text) {
          commands_.set(item.control, text.toStdString(), field);
        });
        widget = edit;
        break;
      }
      case Kind::Spin: {
        auto* spin = new QSpinBox(this);
        spin->setRange(item.low, item.high);
        // With keyboard tracking off, typed digits reach the setter once editing ends, not digit
        // by digit.
        spin->setKeyboardTracking(false);
        connect(spin, &QSpinBox::valueChanged, this, [this, item, field](int v) {
          commands_.set(item.control, std::to_string(v), field);
        });
        widget = spin;
        break;
      }
      case Kind::Check: {
        auto* box = new QCheckBox(q(item.caption), this);
        connect(box, &QCheckBox::toggled, this, [this, item, field](bool on) {
          // Check boxes send "1" or "0", the strings refresh reads back.
          commands_.set(item.control, on ? "1" : "0", field);
        });
        widget = box;
        break;
      }
      case Kind::Button: {
        auto* push = new QPushButton(q(item.caption), this);
        connect(push, &QPushButton::clicked, this, [this, item] { commands_.run(item.control); });
        if (!buttons) {
          buttons = new QHBoxLayout();
          // The stretch first pushes the buttons to the right.
          buttons->addStretch();
          column->addLayout(buttons);
        }
        buttons->addWidget(push);
        widget = push;
        break;
      }
      case Kind::Table: {
        if (!tables) {
          tables = new QHBoxLayout();
          // Stretch 1 gives the row of tables the spare height.
          column->addLayout(tables, 1);
        }
        auto* place = new QVBoxLayout();
        tables->addLayout(place, 1);
        if (!item.caption.empty()) place->addWidget(new QLabel(q(item.caption), this));
        auto* table = new FittedTable(this);
        table->verticalHeader()->hide();
        // Rows as tall as their text, so that a table shows many of them.
        table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
        table->setSelectionMode(QAbstractItemView::ContiguousSelection);
        // File lines are shown in a monospace font, chosen one whole row at a time, neither
        // wrapped nor elided.
        if (item.fileLines) {
          table->setFont(QFont("Liberation Mono", 9));
          table->setSelectionBehavior(QAbstractItemView::SelectRows);
          table->setSelectionMode(QAbstractItemView::SingleSelection);
          table->setWordWrap(false);
          table->setTextElideMode(Qt::ElideNone);
          table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
          table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
        }
        // Editing is possible only when the design names an edit column; refresh also locks every
        // other column's cells.
        table->setEditTriggers(item.editColumn >= 0 ? QAbstractItemView::AllEditTriggers
                                                    : QAbstractItemView::NoEditTriggers);
        // With no column titles the grid's first row is the header, so table row r is grid row r +
        // 1; headed holds that offset.
        const int headed = item.columns.empty() ? 1 : 0;
        const int tableIndex = tableCount++;
        connect(table, &QTableWidget::cellClicked, this,
                [this, item, headed, tableIndex](int row, int col) {
                  if (!item.control.empty())
                    commands_.set(item.control, fillChoice(item.choice, row + headed, col, row),
                                  "");
                  if (onRowClicked) onRowClicked(tableIndex, row + 1);
                });
        // A row of file lines may also be chosen with the keys: the model's row follows
        // the highlighted one.
        if (item.fileLines && !item.control.empty()) {
          connect(table, &QTableWidget::currentCellChanged, this,
                  [this, item, headed](int row, int col, int previousRow, int) {
                    // No current cell, or a move within the same row, is ignored.
                    if (row < 0 || row == previousRow) return;
                    commands_.set(item.control, fillChoice(item.choice, row + headed, col, row),
                                  "");
                  });
        }
        connect(table, &QTableWidget::cellDoubleClicked, this,
                [this, item, tableIndex](int row, int) {
                  // The design's handler runs before the callback.
                  if (!item.doubleClick.empty()) commands_.run(item.doubleClick);
                  if (onRowDoubleClicked) onRowDoubleClicked(tableIndex, row + 1);
                });
        connect(table, &QTableWidget::itemSelectionChanged, this, [this, table, tableIndex] {
          const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
          if (!onSelectionChanged || ranges.isEmpty()) return;
          const QTableWidgetSelectionRange& range = ranges.first();
          // Only the first selected range is reported, rows 1-based and columns 0-based.
          onSelectionChanged(tableIndex, range.topRow() + 1, range.leftColumn(),
                             range.bottomRow() + 1, range.rightColumn());
        });
        connect(table, &QTableWidget::itemChanged, this, [this, item](QTableWidgetItem* changed) {
          // Only edits in the edit column with a setter are sent, as "row text" with a 1-based
          // row: changing row 0 to "abc" sends "1 abc".
          if (changed->column() != item.editColumn || item.editSetter.empty()) return;
          commands_.set(item.editSetter,
                        std::to_string(changed->row() + 1) + " " + changed->text().toStdString(),
                        "");
        });
        place->addWidget(table, item.stretch);
        widget = table;
        break;
      }
      case Kind::Text: {
        auto* text = new FittedText(this);
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setFont(QFont("Liberation Mono"));
        text->setMinimumSize(560, 300);
        if (!item.control.empty()) {
          connect(text, &QPlainTextEdit::cursorPositionChanged, this, [this, item, text] {
            const int line = text->textCursor().blockNumber();
            // The cursor's 0-based line fills both row and index; the column is 0.
            commands_.set(item.control, fillChoice(item.choice, line, 0, line), "");
          });
        }
        column->addWidget(text, 1);
        widget = text;
        break;
      }
    }
    if (widget) {
      // Widgets are named by their control, or by their source when they have none.
      widget->setObjectName(q(item.control.empty() ? item.source : item.control));
      if (!item.tip.empty()) widget->setToolTip(q(item.tip));
    }
    if (captioned) {
      if (!grid) {
        grid = new QGridLayout();
        column->addLayout(grid);
        cell = 0;
      }
      // Captioned items fill column pairs left to right: with 2 pairs, cell 3 goes to row 1,
      // columns 2 and 3; a check box carries its own caption and spans both columns.
      const int row = cell / design_->pairs, pair = cell % design_->pairs;
      if (item.kind == Kind::Check) {
        grid->addWidget(widget, row, pair * 2, 1, 2);
      } else {
        grid->addWidget(new QLabel(q(item.caption), this), row, pair * 2, Qt::AlignRight);
        grid->addWidget(widget, row, pair * 2 + 1);
      }
      ++cell;
    } else if (item.kind == Kind::Break) {
      // A Break ends the grid, so following captioned items start a new block.
      grid = nullptr;
    }
    // Null widgets (for Break) are stored too, keeping indexes aligned with the items.
    widgets_.push_back(widget);
  }
  // One remembered grid per item, used to skip rebuilding unchanged tables.
  shownGrids_.resize(widgets_.size());
}

void SideWindowView::buildMenus() {
  const std::string prefix = model_.formName + "/";
  QMenuBar* bar = nullptr;
  std::map<std::string, QMenu*> menus;
  for (const MenuEntry& entry : menuEntries()) {
    // rfind(prefix, 0) is a prefix test: only entries under this form's name and a slash, with a
    // caption, are taken.
    if (entry.menu.rfind(prefix, 0) != 0 || entry.caption.empty()) continue;
    if (!bar) {
      bar = new QMenuBar(this);
      layout()->setMenuBar(bar);
    }
    QMenu*& menu = menus[entry.menu];
    // The menu title is the path after the prefix; entries with the same path share one menu, made
    // on first use.
    if (!menu) menu = bar->addMenu(q(entry.menu.substr(prefix.size())));
    QAction* action = menu->addAction(q(entry.caption));
    // The object name keeps the handler, so refresh can enable the action by it.
    action->setObjectName(q(entry.handler));
    menuActions_.push_back(action);
    const std::string handler = entry.handler;
    connect(action, &QAction::triggered, this, [this, handler] { commands_.run(handler); });
  }
}

void SideWindowView::refresh() {
  setWindowTitle(q(model_.caption));
  const Fields fields = model_.fields();
  // An "Enabled" field, when present, is a list of words that enable items.
  const std::string* enabledList = findField(fields, "Enabled");
  const std::vector<std::string> enabledWords =
      enabledList ? splitFields(*enabledList) : std::vector<std::string>{};

  for (std::size_t i = 0; i < design_->items.size(); ++i) {
    const FormItem& item = design_->items[i];
    QWidget* widget = widgets_[i];
    if (!widget) continue;
    // Signals are blocked while values are written, so refresh never sends setters back to the
    // model.
    const QSignalBlocker block(widget);
    if (!item.enabledBy.empty()) {
      const std::string* flag = findField(fields, item.enabledBy);
      // Without the list, enabledBy names a flag field and the widget is enabled exactly when it
      // is "1"; with the list, when its word is listed; with neither, the enabled state is left as
      // it is.
      if (flag && !enabledList) {
        widget->setEnabled(*flag == "1");
      } else if (enabledList) {
        widget->setEnabled(std::find(enabledWords.begin(), enabledWords.end(), item.enabledBy) !=
                           enabledWords.end());
      }
    }
    const std::string* text = findField(fields, item.source);
    switch (item.kind) {
      case Kind::Value:
        static_cast<QLabel*>(widget)->setText(text ? q(*text) : QString());
        break;
      case Kind::Note: {
        const QString shown = text ? q(*text) : QString();
        static_cast<QLabel*>(widget)->setText(
            item.caption.empty() ? shown : q(item.caption) + ": " + shown);
        break;
      }
      case Kind::Line: {
        auto* edit = static_cast<QLineEdit*>(widget);
        // Set only when different, so a line being typed into keeps its cursor.
        if (text && edit->text() != q(*text)) edit->setText(q(*text));
        break;
      }
      case Kind::Spin:
        // A missing or non-numeric value leaves the spin box as it is.
        if (std::optional<long long> n = text ? parseInteger(*text) : std::nullopt)
          static_cast<QSpinBox*>(widget)->setValue(static_cast<int>(*n));
        break;
      case Kind::Check:
        if (text) static_cast<QCheckBox*>(widget)->setChecked(*text == "1");
        break;
      case Kind::Table: {
        const StringGrid* grid = findGrid(model_, item.source);
        if (!grid) break;
        auto* table = static_cast<QTableWidget*>(widget);
        // Long lists of file lines are rebuilt only when they changed.
        if (item.editColumn < 0 && table->rowCount() > 0 && sameGrid(*grid, shownGrids_[i])) {
          showCurrentRow(table, item, fields);
          break;
        }
        shownGrids_[i] = *grid;
        const int headed = item.columns.empty() ? 1 : 0;
        // Columns are the larger of the grid's count and the number of titles.
        const int columns = std::max(grid->colCount(), static_cast<int>(item.columns.size()));
        table->setColumnCount(columns);
        table->setRowCount(std::max(grid->rowCount() - headed, 0));
        QStringList headers;
        for (int c = 0; c < columns; ++c) {
          headers << (headed ? q(grid->cell(0, c))
                             : q(c < static_cast<int>(item.columns.size()) ? item.columns[c] : ""));
        }
        table->setHorizontalHeaderLabels(headers);
        for (int r = headed; r < grid->rowCount(); ++r) {
          for (int c = 0; c < grid->colCount(); ++c) {
            auto* cell = new QTableWidgetItem(q(grid->cell(r, c)));
            // Only the edit column's cells stay editable.
            if (c != item.editColumn) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            table->setItem(r - headed, c, cell);
          }
        }
        // A one-column list takes the whole width, its title included; file lines are
        // never cut.
        if (columns == 1 && !item.fileLines) {
          table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        } else {
          table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
          table->resizeColumnsToContents();
        }
        showCurrentRow(table, item, fields);
        break;
      }
      case Kind::Text:
        if (const std::vector<std::string>* lines = model_.textLines()) {
          QString joined;
          for (std::size_t n = 0; n < lines->size(); ++n) {
            if (n) joined += "\n";
            joined += q((*lines)[n]);
          }
          auto* edit = static_cast<QPlainTextEdit*>(widget);
          // An edited text is the model's text already: leave the cursor where it is.
          const QString shown = edit->toPlainText();
          // joined plus a newline also counts as equal, since an edited text may end with a
          // newline that makeTextEditable strips before passing the text on.
          if (shown != joined && shown != joined + "\n") edit->setPlainText(joined);
          // Editable texts do not follow a current-line field.
          if (!edit->isReadOnly()) break;
          // A text whose item names a field shows that field's line as the current one.
          if (std::optional<long long> line = text ? parseInteger(*text) : std::nullopt) {
            QTextCursor cursor(edit->document()->findBlockByNumber(static_cast<int>(*line)));
            // A line out of range gives a null cursor; a cursor already on that line is left, so
            // the view does not jump. The whole line is selected.
            if (!cursor.isNull() && cursor.blockNumber() != edit->textCursor().blockNumber()) {
              cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
              edit->setTextCursor(cursor);
              edit->centerCursor();
            }
          }
        }
        break;
      case Kind::Button:
      case Kind::Break:
        break;
    }
  }

  const std::string* disabledList = findField(fields, "Disabled");
  const std::vector<std::string> disabled =
      disabledList ? splitFields(*disabledList) : std::vector<std::string>{};
  for (QAction* action : menuActions_) {
    const std::string handler = action->objectName().toStdString();
    // The part after the first '.' is compared, or the whole handler when it has none, since npos
    // + 1 is 0; actions listed in "Disabled" are turned off.
    const std::string own = handler.substr(handler.find('.') + 1);
    action->setEnabled(std::find(disabled.begin(), disabled.end(), own) == disabled.end());
  }

  // Placed only on becoming visible, so a position the user chose holds while the window stays
  // shown.
  if (model_.visible && !wasVisible_) {
    place();
    show();
    raise();
  } else if (!model_.visible && isVisible()) {
    hide();
  }
  wasVisible_ = model_.visible;
}

void SideWindowView::showCurrentRow(
    QTableWidget* table, const FormItem& item,
    const std::vector<std::pair<std::string, std::string>>& fields) {
  // `current` names a field holding a 0-based table row; a missing, non-numeric or out-of-range
  // value leaves the selection alone.
  const std::string* text = item.current.empty() ? nullptr : findField(fields, item.current);
  std::optional<long long> row = text ? parseInteger(*text) : std::nullopt;
  if (!row || *row < 0 || *row >= table->rowCount()) return;
  const int r = static_cast<int>(*row);
  // A row already current and selected is left, so refresh does not scroll every time.
  if (table->currentRow() == r && table->selectionModel()->isRowSelected(r)) return;
  table->setCurrentCell(r, 0);
  table->selectRow(r);
  table->scrollToItem(table->item(r, 0));
}

void SideWindowView::makeTextEditable(std::function<void(const std::string&)> onEdited) {
  // Every text box in the window becomes editable; each change sends the whole text less one
  // trailing newline.
  for (QPlainTextEdit* text : findChildren<QPlainTextEdit*>()) {
    text->setReadOnly(false);
    connect(text, &QPlainTextEdit::textChanged, this, [text, onEdited] {
      QString all = text->toPlainText();
      if (all.endsWith('\n')) all.chop(1);
      onEdited(all.toStdString());
    });
  }
}

void SideWindowView::place() {
  // Lets the layout settle so sizeHint reflects the content.
  adjustSize();
  QRect screen =
      mainWindow_->screen() ? mainWindow_->screen()->availableGeometry() : QRect(0, 0, 1366, 768);
  const QRect main = mainWindow_->frameGeometry();
  // Room for the window manager's frame: as around the main window, once that is known.
  QSize frame = main.size() - mainWindow_->size();
  // Until the window manager frames the main window the difference is zero, so 8 by 32 is assumed.
  if (frame.width() <= 0 || frame.height() <= 0) frame = QSize(8, 32);
  // Wide enough for the caption, never larger than the main window or the screen.
  const int captionWidth = fontMetrics().horizontalAdvance(windowTitle()) * 5 / 4 + 120;
  QSize size = sizeHint().expandedTo(QSize(std::max({320, captionWidth, design_->width}), 0));
  // A fixed text is shown whole in width where the main window allows.
  const std::vector<std::string>* lines = model_.textLines();
  for (QPlainTextEdit* text : findChildren<QPlainTextEdit*>()) {
    if (!lines || !text->isReadOnly()) continue;
    int widest = 0;
    for (const std::string& line : *lines)
      widest = std::max(widest, text->fontMetrics().horizontalAdvance(q(line)));
    // The widest line plus 60 pixels.
    size.setWidth(std::max(size.width(), widest + 60));
  }
  // A preferred height replaces the content height, and is still bounded next.
  if (model_.preferredHeight > 0) size.setHeight(model_.preferredHeight);
  size = size.boundedTo(main.size() - frame).boundedTo(screen.size() - frame);
  resize(size);
  QPoint at;
  std::optional<QPoint> anchor = design_->anchor ? design_->anchor(model_) : std::nullopt;
  QWidget* surface = mainWindow_->findChild<QWidget*>("PaintBox1");
  if (anchor && surface) {
    // The anchor is a point on the PaintBox1 surface; the window's top edge sits there, centred
    // across it.
    at = surface->mapToGlobal(*anchor) - QPoint(size.width() / 2, 0);
  } else {
    switch (model_.placement) {
      case SideWindow::Placement::TopRight:
        // TopRight keeps the right edge, frame included, inside the main window's right edge.
        at = QPoint(main.right() - size.width() - frame.width(), main.top());
        break;
      case SideWindow::Placement::TopLeft:
        at = main.topLeft();
        break;
      case SideWindow::Placement::Centred:
        at = main.center() - QPoint(size.width() / 2, size.height() / 2);
        break;
    }
  }
  auto keepIn = [](int v, int low, int high) { return std::max(low, std::min(v, high)); };
  // keepIn clamps into [low, high], low winning when the window is wider or taller than the room.
  at.setX(keepIn(at.x(), screen.left(), screen.right() - size.width() - frame.width()));
  at.setY(keepIn(at.y(), screen.top(), screen.bottom() - size.height() - frame.height()));
  move(at);
}

void SideWindowView::closeEvent(QCloseEvent* event) {
  // Marked hidden in the model with wasVisible_ cleared, so when the model shows it again the
  // window is placed and shown anew.
  model_.visible = false;
  wasVisible_ = false;
  event->accept();
  if (onClosed) onClosed();
}

}  // namespace ruvo
