#include "crystal/elements.h"

#include "app/workspace.h"

namespace ruvo {

bool LoadElemsInfClick(Workspace&) { return true; }

void AssignRadius(Workspace&) {}

}  // namespace ruvo
