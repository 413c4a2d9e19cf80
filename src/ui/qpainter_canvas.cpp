#include "ui/qpainter_canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>

namespace ruvo {

namespace {
// The pictures are laid out for 96 dots per inch, so point sizes match the screen.
constexpr int kDotsPerMeter = 3780;
}  // namespace

QPainterCanvas::QPainterCanvas(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
  image_.setDotsPerMeterX(kDotsPerMeter);
  image_.setDotsPerMeterY(kDotsPerMeter);
  image_.fill(Qt::white);
  family_ = QFontDatabase::hasFamily("Liberation Sans") ? QString("Liberation Sans") : QString();
}

QPainterCanvas::~QPainterCanvas() { painter_.reset(); }

void QPainterCanvas::beginFrame(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (image_.width() == width && image_.height() == height) return;
  painter_.reset();
  image_ = QImage(width, height, QImage::Format_RGB32);
  image_.setDotsPerMeterX(kDotsPerMeter);
  image_.setDotsPerMeterY(kDotsPerMeter);
  image_.fill(Qt::white);
}

QPainter& QPainterCanvas::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    // Integer positions name pixels: put them at the pixel centres.
    painter_->translate(0.5, 0.5);
    appliedValid_ = false;
    appliedFontSize_ = -1;
  }
  return *painter_;
}

const QFont& QPainterCanvas::fontOfSize(int points) {
  points = std::clamp(points, 1, 500);
  auto it = fonts_.find(points);
  if (it != fonts_.end()) return it->second;
  QFont font;
  if (!family_.isEmpty()) font.setFamily(family_);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(points);
  return fonts_.emplace(points, font).first->second;
}

void QPainterCanvas::usePenAndBrush() {
  QPainter& p = painter();
  const CanvasState& s = state();
  if (!appliedValid_ || penIsFont_ || s.penColor != applied_.penColor ||
      s.penWidth != applied_.penWidth || s.penStyle != applied_.penStyle) {
    QPen pen(toQColor(s.penColor), std::max(s.penWidth, 1),
             s.penStyle == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    p.setPen(pen);
    penIsFont_ = false;
  }
  if (!appliedValid_ || s.brushClear != applied_.brushClear ||
      s.brushColor != applied_.brushColor) {
    p.setBrush(s.brushClear ? QBrush(Qt::NoBrush) : QBrush(toQColor(s.brushColor)));
  }
  applied_ = s;
  appliedValid_ = true;
}

void QPainterCanvas::fillRect(int x1, int y1, int x2, int y2) {
  usePenAndBrush();
  painter().drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void QPainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
  usePenAndBrush();
  painter().drawEllipse(QRectF(x1, y1, x2 - x1, y2 - y1));
}

void QPainterCanvas::moveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void QPainterCanvas::lineTo(int x, int y) {
  usePenAndBrush();
  painter().drawLine(x_, y_, x, y);
  x_ = x;
  y_ = y;
}

void QPainterCanvas::textOut(int x, int y, const std::string& text) {
  QPainter& p = painter();
  const CanvasState& s = state();
  if (appliedFontSize_ != s.fontSize) {
    p.setFont(fontOfSize(s.fontSize));
    metrics_.emplace(p.font(), &image_);
    appliedFontSize_ = s.fontSize;
  }
  const QFontMetrics& metrics = *metrics_;
  const QString q = QString::fromStdString(text);
  if (!s.brushClear) {
    p.fillRect(QRect(x, y, metrics.horizontalAdvance(q), metrics.height()),
               toQColor(s.brushColor));
  }
  p.setPen(toQColor(s.fontColor));
  penIsFont_ = true;
  p.drawText(x, y + metrics.ascent(), q);
}

void QPainterCanvas::present() {
  painter_.reset();
  if (onPresent) onPresent();
}

}  // namespace ruvo
