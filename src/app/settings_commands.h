// Re-reading the settings files and sizing the model.
#pragma once

namespace ruvo {

class Workspace;

// Reads the graphics settings file and array_max.inf, then sizes the model arrays.
// Returns false when the triggering command must stop: a bad value (the arrays keep
// their sizes) or a missing graphics settings file (the program is ended).
bool GraphicsSettings1Click(Workspace& ws);

// Sizes every model array from the current limits.
void Set_Array_MaxClick(Workspace& ws);

// The settings window: show it against the main window; write the values under a name
// chosen in a save dialog (always into the start folder); read another settings file.
void GraphicsColors1Click(Workspace& ws);
void SaveSettingsClick(Workspace& ws);
void OpenSettingsClick(Workspace& ws);
void CloseSettingsClick(Workspace& ws);
// A click on colour field `k` (0..10, Edit1..Edit11): the colour dialog; confirmed, the
// field takes the colour and the drawing is redrawn.
void settingsColorClick(Workspace& ws, int k);
// Value field `k` (0..9, SpinEdit1..SpinEdit10) set to `value`, clamped to its range.
// A change, while a file is open, re-places the stereo halves and redraws.
void settingsValueChange(Workspace& ws, int k, int value);
// "Pace redraws by structure size".
void setPaceRedraws(Workspace& ws, bool on);

}  // namespace ruvo
