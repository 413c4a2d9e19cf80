#include "crystal/geometry.h"

#include "app/workspace.h"

namespace ruvo {

void BuildOrthoMatrix(StructureModel&) {}

void UnitCellClick(Workspace&) {}

}  // namespace ruvo
