// The symmetry controls beside the drawing: the space-group selectors (shown together by
// "Space Group"), the "Expand" and "Packing" check boxes with their options, "ReExp",
// "RePck" and "Remove", and the yellow unit selector with the "Symmetry Code" field.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ruvo {

class CommandRegistry;
class MainWindow;
class Workspace;

class SymmetryPanel : public QWidget {
  Q_OBJECT
 public:
  SymmetryPanel(Workspace& ws, CommandRegistry& registry, QWidget* parent);

  // Mirrors the workspace into the widgets (and the menu checks of `window`) without
  // firing them.
  void refresh(MainWindow& window);

  // Runs a registered handler; set by the main window.
  std::function<void(const std::string&)> runCommand;
  // Called after a control ran its setter, so the window can refresh.
  std::function<void()> onChanged;

 private:
  QSpinBox* spin(const std::string& name, int low, int high, QWidget* parent);
  void set(const std::string& name, const std::string& value);

  Workspace& ws_;
  CommandRegistry& registry_;
  QGroupBox* groupBox_ = nullptr;
  std::map<std::string, QSpinBox*> spins_;
  QLineEdit* symbol_ = nullptr;
  QPushButton* hint_ = nullptr;
  QLineEdit* operatorText_ = nullptr;
  std::map<std::string, QCheckBox*> checks_;
  std::map<std::string, QPushButton*> buttons_;
  QWidget* unitRow_ = nullptr;
  QLineEdit* code_ = nullptr;
};

}  // namespace ruvo
