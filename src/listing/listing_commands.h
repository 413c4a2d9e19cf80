// The listing-file tools and the refinement command editor in the command registry.
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

void registerListingCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
