// New instruction lines go in front of the refinement instruction (L.S. or CGLS), so that
// successive additions stack in the order they were made.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace ruvo {

class Workspace;
struct StructureModel;

// The remembered rows of the well-known commands, LsRow first.
std::array<int*, 10> rememberedRows(StructureModel& model);

// The instructions that the command editors add with one button each: the button's
// handler name (without the window prefix), the line added and the button's caption.
struct QuickInstruction {
  const char* handler;
  const char* line;
  const char* caption;
};
inline constexpr QuickInstruction kQuickInstructions[] = {
    {"ACTAClick", "ACTA", "ACTA"},          {"BONDClick", "BOND", "BOND"},
    {"AllAnisoClick", "ANIS", "All Aniso"}, {"SPECClick", "SPEC 0.2", "SPEC"},
    {"TEMPClick", "TEMP 296", "TEMP (dC)"}, {"BONDHClick", "BOND $H", "BOND $H"},
    {"CONFClick", "CONF", "CONF"}};

// Inserts `lines` at LsRow: later command lines move down, every remembered row after
// LsRow moves with them, and LsRow ends below the new lines. Without an L.S. or CGLS line
// (LsRow 0) they go at the end of the command lines. Throws CommandError (model
// unchanged) when the command lines would exceed their capacity.
void insertCommandLines(StructureModel& model, const std::vector<std::string>& lines);

// Splits an instruction longer than 80 characters into lines that end with "=" (the
// continuation mark), each continuation beginning with the blank it was broken at.
std::vector<std::string> wrapInstruction(std::string text);

}  // namespace ruvo
