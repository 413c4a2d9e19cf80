// Registers the command-line, label-check, parameter-table and free-variable handlers.
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

void registerFixingCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
