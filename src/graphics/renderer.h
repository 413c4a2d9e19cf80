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
// True when the stereo pair is the view to draw (neither the SADI mode nor the ellipse
// view comes first).
bool stereoViewChosen(const Workspace& ws);
// The current view as a picture of width × height: the same extent on a surface of that
// size; the stereo pair is drawn with its halves meeting at the picture's centre line.
void drawPicture(Workspace& ws, Canvas& canvas, int width, int height);
// The stereo pair on its two halves: the right half shows the frame turned by the
// "Stereo Angle" about the vertical axis, and the frame is turned back afterwards.
void drawStereoPair(Workspace& ws, Canvas& left, Canvas& right);
// The second stage of the SADI view, after its first pause.
void finishSadiView(Workspace& ws);

}  // namespace ruvo
