#include "crystal/bonds.h"

#include "app/workspace.h"

namespace ruvo {

void DetectConnection(Workspace&) {}

}  // namespace ruvo
