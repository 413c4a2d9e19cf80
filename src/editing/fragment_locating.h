// Fragment locating: new atoms placed relative to one picked item, the anchor. A rigid
// group comes from a fragment file (offsets in Å along the drawing frame's axes), or one
// atom is placed along the vector between the centres of two sets of atoms.
#pragma once

#include <filesystem>
#include <string>

namespace ruvo {

class Workspace;

// The set-up on PickList[1]: the view centred on the anchor, Locate mode on, the locating
// window filled and shown.
void SetupLocateClick(Workspace& ws);
// A Locate click picked an anchor: the set-up, then Adjust when a group waits for it.
void locateAfterPick(Workspace& ws);
// The atom menu's "Locate" on the last pick (a terminal atom of a Cartesian import asks
// for its connecting distance first).
void Locate1Click(Workspace& ws);

// "Define the Distance?": "Apply" and "Cancel".
void connectDistanceApply(Workspace& ws);
void connectDistanceCancel(Workspace& ws);

// The locating window.
void ReadAFileClick(Workspace& ws, bool on);
// Places the group of a fragment file around the anchor.
void placeFragment(Workspace& ws, const std::filesystem::path& path);
void locateWithVectorsClick(Workspace& ws, bool on);
void hOptionClick(Workspace& ws, int option, bool on);
void hApplyClick(Workspace& ws);
void setLocatingElement(Workspace& ws, int value);
void atomListDblClick(Workspace& ws);
void gravityListDblClick(Workspace& ws, int list);
// The vector "Apply": one atom at Origin + VL · (Mid(2) − Mid(1)) / |Mid(2) − Mid(1)|.
void applyVectorLocate(Workspace& ws);
void locatingCancel(Workspace& ws);

// An element symbol (two characters at most) as an element number of the model; a symbol
// found only in the element table appends that element. 0, after the message, when it is
// in neither.
int resolveElement(Workspace& ws, const std::string& symbol);

}  // namespace ruvo
