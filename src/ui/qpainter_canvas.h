// The canvas on a QImage: the main surface's picture and headless picture export.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "graphics/canvas.h"

namespace ruvo {

class QPainterCanvas : public Canvas {
 public:
  QPainterCanvas(int width, int height);
  ~QPainterCanvas() override;

  void beginFrame(int width, int height) override;
  void fillRect(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void textOut(int x, int y, const std::string& text) override;
  void present() override;

  const QImage& image() const { return image_; }
  // Called when a frame (or a stage of one) is complete.
  std::function<void()> onPresent;

  static QColor toQColor(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

 private:
  QPainter& painter();
  void usePenAndBrush();
  const QFont& fontOfSize(int points);

  QImage image_;
  std::unique_ptr<QPainter> painter_;
  QString family_;
  std::map<int, QFont> fonts_;
  // What the painter holds now, to skip redundant state changes.
  bool penIsFont_ = false;
  CanvasState applied_;
  bool appliedValid_ = false;
  int appliedFontSize_ = -1;
  std::optional<QFontMetrics> metrics_;
  int x_ = 0, y_ = 0;
};

}  // namespace ruvo
