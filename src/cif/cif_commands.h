// CIF generation in the command registry: the Options commands and the "CIF Editor" window.
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

void registerCifCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
