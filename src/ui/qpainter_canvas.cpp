/*
 * Draws the Canvas calls with QPainter, either onto an owned white QImage sized by beginFrame or
 * onto an external vector device. The painter is created lazily by painter() and ended at present
 * (image only), at finish or on a resize; each new painter clears the records of pen, brush and
 * font it holds. Consecutive lineTo segments are queued in lines_ and drawn before any other
 * drawing call or pen change, so drawing order is kept. On the image, ellipses are painted once
 * into cached transparent stamps keyed by size, colours, pen and angle, then copied into place;
 * fonts and laid-out texts are cached by point size.
 */
#include "ui/qpainter_canvas.h"

#include <QFontDatabase>
#include <algorithm>
#include <cmath>

namespace ruvo {

namespace {

// The pictures are laid out for 96 dots per inch, so point sizes match the screen.
constexpr int kDotsPerMeter = 3780;
// Enough different balls and rings for any picture; beyond that the cache starts over.
constexpr std::size_t kMaxStamps = 512;
// Limit for each font size's map of laid-out texts; when it is reached, that size's map is emptied
// and refilled.
constexpr std::size_t kMaxTexts = 50000;

QImage blankImage(int width, int height) {
  // Zero or negative sizes become 1 pixel, so the image is never null.
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  image.fill(Qt::white);
  return image;
}

// Integer positions name pixels: lines run between pixel centres.
QPointF centreOf(int x, int y) {
  return QPointF(x + 0.5, y + 0.5);
}

}  // namespace

// Without that family the name stays empty, and fontOfSize then keeps the default family with a
// sans-serif hint.
QPainterCanvas::QPainterCanvas(int width, int height) : image_(blankImage(width, height)) {
  family_ = QFontDatabase::hasFamily("Liberation Sans") ? QString("Liberation Sans") : QString();
}

QPainterCanvas::QPainterCanvas(QPaintDevice& device) : image_(1, 1, QImage::Format_RGB32) {
  family_ = QFontDatabase::hasFamily("Liberation Sans") ? QString("Liberation Sans") : QString();
  device_ = &device;
}

QPainterCanvas::~QPainterCanvas() {
  // Ends any active painting before the canvas and its image go.
  painter_.reset();
}

void QPainterCanvas::finish() {
  // Queued lines must reach the painter before it ends, or they would be lost.
  flushLines();
  painter_.reset();
}

void QPainterCanvas::beginFrame(int width, int height) {
  // A vector device keeps its own size; only image canvases resize.
  if (device_) return;
  width = std::max(width, 1);
  height = std::max(height, 1);
  // The same size keeps the previous picture and painter; a new size discards both, after the
  // queued lines are drawn into the old image.
  if (image_.width() == width && image_.height() == height) return;
  flushLines();
  painter_.reset();
  image_ = blankImage(width, height);
}

QPainter& QPainterCanvas::painter() {
  if (!painter_) {
    // Made on demand, so a frame's first drawing call opens painting; the pen, brush and font
    // records are cleared because a new painter starts with defaults.
    painter_ = device_ ? std::make_unique<QPainter>(device_) : std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    penValid_ = brushValid_ = penIsFont_ = false;
    appliedFontSize_ = -1;
  }
  return *painter_;
}

QPen QPainterCanvas::currentPen() const {
  const CanvasState& s = state();
  // Width 0 is drawn as 1 pixel; flat caps end lines exactly at their end points.
  return QPen(toQColor(s.penColor), std::max(s.penWidth, 1),
              s.penStyle == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap,
              Qt::MiterJoin);
}

void QPainterCanvas::usePen() {
  const CanvasState& s = state();
  // Skipped when the painter already holds this pen; penIsFont_ means textOut last set the pen to
  // the font colour, so the line pen must be set again.
  if (penValid_ && !penIsFont_ && s.penColor == penColor_ && s.penWidth == penWidth_ &&
      s.penStyle == penStyle_) {
    return;
  }
  // Queued lines belong to the previous pen, so they are drawn before it changes.
  flushLines();
  painter().setPen(currentPen());
  penValid_ = true;
  penIsFont_ = false;
  penColor_ = s.penColor;
  penWidth_ = s.penWidth;
  penStyle_ = s.penStyle;
}

void QPainterCanvas::useBrush() {
  const CanvasState& s = state();
  // A clear brush matches any colour, so only the flag is compared then.
  if (brushValid_ && s.brushClear == brushClear_ && (s.brushClear || s.brushColor == brushColor_)) {
    return;
  }
  painter().setBrush(s.brushClear ? QBrush(Qt::NoBrush) : QBrush(toQColor(s.brushColor)));
  brushValid_ = true;
  brushClear_ = s.brushClear;
  brushColor_ = s.brushColor;
}

void QPainterCanvas::flushLines() {
  if (lines_.isEmpty() || !painter_) return;
  for (const QLineF& line : lines_) painter_->drawLine(line);
  lines_.clear();
}

void QPainterCanvas::fillRect(int x1, int y1, int x2, int y2) {
  flushLines();
  QPainter& p = painter();
  const CanvasState& s = state();
  // The interior as a plain fill (the fast path for a whole surface), then the outline.
  if (!s.brushClear) p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), toQColor(s.brushColor));
  usePen();
  p.setBrush(Qt::NoBrush);
  // The brush was changed behind useBrush's record, so the record is marked unknown.
  brushValid_ = false;
  // The outline runs through the centres of the first and last covered pixels, from (0.5, 0.5) to
  // (9.5, 4.5) for the box above.
  p.drawRect(QRectF(centreOf(x1, y1), centreOf(x2 - 1, y2 - 1)));
}

