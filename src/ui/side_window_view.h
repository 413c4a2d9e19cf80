// Shows any side window's model: its fields, tables and text. Closing hides it.
#pragma once

#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QFormLayout;
class QPlainTextEdit;
class QTableWidget;
class QVBoxLayout;

namespace ruvo {

class SideWindow;

class SideWindowView : public QWidget {
  Q_OBJECT
 public:
  // `runCommand` runs a registered handler; the window's own menus (menu table entries
  // under "<form name>/<menu>") are bound to it.
  SideWindowView(SideWindow& model, QWidget* mainWindow,
                 std::function<void(const std::string&)> runCommand);

  // Mirrors the model into the widgets.
  void refresh();
  SideWindow& model() { return model_; }

  // Called with (table index, data row from 1) on a click or a double click.
  std::function<void(int, int)> onRowClicked;
  std::function<void(int, int)> onRowDoubleClicked;
  // Fields that an editor of the window shows: not repeated as labels.
  std::set<std::string> hiddenFields;
  // Called after the user closed the window.
  std::function<void()> onClosed;
  // Called with (table index, top row from 1, left column, bottom row, right column) when
  // the selected cells change.
  std::function<void(int, int, int, int, int)> onSelectionChanged;

  // Lets the user type into the window's text; `onEdited` gets the whole text.
  void makeTextEditable(std::function<void(const std::string&)> onEdited);
  // Hides the named texts of the model (for windows whose inputs show them).
  void hideFields();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void place();
  void buildMenus(const std::function<void(const std::string&)>& runCommand);

  SideWindow& model_;
  QWidget* mainWindow_;
  QVBoxLayout* layout_;
  QFormLayout* form_;
  std::vector<QTableWidget*> tables_;
  QPlainTextEdit* text_;
  bool wasVisible_ = false;
  bool fieldsHidden_ = false;
};

}  // namespace ruvo
