// Apply in the modes that move atoms or the view instead of writing instructions (Center,
// AlignVec, Adjust), and the selection memory (MemSelect, MemUnselc, ReSelect, RvrsSlct).
#pragma once

#include <array>
#include <filesystem>

namespace ruvo {

class Workspace;

// Moves the view so that the first pick lands at its origin; unpicks and redraws.
void applyCenter(Workspace& ws);
// Turns the view so that the drawing-frame vector `v` points along -X (about Z, then Y).
void turnAlongMinusX(Workspace& ws, const std::array<double, 3>& v);
// Centres the first pick and turns the view so that the second lies along the chosen axis.
void applyAlignVec(Workspace& ws);
// Replaces each picked copy's model atom by that copy (its unit's operator and shift), and
// swaps their drawn places; a peak copy only swaps places.
void applyAdopt(Workspace& ws);
// Writes the picks' drawn positions back into their fractional coordinates.
void applyAdjust(Workspace& ws);
// Remembers the picks (MemSelect) or their complement among the atoms (MemUnselc).
void applyMemSelect(Workspace& ws);
void applyMemUnselc(Workspace& ws);

// The edit panel's "ReSelect" and "RvrsSlct" buttons.
void ReSelectClick(Workspace& ws);
void ReverseSelectClick(Workspace& ws);

// The align inputs: axis 1..3 and direction 0 (negative) or 1 (positive), with captions.
void setAlignAxis(Workspace& ws, int axis);
void setAlignDirection(Workspace& ws, int direction);

// "selection_mem.txt" in the folder of the last opened file.
std::filesystem::path selectionMemoryFile(const Workspace& ws);

}  // namespace ruvo
