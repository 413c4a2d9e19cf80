// The molecule renderer: the single redraw entry point.
#pragma once

namespace ruvo {

class Workspace;

void DrawMolecule(Workspace& ws);

}  // namespace ruvo
