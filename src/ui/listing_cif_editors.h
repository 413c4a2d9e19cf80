// The inputs of the listing tools' windows, the refinement command editor and the CIF
// Editor: "Shelxl-97 Job Control Commands", the OMIT and split-atom windows, "CIF Editor"
// and "Editing CIF Contents". Each input runs its registered setter or handler.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ruvo {

class CommandRegistry;
class ParameterEditors;
class SideWindowView;
class Workspace;

// Adds the inputs to the windows' views; `refresh` is called after every change. The
// window refreshes the returned editors with everything else.
std::vector<ParameterEditors*> attachListingAndCifEditors(
    const std::map<std::string, SideWindowView*>& views, Workspace& ws, CommandRegistry& registry,
    const std::function<void()>& refresh);

}  // namespace ruvo
