// Every subsystem registers its handlers here, once.
#include "app/app_commands.h"
#include "app/commands.h"
#include "crystal/crystal_commands.h"
#include "editing/editing_commands.h"
#include "graphics/view_commands.h"
#include "model/ins_save.h"
#include "windows/auxiliary_commands.h"
#include "windows/batch_edit_commands.h"
#include "windows/fixing_commands.h"
#include "windows/plane_commands.h"

namespace ruvo {

void registerAllCommands(CommandRegistry& registry, Workspace& ws) {
  registerAppCommands(registry, ws);
  registerCrystalCommands(registry, ws);
  registerFixingCommands(registry, ws);
  registerViewCommands(registry, ws);
  registerEditingCommands(registry, ws);
  registerInsFileCommands(registry, ws);
  registerBatchEditCommands(registry, ws);
  registerAuxiliaryCommands(registry, ws);
  registerPlaneCommands(registry, ws);
}

}  // namespace ruvo
