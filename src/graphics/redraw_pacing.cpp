/*
 * Paces redraws after view steps using the view's FramePacer. The first step starts a hold. Steps
 * during the hold only raise the pending pause. releasePause ends the hold and then either
 * completes a pending SADI view or draws the one deferred frame and starts a new hold with that
 * pause.
 */
#include "graphics/redraw_pacing.h"

#include <algorithm>

#include "app/workspace.h"
#include "graphics/renderer.h"

namespace ruvo {

void pauseAfterStep(Workspace& ws, int milliseconds) {
  FramePacer& pacer = ws.view.pacer;
  // Negative pauses count as 0. pausedMs accumulates even when no surface is attached.
  milliseconds = std::max(milliseconds, 0);
  pacer.pausedMs += milliseconds;
  if (!pacer.attached) return;
  if (pacer.holding) {
    // The step's redraw was coalesced; its pause follows the coalesced frame.
    pacer.pendingPauseMs = std::max(pacer.pendingPauseMs, milliseconds);
    return;
  }
  pacer.holding = true;
  pacer.holdMs = milliseconds;
}

void pauseAfterViewStep(Workspace& ws, int milliseconds) {
  pauseAfterStep(ws, ws.graphics.paceRedraws ? milliseconds : 0);
}

void releasePause(Workspace& ws) {
  FramePacer& pacer = ws.view.pacer;
  if (!pacer.holding) return;
  pacer.holding = false;
  pacer.holdMs = 0;
  if (pacer.sadiSecondStagePending) {
    pacer.sadiSecondStagePending = false;
    finishSadiView(ws);
    return;
  }
  if (!pacer.redrawPending) {
    pacer.pendingPauseMs = 0;
    return;
  }
  pacer.redrawPending = false;
  const int pause = pacer.pendingPauseMs;
  pacer.pendingPauseMs = 0;
  DrawMolecule(ws);
  // Holding again gives the coalesced frame the longest pause requested during the hold.
  if (pause > 0) pauseAfterStep(ws, pause);
}

bool redrawHeld(const Workspace& ws) {
  return ws.view.pacer.attached && ws.view.pacer.holding;
}

}  // namespace ruvo
