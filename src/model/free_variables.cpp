#include "model/free_variables.h"

#include <cmath>

#include "app/workspace.h"
#include "model/atom_section.h"
#include "model/param_codes.h"

namespace ruvo {

void setParamValue(StructureModel& m, int kind, int atom, int param, double value) {
  const auto a = static_cast<std::size_t>(atom);
  if (param >= kParamX && param <= kParamZ) {
    StructureModel::PerKind<double>& coordinate = param == kParamX   ? m.FracX
                                                  : param == kParamY ? m.FracY
                                                                     : m.FracZ;
    coordinate[static_cast<std::size_t>(kind)][a] = value;
    return;
  }
  if (kind == kHydrogen) {
    if (param == kParamSof) m.HSof[a] = value;
    if (param == kParamU11) m.HUiso[a] = value;
    return;
  }
  std::vector<double>* fields[] = {&m.NonHSof, &m.NonHU11, &m.NonHU22, &m.NonHU33,
                                   &m.NonHU23, &m.NonHU13, &m.NonHU12};
  if (param >= kParamSof && param <= kParamU12) (*fields[param - kParamSof])[a] = value;
}

void Update4Click(StructureModel& m) {
  auto redecode = [&m](int kind, int count, int params) {
    for (int atom = 1; atom <= count; ++atom) {
      for (int p = 1; p <= params; ++p) {
        const double code =
            m.ParamCode[static_cast<std::size_t>(kind)][static_cast<std::size_t>(atom)]
                       [static_cast<std::size_t>(p)];
        if (std::fabs(code) > 19.99999) setParamValue(m, kind, atom, p, decodeParam(m, code));
      }
    }
  };
  redecode(kNonH, m.NonHCount, 10);
  redecode(kHydrogen, m.HCount, 5);
}

std::vector<CommandLineRange> freeVariableCommandRanges(Workspace& ws) {
  // Line 0 is the title. The lines kept among the atoms (PART n fv, SUMP ...) count too.
  std::vector<CommandLineRange> ranges = {{&ws.model.CommandLine, 1, ws.model.CommandCount}};
  for (const CommandLineRange& range : atomSectionLineRanges(ws.model)) ranges.push_back(range);
  // A riding group's AFIX line may tie its occupation or U to a free variable.
  for (int g = 1; g <= ws.model.AfixGroupCount; ++g)
    ranges.push_back({&ws.model.AfixLine, g, g + 1});
  return ranges;
}

void ReAssignFV1Click(Workspace& ws) {
  FreeVariableWindow& window = ws.windows.freeVariables;
  window.Update3Click(ws);
  reassignFreeVariables(ws.model, freeVariableCommandRanges(ws));
  window.fillTables(ws);
}

void Update1Click(Workspace& ws) {
  // The tables are written from the model after the clean-up. The clean-up button reads
  // them back first, which right after writing them would find nothing changed.
  reassignFreeVariables(ws.model, freeVariableCommandRanges(ws));
  ws.windows.freeVariables.fillTables(ws);
}

}  // namespace ruvo
