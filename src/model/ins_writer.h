// Turning the model and its command lines back into the text of an instruction file.
#pragma once

#include <string>
#include <vector>

namespace ruvo {

struct StructureModel;

// A free-variable value as written on FVAR lines: three blanks and 7 characters, or two
// blanks and 8 characters when negative; the shortest text cut (not rounded), with a
// point appended if it has none, padded with "0" (0.123456789 gives "   0.12345").
std::string fvarValueText(double value);

// The TITL line with the save marker: the first 49 characters of `titl` (padded), three
// blanks, `date` padded or cut to 19, a blank, `number` as three digits and " RUVO".
// A marker or backup number as three digits with leading zeros ("007").
std::string threeDigits(int number);

std::string markedTitle(const std::string& titl, const std::string& date, int number);

// The number of a marked TITL line (one that ends in "RUVO"), or -1 when it has none.
int markerNumber(const std::string& titl);

// The instruction file of the model: command lines (without FVAR and MOLE lines), FVAR
// lines, the atoms with their riding groups, PART changes and kept lines, HKLF and END.
std::vector<std::string> insFileLines(const StructureModel& model);

}  // namespace ruvo
