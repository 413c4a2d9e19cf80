// Shows a side window's model as the form its design describes (ui/form_design.h): inputs
// run the model's registered setters and handlers, tables and texts mirror the model.
// Closing hides it. A window without a design shows only its tables and text. Its menu
// entries are disabled while the model's "Disabled" field lists their handlers (the part
// after the window's name).
#pragma once

#include <QWidget>

class QAction;
class QTableWidget;
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "windows/string_grid.h"

namespace ruvo {

class SideWindow;
struct FormDesign;
struct FormItem;

class SideWindowView : public QWidget {
  Q_OBJECT
 public:
  struct Commands {
    // Runs a registered handler; the window's own menus (menu table entries under
    // "<form name>/<menu>") and buttons are bound to it.
    std::function<void(const std::string&)> run;
    // Hands a value to a registered setter; `field` names the input for error messages.
    std::function<void(const std::string& setter, const std::string& value,
                       const std::string& field)>
        set;
  };
  SideWindowView(SideWindow& model, QWidget* mainWindow, Commands commands);

  // Mirrors the model into the widgets without firing them.
  void refresh();
  SideWindow& model() { return model_; }

  // Called after the user closed the window.
  std::function<void()> onClosed;

  // For windows whose tables pass on more than a chosen cell: called with (table index,
  // data row from 1) on a click or a double click, and with (table index, top row from 1,
  // left column, bottom row, right column) when the selected cells change.
  std::function<void(int, int)> onRowClicked;
  std::function<void(int, int)> onRowDoubleClicked;
  std::function<void(int, int, int, int, int)> onSelectionChanged;
  // Lets the user type into the window's text; `onEdited` gets the whole text.
  void makeTextEditable(std::function<void(const std::string&)> onEdited);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void buildMenus();
  void place();
  // Selects and shows the data row the item's `current` field names.
  void showCurrentRow(QTableWidget* table, const FormItem& item,
                      const std::vector<std::pair<std::string, std::string>>& fields);

  SideWindow& model_;
  QWidget* mainWindow_;
  Commands commands_;
  std::shared_ptr<const FormDesign> ownDesign_;  // the plain form of a window without one
  const FormDesign* design_;
  std::vector<QWidget*> widgets_;       // one per design item (nullptr for a row break)
  std::vector<StringGrid> shownGrids_;  // per design item: the table as last mirrored
  std::vector<QAction*> menuActions_;
  bool wasVisible_ = false;
};

}  // namespace ruvo
