// Handlers of the plane window and its menu commands.
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

void registerPlaneCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
