// Handlers of fragment locating: the set-up, the atom menu's "Locate" and the two windows
// "Locating an Atom, Atoms, or a Group" and "Define the Distance?".
#pragma once

namespace ruvo {

class CommandRegistry;
class Workspace;

void registerLocatingCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
