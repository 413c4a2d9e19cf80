// The edit panel beside the drawing: the mode indicator, the extra inputs of the current
// edit mode, "Apply" and "Clear"; it also opens the drawing's pop-up menus when a click
// asked for one.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

namespace ruvo {

class CommandRegistry;
class Workspace;

class EditPanel : public QWidget {
  Q_OBJECT
 public:
  EditPanel(Workspace& ws, CommandRegistry& registry, QWidget* parent);

  // Mirrors the edit state into the widgets without firing them.
  void refresh();
  // Opens the pop-up menu a click asked for, at that point of `surface`.
  void openPendingMenu(QWidget* surface);
  QMenu* popupMenu(const std::string& name) const;

  // Runs a handler by name; set by the window so that it refreshes afterwards.
  std::function<void(const std::string&)> runCommand;

 private:
  void runSetter(const std::string& name, const std::string& value);
  QMenu* buildMenu(const std::string& name);
  void addButton(QHBoxLayout* row, const char* caption, const char* handler);

  Workspace& ws_;
  CommandRegistry& registry_;
  QPushButton* modeIndicator_ = nullptr;      // Panel3
  QPushButton* rotationIndicator_ = nullptr;  // Panel2
  QSpinBox* element_ = nullptr;
  QLabel* elementSymbol_ = nullptr;
  QLabel* renumberCount_ = nullptr;
  QSpinBox* renumberStart_ = nullptr;
  QCheckBox* abc_ = nullptr;
  QSpinBox* hfixM_ = nullptr;
  QSpinBox* hfixN_ = nullptr;
  QLineEdit* dfixDistance_ = nullptr;
  QLineEdit* dfixError_ = nullptr;
  QSpinBox* partNumber_ = nullptr;
  QSpinBox* alignAxis_ = nullptr;
  QLabel* alignAxisCaption_ = nullptr;
  QSpinBox* alignDirection_ = nullptr;
  QLabel* alignDirectionCaption_ = nullptr;
  std::map<int, QWidget*> inputRows_;  // by PanelInput
  std::map<std::string, QMenu*> menus_;
};

}  // namespace ruvo
