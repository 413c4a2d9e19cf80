// Every subsystem registers its handlers here, once.
#include "app/app_commands.h"
#include "app/commands.h"
#include "cif/cif_commands.h"
#include "crystal/crystal_commands.h"
#include "crystal/expansion_commands.h"
#include "crystal/space_group_commands.h"
#include "editing/editing_commands.h"
#include "exchange/coordinate_export.h"
#include "exchange/coordinate_import.h"
#include "exchange/gaussian_export.h"
#include "exchange/texsan_export.h"
#include "graphics/view_commands.h"
#include "listing/listing_commands.h"
#include "model/ins_save.h"
#include "windows/auxiliary_commands.h"
#include "windows/batch_edit_commands.h"
#include "windows/fixing_commands.h"
#include "windows/locating_commands.h"
#include "windows/peak_commands.h"
#include "windows/plane_commands.h"

namespace ruvo {

// Each subsystem's register function is called in turn with the same registry and workspace.
// CommandRegistry's add methods assign by name, so a name registered twice keeps the handler,
// setter, dump or verb from the later call. The order of these calls therefore decides which one
// wins on a shared name, and moving a call can change what a script or menu entry runs.
void registerAllCommands(CommandRegistry& registry, Workspace& ws) {
  registerAppCommands(registry, ws);
  registerCrystalCommands(registry, ws);
  registerSpaceGroupCommands(registry, ws);
  registerExpansionCommands(registry, ws);
  registerFixingCommands(registry, ws);
  registerViewCommands(registry, ws);
  registerEditingCommands(registry, ws);
  registerInsFileCommands(registry, ws);
  registerListingCommands(registry, ws);
  registerCifCommands(registry, ws);
  registerPlaneCommands(registry, ws);
  registerPeakCommands(registry, ws);
  registerLocatingCommands(registry, ws);
  registerImportCommands(registry, ws);
  registerExportCommands(registry, ws);
  registerGaussianCommands(registry, ws);
  registerTexsanCommands(registry, ws);
  registerBatchEditCommands(registry, ws);
  registerAuxiliaryCommands(registry, ws);
}

}  // namespace ruvo
