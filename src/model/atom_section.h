// Keeping the lines among the atoms that the model has no field for (NonHLinesBefore,
// HLinesBefore, HBeforeNonH, LinesAfterAtoms) in step with deletions.
#pragma once

#include <vector>

#include "model/free_variable_cleanup.h"

namespace ruvo {

struct StructureModel;

// The kept lines of every atom and those after the last atom, for the free-variable
// clean-up: a PART line with a free variable or a SUMP among the atoms uses it as much as
// a command line does.
std::vector<CommandLineRange> atomSectionLineRanges(StructureModel& model);

// Call once for every atom removed from the model, before its arrays are shifted and with
// NonHCount/HCount still counting it. The lines that stood before the atom move to the
// front of the lines of what the writer puts next (the next free H atom standing at the
// same place, the next non-H atom, or the end of the atom section), and the kept-line
// arrays are shifted down like the model's own. Free H atoms that stood before a removed
// non-H atom then stand before the atom that follows it. Peaks (kind 3) carry no lines.
void removeAtomSectionLines(StructureModel& model, int kind, int index);

// The same for every atom of `kind` whose DeleteMark is 1, at once: call it before the
// marked atoms are dropped from the model's arrays.
void removeMarkedAtomSectionLines(StructureModel& model, int kind);

// The value a PART number is held as (8 bits, so PART -1 is 255) and the number it stands
// for when written back (255 is written as -1).
int heldPartNumber(long long written);
int writtenPartNumber(int held);

}  // namespace ruvo
