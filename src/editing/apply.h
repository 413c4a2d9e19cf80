// The edit panel's "Apply": carries out the current edit mode on the pick list.
#pragma once

namespace ruvo {

class Workspace;

void ApplyButtonClick(Workspace& ws);
// After every Apply that had picks: UNIT counts from the model's atoms, then the element
// parameters are refreshed.
void recountUnits(Workspace& ws);

}  // namespace ruvo
