#include "model/ins_save.h"

#include <filesystem>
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
#include "windows/working_coordinates_window.h"

namespace ruvo {

namespace fs = std::filesystem;

namespace {

// A file kept under a numbered backup name before the new file takes its place.
struct Backup {
  std::string from, to;
};

// Where a save writes, what it moves away first, and the marker number.
struct SavePlan {
  std::string target;           // the instruction file written
  std::vector<Backup> backups;  // files kept under backup names (none: nothing exists yet)
  int marker = 0;
};

// The first number from `first` on whose backup name is free; 1000 when none is.
int firstFreeNumber(FileSystem& files, const std::string& stem, int first) {
  int k = first;
  while (k < 1000 && files.exists(stem + threeDigits(k))) ++k;
  return k;
}

SavePlan planSave(FileSystem& files, const std::string& file, const std::string& title) {
  SavePlan plan;
  const std::string ext = file.substr(file.size() - 3);
  const std::string stem = file.substr(0, file.size() - 3);
  if (ext == "INS" || ext == "ins" || ext == "RES" || ext == "res") {
    int n = markerNumber(title);
    // An unmarked file starts the numbering at 000; an existing .000 from elsewhere is
    // never replaced, the next free number is taken instead.
    int k = firstFreeNumber(files, stem, n < 0 ? 0 : n + 1);
    plan.marker = k >= 1000 ? 0 : k;
    plan.target = upperText(ext) == "RES" ? file.substr(0, file.size() - 4) + ".ins" : file;
    if (files.exists(file)) plan.backups.push_back({file, stem + threeDigits(plan.marker)});
    // Saving a result file replaces the instruction file beside it: that one is the user's
    // too and is kept under the next free number.
    if (plan.target != file && files.exists(plan.target)) {
      const int next = firstFreeNumber(files, stem, plan.marker + 1);
      plan.backups.push_back({plan.target, stem + (next < 1000 ? threeDigits(next) : "1000")});
    }
  } else {
    // A backup or the ".bak" copy is open: the save goes to the ".ins" beside it.
    int j = firstFreeNumber(files, stem, 0);
    plan.marker = j == 0 ? 0 : j - 1;
    plan.target = stem + "ins";
    if (files.exists(plan.target)) {
      plan.backups.push_back({plan.target, stem + (j < 1000 ? threeDigits(j) : "1000")});
    }
  }
  return plan;
}

std::string nothingChanged(const SavePlan& plan) {
  return " Nothing was saved: " + (plan.backups.empty() ? plan.target : plan.backups.front().from) +
         " is unchanged and the structure in Ruvo is kept as it is.";
}

// Puts the files moved so far back where they were, last first; false when one of them
// could not be put back.
bool undoBackups(FileSystem& files, const std::vector<Backup>& done) {
  bool all = true;
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    if (files.rename(it->to, it->from)) all = false;
  }
  return all;
}

// Writes the new file beside the target, moves the previous files to their backup names
// and puts the new one in place. Any failing step undoes the steps before it.
bool commitSave(Workspace& ws, const SavePlan& plan, const std::vector<std::string>& lines) {
  FileSystem& files = *ws.fileSystem;
  if (std::error_code error = writeTemporaryFile(files, plan.target, lines)) {
    ws.platform.message("Ruvo cannot write the new file in the folder " +
                        folderOf(plan.target).string() + " (" + error.message() + ")." +
                        nothingChanged(plan));
    return false;
  }
  const fs::path temp = temporaryNameFor(plan.target);
  std::vector<Backup> done;
  for (const Backup& backup : plan.backups) {
    if (files.exists(backup.to)) {
      undoBackups(files, done);
      files.remove(temp);
      ws.platform.message("The previous file cannot be kept as " + backup.to +
                          " because a file of that name exists already." + nothingChanged(plan) +
                          " Move or rename " + backup.to + " and save again.");
      return false;
    }
    if (std::error_code error = files.rename(backup.from, backup.to)) {
      undoBackups(files, done);
      files.remove(temp);
      ws.platform.message("The previous file cannot be moved to " + backup.to + " (" +
                          error.message() + ")." + nothingChanged(plan));
      return false;
    }
    done.push_back(backup);
  }
  if (std::error_code error = files.rename(temp, plan.target)) {
    files.remove(temp);
    std::string kept = nothingChanged(plan);
    if (!undoBackups(files, done)) {
      kept = " Nothing was saved: the previous file is now " + done.front().to +
             " and the structure in Ruvo is kept as it is.";
    }
    ws.platform.message("The new file cannot be put in place as " + plan.target + " (" +
                        error.message() + ")." + kept);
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
  if (std::string unwritable = unwritableParameterMessage(m); !unwritable.empty()) {
    ws.platform.message(unwritable);
    return;
  }
  const std::string date = padOrCut(ws.platform.nowText(), 19);
  SavePlan plan = planSave(*ws.fileSystem, ws.InsFileName, m.CommandLine[0]);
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
  std::string error = writeTextFileSafely(bak, ws.FileBuffer, *ws.fileSystem);
  if (!error.empty()) ws.platform.message(error + " (The file itself was saved.)");
  ws.modified = false;
  ws.status = "Saved " + fs::path(plan.target).filename().string();
  auto name = [](const std::string& path) { return fs::path(path).filename().string(); };
  for (const Backup& backup : plan.backups) {
    ws.status += plan.backups.size() == 1
                     ? "; previous file kept as " + name(backup.to)
                     : "; " + name(backup.from) + " kept as " + name(backup.to);
  }
  DuplicationCheckClick(ws);
}

void CreateNewIns1Click(Workspace& ws) {
  StructureModel& m = ws.model;
  std::optional<fs::path> chosen = ws.platform.saveFileDialog(
      {ws.LastFolder, "NewOne.ins", "*.ins", "Save All Expanded Atoms As a New *.ins"});
  if (!chosen) return;

  const std::vector<HeldAtomPosition> rows = heldAtomPositions(ws);
  fillWorkingCoordinates(ws.windows.workingCoordinates, rows);

  std::vector<std::string> lines = writtenCommandLines(m, {"FVAR"});
  lines.push_back("FVAR" + fixedText(m.FvarCount > 0 ? m.Fvar[1] : 0.0, 12, 4));
  for (const HeldAtomPosition& row : rows) {
    std::string line = atomLineHead(row.label, row.sfac);
    for (const std::string& text : row.xyz)
      line += fixedText(parseNumber(text).value_or(0.0), 12, 6);
    lines.push_back(line + fixedText(11.0, 12, 6) + fixedText(0.05, 11, 6));
  }
  lines.push_back(m.HklfLine);
  lines.insert(lines.end(), m.HklfContinuation.begin(), m.HklfContinuation.end());
  lines.push_back("END");
  std::string error = writeTextFileSafely(*chosen, lines, *ws.fileSystem);
  if (!error.empty()) ws.platform.message(error);
}

}  // namespace ruvo
