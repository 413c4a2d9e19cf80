/*
 * Reads the file buffer into a fresh structure model while keeping the open one, which comes back
 * when the reader throws InsReadError. On success it sets the element choice, the space group and
 * the free variables, then runs the cell and label checks.
 */
#include "model/file_process.h"

#include <utility>

#include "app/workspace.h"
#include "crystal/geometry.h"
#include "crystal/space_group_commands.h"
#include "model/free_variables.h"
#include "model/ins_reader.h"
#include "model/label_checks.h"

namespace ruvo {

bool FileProcess(Workspace& ws) {
  // The file is parsed into a fresh model; the open one comes back if the file is refused.
  StructureModel previous = std::move(ws.model);
  // The spare model is the one read into, reset to the workspace limits first.
  ws.model = std::move(ws.spareModel);
  ws.model.reset(ws.limits);
  InsReadResult read;
  try {
    read = readInstructionFile(ws, ws.FileBuffer);
  } catch (const InsReadError& refused) {
    ws.spareModel = std::move(ws.model);
    ws.model = std::move(previous);
    ws.platform.message(refused.what());
    return false;
  }
  // The displaced model becomes the spare, ready for the next read.
  ws.spareModel = std::move(previous);
  ws.modified = false;
  ws.edit.ElementChoiceMax = ws.model.ElementCount;
  ws.edit.ElementChoice = 1;
  restoreSpaceGroup(ws, read.hasSpcg, read.spcgNumber, read.spcgSetting);
  for (const std::string& note : read.notes) ws.platform.message(note);
  Update1Click(ws);
  UnitCellClick(ws);
  DuplicationCheckClick(ws);
  NonPosCheckClick(ws);
  return true;
}

}  // namespace ruvo
