#include "model/ins_save.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/commands.h"
#include "app/open_file.h"
#include "app/program_title.h"
#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "crystal/geometry.h"
#include "model/ins_writer.h"
#include "model/label_checks.h"

namespace ruvo {

namespace fs = std::filesystem;

namespace {

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Where a save writes, what it moves away first, and the marker number.
struct SavePlan {
  std::string target;      // the instruction file written
  std::string backupFrom;  // the file kept under the backup name (empty: none exists)
  std::string backupTo;
  int marker = 0;
};

// The first number from `first` on whose backup name is free; 1000 when none is.
int firstFreeNumber(const std::string& stem, int first) {
  int k = first;
  while (k < 1000 && exists(stem + threeDigits(k))) ++k;
  return k;
}

SavePlan planSave(const std::string& file, const std::string& title) {
  SavePlan plan;
  const std::string ext = file.substr(file.size() - 3);
  const std::string stem = file.substr(0, file.size() - 3);
  if (ext == "INS" || ext == "ins" || ext == "RES" || ext == "res") {
    int n = markerNumber(title);
    // An unmarked file starts the numbering at 000; an existing .000 from elsewhere is
    // never replaced, the next free number is taken instead.
    int k = firstFreeNumber(stem, n < 0 ? 0 : n + 1);
    plan.marker = k >= 1000 ? 0 : k;
    plan.target = upperText(ext) == "RES" ? file.substr(0, file.size() - 4) + ".ins" : file;
    if (exists(file)) {
      plan.backupFrom = file;
      plan.backupTo = stem + threeDigits(plan.marker);
    }
  } else {
    // A backup or the ".bak" copy is open: the save goes to the ".ins" beside it.
    int j = firstFreeNumber(stem, 0);
    plan.marker = j == 0 ? 0 : j - 1;
    plan.target = stem + "ins";
    if (exists(plan.target)) {
      plan.backupFrom = plan.target;
      plan.backupTo = stem + (j < 1000 ? threeDigits(j) : "1000");
    }
  }
  return plan;
}

// Writes every line to `path`; false (and no file left behind) when that fails.
bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
      for (const std::string& line : lines) out << line << '\n';
      out.flush();
      if (out) return true;
    }
  }
  std::error_code ec;
  fs::remove(path, ec);
  return false;
}

std::string nothingChanged(const SavePlan& plan) {
  return " Nothing was saved: " + (plan.backupFrom.empty() ? plan.target : plan.backupFrom) +
         " is unchanged and the structure in Ruvo is kept as it is.";
}

bool commitSave(Workspace& ws, const SavePlan& plan, const std::vector<std::string>& lines) {
  const std::string temp = plan.target + ".ruvo-new";
  std::error_code ec;
  if (!writeLines(temp, lines)) {
    ws.platform.message("Ruvo cannot write the new file in the folder " +
                        folderOf(plan.target).string() +
                        " (the folder may be read-only or the disk full)." + nothingChanged(plan));
    return false;
  }
  if (!plan.backupFrom.empty()) {
    if (exists(plan.backupTo)) {
      fs::remove(temp, ec);
      ws.platform.message("The previous file cannot be kept as " + plan.backupTo +
                          " because a file of that name exists already." + nothingChanged(plan) +
                          " Move or rename " + plan.backupTo + " and save again.");
      return false;
    }
    fs::rename(plan.backupFrom, plan.backupTo, ec);
    if (ec) {
      fs::remove(temp, ec);
      ws.platform.message("The previous file cannot be moved to " + plan.backupTo + " (" +
                          ec.message() + ")." + nothingChanged(plan));
      return false;
    }
  }
  fs::rename(temp, plan.target, ec);
  if (ec) {
    std::error_code undo;
    if (!plan.backupFrom.empty()) fs::rename(plan.backupTo, plan.backupFrom, undo);
    fs::remove(temp, undo);
    ws.platform.message("The new file cannot be put in place as " + plan.target + " (" +
                        ec.message() + ")." + nothingChanged(plan));
    return false;
  }
  return true;
}

}  // namespace

std::string numberedName(const std::string& file, int number) {
  return file.substr(0, file.size() - 3) + threeDigits(number);
}

