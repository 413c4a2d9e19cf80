// Saving the model as the next instruction file, with numbered backups of the previous one.
#pragma once

#include <string>

namespace ruvo {

class Workspace;
class CommandRegistry;

// "Save *.ins": marker, numbered backup, write, reload into the buffer, ".bak" copy and
// label check. A save that cannot finish leaves the previous file, the backups and the
// model as they were and tells the user why.
void SaveIns1Click(Workspace& ws);

// "Save All Expanded Atoms As a New *.ins": a flat file of every held atom.
void CreateNewIns1Click(Workspace& ws);

// The numbered backup name: `file` with its three-character extension replaced by NNN.
std::string numberedName(const std::string& file, int number);

// Registers the save commands and the "Edit and Save *.ins file" window.
void registerInsFileCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
