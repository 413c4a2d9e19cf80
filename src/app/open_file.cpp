/*
 * Opens instruction files into the workspace. The flow runs readTrimmedLines, then
 * dropResultPreamble, then a TITL check in loadFile, then the swap of FileBuffer and InsFileName,
 * and finally runSpine, which resets history, clears window lists, parses with FileProcess,
 * rebuilds extents and bonds, and draws. The entry points differ in whether they ask before
 * discarding changes, which message a missing TITL gives, and whether the folder is remembered.
 * The folder memory lives in three places: RunFolderMemory, the dirinf file in StartFolder, and
 * the process's current directory.
 */
#include "app/open_file.h"

#include <algorithm>
#include <system_error>

#include "app/program_title.h"
#include "app/settings_commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "crystal/bonds.h"
#include "editing/modes.h"
#include "editing/unsaved_changes.h"
#include "graphics/display_options.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"
#include "model/file_process.h"
#include "model/ins_reader.h"

namespace ruvo {

namespace {

// This message is used by the open dialog and openFile; the file list uses the shorter one below.
constexpr const char* kNoTitlMessage =
    "The first line does not start with a TITL line!  Check the file content!";
constexpr const char* kNoTitlInListMessage = "There is no TITL at the head of this file!!";

// Errors are swallowed through `ec`, so a missing or unreadable folder simply leaves the current
// directory where it was.
void changeFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!folder.empty() && std::filesystem::is_directory(folder, ec)) {
    std::filesystem::current_path(folder, ec);
  }
}

std::filesystem::path currentFolder() {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::current_path(ec);
  // An empty path signals that the current directory could not be read.
  return ec ? std::filesystem::path() : folder;
}

}  // namespace

// Priority order: RunFolderMemory when it is anything other than "000", otherwise a non-blank
// first line of dirinf, otherwise the current folder.
void prepareLastFolder(Workspace& ws) {
  // StartFolder is captured before changeFolder below moves the current directory, and only while
  // no file is open and none was set.
  if (ws.InsFileName.empty() && ws.StartFolder.empty()) ws.StartFolder = currentFolder();
  ws.LastFolder = currentFolder();
  if (ws.RunFolderMemory != "000") {
    ws.LastFolder = ws.RunFolderMemory;
  } else {
    std::error_code ec;
    const std::filesystem::path dirinf = ws.StartFolder / "dirinf";
    if (std::filesystem::exists(dirinf, ec)) {
      TextFileRead file = readTextFile(dirinf);
      if (file.ok && !file.lines.empty() && !trimText(file.lines[0]).empty()) {
        ws.LastFolder = trimText(file.lines[0]);
      }
    }
  }
  // Later relative names, such as the file list's bare names, resolve against this directory.
  changeFolder(ws.LastFolder);
}

void rememberFolderOf(Workspace& ws, const std::filesystem::path& file) {
  // All three stores are updated together: RunFolderMemory now outranks dirinf within this run,
  // and dirinf carries the folder to the next run. A failure to write dirinf is only reported.
  ws.LastFolder = folderOf(file);
  changeFolder(ws.LastFolder);
  ws.RunFolderMemory = ws.LastFolder.string();
  std::string error =
      writeTextFileSafely(ws.StartFolder / "dirinf", {ws.LastFolder.string()}, *ws.fileSystem);
  if (!error.empty()) ws.platform.message(error);
}

// Result files of SHELXL-2014 begin with a blank line and that creation line before TITL.
// Blank lines and the one creation line are dropped when TITL follows them; anything else
// ahead of TITL stays, and the file is refused as any other.
void dropResultPreamble(std::vector<std::string>& lines) {
  // Example: ["", creation line, "", "TITL x"] gives first = 3 and those three lines are erased. A
  // file that starts with TITL gives first = 0 and stays unchanged. For ["", "REM"], first = 1
  // does not reach TITL, so the lines are kept and then refused.
  std::size_t first = 0;
  auto skipBlank = [&] {
    while (first < lines.size() && lines[first].empty()) ++first;
  };
  skipBlank();
  if (first < lines.size() && isCreationLine(lines[first])) {
    ++first;
    skipBlank();
  }
  if (first > 0 && first < lines.size() && commandWord(lines[first]) == "TITL") {
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
  }
}

