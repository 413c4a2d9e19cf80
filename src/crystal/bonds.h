// Bond detection.
#pragma once

namespace ruvo {

class Workspace;

// Builds the four bond lists from the drawing-frame coordinates.
void DetectConnection(Workspace& ws);

}  // namespace ruvo
