/*
 * Turns mouse drags on the drawing into view changes. startViewDrag records the start point, a
 * button number (1 left, 2 right, 3 middle) and a mode chosen by the held keys. Each
 * PaintBox1MouseMove maps the offset from the previous point to a rotation or a track-bar nudge,
 * then moves the start point, so steps are incremental. Bars move through setViewControl, whose
 * change handlers perform the shift or zoom.
 */
#include "graphics/mouse_drag.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/workspace.h"
#include "common/text.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

int rounded(double value) {
  return static_cast<int>(roundHalfEven(value));
}

// Moves a bar by `delta` positions; its change handler performs the step.
void nudgeBar(Workspace& ws, const std::string& bar, int delta) {
  // A zero step leaves the bar alone, so its change handler does not run.
  if (delta == 0) return;
  setViewControl(ws, bar, *viewControlValue(ws, bar) + delta);
}

void setDragPause(Workspace& ws) {
  ViewState& view = ws.view;
  // The scale factors are set before RedrawPause computes the delay from the held atom count and
  // the size of this move.
  view.PauseArgScale = 0.8;
  view.PauseCountScale = 1.0;
  view.PauseMs =
      RedrawPause(view, heldAtomCount(ws), std::abs(view.MouseDX) + std::abs(view.MouseDY));
}

}  // namespace

double dragRadiansPerPixel(const Workspace& ws) {
  // At least 20 atoms and a speed of at least 1. The rate grows with √atoms and falls with speed.
  const int n = std::max(ws.model.NonHCount, 20);
  const int speed = std::max(ws.graphics.mouseSpeed, 1);
  return 10.0 / (kDegPerRad * speed) * std::sqrt(static_cast<double>(n)) / 7.0;
}

void startViewDrag(Workspace& ws, MouseButton button, MouseModifiers keys, int x, int y) {
  ViewState& view = ws.view;
  view.DragActive = true;
  view.DragStart = {static_cast<double>(x), static_cast<double>(y)};
  if (button == MouseButton::Left) view.DragButton = 1;
  if (button == MouseButton::Right) view.DragButton = 2;
  if (button == MouseButton::Middle) view.DragButton = 3;
  // Only a single modifier selects a mode: Shift gives 1, Alt gives 2, and Ctrl gives 3 unless an
  // adjustment is pending. Any combination, or no key, gives 0.
  if (keys.shift && !keys.alt && !keys.ctrl) {
    view.DragMode = 1;
  } else if (keys.alt && !keys.shift && !keys.ctrl) {
    view.DragMode = 2;
  } else if (keys.ctrl && !keys.shift && !keys.alt && !ws.edit.AdjustPending) {
    view.DragMode = 3;
  } else {
    view.DragMode = 0;
  }
}

void PaintBox1MouseMove(Workspace& ws, int x, int y) {
  ViewState& view = ws.view;
  // The middle button turns (with Shift: zooms) the view in every edit mode.
  const bool middle = view.DragButton == 3;
  // Outside rotate mode only a middle-button drag acts.
  if (!view.DragActive || (!middle && !ws.edit.isOn(EditMode::Rotate))) return;
  view.MouseDX = x - view.DragStart[0];
  view.MouseDY = y - view.DragStart[1];
  const double dx = view.MouseDX, dy = view.MouseDY;
  const double k = dragRadiansPerPixel(ws);
  // The larger offset chooses the axis. Equal offsets count as vertical.
  const bool horizontal = std::abs(dy) < std::abs(dx);
  const double d = horizontal ? dx : dy;
  const double w = std::max(ws.surfaceWidth, 1);
  if (view.DragButton == 1 || middle) {
    // The middle button uses mode 2 (the zoom bar TrackBar7) with Shift and free rotation
    // otherwise, ignoring the other keys.
    switch (middle ? (view.DragMode == 1 ? 2 : 0) : view.DragMode) {
      case 0:
        setDragPause(ws);
        // The rotation direction comes from atan(dy/dx), its size from distance × k and its sign
        // from dx. A purely vertical move instead turns about x by dy·k.
        if (dx != 0) {
          view.StepAngle = std::atan(dy / dx);
          const double angle = std::sqrt(dx * dx + dy * dy) * k;
          view.DragAngle = dx > 0 ? angle : -angle;
          RotateMClick(ws);
        } else if (dy != 0) {
          view.StepAngle = dy * k;
          RXClick(ws);
        }
        break;
      case 1: {
        const int max = viewControlRange("TrackBar4").max;
        // The step is the move's share of the surface width times the bar range. For example, dx =
        // 100, w = 1000 and max = 200 give 12.6, which rounds to 13. y is negated because screen y
        // grows downwards.
        if (dx != 0) nudgeBar(ws, "TrackBar4", rounded(0.63 * dx * max / w));
        if (dy != 0) nudgeBar(ws, "TrackBar5", rounded(-0.63 * dy * max / w));
        DrawMolecule(ws);
        break;
      }
      case 2: {
        const int max = viewControlRange("TrackBar7").max;
        nudgeBar(ws, "TrackBar7",
                 horizontal ? rounded(1.5 * dx * max / w) : rounded(-1.5 * dy * max / w));
        break;
      }
      default:
        break;
    }
  } else if (view.DragButton == 2) {
    switch (view.DragMode) {
      case 0:
        setDragPause(ws);
        // A right drag in mode 0 turns about z by the dominant offset, negated.
        view.StepAngle = -d * k;
        RZClick(ws);
        break;
      case 1: {
        const int max = viewControlRange("TrackBar6").max;
        nudgeBar(ws, "TrackBar6",
                 horizontal ? rounded(0.63 * dx * max / w) : rounded(-0.63 * dy * max / w));
        DrawMolecule(ws);
        break;
      }
      case 2: {
        const int max = viewControlRange("TrackBar8").max;
        nudgeBar(ws, "TrackBar8",
                 horizontal ? rounded(1.5 * dx * max / w) : rounded(-1.5 * dy * max / w));
        break;
      }
      default:
        break;
    }
  }
  // Resetting the start makes the next move's offsets relative to this point.
  view.DragStart = {static_cast<double>(x), static_cast<double>(y)};
}

void PaintBox1MouseUp(Workspace& ws) {
  ws.view.DragActive = false;
  // The mode is cleared only in rotate mode or after a middle drag. Otherwise the mode chosen at
  // the press is kept.
  if (ws.edit.isOn(EditMode::Rotate) || ws.view.DragButton == 3) ws.view.DragMode = 0;
}

}  // namespace ruvo
