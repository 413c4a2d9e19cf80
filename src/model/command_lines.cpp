#include "model/command_lines.h"

#include <algorithm>
#include <array>

#include "app/workspace.h"
#include "common/text.h"
#include "editing/naming.h"
#include "model/atom_section.h"

namespace ruvo {

namespace {

constexpr const char* kRenamedMessage =
    "Ruvo has conducted renmubering the labels in your command lines, too!  It is safer to do "
    "this via Renumber whole through each element at the same time!  You can check the details "
    "at the File/Show_the_Working_Grids later!";

// Every SHELXL instruction that names atoms.
constexpr std::array<const char*, 26> kLabelBearingWords = {
    "HFIX", "DFIX", "SADI", "FLAT", "SAME", "DELU", "ANIS", "BIND", "SIMU",
    "BOND", "CONF", "MPLA", "RTAB", "EADP", "EXYZ", "BLOC", "ISOR", "CHIV",
    "CONN", "OMIT", "FREE", "DANG", "RIGU", "HTAB", "NCSY", "XNPD"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && upperText(a) == upperText(b);
}

// The text that stands for map row k between the two passes.
std::string placeholder(std::size_t k) {
  return "RN" + std::to_string(k);
}

// A field after the first pass: its text and the map row it now stands for (0 = none).
struct MarkedField {
  std::string text;
  std::size_t renameRow = 0;
  std::string suffix;  // "_2" of "C1_2"
};

// First pass for one field: the first old name that names it, whole or before "_" (a
// residue or symmetry suffix) or before a "=" that ends the line.
void markField(MarkedField& field, const std::vector<LabelRename>& renames) {
  std::string_view core = field.text;
  std::string_view mark;
  if (core.size() > 1 && core.back() == '=') {
    core.remove_suffix(1);
    mark = "=";
  }
  for (std::size_t k = 0; k < renames.size(); ++k) {
    const std::string& oldName = renames[k].oldName;
    if (equalsIgnoringCase(core, oldName)) {
      field.renameRow = k + 1;
      field.suffix = mark;
    } else if (oldName.size() < core.size() && core[oldName.size()] == '_' &&
               equalsIgnoringCase(core.substr(0, oldName.size()), oldName)) {
      field.renameRow = k + 1;
      field.suffix = std::string(core.substr(oldName.size())) + std::string(mark);
    }
    if (field.renameRow != 0) {
      field.text = placeholder(field.renameRow) + field.suffix;
      return;
    }
  }
}

std::vector<LabelRename> usableRenames(const std::vector<LabelRename>& renames) {
  std::vector<LabelRename> usable;
  for (const LabelRename& rename : renames) {
    LabelRename trimmed{trimText(rename.oldName), trimText(rename.newName)};
    // An empty name would match every suffix or leave a hole in the line.
    if (trimmed.oldName.empty() || trimmed.newName.empty()) trimmed = {};
    usable.push_back(std::move(trimmed));
  }
  return usable;
}

void writeRow(StringGrid& table, int row, const std::vector<std::string>& fields, int width) {
  std::vector<std::string> cells(static_cast<std::size_t>(width));
  std::copy(fields.begin(), fields.end(), cells.begin() + 1);
  table.setRow(row, std::move(cells));
}

}  // namespace

std::vector<std::string> commandFields(std::string_view line) {
  std::vector<std::string> fields;
  for (const std::string& field : splitAtWordStarts(trimText(line))) {
    fields.push_back(trimText(field));
  }
  if (fields.empty()) fields.emplace_back();
  return fields;
}

bool isLabelBearingCommand(std::string_view firstField) {
  const std::string word = commandWord(firstField);
  return std::any_of(kLabelBearingWords.begin(), kLabelBearingWords.end(),
                     [&word](const char* known) { return word == known; });
}

LabelRewrite rewriteLabelReferences(std::vector<std::string>& lines, int count,
                                    const std::vector<LabelRename>& renames, StringGrid& table,
                                    int firstRow) {
  count = std::clamp(count, 0, static_cast<int>(lines.size()));
  std::vector<std::vector<std::string>> fields(static_cast<std::size_t>(count));
  std::size_t widest = 0;
  for (int r = 0; r < count; ++r) {
    fields[static_cast<std::size_t>(r)] = commandFields(lines[static_cast<std::size_t>(r)]);
    widest = std::max(widest, fields[static_cast<std::size_t>(r)].size());
  }
  // Long lines widen the table; no field is ever dropped.
  const int width = static_cast<int>(widest) + 1;
  table = StringGrid();
  for (int r = 0; r < count; ++r) writeRow(table, r, fields[static_cast<std::size_t>(r)], width);

  const std::vector<LabelRename> usable = usableRenames(renames);
  LabelRewrite result;
  // A line after one that ends with "=" continues that instruction: all its fields may be
  // labels when the instruction names atoms.
  bool continues = false, continuedNamesAtoms = false;
  for (int r = std::max(firstRow, 0); r < count; ++r) {
    std::vector<std::string>& row = fields[static_cast<std::size_t>(r)];
    std::string& line = lines[static_cast<std::size_t>(r)];
    const bool continuation = continues;
    const bool namesAtoms = continuation ? continuedNamesAtoms : isLabelBearingCommand(row[0]);
    continues = continuesOnNextLine(line);
    continuedNamesAtoms = namesAtoms;
    if (!namesAtoms) continue;
    const std::size_t firstLabel = continuation ? 0 : 1;
    std::vector<MarkedField> marked(row.size());
    for (std::size_t f = firstLabel; f < row.size(); ++f) {
      marked[f].text = row[f];
      markField(marked[f], usable);
      if (marked[f].renameRow != 0) {
        result.replaced = true;
        table.setCell(r, static_cast<int>(f) + 1, marked[f].text);
      }
    }
    // Second pass: only the fields the first pass turned into placeholders take a new
    // name, so a label that happens to read like a placeholder is left alone.
    bool changed = false;
    for (std::size_t f = firstLabel; f < row.size(); ++f) {
      if (marked[f].renameRow == 0) continue;
      std::string renamed = usable[marked[f].renameRow - 1].newName + marked[f].suffix;
      changed = changed || renamed != row[f];
      row[f] = renamed;
      table.setCell(r, static_cast<int>(f) + 1, renamed);
    }
    if (!changed) continue;
    std::string text;
    for (const std::string& field : row) text += (text.empty() ? "" : " ") + field;
    // A continuation keeps the blanks it began with, which tell SHELXL what it is.
    std::string indent = continuation ? line.substr(0, line.find_first_not_of(' ')) : "";
    if (continuation && indent.empty()) indent = " ";
    line = indent + trimText(text);
    result.changedRows.push_back(r);
  }
  return result;
}

std::vector<LabelRename> renameMapFrom(const StringGrid& workGrid) {
  std::vector<LabelRename> renames;
  for (int r = 1; r < workGrid.rowCount(); ++r) {
    renames.push_back({workGrid.cell(r, 0), workGrid.cell(r, 1)});
  }
  return renames;
}

void DecodeCommandsClick(Workspace& ws, const std::optional<RenumberNames>& renumber) {
  StructureModel& m = ws.model;
  if (renumber && m.PickCount > 0) {
    ws.WorkGrid = StringGrid({"OldName", "NewName"});
    for (int n = 1; n <= m.PickCount; ++n) {
      const int kind = m.PickList[1][static_cast<std::size_t>(n)];
      const auto index = static_cast<std::size_t>(m.PickList[2][static_cast<std::size_t>(n)]);
      std::string oldName;
      if (kind == kNonH) oldName = trimText(m.NonHLabel[index]);
      if (kind == kHydrogen) oldName = trimText(m.HLabel[index]);
      ws.WorkGrid.setRow(n, {oldName, trimText(renumber->elementText +
                                               std::to_string(renumber->startNumber + n - 1))});
    }
  }
  const std::vector<LabelRename> renames = renameMapFrom(ws.WorkGrid);
  LabelRewrite rewrite =
      rewriteLabelReferences(m.CommandLine, m.CommandCount, renames, ws.CommandTable);
  bool replaced = rewrite.replaced;
  bool changed = !rewrite.changedRows.empty();
  // Restraints placed among the atoms name atoms just as the command lines do.
  for (const CommandLineRange& kept : atomSectionLineRanges(m)) {
    StringGrid scratch;
    rewrite = rewriteLabelReferences(*kept.lines, kept.end, renames, scratch, kept.begin);
    replaced = replaced || rewrite.replaced;
    changed = changed || !rewrite.changedRows.empty();
  }
  if (changed) ws.modified = true;
  if (replaced) ws.platform.message(kRenamedMessage);
}

bool renameAtom(Workspace& ws, int kind, int index, const std::string& text) {
  StructureModel& m = ws.model;
  std::vector<std::string>& labels = kind == kNonH ? m.NonHLabel : m.HLabel;
  const int count = kind == kNonH ? m.NonHCount : m.HCount;
  const std::string newLabel = upperText(trimText(text));
  const std::string oldLabel = upperText(trimText(labels[static_cast<std::size_t>(index)]));
  if (newLabel == oldLabel) return true;
  if (refuseOverlongLabels(ws, {newLabel})) return false;
  for (int j = 1; j <= count; ++j) {
    if (j != index && upperText(trimText(labels[static_cast<std::size_t>(j)])) == newLabel) {
      ws.platform.message("The name is already in use!  Try again after solving this problem!!");
      return false;
    }
  }
  ws.WorkGrid = StringGrid({"OldName", "NewName"});
  ws.WorkGrid.appendRow({oldLabel, newLabel});
  DecodeCommandsClick(ws);
  labels[static_cast<std::size_t>(index)] = cutText(newLabel, 8);
  return true;
}

}  // namespace ruvo