const QPainterCanvas::Stamp& QPainterCanvas::stampFor(int width, int height, int degrees) {
  const CanvasState& s = state();
  // The brush colour is folded to 0 when clear, so clear brushes of any colour share one stamp.
  const StampKey key{width,
                     height,
                     s.penColor,
                     s.penWidth,
                     static_cast<int>(s.penStyle),
                     s.brushClear ? 0 : s.brushColor,
                     s.brushClear,
                     degrees};
  auto it = stamps_.find(key);
  if (it != stamps_.end()) return it->second;
  // At the limit the whole cache is dropped rather than one entry.
  if (stamps_.size() >= kMaxStamps) stamps_.clear();
  Stamp stamp;
  // The margin leaves room for the pen reaching outside the box plus antialiasing: a pen of 3
  // gives a margin of 4.
  stamp.margin = std::max(s.penWidth, 1) + 1;
  // A turned ellipse needs the room of its longer axis both ways.
  const int side = degrees == 0 ? 0 : std::max(width, height);
  // Example: 40 by 20 at 30 degrees gives side 40 and adds (40 - 20) / 2 + 1 = 11, so a pen of 1
  // has margin 13 and a 67-pixel square image.
  if (side > 0) stamp.margin += (side - std::min(width, height)) / 2 + 1;
  const int boxWidth = side > 0 ? side : width, boxHeight = side > 0 ? side : height;
  stamp.image = QImage(boxWidth + 2 * stamp.margin + 1, boxHeight + 2 * stamp.margin + 1,
                       QImage::Format_ARGB32_Premultiplied);
  stamp.image.fill(Qt::transparent);
  QPainter p(&stamp.image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(currentPen());
  p.setBrush(s.brushClear ? QBrush(Qt::NoBrush) : QBrush(toQColor(s.brushColor)));
  if (degrees == 0) {
    // The box starts at the margin with the same half-pixel shift as centreOf, so ellipse() places
    // the image at (x1 - margin, y1 - margin).
    p.drawEllipse(QRectF(stamp.margin + 0.5, stamp.margin + 0.5, width, height));
  } else {
    // Centred in the image, so that it is placed by its centre.
    p.translate(stamp.image.width() / 2.0, stamp.image.height() / 2.0);
    p.rotate(degrees);
    p.drawEllipse(QPointF(0, 0), width / 2.0, height / 2.0);
  }
  p.end();
  return stamps_.emplace(key, std::move(stamp)).first->second;
}

void QPainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
  flushLines();
  const int width = x2 - x1, height = y2 - y1;
  if (device_ || width < 0 || height < 0 || width > 1000 || height > 1000) {
    // Vector pictures, and huge or inside-out boxes, are drawn directly.
    usePen();
    useBrush();
    // The box runs between the centres of both corner pixels, with x2 and y2 included here, unlike
    // fillRect.
    painter().drawEllipse(QRectF(centreOf(x1, y1), centreOf(x2, y2)));
    return;
  }
  const Stamp& stamp = stampFor(width, height);
  painter().drawImage(QPoint(x1 - stamp.margin, y1 - stamp.margin), stamp.image);
}

