// New instruction lines go in front of the refinement instruction (L.S. or CGLS), so that
// successive additions stack in the order they were made.
#pragma once

#include <string>
#include <vector>

namespace ruvo {

class Workspace;
struct StructureModel;

// Inserts `lines` at LsRow: later command lines move down, every remembered row after
// LsRow moves with them, and LsRow ends below the new lines. Without an L.S. or CGLS line
// (LsRow 0) they go at the end of the command lines. Throws CommandError (model
// unchanged) when the command lines would exceed their capacity.
void insertCommandLines(StructureModel& model, const std::vector<std::string>& lines);

// Splits an instruction longer than 80 characters into lines that end with "=" (the
// continuation mark), each continuation beginning with the blank it was broken at.
std::vector<std::string> wrapInstruction(std::string text);

}  // namespace ruvo
