// The read-outs built on the bond lists: the "Interatomic Distances" table, the distance
// of a pair picked in "Distance" mode and the "Distances and Angles" table.
#pragma once

#include <string>

namespace ruvo {

class Workspace;
struct StructureModel;

// Refills the "Interatomic Distances" table from the four bond lists.
void ShowDistances(Workspace& ws);

// An item's name in the tables: the atom or hydrogen label, or "Pk." and the peak number.
std::string itemLabel(const StructureModel& model, int kind, int index);
// A held peak's height; generated copies share the height of their model peak.
double peakHeightOf(const StructureModel& model, int peak);

// Fills the "Distances and Angles" table around the item (kind, index).
void buildDistancesAndAngles(Workspace& ws, int kind, int index);
// A pick in "Distances and Angles" mode at mouse (x, y): kind 0 (nothing hit) hides the
// window, anything else fills it, places it under the mouse, shows it and redraws.
void showDistancesAndAngles(Workspace& ws, int kind, int index, int mouseX, int mouseY);

// The second item of a pair picked in "Distance" mode: keeps the distance and redraws.
void measurePickedPair(Workspace& ws, int kindA, int indexA, int kindB, int indexB);
// "DispBond" needs a measured pair: switched on without one it goes off again with a
// message. Returns the state it is left in.
bool keepDispBond(Workspace& ws);

}  // namespace ruvo
