// The drawing surface as the renderer sees it: a pen, a brush, a font and a handful of
// immediate-mode operations. The Qt layer paints with QPainter; tests record the calls.
#pragma once

#include <cmath>
#include <numbers>
#include <string>

namespace ruvo {

enum class PenStyle { Solid, Dotted };

// Pen, brush and font keep their last settings between frames, as a real surface does.
struct CanvasState {
  int penColor = 0;  // 0x00BBGGRR
  int penWidth = 1;
  PenStyle penStyle = PenStyle::Solid;
  int brushColor = 0xFFFFFF;
  bool brushClear = false;
  int fontColor = 0;
  int fontSize = 10;  // points
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  void setPenColor(int color) { state_.penColor = color; }
  void setPenWidth(int width) { state_.penWidth = width; }
  void setPenStyle(PenStyle style) { state_.penStyle = style; }
  // Setting a colour makes a clear brush solid again.
  void setBrushColor(int color) {
    state_.brushColor = color;
    state_.brushClear = false;
  }
  void setBrushClear() { state_.brushClear = true; }
  void setFontColor(int color) { state_.fontColor = color; }
  void setFontSize(int points) { state_.fontSize = points; }
  const CanvasState& state() const { return state_; }

  // A new frame of this size begins (a surface may resize itself to it).
  virtual void beginFrame(int width, int height) {
    (void)width;
    (void)height;
  }
  // Outline with the pen, interior with the brush; (x2, y2) is just outside the box.
  virtual void fillRect(int x1, int y1, int x2, int y2) = 0;
  // Ellipse inside the bounding box; not filled while the brush is clear.
  virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
  // An ellipse with semi-axes a and b (pixels) about (cx, cy), the a axis turned by
  // `degrees` clockwise on the screen. Here drawn as an outline of lines; surfaces that
  // can fill a turned ellipse do so with the brush.
  virtual void rotatedEllipse(double cx, double cy, double a, double b, double degrees);
  virtual void moveTo(int x, int y) = 0;
  // A line from the current position, which then moves to (x, y).
  virtual void lineTo(int x, int y) = 0;
  // (x, y) is the top-left corner of the text box. A solid brush fills the box first.
  virtual void textOut(int x, int y, const std::string& text) = 0;
  // The frame is complete: show it.
  virtual void present() = 0;

 private:
  CanvasState state_;
};

inline void Canvas::rotatedEllipse(double cx, double cy, double a, double b, double degrees) {
  constexpr int kSegments = 36;
  const double turn = degrees * std::numbers::pi / 180;
  const double c = std::cos(turn), s = std::sin(turn);
  for (int k = 0; k <= kSegments; ++k) {
    const double t = 2 * std::numbers::pi * k / kSegments;
    const double u = a * std::cos(t), v = b * std::sin(t);
    const int x = static_cast<int>(std::lround(cx + c * u - s * v));
    const int y = static_cast<int>(std::lround(cy + s * u + c * v));
    if (k == 0) {
      moveTo(x, y);
    } else {
      lineTo(x, y);
    }
  }
}

}  // namespace ruvo
