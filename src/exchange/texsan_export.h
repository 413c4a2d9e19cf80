// "Save texsan.ins/atoms.dat/atoms.pks": the model for the texsan package, with the
// standard uncertainties of the SHELXL listing beside the open file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ruvo {

class Workspace;
class CommandRegistry;
struct StructureModel;

// The uncertainties of one non-H atom from the listing, and its Ueq (computed from the
// model unless the listing gives it).
struct TexsanUncertainties {
  double x = 0, y = 0, z = 0, sof = 0;
  double u11 = 0, u22 = 0, u33 = 0, u23 = 0, u13 = 0, u12 = 0, ueq = 0;
  double Ueq = 0;
};

// The element entry ("   0.770000   *F0**0i0") of a label: one-letter symbols match its
// first character, two-letter symbols its first two, upper-cased; the last match counts.
std::optional<std::string> texsanElementEntry(const std::string& label);

// Per non-H model atom (index 1..NonHCount; slot 0 unused). `listing` holds the listing's
// lines as read, or is empty when there is none. A field that is not a number throws
// CommandError with the conversion message.
std::vector<TexsanUncertainties> texsanUncertainties(const StructureModel& m,
                                                     const std::vector<std::string>& listing);

std::vector<std::string> texsanInsLines(const StructureModel& m);
std::vector<std::string> texsanAtomsDatLines(const StructureModel& m,
                                             const std::vector<TexsanUncertainties>& sigmas,
                                             const std::string& now);
std::vector<std::string> texsanAtomsPksLines(const StructureModel& m);

void Savetexsaninsatomspks1Click(Workspace& ws);

void registerTexsanCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
