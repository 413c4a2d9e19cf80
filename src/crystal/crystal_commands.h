// The crystallographic core's handlers, control setters and window dumps in the registry.
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

// Threshold controls: `set BndThr 11`, `set PkBThr 11` (1..20, the bonds are rebuilt) and
// the peak-height digits `set PksThr.Tens 0` (0..100), `PksThr.Units`, `PksThr.Tenths`,
// `PksThr.Hundredths` (0..9, only the drawing changes). Values are clamped to the range.
void registerCrystalCommands(CommandRegistry& registry, Workspace& ws);

// The change handlers behind the threshold controls, for the main window's widgets.
void setBondThreshold(Workspace& ws, int value);      // "BndThr"
void setPeakBondThreshold(Workspace& ws, int value);  // "PkBThr"
// digit 0 tens, 1 units, 2 tenths, 3 hundredths.
void setPeakHeightDigit(Workspace& ws, int digit, int value);

}  // namespace ruvo
