// Turning the model and its command lines back into the text of an instruction file.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

struct StructureModel;

// The characters an atom line keeps of a label: a longer one would be cut.
constexpr std::size_t kWrittenLabelWidth = 5;

// The start of an atom line: the label padded or cut to kWrittenLabelWidth and the SFAC
// number right-justified in two characters, with a blank between them where none is left.
std::string atomLineHead(const std::string& label, int sfac);

// The message that refuses a rename when one of the new labels (trimmed) is longer than an atom
// line keeps; empty when all fit.
std::string overlongLabelMessage(const std::vector<std::string>& newLabels);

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

// The residue each atom is written in, by atom number (nonH[1..NonHCount], h[1..HCount]):
// the class and number of the RESI line in force, upper-cased ("CCF3 1"), empty for none.
struct AtomResidues {
  std::vector<std::string> nonH, h;
};
AtomResidues atomResidues(const StructureModel& model);

// The text of a parameter's number as an atom line holds it (`width` characters, six
// decimals, a blank in front), by its code as codedNumber gives it; nothing when no number
// reads back as the value under that code: a freely refined value of 8 or more, a fixed
// one of 10 or more.
std::optional<std::string> parameterText(double code, double value, int width);

// The message that refuses a save because a parameter of an atom cannot be written
// (parameterText); empty when every one can.
std::string unwritableParameterMessage(const StructureModel& model);

// The command lines as written: a line that begins with one of `leftOut` is left out
// together with the lines it runs on over ("=" at its end).
std::vector<std::string> writtenCommandLines(const StructureModel& model,
                                             std::initializer_list<std::string_view> leftOut);

// The instruction file of the model: command lines (without FVAR and MOLE lines), FVAR
// lines, the atoms with their riding groups, PART changes and kept lines, the atoms the user
// added (in residue 0), HKLF and END.
std::vector<std::string> insFileLines(const StructureModel& model);

}  // namespace ruvo
