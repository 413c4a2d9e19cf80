// Bond detection: the four bond lists built from the drawing-frame coordinates.
#pragma once

#include <string>
#include <vector>

#include "crystal/crystal_state.h"

namespace ruvo {

class Workspace;
struct StructureModel;

struct BondScanSettings {
  int BndThr = 11;
  int PkBThr = 11;
  bool showHs = true;   // "Show Hs": the hydrogen list is rebuilt only while on
  bool showPks = true;  // "ShowPks": the same for both peak lists
  int conMax = 30000;   // capacity of each list
};

// Rebuilds the lists of `lists` from the held atoms and returns the overflow messages in
// the order they arise. Lists whose option is off are left as they were.
std::vector<std::string> detectBonds(const StructureModel& model, const BondScanSettings& settings,
                                     BondLists& lists);

// Builds the four bond lists, tells the user of overflows, refills the distance table.
void DetectConnection(Workspace& ws);
// "InitBnds" on the edit panel.
void Button1Click(Workspace& ws);

// Pieces shared with the plain all-pairs scan the tests and benchmarks compare against.
// The radius an atom bonds with: its element's, a peak's the peak radius (slot 0).
double bondRadius(const StructureModel& model, int kind, int index);
// The bond test with the integer control value: strictly shorter than value × (r1+r2) / 10.
inline bool withinBond(double distance, int value, double r1, double r2) {
  return distance < static_cast<double>(value) * (r1 + r2) / 10.0;
}
// The text shown when a list is full: listName is nhbonds, hbonds, pkbonds1 or pkbonds2.
std::string bondOverflowMessage(const std::string& listName, int conMax);
// Appends the BIND pairs of the command lines; false (with the message) when one did not fit.
bool appendBindPairs(const StructureModel& model, int conMax, std::vector<BondPair>& list,
                     std::vector<std::string>& messages);

}  // namespace ruvo
