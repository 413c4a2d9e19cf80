#include "model/free_variables.h"

#include "app/workspace.h"

namespace ruvo {

void Update1Click(Workspace&) {}

}  // namespace ruvo
