// The main drawing surface: shows the picture the renderer painted, paces animated
// redraws with a timer, and hands presses to picking and drags to the view.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/qpainter_canvas.h"

namespace ruvo {

class Workspace;

class DrawingSurface : public QWidget {
  Q_OBJECT
 public:
  DrawingSurface(Workspace& ws, QWidget* parent);
  ~DrawingSurface() override;

  // Starts the pause timer when a step asked for a pause, and repaints.
  void sync();
  const QImage& picture() const { return canvas_.image(); }

  // Called after a mouse event or a finished pause changed the view (the window then
  // mirrors the view controls).
  std::function<void()> onViewChanged;
  // Called after a press or a double-click (picks, modes and menus may have changed).
  std::function<void()> onPressed;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void pauseOver();

  Workspace& ws_;
  QPainterCanvas canvas_;
  // The two halves of the stereo pair, shown over the surface while that view is on.
  QPainterCanvas left_, right_;
  QTimer pauseTimer_;
  int wheelRest_ = 0;  // wheel turn short of a whole step (fine-grained wheels)
};

}  // namespace ruvo
