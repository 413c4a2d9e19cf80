// Dropping the free variables nothing uses and renumbering the rest, with the command
// lines that refer to free variables kept in step.
//
// Uses of free variable m (2 and up) are:
//  - an atom parameter code of magnitude 20 or more whose tens give m (31 and -31.5 are 3);
//  - in a command line, the same coding in a field that SHELXL reads as a coded number:
//      PART n sof           sof
//      DFIX/DANG d ...      d        (also with a residue suffix, DFIX_1)
//      CHIV V ...           V
//      AFIX mn d sof U      sof, U
//      HFIX mn U ...        U
//  - a free-variable number m_i of SUMP c sigma c1 m1 c2 m2 ...
// Fields from a "!" on are a comment. A line ending in "=" continues on the next one.
// A used free variable is never dropped; when the used ones move down to 2, 3, ..., atom
// codes and command fields follow: 41 becomes 21, -41.5 becomes -21.5, SUMP's 4 becomes 2,
// and a field keeps its own spelling apart from the tens ("41.000" becomes "21.000").
#pragma once

#include <string>
#include <vector>

namespace ruvo {

struct StructureModel;

// One free-variable reference in a command line.
struct FreeVariableReference {
  std::size_t line = 0;    // index into the lines given
  std::size_t start = 0;   // the field's position in that line
  std::size_t length = 0;  // the field's length
  int fvar = 0;            // the free variable it refers to
  bool coded = false;      // 10*m + p (true) or the plain number m (SUMP)
};

// The references in lines[begin .. end-1].
std::vector<FreeVariableReference> freeVariableReferences(const std::vector<std::string>& lines,
                                                          int begin, int end);

// A range of text lines that may refer to free variables.
struct CommandLineRange {
  std::vector<std::string>* lines = nullptr;
  int begin = 0;
  int end = 0;
};

// Which free variable became which: newNumber[m] for m = 1..old FvarCount, 0 = dropped.
struct FreeVariableRenumbering {
  std::vector<int> newNumber;
  bool changed() const;
};

// Marks free variables 2..FvarCount as used by the atom codes of non-H atoms
// 1..NonHCount and H atoms 1..HCount and by the references in `commands`, keeps Fvar[1]
// and the used ones in order, and rewrites every code and reference that moved.
FreeVariableRenumbering reassignFreeVariables(StructureModel& m,
                                              const std::vector<CommandLineRange>& commands);

// The code of free variable `from` rewritten for free variable `to`, keeping sign and the
// part below ten: (41, 4 -> 2) gives 21, (-31.5, 3 -> 2) gives -21.5.
double movedCode(double code, int from, int to);

}  // namespace ruvo