void QPainterCanvas::rotatedEllipse(double cx, double cy, double a, double b, double degrees) {
  flushLines();
  if (!device_ && a < 500 && b < 500 && a >= 0 && b >= 0) {
    // Whole pixels and whole degrees: ellipsoids of a structure repeat as stamps.
    const int turn = static_cast<int>(std::lround(degrees)) % 180;
    const Stamp& stamp =
        stampFor(static_cast<int>(std::lround(2 * a)), static_cast<int>(std::lround(2 * b)),
                 turn < 0 ? turn + 180 : turn);
    // A turned stamp is centred on the ellipse, so its top left is the centre, shifted half a
    // pixel, minus half the image size.
    painter().drawImage(
        QPointF(cx + 0.5 - stamp.image.width() / 2.0, cy + 0.5 - stamp.image.height() / 2.0),
        stamp.image);
    return;
  }
  usePen();
  useBrush();
  QPainter& p = painter();
  p.save();
  // save and restore give the painter back its untransformed state for the calls after.
  p.translate(cx + 0.5, cy + 0.5);
  p.rotate(degrees);
  p.drawEllipse(QPointF(0, 0), a, b);
  p.restore();
}

void QPainterCanvas::moveTo(int x, int y) {
  // Only records the start; nothing is drawn.
  x_ = x;
  y_ = y;
}

void QPainterCanvas::lineTo(int x, int y) {
  usePen();
  // The segment is queued until flushLines, and its end becomes the start of a chained lineTo.
  lines_.append(QLineF(centreOf(x_, y_), centreOf(x, y)));
  x_ = x;
  y_ = y;
}

const QStaticText& QPainterCanvas::laidOut(const std::string& text, int points) {
  // Indexing creates an empty map the first time a size is used.
  auto& ofSize = texts_[points];
  auto it = ofSize.find(text);
  if (it != ofSize.end()) return it->second;
  if (ofSize.size() >= kMaxTexts) ofSize.clear();
  QStaticText laid(QString::fromStdString(text));
  laid.setTextFormat(Qt::PlainText);
  laid.setPerformanceHint(QStaticText::AggressiveCaching);
  // Laid out with the painter's current font, so callers set the font of `points` first, as
  // textOut does.
  laid.prepare(QTransform(), painter().font());
  return ofSize.emplace(text, std::move(laid)).first->second;
}

void QPainterCanvas::textOut(int x, int y, const std::string& text) {
  flushLines();
  QPainter& p = painter();
  const CanvasState& s = state();
  // The font is set only when the size differs from the painter's; -1 after a new painter forces
  // it.
  if (appliedFontSize_ != s.fontSize) {
    p.setFont(fontOfSize(s.fontSize));
    appliedFontSize_ = s.fontSize;
  }
  // Labels repeat from frame to frame: their layout is kept.
  const QStaticText& laid = laidOut(text, appliedFontSize_);
  // A brush that is not clear paints the text's laid-out box behind it, with its top left at (x,
  // y).
  if (!s.brushClear) {
    const QSizeF size = laid.size();
    p.fillRect(QRectF(x, y, size.width(), size.height()), toQColor(s.brushColor));
  }
  // The text colour replaces the line pen; penIsFont_ tells usePen to set its pen again.
  if (!penIsFont_ || penFontColor_ != s.fontColor) {
    p.setPen(toQColor(s.fontColor));
    penIsFont_ = true;
    penFontColor_ = s.fontColor;
  }
  p.drawStaticText(x, y, laid);
}

const QFont& QPainterCanvas::fontOfSize(int points) {
  // Sizes are clamped to 1..500 points, so 0 or a negative size gives a 1-point font; each size is
  // built once.
  points = std::clamp(points, 1, 500);
  auto it = fonts_.find(points);
  if (it != fonts_.end()) return it->second;
  QFont font;
  if (!family_.isEmpty()) font.setFamily(family_);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(points);
  return fonts_.emplace(points, font).first->second;
}

void QPainterCanvas::clipTo(int x1, int y1, int x2, int y2) {
  flushLines();
  // The clip box excludes x2 and y2, as in fillRect.
  painter().setClipRect(QRect(x1, y1, x2 - x1, y2 - y1));
}

void QPainterCanvas::dropClip() {
  flushLines();
  painter().setClipping(false);
}

void QPainterCanvas::present() {
  flushLines();
  // A vector device takes one painter for its whole picture.
  if (!device_) painter_.reset();
  // For an image canvas, painting has ended here, so image() holds the finished picture when
  // onPresent runs.
  if (onPresent) onPresent();
}

}  // namespace ruvo
