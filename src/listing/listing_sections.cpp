/*
 * Reads the listing that sits beside the open instruction file and cuts two sections out of it:
 * the most disagreeable reflections and the atom lines carrying split suggestions. Each section
 * starts at the last line that begins with its marker and ends at the first empty line after its
 * start. wordAt then takes single fields out of these lines for the windows.
 */
#include "listing/listing_sections.h"

#include <filesystem>

#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"

namespace ruvo {

namespace {

// Both markers begin with a blank, and they are compared against the start of a line only.
constexpr std::string_view kReflectionMarker = " Most Disagreeable Reflections";
constexpr std::string_view kDisplacementMarker = " Principal mean square atomic displacements U";

// The start of the last section: the row of the last line that begins with `marker`.
std::optional<std::size_t> lastMarkerRow(const std::vector<std::string>& listing,
                                         std::string_view marker) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < listing.size(); ++i) {
    // Later matches overwrite earlier ones, so the last section in the listing wins.
    if (listing[i].compare(0, marker.size(), marker) == 0) found = i;
  }
  return found;
}

// Rows from `first` up to the first empty line or the end of the listing.
std::size_t sectionEnd(const std::vector<std::string>& listing, std::size_t first) {
  std::size_t end = first;
  while (end < listing.size() && !listing[end].empty()) ++end;
  return end;
}

}  // namespace

std::string listingFileName(const std::string& insFileName) {
  // "x.ins" gives "x.lst"; a name of four characters or fewer, such as ".ins", gives an empty
  // name, which readListing treats as no listing.
  if (insFileName.size() <= 4) return {};
  return insFileName.substr(0, insFileName.size() - 4) + ".lst";
}

std::optional<std::vector<std::string>> readListing(Workspace& ws) {
  const std::string path = listingFileName(ws.InsFileName);
  std::error_code ec;
  // A missing listing is silent; the error_code form keeps filesystem errors from throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  TextFileRead file = readTextFile(path);
  if (!file.ok) {
    ws.platform.message(file.error);
    return std::nullopt;
  }
  dropCarriageReturns(file.lines);
  return std::move(file.lines);
}

ReflectionTable disagreeableReflections(const std::vector<std::string>& listing) {
  std::optional<std::size_t> marker = lastMarkerRow(listing, kReflectionMarker);
  if (!marker) return {};
  // The default when no "h k l" heading appears within the seven rows after the marker.
  std::size_t first = *marker + 4;
  // Example: a marker at row 100 with its heading at row 103 gives first = 105, so firstReflection
  // = 5.
  for (std::size_t i = *marker + 1; i < std::min(listing.size(), *marker + 8); ++i) {
    const std::vector<std::string> fields = splitFields(listing[i]);
    if (fields.size() >= 3 && fields[0] == "h" && fields[1] == "k" && fields[2] == "l") {
      first = i + 2;
      break;
    }
  }
  // The clamp keeps first inside the listing when the marker is near its end.
  first = std::min(first, listing.size());
  const std::size_t end = sectionEnd(listing, first);
  // The rows include the marker line, and firstReflection is counted from it, so it indexes the
  // rows directly.
  return {{listing.begin() + static_cast<std::ptrdiff_t>(*marker),
           listing.begin() + static_cast<std::ptrdiff_t>(end)},
          static_cast<int>(first - *marker)};
}

std::vector<std::string> splitSuggestionTails(const std::vector<std::string>& listing) {
  std::optional<std::size_t> marker = lastMarkerRow(listing, kDisplacementMarker);
  if (!marker) return {};
  // Skips the marker and the line after it.
  const std::size_t first = std::min(*marker + 2, listing.size());
  const std::size_t end = sectionEnd(listing, first);
  std::vector<std::string> tails;
  for (std::size_t i = first; i < end; ++i) {
    // Only lines longer than 50 characters are kept; substr(29) starts at column 30.
    if (listing[i].size() > 50) tails.push_back(listing[i].substr(29));
  }
  return tails;
}

std::string wordAt(const std::string& text, std::size_t n, bool toEnd) {
  const std::vector<std::string> words = splitAtWordStarts(text);
  // An n beyond the last word gives an empty string.
  if (n >= words.size()) return {};
  if (!toEnd) return trimText(words[n]);
  std::string rest;
  // The pieces are joined unchanged, keeping their blanks, and only the ends are trimmed.
  for (std::size_t i = n; i < words.size(); ++i) rest += words[i];
  return trimText(rest);
}

}  // namespace ruvo
