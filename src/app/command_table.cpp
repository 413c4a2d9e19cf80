// Every subsystem registers its handlers here, once.
#include "app/app_commands.h"
#include "app/commands.h"
#include "windows/fixing_commands.h"

namespace ruvo {

void registerAllCommands(CommandRegistry& registry, Workspace& ws) {
  registerAppCommands(registry, ws);
  registerFixingCommands(registry, ws);
}

}  // namespace ruvo
