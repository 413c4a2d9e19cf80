// Cell metric, orthogonalisation and geometry helpers.
#pragma once

#include <array>

namespace ruvo {

class Workspace;
struct StructureModel;
struct CellReferencePoints;

// The drawing-frame copies of the cell reference points (slot 0 the centre, 1-8 the
// corners, 9 the crystallographic origin), as the view keeps them.
using FramePoints = std::array<std::array<double, 3>, 10>;

// Fills OrthMatrix from the cell.
void BuildOrthoMatrix(StructureModel& model);
// The cell's reference points and the default packing range.
void UnitCellClick(Workspace& ws);

// Cartesian component (1 X, 2 Y, 3 Z) of atom `index` of `kind`, not centred.
double FracToCart(const StructureModel& model, int kind, int component, int index);
// The Cartesian position (not centred) of a fractional point.
std::array<double, 3> fracToCartesian(const StructureModel& model,
                                      const std::array<double, 3>& frac);
// The same for cell reference point `point` (0..10).
double FracToCart(const StructureModel& model, const CellReferencePoints& points, int component,
                  int point);
// Fractional component (1..3) of a drawing-frame vector, from the current images of the
// cell edges in `frame`; callers pass a position minus frame slot 9. Other components
// and a degenerate cell give 0.
double CartToFrac(const FramePoints& frame, int component, double x, double y, double z);
// Sets the fractional coordinates of a held item from its drawing-frame position.
void fracFromFrame(StructureModel& model, const FramePoints& frame, int kind, int index);

// Distance in Å between two held atoms, from the drawing frame.
double AtomDistance(const StructureModel& model, int kindA, int indexA, int kindB, int indexB);
// Angle in degrees at atom B between the directions to A and to C.
double BondAngle(const StructureModel& model, int kindA, int indexA, int kindB, int indexB,
                 int kindC, int indexC);

// The integer cell origin of a centroid coordinate: 0.7 -> 0, -0.3 -> -1, -1.0 -> -2.
int cellOriginOf(double coordinate);

}  // namespace ruvo
