// The expansion and packing controls: the "Expand" and "Packing" check boxes and their
// menu entries, the yellow unit selector, "ReExp", "RePck", "Remove", the "Expand H
// Atoms" and "Expand Peaks" options (kept with the display options) and the "Packing
// View Range" window (TForm14).
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

// The check boxes changed (their new state is in the display options): on = search and
// add the units, off = back to the model atoms.
void CheckBox4Click(Workspace& ws);   // "Expand"
void CheckBox31Click(Workspace& ws);  // "Packing"
// The menu entries "Expand Connections" (Ctrl+A) and "Packing View" (Ctrl+P) toggle them.
void ExpandConnections1Click(Workspace& ws);
void PackingView1Click(Workspace& ws);
// The unit selector changed (ws.crystal.unitList.selector).
void SpinEdit19Change(Workspace& ws);
// Restore the unit list saved in expand.txt or packing.txt and show it.
void ReExp1Click(Workspace& ws);
void RePck1Click(Workspace& ws);
// Drops all copies, or switches "Expand" or "Packing" off when one is on.
void Remove1Click(Workspace& ws);
// "Packing View Range": shows the range window centred on the main window.
void PackingViewRange1Click(Workspace& ws);
// A spin control of the range window: bound 0..5 (low x, high x, low y, ...) takes
// value / 10, the value clamped to -100..100.
void setPackingRangeStep(Workspace& ws, int bound, int value);

// CheckBox4Click, CheckBox31Click, `set CheckBox4 1`, `set CheckBox31 0`,
// ExpandConnections1Click, PackingView1Click, `set SpinEdit19 2`, SpinEdit19Change,
// AddMolecule, AddHatoms1Click, AddPeaks1Click (the copies of units 1..UnitsShown of one
// kind), ReExp1Click,
// RePck1Click, Remove1Click, PackingViewRange1Click, `set TForm14.Edit1 -0.1` .. Edit6,
// `set TForm14.SpinEdit1 -1` .. SpinEdit6, TForm14.Exit, `dump Units`, `dump TForm14`.
void registerExpansionCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
