// Reading the sections of a SHELXL listing (*.lst) that the listing tools show.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ruvo {

// The listing beside an instruction file: the name without its last four characters and
// ".lst" (x.ins and x.res both give x.lst); empty when the name is too short.
std::string listingFileName(const std::string& insFileName);

class Workspace;

// The lines of the listing beside the open instruction file, without their line ends;
// nullopt when there is none. A listing that exists but cannot be read is reported.
std::optional<std::vector<std::string>> readListing(Workspace& ws);

// The reflection table: the " Most Disagreeable Reflections" line and the lines after it
// up to the first empty line below the reflections. The reflections start below the column
// heading "h k l ..." and the empty line under it: in the fourth row after the marker in
// the older listings, further down where SHELXL explains its columns first. A listing with
// more than one such section gives the last one; none gives no rows.
struct ReflectionTable {
  std::vector<std::string> rows;
  int firstReflection = 4;  // the row of the first reflection
};
ReflectionTable disagreeableReflections(const std::vector<std::string>& listing);

// The split suggestions: of the atom lines that follow " Principal mean square atomic
// displacements U" and the line after it, up to the first empty line, those longer than
// 50 characters (SHELXL appends two split positions to such a line), each from column 30
// to its end. A listing with more than one such section gives the last one.
std::vector<std::string> splitSuggestionTails(const std::vector<std::string>& listing);

// Word `n` of a text cut at each blank followed by a non-blank (word 0 is what precedes the
// first cut), trimmed; with `toEnd` it runs to the end of the text. Empty when missing.
std::string wordAt(const std::string& text, std::size_t n, bool toEnd = false);

}  // namespace ruvo
