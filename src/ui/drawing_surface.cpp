#include "ui/drawing_surface.h"

#include <QPainter>

#include "app/workspace.h"

namespace ruvo {

DrawingSurface::DrawingSurface(Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
  setObjectName("PaintBox1");
  setMinimumSize(200, 150);
}

void DrawingSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int bgr = ws_.graphics.backgroundColor();
  painter.fillRect(rect(), QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
}

}  // namespace ruvo
