// CIF generation: any refinement CIF and any data-reduction file merge into the shipped
// template, and the merged rows are written out.
#include "cif/cif_merge.h"
#include "common/text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruvo;
  static const std::vector<std::string> templateLines = [] {
    std::vector<std::string> lines = splitLines(fuzzing::startFileContent("template.cif"));
    for (std::string& line : lines) line = trimText(line);
    return lines;
  }();
  const std::string text = fuzzing::textOf(data, size);
  if (text.find('\0') != std::string::npos) return 0;  // refused as binary before merging
  std::vector<std::string> lines = splitLines(text);
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  TemplateRows rows = templateRowsFrom(templateLines);
  // The same text as the refinement CIF (with and without a Flack.rvo line) and as the
  // data-reduction file: the two merges see different items of it.
  if (hasDataBlock(lines)) {
    mergeRefinementCif(rows, RefinementCif{lines, "fuzz", "2026-12-13", std::nullopt});
    TemplateRows again = templateRowsFrom(templateLines);
    mergeRefinementCif(again, RefinementCif{lines, "", "", lines.empty() ? "" : lines[0]});
  }
  mergeDataReduction(rows, lines);
  writtenLines(rows);
  return 0;
}
