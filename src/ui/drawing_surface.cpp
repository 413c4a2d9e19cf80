#include "ui/drawing_surface.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/commands.h"
#include "app/open_file.h"
#include "app/workspace.h"
#include "graphics/mouse_drag.h"
#include "graphics/redraw_pacing.h"

namespace ruvo {

namespace {

MouseButton buttonOf(Qt::MouseButton button) {
  if (button == Qt::RightButton) return MouseButton::Right;
  if (button == Qt::MiddleButton) return MouseButton::Middle;
  return MouseButton::Left;
}

MouseModifiers keysOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
          modifiers.testFlag(Qt::ControlModifier)};
}

}  // namespace

DrawingSurface::DrawingSurface(Workspace& ws, QWidget* parent)
    : QWidget(parent), ws_(ws), canvas_(800, 600) {
  setObjectName("PaintBox1");
  setMinimumSize(200, 150);
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.onPresent = [this] { update(); };
  ws_.view.canvas = &canvas_;
  ws_.view.pacer.attached = true;
  pauseTimer_.setSingleShot(true);
  connect(&pauseTimer_, &QTimer::timeout, this, [this] { pauseOver(); });
}

DrawingSurface::~DrawingSurface() {
  if (ws_.view.canvas == &canvas_) {
    ws_.view.canvas = nullptr;
    ws_.view.pacer = FramePacer{};
  }
}

void DrawingSurface::sync() {
  if (redrawHeld(ws_) && !pauseTimer_.isActive()) pauseTimer_.start(ws_.view.pacer.holdMs);
  update();
}

void DrawingSurface::pauseOver() {
  releasePause(ws_);
  sync();
  if (onViewChanged) onViewChanged();
}

void DrawingSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int bgr = ws_.graphics.backgroundColor();
  painter.fillRect(rect(), QPainterCanvas::toQColor(bgr));
  if (ws_.holdsAtoms() || ws_.model.PeakTotal > 0) painter.drawImage(0, 0, canvas_.image());
}

void DrawingSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout has settled the surface's size here; the window's own resize may come first.
  if (width() == ws_.surfaceWidth && height() == ws_.surfaceHeight) return;
  runReportingErrors(ws_, [this] { FormResize(ws_, width(), height()); });
  sync();
  if (onViewChanged) onViewChanged();
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
  if (!ws_.mouseEnabled) return;
  const QPoint at = event->position().toPoint();
  if (ws_.edit.isOn(EditMode::Rotate)) {
    startViewDrag(ws_, buttonOf(event->button()), keysOf(event->modifiers()), at.x(), at.y());
  }
  sync();
  if (onViewChanged) onViewChanged();
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
  if (!ws_.view.DragActive) return;
  const QPoint at = event->position().toPoint();
  PaintBox1MouseMove(ws_, at.x(), at.y());
  sync();
  if (onViewChanged) onViewChanged();
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent*) {
  PaintBox1MouseUp(ws_);
  sync();
}

}  // namespace ruvo
