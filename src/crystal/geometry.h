// Cell metric, orthogonalisation and geometry helpers.
#pragma once

namespace ruvo {

class Workspace;
struct StructureModel;

// Fills OrthMatrix from the cell.
void BuildOrthoMatrix(StructureModel& model);
// The cell's reference points and the default packing range.
void UnitCellClick(Workspace& ws);

}  // namespace ruvo
