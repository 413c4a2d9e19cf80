// The drawing frame and the view state.
#pragma once

namespace ruvo {

class Workspace;

// Resets the view and the window title.
void InitGraphics(Workspace& ws);
// Turns the model's coordinates into the drawing frame and finds the extent.
void DetectMaxMin(Workspace& ws);

}  // namespace ruvo
