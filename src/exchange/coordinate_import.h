// Coordinate imports: CIF, CSD FDAT, fractional XYZ, Cartesian and PDB files. Each file is
// read whole into memory and checked before anything of the open structure changes.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

class Workspace;
class CommandRegistry;
class StringGrid;

struct ImportedAtom {
  std::string label;
  // The element symbol the file gives beside the label (PDB columns 77-78); empty: the
  // element comes from the label.
  std::string element;
  double x = 0, y = 0, z = 0;  // fractional, or Å for Cartesian input
  double occupancy = 1.0;
};

struct ImportedCoordinates {
  // a, b, c, alpha, beta, gamma; Cartesian input is held in the unit cube.
  std::array<double, 6> cell{1, 1, 1, 90, 90, 90};
  int Z = 4;
  std::vector<ImportedAtom> atoms;
  bool cartesian = false;
  // FDAT: the space-group number (0: none given) and symbol of the file.
  int spaceGroupNumber = 0;
  std::string spaceGroupSymbol;
};

// Bad input: what is wrong, and the 1-based line where it was found (0: the file as a
// whole).
class ImportError : public std::runtime_error {
 public:
  ImportError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

// The parsers take the file's lines as read (not trimmed) and throw ImportError.
ImportedCoordinates parseCifCoordinates(const std::vector<std::string>& lines);
ImportedCoordinates parseXyzCoordinates(const std::vector<std::string>& lines);
ImportedCoordinates parseCartesianCoordinates(const std::vector<std::string>& lines);
ImportedCoordinates parsePdbCoordinates(const std::vector<std::string>& lines);
ImportedCoordinates parseFdatCoordinates(const std::vector<std::string>& lines);

// The element symbol an atom label stands for: its first character when the second is
// "(", a blank or a digit (or missing), else its first two characters.
std::string elementSymbolOfLabel(std::string_view label);

// The element table row (1-based, row 0 is the header) whose "Lab 1", "Lab 2" or
// "Lab 3" equals `symbol` exactly; 0 when none does.
int elementTableRowOf(const StringGrid& table, const std::string& symbol);

// The menu commands of the "Import" menu.
void CIF1Click(Workspace& ws);
void FDAT1Click(Workspace& ws);
void XYZFree1Click(Workspace& ws);
void ABCFree1Click(Workspace& ws);
void PDB1Click(Workspace& ws);

void registerImportCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
