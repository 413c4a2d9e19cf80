// The element table (elems.inf) and the element data of the model.
#pragma once

namespace ruvo {

class Workspace;

// Reads elems.inf from the start folder. Missing file: message, the program ends, false.
bool LoadElemsInfClick(Workspace& ws);
// Looks up weight, radius and colour of every SFAC element; the peak radius goes to slot 0.
void AssignRadius(Workspace& ws);

}  // namespace ruvo
