/*
 * Asks Save, Discard or Cancel when there are unsaved edits, and tells the caller whether it may
 * go on.
 */
#include "editing/unsaved_changes.h"

#include "app/workspace.h"
#include "model/ins_save.h"

namespace ruvo {

bool mayDiscardChanges(Workspace& ws) {
  if (!ws.modified || ws.neverAskToSave) return true;
  const std::string answer =
      ws.platform.ask(kUnsavedChangesQuestion, {"Save", "Discard", "Cancel"});
  if (answer == "Save") {
    SaveIns1Click(ws);
    // A failed save leaves modified set, so this returns false.
    return !ws.modified;
  }
  if (answer == "Discard") {
    ws.modified = false;
    return true;
  }
  return false;
}

}  // namespace ruvo
