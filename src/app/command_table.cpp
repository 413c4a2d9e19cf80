// Every subsystem registers its handlers here, once.
#include "app/app_commands.h"
#include "app/commands.h"

namespace ruvo {

void registerAllCommands(CommandRegistry& registry, Workspace& ws) {
  registerAppCommands(registry, ws);
}

}  // namespace ruvo
