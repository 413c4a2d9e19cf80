// The view's handlers, control setters and dumps in the command registry.
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

void registerViewCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
