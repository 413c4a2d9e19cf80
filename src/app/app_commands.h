/*
 * Declares the entry that adds the shell's commands to a registry.
 */
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

void registerAppCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
