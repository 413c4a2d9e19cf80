// Shows any side window's model: its fields, tables and text. Closing hides it.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QFormLayout;
class QHBoxLayout;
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
  // Places the window's tables next to each other instead of one below the other.
  void arrangeTablesSideBySide();
  const std::vector<QTableWidget*>& tables() const { return tables_; }
  SideWindow& model() { return model_; }

  // Called with (table index, data row from 1) on a click or a double click.
  std::function<void(int, int)> onRowClicked;
  std::function<void(int, int)> onRowDoubleClicked;
  // Called after the user closed the window.
  std::function<void()> onClosed;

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
  QHBoxLayout* tableRow_ = nullptr;  // set when the tables stand side by side
  QPlainTextEdit* text_;
  bool wasVisible_ = false;
};

}  // namespace ruvo
