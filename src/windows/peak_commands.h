// Handlers of the peak window and of the commands on the peaks as a whole.
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

void registerPeakCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