namespace {

struct LoadOptions {
  std::string noTitlMessage;  // empty: refuse silently
  bool rememberFolder = false;
};

// Reads `path`, checks its TITL line and runs the spine. The open file, buffer and model
// change only when all of that succeeds.
bool loadFile(Workspace& ws, const std::filesystem::path& path, const LoadOptions& options) {
  // readTrimmedLines never returns an empty vector, and the erase above always leaves the TITL
  // line, so indexing [0] is in range.
  std::optional<std::vector<std::string>> lines = readTrimmedLines(ws, path);
  if (!lines) return false;
  dropResultPreamble(*lines);
  if (commandWord((*lines)[0]) != "TITL") {
    if (!options.noTitlMessage.empty()) ws.platform.message(options.noTitlMessage);
    return false;
  }
  // Only the buffer and the file name are restored on failure. The flags, control state, caption
  // and remembered folder set below keep their new values.
  std::vector<std::string> previousBuffer = std::move(ws.FileBuffer);
  std::string previousFile = ws.InsFileName;
  ws.FileBuffer = std::move(*lines);
  ws.InsFileName = path.string();
  ws.CartesianImport = false;
  ws.mouseEnabled = true;
  ws.controls["RefleshFile"].enabled = true;
  showFileCaption(ws);
  if (options.rememberFolder) rememberFolderOf(ws, path);
  // runSpine has already drawn by the time it fails.
  if (!runSpine(ws)) {
    ws.FileBuffer = std::move(previousBuffer);
    ws.InsFileName = previousFile;
    return false;
  }
  return true;
}

// Draws the structure unless the open has drawn it already (`drawsBefore` is the redraw
// count before the open).
void finishOpen(Workspace& ws, int drawsBefore) {
  // Example: drawsBefore = 5 and the spine drew, so redrawCount is 6 and no second draw happens.
  // If a refused TITL left the count at 5, the old model is redrawn. A cancelled dialog never set
  // FileOpenedFlag, so nothing is drawn.
  ws.platform.sleepMs(20);
  if (ws.FileOpenedFlag && ws.redrawCount == drawsBefore) DrawMolecule(ws);
}

}  // namespace

std::optional<std::vector<std::string>> readTrimmedLines(Workspace& ws,
                                                         const std::filesystem::path& path) {
  // Every line is trimmed in place. An empty file is reported and refused so that callers can
  // index the first line.
  TextFileRead file = readTextFile(path);
  if (!file.ok) {
    ws.platform.message(file.error);
    return std::nullopt;
  }
  if (file.lines.empty()) {
    ws.platform.message(path.string() + " is empty.");
    return std::nullopt;
  }
  for (std::string& line : file.lines) trimInPlace(line);
  return std::move(file.lines);
}

// Replaces the buffer with no TITL check and no spine run.
bool ReadFileToBuffer(Workspace& ws, const std::filesystem::path& path) {
  std::optional<std::vector<std::string>> lines = readTrimmedLines(ws, path);
  if (!lines) return false;
  ws.FileBuffer = std::move(*lines);
  return true;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  // A bare file name has no parent, so it is taken to be in the current folder.
  return folder.empty() ? currentFolder() : folder;
}

bool runSpine(Workspace& ws) {
  // History starts over first, so undo never reaches back into the previous file. Editing reset,
  // extents and bonds are rebuilt only when FileProcess succeeds, though both paths draw.
  ws.history.startOver();
  InitGraphics(ws);
  ClearGrids1Click(ws);
  if (!FileProcess(ws)) {
    DrawMolecule(ws);
    return false;
  }
  resetEditingAfterRead(ws);
  DetectMaxMin(ws);
  DetectConnection(ws);
  DrawMolecule(ws);
  return true;
}

