// A canvas that remembers every operation with the pen, brush and font in force, so
// tests can check what was drawn, in which order and how.
#pragma once

#include <string>
#include <vector>

#include "graphics/canvas.h"

namespace ruvo {

struct CanvasOp {
  enum Kind { Rect, Ellipse, Line, Text, Present, TurnedEllipse };
  Kind kind;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line runs from (x1, y1) to (x2, y2)
  std::string text;
  CanvasState state;
  double a = 0, b = 0, degrees = 0;  // a turned ellipse: centre (x1, y1), semi-axes, turn  // in
                                     // force when the operation ran

  bool opaque() const { return !state.brushClear; }
};

class RecordingCanvas : public Canvas {
 public:
  void fillRect(int x1, int y1, int x2, int y2) override { add(CanvasOp::Rect, x1, y1, x2, y2); }
  void ellipse(int x1, int y1, int x2, int y2) override { add(CanvasOp::Ellipse, x1, y1, x2, y2); }
  void moveTo(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  void lineTo(int x, int y) override {
    add(CanvasOp::Line, x_, y_, x, y);
    moveTo(x, y);
  }
  void textOut(int x, int y, const std::string& text) override {
    add(CanvasOp::Text, x, y, x, y);
    ops.back().text = text;
  }
  void present() override { add(CanvasOp::Present, 0, 0, 0, 0); }
  void rotatedEllipse(double cx, double cy, double a, double b, double degrees) override {
    add(CanvasOp::TurnedEllipse, static_cast<int>(std::lround(cx)),
        static_cast<int>(std::lround(cy)), 0, 0);
    ops.back().a = a;
    ops.back().b = b;
    ops.back().degrees = degrees;
  }

  std::vector<CanvasOp> ops;

 private:
  void add(CanvasOp::Kind kind, int x1, int y1, int x2, int y2) {
    ops.push_back({kind, x1, y1, x2, y2, {}, state()});
  }
  int x_ = 0, y_ = 0;
};

// Discards everything: the renderer's bookkeeping still runs when no surface is attached.
class NullCanvas : public Canvas {
 public:
  void fillRect(int, int, int, int) override {}
  void ellipse(int, int, int, int) override {}
  void moveTo(int, int) override {}
  void lineTo(int, int) override {}
  void textOut(int, int, const std::string&) override {}
  void present() override {}
  void rotatedEllipse(double, double, double, double, double) override {}
};

}  // namespace ruvo
