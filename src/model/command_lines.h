// Command lines as a table of fields, and the carrying of atom renames into the restraint
// and constraint commands that name atoms.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

class StringGrid;
class Workspace;

// The fields of a command line: the line trimmed and split at blanks, each field trimmed.
// An empty line has one empty field.
std::vector<std::string> commandFields(std::string_view line);

// True when a command's first field starts with a command word whose later fields may
// name atoms (DFIX, SADI, SAME, EADP, ...). Residue suffixes such as "SADI_1" count.
bool isLabelBearingCommand(std::string_view firstField);

struct LabelRename {
  std::string oldName;
  std::string newName;
};

struct LabelRewrite {
  bool replaced = false;         // some field named an old label
  std::vector<int> changedRows;  // command rows whose text was rebuilt
};

// Carries `renames` into lines[firstRow .. count-1] (line 0 of the command lines is the
// title) and fills `table` with the fields of every line (row r = line r, fields from
// column 1; the table is as wide as the longest line needs). All old names are matched against the
// fields as read, so a map that swaps two labels, or renames C1 to C2 and C2 to C3, never chains. A
// field "C1_2" (a label with a residue or symmetry suffix) follows the rename of C1, and so do
// the labels on the continuation lines (after a line ending in "=") of an instruction that names
// atoms. Only the rows whose fields changed are rebuilt, with single blanks between fields (a
// continuation keeps its leading blanks); every other line keeps its spacing.
LabelRewrite rewriteLabelReferences(std::vector<std::string>& lines, int count,
                                    const std::vector<LabelRename>& renames, StringGrid& table,
                                    int firstRow = 1);

// The pairs held in rows 1.. of the two-column working grid.
std::vector<LabelRename> renameMapFrom(const StringGrid& workGrid);

// What renumbering gives the picked atoms: the element text shown in the edit panel
// followed by the running number from `startNumber`.
struct RenumberNames {
  std::string elementText;
  int startNumber = 1;
};

// Rebuilds the command table and carries the rename map of WorkGrid into the command
// lines and into the restraints kept among the atoms, telling the user when any label
// was replaced. With `renumber`, WorkGrid is first
// filled from the picks (old label, element text + running number).
void DecodeCommandsClick(Workspace& ws, const std::optional<RenumberNames>& renumber = {});

// Gives atom `index` of `kind` the label `text` upper-cased (at most 8 characters) and
// carries the rename into the command lines. When another atom of the kind already has
// that label (ignoring case), tells the user and changes nothing; returns false then.
bool renameAtom(Workspace& ws, int kind, int index, const std::string& text);

}  // namespace ruvo
