// The parameter table: every atom with its decoded parameters and a size class of its
// displacement parameters, as the window "Atomic Coordinates & Parameters" shows it.
#pragma once

#include <string>

namespace ruvo {

class StringGrid;
class Workspace;
struct StructureModel;

// "**tooLarge", "*Large", "aBitLarge" or "Normal" for the mean displacement q (Å²).
std::string displacementSizeClass(double q);

// The last column of a non-H atom's row ("###nonPos!" or a size class).
std::string nonHSizeClass(const StructureModel& m, int atom);
// The last column of an H atom's row ("Riding", empty, or a size class).
std::string hydrogenSizeClass(const StructureModel& m, int atom);

// A decoded value as the table shows it: rounded to seven decimals, at most 10 characters.
std::string parameterText(double value);

// Header row, one row per non-H atom, then one per H atom.
StringGrid parameterTable(const StructureModel& m);

// Refills the parameter table of the window "Atomic Coordinates & Parameters".
void XYZBUpdateClick(Workspace& ws);

}  // namespace ruvo
