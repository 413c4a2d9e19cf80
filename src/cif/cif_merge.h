// Merging the CIF that SHELXL writes and a diffractometer's data-reduction file (*.cif_od)
// into the template of the publication CIF, line by line. Every step works on the rows in
// memory and returns the messages for the user in the order they arise.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// Where a template row came from and whether it is written.
inline constexpr const char* kMarkShelx = "SHELX";    // filled from the refinement CIF
inline constexpr const char* kMarkRigaku = "Rigaku";  // filled from the data-reduction file
inline constexpr const char* kMarkCheck = "Check!";   // needs the user's revision
inline constexpr const char* kMarkOmit = "OMIT";      // not written
inline constexpr const char* kMarkRuvo = "RUVO";      // re-included by the user

struct TemplateRow {
  std::string marker;
  std::string text;
  bool operator==(const TemplateRow&) const = default;
};
using TemplateRows = std::vector<TemplateRow>;

// A row matches a data name when its first len(name)+2 characters, trimmed, equal it.
bool rowMatches(std::string_view row, std::string_view name);

// The name followed by blanks up to `column` characters, then the value.
std::string paddedItem(std::string_view name, std::size_t column, std::string_view value);

// Template file lines (trimmed) as rows with empty markers.
TemplateRows templateRowsFrom(const std::vector<std::string>& lines);

// True when some row opens a data block ("data_...").
bool hasDataBlock(const std::vector<std::string>& lines);

struct RefinementCif {
  std::vector<std::string> lines;        // as in the file, without line ends
  std::string blockName;                 // the file name without folder and extension
  std::string today;                     // the date written as the creation date
  std::optional<std::string> flackLine;  // the first line of Flack.rvo, when it exists
};

// Fills the template from the refinement CIF: creation date, formula, the two-line items,
// the single-line items, the loops, the hydrogen-bond table, the block names and the
// spelling fix.
std::vector<std::string> mergeRefinementCif(TemplateRows& rows, const RefinementCif& cif);

// Fills the crystal and measurement items from a data-reduction file.
void mergeDataReduction(TemplateRows& rows, const std::vector<std::string>& source);

// The lines that are written: every row not marked "OMIT".
std::vector<std::string> writtenLines(const TemplateRows& rows);

}  // namespace ruvo
