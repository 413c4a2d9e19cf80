// Pacing of animated redraws without blocking: a step's pause holds back later redraws,
// which are coalesced into one frame when the pause ends.
#pragma once

namespace ruvo {

class Workspace;

// The pause that follows a step (or a stage of the SADI view). Without a clock attached
// it is only recorded.
void pauseAfterStep(Workspace& ws, int milliseconds);
// The pause after a view step: as asked while "Pace redraws by structure size" is on,
// none (the next frame follows the drawn one, requests still coalesced) while it is off.
void pauseAfterViewStep(Workspace& ws, int milliseconds);
// Called by the clock when the running pause is over: finishes a held SADI stage or
// draws the coalesced frame, which may start the next pause.
void releasePause(Workspace& ws);
// True while a redraw would be held back.
bool redrawHeld(const Workspace& ws);

}  // namespace ruvo
