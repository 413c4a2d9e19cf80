// Apply in the Name, Renumber and Delete modes, and the deletion pass they share.
#pragma once

#include <string>
#include <vector>

namespace ruvo {

class Workspace;
struct StructureModel;

// True for the hydrogen symbol, "H" or "h" once trimmed.
bool isHydrogenSymbol(const std::string& symbol);

// Hands out the next free labels of one element during one Apply: symbol + number, the
// number starting after the atoms of that element and skipping labels already taken.
class LabelCounter {
 public:
  LabelCounter(const StructureModel& model, int element, std::string symbol);
  // The next label not used in `labels`[1..count] (trimmed, case significant).
  std::string next(const std::vector<std::string>& labels, int count);

 private:
  std::string symbol_;
  int n_ = 0;
};

// Shows why and returns true when one of `newLabels` is longer than an atom line keeps of
// a label; a caller then changes nothing.
bool refuseOverlongLabels(Workspace& ws, const std::vector<std::string>& newLabels);

void applyName(Workspace& ws);
void applyRenumber(Workspace& ws);
void applyDelete(Workspace& ws);
// Removes every item whose DeleteMark is 1, keeping the order of the rest; empties the
// pick list, refreshes the free variables and the bonds, and redraws.
void deletionPass(Workspace& ws);

}  // namespace ruvo
