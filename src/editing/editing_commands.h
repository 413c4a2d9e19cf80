// Interactive editing in the registry: modes, picks, Apply, the edit panel and the
// parameter windows.
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

void registerEditingCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