void ClearGrids1Click(Workspace& ws) {
  for (SideWindow* window : ws.windows.all()) window->clearFileLists();
}

void Open1Click(Workspace& ws) {
  // Order matters. Declining to discard changes leaves everything alone, prepareLastFolder sets
  // the dialog's start folder and the current directory, and a false result from
  // GraphicsSettings1Click ends the command before any dialog opens.
  if (!mayDiscardChanges(ws)) return;
  ws.FileOpenedFlag = false;
  prepareLastFolder(ws);
  if (!GraphicsSettings1Click(ws)) return;
  // The command count of the open model is left alone: a cancelled dialog or a refused
  // file must leave that model complete (the reader builds a fresh one).
  std::optional<std::filesystem::path> chosen =
      ws.platform.openFileDialog({ws.LastFolder, "", "", "Open *.ins/*.res/backups"});
  const int drawsBefore = ws.redrawCount;
  if (chosen) {
    ws.FileOpenedFlag = true;
    // A relative dialog result resolves against the folder prepareLastFolder just entered.
    loadFile(ws, std::filesystem::absolute(*chosen), {kNoTitlMessage, true});
  }
  finishOpen(ws, drawsBefore);
}

void openFile(Workspace& ws, const std::filesystem::path& path) {
  ws.FileOpenedFlag = false;
  // The path is made absolute before prepareLastFolder moves the current directory, so a relative
  // argument resolves against the caller's folder. Unlike Open1Click, this entry point does not
  // ask about unsaved changes.
  std::filesystem::path absolute = std::filesystem::absolute(path);
  prepareLastFolder(ws);
  if (!GraphicsSettings1Click(ws)) return;
  ws.FileOpenedFlag = true;
  const int drawsBefore = ws.redrawCount;
  loadFile(ws, absolute, {kNoTitlMessage, true});
  finishOpen(ws, drawsBefore);
}

void ReOpenthePreviousins1Click(Workspace& ws) {
  if (ws.InsFileName.empty()) return;
  if (!mayDiscardChanges(ws)) return;
  // Reloads silently: a missing TITL gives no message and the folder is not remembered.
  loadFile(ws, ws.InsFileName, {});
}

void OpentheBackupthelastedition1Click(Workspace& ws) {
  if (ws.InsFileName.size() < 4) return;
  // The last four characters are replaced: "d/x.res" becomes "d/x.bak". Names shorter than four
  // characters are ignored, and the backup's existence is checked before the user is asked.
  std::string backup = ws.InsFileName.substr(0, ws.InsFileName.size() - 4) + ".bak";
  std::error_code ec;
  if (!std::filesystem::exists(backup, ec)) return;
  if (!mayDiscardChanges(ws)) return;
  loadFile(ws, backup, {});
}

// Regular files are grouped by extension in the order .ins, .INS, .res, .RES, followed by every
// file that starts with the open file's stem plus ".". With "/d/x.ins" open, the prefix is "x.",
// so "x.res" is listed twice. A directory error ends the scan silently.
std::vector<std::string> listInstructionFiles(const std::filesystem::path& folder,
                                              const std::string& insFileName) {
  std::vector<std::string> entries;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_regular_file(ec)) entries.push_back(it->path().filename().string());
  }
  std::vector<std::string> names;
  for (const char* extension : {".ins", ".INS", ".res", ".RES"}) {
    for (const std::string& name : entries) {
      if (name.size() > 4 && name.compare(name.size() - 4, 4, extension) == 0) {
        names.push_back(name);
      }
    }
  }
  if (insFileName.size() > 4) {
    std::filesystem::path open(insFileName.substr(0, insFileName.size() - 4));
    std::string prefix = open.filename().string() + ".";
    for (const std::string& name : entries) {
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
  }
  return names;
}

