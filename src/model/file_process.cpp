#include "model/file_process.h"

#include <utility>

#include "app/workspace.h"
#include "crystal/geometry.h"
#include "model/free_variables.h"
#include "model/ins_reader.h"
#include "model/label_checks.h"

namespace ruvo {

namespace {

// Restoring the space group from the "REM SPCG" line, or asking for one.
void restoreSpaceGroup(Workspace& ws, const InsReadResult& read) {
  SpaceGroupChoice& choice = ws.spaceGroup;
  ControlState& menu = ws.controls["SpaceGroup1Click"];
  if (read.hasSpcg) {
    choice.selectorsShown = false;
    menu.checked = false;
    choice.settingMax = read.spcgSetting;
    choice.setting = read.spcgSetting;
    choice.number = read.spcgNumber;
  } else if (!menu.checked) {
    choice.selectorsShown = true;
    menu.checked = true;
    choice.number = 1;
    choice.symbol = "Choose!!";
    choice.symbolRed = true;
    choice.settingMax = 1;
  }
}

}  // namespace

bool FileProcess(Workspace& ws) {
  // The file is parsed into a fresh model; the open one comes back if the file is refused.
  StructureModel previous = std::move(ws.model);
  ws.model = StructureModel();
  ws.model.resize(ws.limits);
  InsReadResult read;
  try {
    read = readInstructionFile(ws, ws.FileBuffer);
  } catch (const InsReadError& refused) {
    ws.model = std::move(previous);
    ws.platform.message(refused.what());
    return false;
  }
  ws.FileBuffer = std::move(read.buffer);
  ws.modified = false;
  ws.edit.ElementChoiceMax = ws.model.ElementCount;
  ws.edit.ElementChoice = 1;
  restoreSpaceGroup(ws, read);
  for (const std::string& note : read.notes) ws.platform.message(note);
  Update1Click(ws);
  UnitCellClick(ws);
  DuplicationCheckClick(ws);
  NonPosCheckClick(ws);
  return true;
}

}  // namespace ruvo
