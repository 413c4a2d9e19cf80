// Registers the handlers of the text editor, the working coordinates list and the windows
// with fixed texts.
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

void registerAuxiliaryCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
