// The structure model: everything read from an instruction file, edited by the user and
// drawn. Atoms are indices into parallel arrays grouped by kind; indices start at 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/limits.h"

namespace ruvo {

enum AtomKind : int { kNonH = 1, kHydrogen = 2, kPeak = 3 };

// Parameter numbers used with ParamCode.
enum ParamNumber : int {
  kParamX = 1,
  kParamY,
  kParamZ,
  kParamSof,
  kParamU11,
  kParamU22,
  kParamU33,
  kParamU23,
  kParamU13,
  kParamU12
};

struct StructureModel {
  template <typename T>
  using PerKind = std::array<std::vector<T>, 4>;  // [kind][atom]; kind 0 unused

  // Counters.
  int NonHCount = 0, HCount = 0, PeakCount = 0;
  int NonHTotal = 0, HTotal = 0, PeakTotal = 0;
  int AnisoCount = 0, IsoCount = 0;
  int AfixGroupCount = 0;
  int ElementCount = 0;
  int FvarCount = 0;
  int CommandCount = 0;
  bool NoFvarFile = false;

  // Per-kind coordinates and marks.
  PerKind<double> FracX, FracY, FracZ;  // atm_max + 1 per kind
  PerKind<double> CartX, CartY, CartZ;  // exp_max + 1 per kind
  PerKind<std::uint8_t> DeleteMark;     // atm_max + 1 per kind
  PerKind<std::uint8_t> SelectMark;     // exp_max + 1 per kind
  // 1 for an atom the user added (a named peak): it belongs to no residue and is written
  // after every line read among the atoms. atm_max + 1 per kind (kinds 1 and 2).
  PerKind<std::uint8_t> Added;
  // [kind 1..2][atom][parameter 1..10]: 0 free, 10 fixed, else the free-variable code.
  std::array<std::vector<std::array<double, 11>>, 3> ParamCode;

  // Non-H atoms.
  std::vector<std::string> NonHLabel;  // exp_max
  std::vector<std::uint8_t> NonHSfac;  // exp_max
  std::vector<std::int8_t> NonHAniso;  // atm_max + 1
  std::vector<std::uint8_t> NonHPart;
  std::vector<std::int32_t> NonHAfixGroup;
  std::vector<double> NonHSof, NonHU11, NonHU22, NonHU33, NonHU23, NonHU13, NonHU12;

  // Hydrogen atoms.
  std::vector<std::string> HLabel;  // exp_max
  std::vector<std::uint8_t> HSfac;  // exp_max
  std::vector<std::uint8_t> HPart;  // atm_max + 1
  std::vector<std::int32_t> HAfixGroup;
  std::vector<double> HSof, HUiso;

  // Peaks.
  std::vector<double> PeakHeight;  // atm_max + 1

  // Riding groups: the three characters after "AFIX " on the group's line.
  std::vector<std::string> AfixCode;  // atm_max + 1

  // Free variables, 1..FvarCount; the first is the overall scale factor.
  std::vector<double> Fvar;  // atm_max + 1

  // Elements in SFAC order, 1..ElementCount; ElemRadius[0] is the peak radius.
  std::vector<std::string> ElemSymbol;       // elem_max
  std::vector<double> ElemUnit, ElemWeight;  // elem_max
  std::vector<double> ElemRadius;            // elem_max + 1
  std::vector<std::int32_t> ElemColor;       // elem_max

  // Cell.
  double Wavelength = 0, CellA = 0, CellB = 0, CellC = 0;
  double CellAlpha = 0, CellBeta = 0, CellGamma = 0;
  double CellZ = 0, EsdA = 0, EsdB = 0, EsdC = 0, EsdAlpha = 0, EsdBeta = 0, EsdGamma = 0;
  // Rows are the cell axes a, b, c in Cartesian coordinates.
  std::array<std::array<double, 3>, 3> OrthMatrix{};

  // Command lines (0-based; line 0 is TITL) and the rows of well-known commands
  // (0 = not found).
  std::vector<std::string> CommandLine;  // cmd_max + 1
  int CellRow = 0, ZerrRow = 0, SfacRow = 0, UnitRow = 0, LsRow = 0, FmapRow = 0;
  int PlanRow = 0, ExtiRow = 0, WghtRow = 0, SpcgRow = 0;
  std::string HklfLine;
  std::vector<std::string> HklfContinuation;  // the lines HKLF runs on over ("=" at its end)

  // Lines of the atom section that no field above holds, kept so that a save gives them
  // back where they stood: restraints and constraints placed among the atoms (SAME, DFIX,
  // EADP, EXYZ, SUMP ...), RESI, REM and blank lines, PART lines as written (with their
  // occupation or free variable), rigid-group AFIX lines, FRAG ... FEND blocks and atom
  // lines the reader does not take as atoms. Each list is written right before its atom;
  // LinesAfterAtoms go after the last atom, before HKLF. A free H atom is written where it
  // stood: right before non-H atom HBeforeNonH (0 = after the last non-H atom). Deleting an
  // atom must pass its lines on to the next one (removeAtomSectionLines, atom_section.h).
  std::vector<std::vector<std::string>> NonHLinesBefore;  // atm_max + 1
  std::vector<std::vector<std::string>> HLinesBefore;     // atm_max + 1
  std::vector<int> HBeforeNonH;                           // atm_max + 1
  std::vector<std::string> LinesAfterAtoms;
  // A riding group's AFIX line as read (AfixCode holds its number); written back as read
  // while AfixCode still matches it, so "AFIX 137 0.98" keeps its distance.
  std::vector<std::string> AfixLine;  // atm_max + 1
  // File-buffer rows found by the reader.
  int FvarRow = 0, FirstAtomRow = 0, LastAtomRow = 0, FirstPeakRow = 0, LastPeakRow = 0;

  // Picks: PickList[1][n] the kind and PickList[2][n] the index of the n-th pick.
  int PickCount = 0;
  std::array<std::vector<std::int32_t>, 3> PickList;  // atm_max + 1 each

  // Sizes every array from the limits; entries that still fit are kept, new ones are
  // zero or empty.
  void resize(const Limits& limits);
  bool isSized() const { return !NonHLabel.empty(); }
  // Makes the model what a new one sized from the limits is, reusing the arrays' memory:
  // reopening a file then neither allocates nor frees the model.
  void reset(const Limits& limits);

  // Empties counters and the text tables before a new file is read into the model.
  void clearCounts();

  bool operator==(const StructureModel&) const = default;
};

}  // namespace ruvo
