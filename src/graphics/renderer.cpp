#include "graphics/renderer.h"

#include "app/workspace.h"

namespace ruvo {

void DrawMolecule(Workspace& ws) { ++ws.redrawCount; }

}  // namespace ruvo
