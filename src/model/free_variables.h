// Free variables and fixing codes: the refresh and clean-up run after every read and
// deletion, and the re-decoding of tied parameters.
#pragma once

#include <vector>

#include "model/free_variable_cleanup.h"

namespace ruvo {

class Workspace;
struct StructureModel;

// Cleans up the free variables (as ReAssignFV1Click), then writes the window's tables from
// the model; edits left in the tables are dropped.
void Update1Click(Workspace& ws);

// Drops the free variables that neither an atom code nor a command line uses and
// renumbers the rest, codes and command-line references alike; refreshes the tables.
void ReAssignFV1Click(Workspace& ws);

// Stores, for every parameter tied to a free variable, the value its code now stands for.
void Update4Click(StructureModel& m);

// Stores `value` in the model field of parameter `param` (1..10) of atom `atom` of kind
// `kind`; H atoms hold only x, y, z, sof and Uiso (parameters 1..5).
void setParamValue(StructureModel& m, int kind, int atom, int param, double value);

// The command lines that may refer to free variables.
std::vector<CommandLineRange> freeVariableCommandRanges(Workspace& ws);

}  // namespace ruvo
