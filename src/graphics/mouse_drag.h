// Mouse drags on the drawing: rotate, shift, zoom and the depth slab.
#pragma once

namespace ruvo {

class Workspace;

enum class MouseButton { Left, Right, Middle };

struct MouseModifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The drag part of a press in the rotate state: remembers where the drag starts, the
// button and what the held keys make of it (Ctrl picks belong to the picking code).
void startViewDrag(Workspace& ws, MouseButton button, MouseModifiers keys, int x, int y);
// A mouse move at (x, y) while a drag is on.
void PaintBox1MouseMove(Workspace& ws, int x, int y);
void PaintBox1MouseUp(Workspace& ws);

// Radians of drag rotation per pixel: slower with a larger "Mouse Speed", faster with
// more atoms.
double dragRadiansPerPixel(const Workspace& ws);

}  // namespace ruvo
