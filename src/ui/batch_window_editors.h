// Inputs, table selections and closing for the windows that edit lists of atoms or the
// whole model ("Making Overall Shifts in Coordinates", "Global Edition", "Atomic
// Coordinates & Parameters") and for the text editor.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ruvo {

class CommandRegistry;
class ParameterEditors;
class SideWindowView;
class Workspace;

// `view` finds a side window's view by its numbered name; `run` runs a handler and
// refreshes everything.
std::vector<ParameterEditors*> attachBatchWindowEditors(
    const std::function<SideWindowView*(const std::string&)>& view, Workspace& ws,
    CommandRegistry& registry, const std::function<void(const std::string&)>& run,
    const std::function<void()>& refresh);

}  // namespace ruvo
