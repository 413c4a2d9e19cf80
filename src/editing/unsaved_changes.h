// The question asked before edits that were not saved would be thrown away (Exit,
// closing the main window, Open, ReOpen).
#pragma once

namespace ruvo {

class Workspace;

inline constexpr const char* kUnsavedChangesQuestion =
    "The structure has been edited since it was read or saved. Save the changes first?";

// True when the caller may go on: nothing unsaved, a batch run (which discards), the
// user chose "Discard", or "Save" saved the file. "Cancel", or a save that failed,
// returns false and the caller stops.
bool mayDiscardChanges(Workspace& ws);

}  // namespace ruvo
