// "Save Gaussian Com": the set-up window with its head and tail templates from the start
// folder's "gaussian" folder, and the Gaussian input file it writes.
#pragma once

#include <string>
#include <vector>

namespace ruvo {

class Workspace;
class CommandRegistry;
class GaussianWindow;
struct StructureModel;

// The coordinate lines: the non-H atoms, then the H atoms, each left out when it lies
// closer than 0.01 Å to an earlier atom of its kind (a duplicate).
std::vector<std::string> gaussianCoordinateLines(const StructureModel& m);
// Head rows, empty line, title, empty line, charge and multiplicity, coordinate rows,
// empty line, tail rows.
std::vector<std::string> gaussianFileLines(const GaussianWindow& window);

// Fills the window (templates of job 1, coordinates.abc) and shows it.
void SaveGaussianCom1Click(Workspace& ws);
// "Save": the save dialog and the file; the window is hidden either way.
void ExportGaussian1Click(Workspace& ws);
void LoadHeadClick(Workspace& ws);
void LoadTailClick(Workspace& ws);
// "Registered Job Number" changed: the head and tail templates of that job.
void SpinEdit3Change(Workspace& ws, int jobNumber);

void registerGaussianCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