void SaveIns1Click(Workspace& ws) {
  StructureModel& m = ws.model;
  if (ws.InsFileName.size() < 4 || m.CommandCount == 0) {
    ws.platform.message("There is no instruction file open to save.");
    return;
  }
  const std::string date = padOrCut(ws.platform.nowText(), 19);
  SavePlan plan = planSave(ws.InsFileName, m.CommandLine[0]);
  const std::string title = markedTitle(m.CommandLine[0], date, plan.marker);

  std::vector<std::string> lines = insFileLines(m);
  lines[0] = title;
  if (!commitSave(ws, plan, lines)) return;

  m.CommandLine[0] = title;
  if (plan.target != ws.InsFileName) {
    ws.InsFileName = plan.target;
    showFileCaption(ws);
  }
  TextFileRead written = readTextFile(plan.target);
  ws.FileBuffer = written.ok ? written.lines : lines;
  const std::string bak = plan.target.substr(0, plan.target.size() - 4) + ".bak";
  std::string error = writeTextFileSafely(bak, ws.FileBuffer);
  if (!error.empty()) ws.platform.message(error + " (The file itself was saved.)");
  ws.modified = false;
  ws.status = "Saved " + fs::path(plan.target).filename().string();
  if (!plan.backupFrom.empty())
    ws.status += "; previous file kept as " + fs::path(plan.backupTo).filename().string();
  DuplicationCheckClick(ws);
}

void CreateNewIns1Click(Workspace& ws) {
  StructureModel& m = ws.model;
  std::optional<fs::path> chosen = ws.platform.saveFileDialog(
      {ws.LastFolder, "NewOne.ins", "*.ins", "Save All Expanded Atoms As a New *.ins"});
  if (!chosen) return;

  // Every held atom, copies included, back in the cell from where it is drawn.
  const auto& frame = ws.view.FramePoint;
  struct Row {
    std::string label;
    int sfac;
    std::array<std::string, 3> xyz;
  };
  std::vector<Row> rows;
  auto addRow = [&](int kind, int i, const std::string& label, int sfac) {
    const std::size_t a = static_cast<std::size_t>(i);
    const double x = m.CartX[static_cast<std::size_t>(kind)][a] - frame[9][0];
    const double y = m.CartY[static_cast<std::size_t>(kind)][a] - frame[9][1];
    const double z = m.CartZ[static_cast<std::size_t>(kind)][a] - frame[9][2];
    Row row{label, sfac, {}};
    for (int c = 1; c <= 3; ++c) {
      row.xyz[static_cast<std::size_t>(c - 1)] =
          cutText(shortestText(CartToFrac(frame, c, x, y, z)), 12);
    }
    rows.push_back(row);
  };
  for (int j = 1; j <= m.NonHTotal; ++j)
    addRow(1, j, m.NonHLabel[static_cast<std::size_t>(j)], m.NonHSfac[static_cast<std::size_t>(j)]);
  for (int k = 1; k <= m.HTotal; ++k)
    addRow(2, k, m.HLabel[static_cast<std::size_t>(k)], m.HSfac[1]);

  StringGrid& table = ws.windows.workingCoordinates.table;
  table.truncate(1);
  for (const Row& row : rows) table.appendRow({row.label, row.xyz[0], row.xyz[1], row.xyz[2]});

  std::vector<std::string> lines;
  for (int r = 0; r < m.CommandCount; ++r) {
    const std::string& line = m.CommandLine[static_cast<std::size_t>(r)];
    if (!beginsWith(line, "FVAR")) lines.push_back(line);
  }
  lines.push_back("FVAR" + fixedText(m.FvarCount > 0 ? m.Fvar[1] : 0.0, 12, 4));
  for (const Row& row : rows) {
    std::string line =
        padOrCut(row.label, 5) + (row.sfac < 10 ? " " : "") + std::to_string(row.sfac);
    for (const std::string& text : row.xyz)
      line += fixedText(parseNumber(text).value_or(0.0), 12, 6);
    lines.push_back(line + fixedText(11.0, 12, 6) + fixedText(0.05, 11, 6));
  }
  lines.push_back(m.HklfLine);
  lines.push_back("END");
  std::string error = writeTextFileSafely(*chosen, lines);
  if (!error.empty()) ws.platform.message(error);
}

}  // namespace ruvo
