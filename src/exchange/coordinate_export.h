// Coordinate exports of the "File" menu: Cartesian, PDB, fractional XYZ and fragment files.
// The text of each file is built by a function of its own; the commands add the dialog.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ruvo {

class Workspace;
class CommandRegistry;
struct StructureModel;
struct BondLists;
struct SpaceGroupChoice;

// A label padded with blanks or cut to 8 characters.
std::string labelField(const std::string& label);
// The label field and the drawing-frame x, y and z as real 10:5.
std::string cartesianRow(const StructureModel& m, int kind, int index);

// Every held non-H atom, then every held H atom, from the drawing frame.
std::vector<std::string> cartesianFileLines(const StructureModel& m);
// HETATM records (non-H atoms, then H atoms), CONECT records from the bond lists, END.
std::vector<std::string> pdbFileLines(const StructureModel& m, const BondLists& bonds);
// The cell with the space group, then the model's own atoms in fractional coordinates.
std::vector<std::string> xyzFileLines(const StructureModel& m, const SpaceGroupChoice& group);
// The fragment library file: the origin atom (index `origin`), the other non-H atoms and
// the H atoms, in Å of the drawing frame.
std::vector<std::string> fragmentFileLines(const StructureModel& m, int origin);

// The proposed export name: the open file's path without its last four characters, "_",
// the first number from 1 whose name does not exist yet, and the extension.
std::filesystem::path defaultExportName(const Workspace& ws, const std::string& extension);
// The save dialog for an export, proposing `defaultExportName`; nullopt when cancelled.
std::optional<std::filesystem::path> chooseExportFile(Workspace& ws, const std::string& extension,
                                                      const std::string& title);
// Writes the lines; false after telling the user when that fails.
bool writeExportFile(Workspace& ws, const std::filesystem::path& path,
                     const std::vector<std::string>& lines);
// False (after telling the user) when no atom is held.
bool holdsAtomsToExport(Workspace& ws);

void SaveCartesian1Click(Workspace& ws);
void SavePDB1Click(Workspace& ws);
void ExportXYZClick(Workspace& ws);
void SaveFragment1Click(Workspace& ws);

void registerExportCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
