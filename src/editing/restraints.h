// Apply in the restraint, constraint and HFIX modes: new instruction lines in front of
// L.S./CGLS, or refinement attributes changed on the picked atoms.
#pragma once

#include <string>

namespace ruvo {

class Workspace;

// "HFIX 43 -1.2", "HFIX 137 -1.5": the head of an HFIX line for codes m and n.
std::string hfixHead(int m, int n);

// HFIX, ANIS, SADI, FLAT, SAME, DELU: one instruction listing the picked atoms.
void applyHfix(Workspace& ws);
void applyListInstruction(Workspace& ws, const std::string& keyword);
// Two picks each; with any other pick list nothing happens and the picks stay.
void applyDfix(Workspace& ws);
void applyBind(Workspace& ws);
void applyPart(Workspace& ws);
void applyBeIso(Workspace& ws);
// Opens "Setting the Parameter" for the picks, which stay.
void applyParam(Workspace& ws);

}  // namespace ruvo
