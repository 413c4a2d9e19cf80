// The molecule renderer: the single redraw entry point.
#pragma once

namespace ruvo {

class Canvas;
class Workspace;

// Draws the current view on the main surface (none attached: the bookkeeping only).
// While an animation pause is running the frame is coalesced into the next one.
void DrawMolecule(Workspace& ws);
// Draws the current view on `canvas` now, whatever the pacing (picture export, tests).
// The SADI view's pause between its two stages is left to the caller's pacing: with a
// clock attached to the workspace and `canvas` the main surface, the second stage waits.
void drawMoleculeOn(Workspace& ws, Canvas& canvas);
// The stereo pair on its two halves: the right half shows the frame turned by the
// "Stereo Angle" about the vertical axis, and the frame is turned back afterwards.
void drawStereoPair(Workspace& ws, Canvas& left, Canvas& right);
// The second stage of the SADI view, after its first pause.
void finishSadiView(Workspace& ws);

}  // namespace ruvo
