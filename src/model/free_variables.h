// Free variables and fixing codes.
#pragma once

namespace ruvo {

class Workspace;

// Refreshes the free-variable window's tables from the model.
void Update1Click(Workspace& ws);

}  // namespace ruvo
