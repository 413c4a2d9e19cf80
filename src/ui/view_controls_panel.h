// The controls along the bottom of the drawing: the eight track bars, the numeric view
// fields, and the panel of bond and peak thresholds with "InitBnds".
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QAbstractSlider;
class QFrame;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace ruvo {

class CommandRegistry;
class Workspace;

class ViewControlsPanel : public QWidget {
  Q_OBJECT
 public:
  ViewControlsPanel(Workspace& ws, CommandRegistry& registry, QWidget* parent);

  // Mirrors the view and the thresholds into the widgets without firing them.
  void refresh();
  QSlider* bar(const std::string& name) const;
  QSpinBox* field(const std::string& name) const;
  // The widget whose bottom-right corner holds the threshold panel (the drawing).
  void setThresholdHost(QWidget* host) {
    thresholdHost_ = host;
    refresh();
  }

  // Called after a control ran its handler, so the window can refresh.
  std::function<void()> onChanged;

 private:
  void runSetter(const std::string& name, int value);

  Workspace& ws_;
  CommandRegistry& registry_;
  QWidget* barsRow_ = nullptr;
  QWidget* fieldsRow_ = nullptr;
  std::map<std::string, QSlider*> bars_;
  std::map<std::string, QSpinBox*> fields_;
  std::map<std::string, QSpinBox*> thresholds_;
  QLineEdit* peakThresholdText_ = nullptr;
  QPushButton* initBonds_ = nullptr;
  QFrame* thresholdPanel_ = nullptr;
  QWidget* thresholdHost_ = nullptr;
};

}  // namespace ruvo
