// The main window: menus bound to the command registry, the drawing surface, the file
// buffer view and the side windows. It only mirrors the workspace and forwards events.
#pragma once

#include <QMainWindow>
#include <map>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace ruvo {

class CommandRegistry;
class DrawingSurface;
class EditPanel;
class SideWindowView;
class SymmetryPanel;
class ViewControlsPanel;
class Workspace;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(Workspace& ws, CommandRegistry& registry);

  // Runs a registered handler (a CommandError becomes a message) and refreshes.
  void runCommand(const std::string& name);
  // Hands a value to a registered setter (an error names `field`) and refreshes.
  void runSetter(const std::string& name, const std::string& value, const std::string& field);
  // Mirrors the workspace into every widget.
  void refresh();

  QAction* action(const std::string& handler) const;
  SideWindowView* sideView(const std::string& formName) const;
  QPlainTextEdit* fileBufferView() const { return fileBufferView_; }
  DrawingSurface* surface() const { return surface_; }
  EditPanel* editPanel() const { return editPanelView_; }
  ViewControlsPanel* viewControls() const { return viewControls_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildModes();
  // After panels were shown or hidden: the window stays on the screen, and hiding the
  // file buffer and the working grids brings back the size from before they were shown.
  void fitPanels(const bool (&before)[3], QSize sizeBefore);
  void buildSideWindows();

  Workspace& ws_;
  CommandRegistry& registry_;
  DrawingSurface* surface_ = nullptr;
  ViewControlsPanel* viewControls_ = nullptr;
  SymmetryPanel* symmetryPanel_ = nullptr;
  QPlainTextEdit* fileBufferView_ = nullptr;
  QTableWidget* workGridView_ = nullptr;
  QSplitter* panelColumn_ = nullptr;
  QWidget* sideColumn_ = nullptr;  // the edit panel and the symmetry controls  // holds the file
                                   // buffer and the working grids
  QPushButton* showHideButton_ = nullptr;
  QWidget* editPanel_ = nullptr;
  EditPanel* editPanelView_ = nullptr;
  QLabel* statusFile_ = nullptr;
  std::map<std::string, QAction*> actions_;
  QSize sizeBeforePanels_;  // the window's size before the file buffer or grids appeared
  std::map<std::string, SideWindowView*> sideViews_;
};

}  // namespace ruvo
