// The canvas on a QImage: the main surface's picture and headless picture export.
#pragma once

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QStaticText>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "graphics/canvas.h"

namespace ruvo {

class QPainterCanvas : public Canvas {
 public:
  QPainterCanvas(int width, int height);
  // Draws onto `device` (an SVG or PDF writer) as vector shapes, one picture only:
  // `finish` ends it.
  explicit QPainterCanvas(QPaintDevice& device);
  ~QPainterCanvas() override;
  void finish();

  void beginFrame(int width, int height) override;
  void fillRect(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void textOut(int x, int y, const std::string& text) override;
  void rotatedEllipse(double cx, double cy, double a, double b, double degrees) override;
  void present() override;
  void clipTo(int x1, int y1, int x2, int y2) override;
  void dropClip() override;

  const QImage& image() const { return image_; }
  // Called when a frame (or a stage of one) is complete.
  std::function<void()> onPresent;

  static QColor toQColor(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  }

 private:
  // An antialiased ellipse drawn once and stamped wherever the same one is asked for:
  // balls and rings repeat by the thousand.
  using StampKey = std::tuple<int, int, int, int, int, int, bool, int>;
  struct Stamp {
    QImage image;
    int margin = 0;
  };

  QPainter& painter();
  void usePen();
  void useBrush();
  void flushLines();
  QPen currentPen() const;
  // An ellipse of the given box, turned by `degrees` (whole degrees) about its centre.
  const Stamp& stampFor(int width, int height, int degrees = 0);
  const QFont& fontOfSize(int points);
  const QStaticText& laidOut(const std::string& text, int points);

  QImage image_;
  QPaintDevice* device_ = nullptr;  // a vector device instead of the image
  std::unique_ptr<QPainter> painter_;
  QString family_;
  std::map<int, QFont> fonts_;
  std::map<StampKey, Stamp> stamps_;
  std::map<int, std::unordered_map<std::string, QStaticText>> texts_;  // by font size
  // Lines drawn with one pen are sent to the painter together.
  QVector<QLineF> lines_;
  // What the painter holds now, to skip redundant state changes.
  bool penValid_ = false;
  int penColor_ = 0, penWidth_ = 0;
  PenStyle penStyle_ = PenStyle::Solid;
  bool penIsFont_ = false;
  int penFontColor_ = 0;
  bool brushValid_ = false;
  bool brushClear_ = false;
  int brushColor_ = 0;
  int appliedFontSize_ = -1;
  int x_ = 0, y_ = 0;
};

}  // namespace ruvo
