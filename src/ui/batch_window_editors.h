// Table selections, double-clicks, text edits and closing for the windows that edit lists
// of atoms or the whole model ("Making Overall Shifts in Coordinates", "Global Edition",
// "Atomic Coordinates & Parameters") and for the text editor. Their inputs are in their
// forms (ui/form_designs.cpp).
#pragma once

#include <functional>
#include <string>

namespace ruvo {

class CommandRegistry;
class SideWindowView;
class Workspace;

// `view` finds a side window's view by its numbered name; `run` runs a handler and
// refreshes everything.
void attachBatchWindowEvents(const std::function<SideWindowView*(const std::string&)>& view,
                             Workspace& ws, CommandRegistry& registry,
                             const std::function<void(const std::string&)>& run);

}  // namespace ruvo
