/*
 * A Qt widget that shows the workspace's drawing and forwards mouse and wheel input to the
 * workspace's handlers. The constructor registers its three canvases (the main one and two stereo
 * halves) with the workspace view, and each canvas presents by scheduling a repaint. The
 * destructor unregisters them only while they are still the registered ones. After each input, the
 * handler runs inside runReportingErrors, sync() schedules a repaint and starts the pause timer
 * when redrawing is held, and then onPressed or onViewChanged notifies the owner.
 */
#include "ui/drawing_surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/commands.h"
#include "app/open_file.h"
#include "app/workspace.h"
#include "editing/picking.h"
#include "graphics/mouse_drag.h"
#include "graphics/redraw_pacing.h"
#include "graphics/view_transform.h"

namespace ruvo {

DrawingSurface::DrawingSurface(Workspace& ws, QWidget* parent)
    : QWidget(parent), ws_(ws), canvas_(800, 600), left_(280, 600), right_(280, 600) {
  setObjectName("PaintBox1");
  setMinimumSize(200, 150);
  // paintEvent fills the whole rectangle before drawing, so Qt need not clear the widget first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.onPresent = [this] { update(); };
  left_.onPresent = [this] { update(); };
  right_.onPresent = [this] { update(); };
  ws_.view.canvas = &canvas_;
  ws_.view.leftCanvas = &left_;
  ws_.view.rightCanvas = &right_;
  ws_.view.pacer.attached = true;
  pauseTimer_.setSingleShot(true);
  connect(&pauseTimer_, &QTimer::timeout, this, [this] { pauseOver(); });
}

DrawingSurface::~DrawingSurface() {
  // Another surface may have registered its canvases since; only this surface's own registration
  // is undone, and resetting the pacer detaches it.
  if (ws_.view.canvas == &canvas_) {
    ws_.view.canvas = nullptr;
    ws_.view.leftCanvas = ws_.view.rightCanvas = nullptr;
    ws_.view.pacer = FramePacer{};
  }
}

void DrawingSurface::sync() {
  // The timer is started only when it is not already running, so repeated syncs during a hold do
  // not push back the end of the pause.
  if (redrawHeld(ws_) && !pauseTimer_.isActive()) pauseTimer_.start(ws_.view.pacer.holdMs);
  update();
}

void DrawingSurface::pauseOver() {
  // After the pause is released, sync runs again and restarts the timer if redrawing is still
  // held.
  releasePause(ws_);
  sync();
  if (onViewChanged) onViewChanged();
}

void DrawingSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int bgr = ws_.graphics.backgroundColor();
  painter.fillRect(rect(), QPainterCanvas::toQColor(bgr));
  // Without atoms or peaks only the background is shown, whatever the canvases hold.
  if (!ws_.holdsAtoms() && ws_.model.PeakTotal <= 0) return;
  painter.drawImage(0, 0, canvas_.image());
  if (ws_.view.display.Stereo) {
    const ViewState& v = ws_.view;
    // The stereo halves are drawn over the main image, at stereoLeftX and one half-width further
    // right.
    painter.drawImage(v.stereoLeftX, 0, left_.image());
    painter.drawImage(v.stereoLeftX + v.stereoHalfWidth, 0, right_.image());
  }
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
  const QPoint at = event->position().toPoint();
  const Qt::KeyboardModifiers keys = event->modifiers();
  MousePress press;
  // Right maps to 2, middle to 3, and left or any other button to 1.
  press.button = event->button() == Qt::RightButton    ? 2
                 : event->button() == Qt::MiddleButton ? 3
                                                       : 1;
  press.shift = keys.testFlag(Qt::ShiftModifier);
  press.alt = keys.testFlag(Qt::AltModifier);
  press.ctrl = keys.testFlag(Qt::ControlModifier);
  press.x = at.x();
  press.y = at.y();
  runReportingErrors(ws_, [&] { PaintBox1MouseDown(ws_, press); });
  sync();
  if (onPressed) onPressed();
}

void DrawingSurface::mouseDoubleClickEvent(QMouseEvent*) {
  runReportingErrors(ws_, [this] { PaintBox1DblClick(ws_); });
  sync();
  if (onPressed) onPressed();
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
  // Moves without an active drag are ignored, so plain hovering never reaches the handlers.
  if (!ws_.view.DragActive) return;
  const QPoint at = event->position().toPoint();
  runReportingErrors(ws_, [&] { PaintBox1MouseMove(ws_, at.x(), at.y()); });
  sync();
  if (onViewChanged) onViewChanged();
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent*) {
  PaintBox1MouseUp(ws_);
  sync();
  if (onViewChanged) onViewChanged();
}

void DrawingSurface::wheelEvent(QWheelEvent* event) {
  // The event is accepted even when it is ignored, so the wheel never scrolls a parent widget.
  event->accept();
  if (!ws_.mouseEnabled || !ws_.holdsAtoms()) return;
  // Wheel deltas accumulate in units of 120 per step and the remainder is kept: 60 then 90 give
  // one step with 30 left over, while -150 gives -1 step with -30 left over.
  wheelRest_ += event->angleDelta().y();
  const int steps = wheelRest_ / 120;
  wheelRest_ -= steps * 120;
  if (steps == 0) return;
  const QPoint at = event->position().toPoint();
  runReportingErrors(ws_, [&] { zoomAtPoint(ws_, steps, at.x(), at.y()); });
  sync();
  if (onViewChanged) onViewChanged();
}

}  // namespace ruvo
