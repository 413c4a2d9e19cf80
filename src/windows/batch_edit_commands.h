// Registers the handlers that edit the whole model or lists of atoms at once: the overall
// shift and inversion, global edition, label sorting and the parameter table.
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

void registerBatchEditCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
