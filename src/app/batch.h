// Headless batch mode: runs a script of registry commands against a workspace.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace ruvo {

class CommandRegistry;
class ScriptedPlatform;
class Workspace;

// Runs the script line by line. Script words:
//   answer KIND [VALUE]   queue the answer of the next dialog (open, save, color, font,
//                         choice, text, cancel); relative paths are taken from `baseFolder`
//   NAME                  run a registered handler
//   set NAME VALUE        set a control's value and fire its change handler
//   menu MENU/CAPTION     run a menu command by its caption path
//   dump NAME             print a window's fields and tables
//   other registered words with their arguments (pick, export-png, …)
// Messages are printed to `out` as "message: TEXT". Returns the exit status: 0 when the
// script ran to its end, non-zero after an unknown command or a failed step (reported
// on `err`), or the status the program ended with.
int runBatch(Workspace& ws, CommandRegistry& registry, ScriptedPlatform& platform,
             std::istream& script, std::ostream& out, std::ostream& err,
             const std::filesystem::path& baseFolder);

}  // namespace ruvo
