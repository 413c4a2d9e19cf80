#include "editing/command_insertion.h"

#include "app/commands.h"
#include "model/structure_model.h"

namespace ruvo {

void insertCommandLines(StructureModel& model, const std::vector<std::string>& lines) {
  const int k = static_cast<int>(lines.size());
  if (k == 0) return;
  const int capacity = static_cast<int>(model.CommandLine.size());
  if (model.CommandCount + k > capacity) {
    throw CommandError("There is no room for " + std::to_string(k) +
                       " more command line(s): at most " + std::to_string(capacity) +
                       " are allowed (cmd_max in array_max.inf).");
  }
  // Without an L.S. or CGLS line among the command lines the new lines close them, just
  // before FVAR or the first atom; the title line always stays first.
  const bool hasLs = model.LsRow >= 1 && model.LsRow < model.CommandCount;
  const int at = hasLs ? model.LsRow : model.CommandCount;
  for (int row = model.CommandCount - 1; row >= at; --row) {
    model.CommandLine[static_cast<std::size_t>(row + k)] =
        std::move(model.CommandLine[static_cast<std::size_t>(row)]);
  }
  for (int n = 0; n < k; ++n)
    model.CommandLine[static_cast<std::size_t>(at + n)] = lines[static_cast<std::size_t>(n)];
  model.CommandCount += k;
  for (int* row : {&model.CellRow, &model.ZerrRow, &model.SfacRow, &model.UnitRow, &model.FmapRow,
                   &model.PlanRow, &model.ExtiRow, &model.WghtRow, &model.SpcgRow}) {
    if (*row > at) *row += k;
  }
  if (hasLs) model.LsRow += k;
}

std::vector<std::string> wrapInstruction(std::string text) {
  std::vector<std::string> lines;
  while (text.size() > 80) {
    // Positions count from 1: look for a blank from position 78 down to 5.
    std::size_t b = 4;
    for (std::size_t pos = 78; pos >= 5; --pos) {
      if (text[pos - 1] == ' ') {
        b = pos;
        break;
      }
    }
    lines.push_back(text.substr(0, b) + "=");
    text.erase(0, b - 1);
  }
  lines.push_back(std::move(text));
  return lines;
}

}  // namespace ruvo
