// A canvas that draws onto part of another one: the stereo halves of an exported picture.
#pragma once

#include "graphics/canvas.h"

namespace ruvo {

class OffsetCanvas : public Canvas {
 public:
  // The part is width × height with its top-left corner at (dx, dy) of the target.
  OffsetCanvas(Canvas& target, int dx, int dy, int width, int height)
      : target_(target), dx_(dx), dy_(dy), width_(width), height_(height) {}

  // A frame of the part begins: drawing is kept inside it.
  void beginFrame(int, int) override { target_.clipTo(dx_, dy_, dx_ + width_, dy_ + height_); }

  void fillRect(int x1, int y1, int x2, int y2) override {
    sync();
    target_.fillRect(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_);
  }
  void ellipse(int x1, int y1, int x2, int y2) override {
    sync();
    target_.ellipse(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_);
  }
  void rotatedEllipse(double cx, double cy, double a, double b, double degrees) override {
    sync();
    target_.rotatedEllipse(cx + dx_, cy + dy_, a, b, degrees);
  }
  void moveTo(int x, int y) override { target_.moveTo(x + dx_, y + dy_); }
  void lineTo(int x, int y) override {
    sync();
    target_.lineTo(x + dx_, y + dy_);
  }
  void textOut(int x, int y, const std::string& text) override {
    sync();
    target_.textOut(x + dx_, y + dy_, text);
  }
  // The target is presented once the whole picture is drawn.
  void present() override {}

 private:
  void sync() {
    const CanvasState& s = state();
    target_.setPenColor(s.penColor);
    target_.setPenWidth(s.penWidth);
    target_.setPenStyle(s.penStyle);
    target_.setBrushColor(s.brushColor);
    if (s.brushClear) target_.setBrushClear();
    target_.setFontColor(s.fontColor);
    target_.setFontSize(s.fontSize);
  }

  Canvas& target_;
  int dx_, dy_, width_, height_;
};

}  // namespace ruvo
