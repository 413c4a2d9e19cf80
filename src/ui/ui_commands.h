// Script words that need the Qt layer (pictures), registered beside the core's handlers.
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

// `export-png PATH [W H]`: the current view rendered into a PNG of that size (default:
// the surface's size).
void registerUiCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