// Each refresh resets the selection and the preview and shows the list.
void RefleshFile(Workspace& ws) {
  prepareLastFolder(ws);
  FileListWindow& list = ws.windows.fileList;
  list.names = listInstructionFiles(ws.LastFolder, ws.InsFileName);
  list.caption = ws.LastFolder.string();
  list.selectedRow = -1;
  list.preview.clear();
  list.visible = true;
}

void fileListSelect(Workspace& ws, int row) {
  FileListWindow& list = ws.windows.fileList;
  if (row < 0 || row >= static_cast<int>(list.names.size())) return;
  list.selectedRow = row;
  // The bare name resolves against the current directory, which prepareLastFolder set to
  // LastFolder; a double-click joins LastFolder explicitly instead.
  TextFileRead file = readTextFile(list.names[static_cast<std::size_t>(row)]);
  // On a read failure the preview shows the single error line.
  list.preview = file.ok ? file.lines : std::vector<std::string>{file.error};
}

void fileListDoubleClick(Workspace& ws, int row) {
  FileListWindow& list = ws.windows.fileList;
  if (row < 0 || row >= static_cast<int>(list.names.size())) return;
  if (!mayDiscardChanges(ws)) return;
  // The list closes before loading, uses its own no-TITL message and does not remember the folder.
  list.visible = false;
  loadFile(ws, ws.LastFolder / list.names[static_cast<std::size_t>(row)],
           {kNoTitlInListMessage, false});
}

void fileListClose(Workspace& ws) {
  ws.windows.fileList.visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

void ShowtheFileBuffer1Click(Workspace& ws) {
  // Each call toggles the flag and swaps the caption; a redraw happens only when hiding while
  // atoms are loaded.
  ws.fileBufferShown = !ws.fileBufferShown;
  ws.controls["ShowtheFileBuffer1Click"].caption =
      ws.fileBufferShown ? "Hide the File Buffer" : "Show the File Buffer";
  if (!ws.fileBufferShown && ws.holdsAtoms()) {
    DrawMolecule(ws);
    DrawMolecule(ws);
  }
}

void ShowtheWorkingGrids1Click(Workspace& ws) {
  ws.workingGridsShown = !ws.workingGridsShown;
  ws.controls["ShowtheWorkingGrids1Click"].caption =
      ws.workingGridsShown ? "Hide the Working Grids" : "Show the Working Grids";
  if (!ws.workingGridsShown && ws.holdsAtoms()) {
    DrawMolecule(ws);
    DrawMolecule(ws);
  }
}

void ShowHideClick(Workspace& ws) {
  ws.editPanelShown = !ws.editPanelShown;
  ws.controls["ShowHideClick"].caption = ws.editPanelShown ? "Hide" : "Show";
  for (const char* button : {"RePck", "ReExp", "Remove"}) {
    ws.controls[button].enabled = ws.editPanelShown;
  }
  if (ws.model.NonHTotal > 0) {
    DrawMolecule(ws);
    DrawMolecule(ws);
  }
}

void FormResize(Workspace& ws, int width, int height) {
  // Sizes are held at 1 or more, so a 0×0 resize gives 1×1. The stereo halves are always
  // re-placed, while extents, graphics and drawing are redone only when atoms are loaded.
  ws.surfaceWidth = std::max(width, 1);
  ws.surfaceHeight = std::max(height, 1);
  placeStereoHalves(ws);
  if (ws.holdsAtoms()) {
    DetectMaxMin(ws);
    InitGraphics(ws);
    DrawMolecule(ws);
  }
}

void Exit1Click(Workspace& ws) {
  // Quits with status 0 only after the user agrees to discard unsaved changes.
  if (!mayDiscardChanges(ws)) return;
  ws.platform.quit(0);
}

}  // namespace ruvo
