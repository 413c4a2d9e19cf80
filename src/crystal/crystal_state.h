// State of the crystallographic core that lives beside the structure model: the cell
// reference points, the default packing range, the bond lists and the bond thresholds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "crystal/expansion.h"

namespace ruvo {

// Points 0..10 in fractional coordinates: 0 the centroid of the non-H atoms, 1-4 the
// bottom face of the cell box around it, 5-8 the top face, 9 spare (packing), 10 the origin.
struct CellReferencePoints {
  std::array<std::array<double, 3>, 11> frac{};
  // The integer cell that holds the centroid.
  std::int8_t u = 0, v = 0, w = 0;
};

// The default packing range written by UnitCellClick: bounds as text, low then high for
// x, y and z, with the matching tenth-steps of the range spin controls.
struct PackingRange {
  std::array<std::string, 6> bounds{"-0.1", "1.1", "-0.1", "1.1", "-0.1", "1.1"};
  std::array<int, 6> tenthSteps{-1, 11, -1, 11, -1, 11};
};

// One detected bond or contact: 1-based indices into the held atoms of the two kinds.
struct BondPair {
  int first = 0;
  int second = 0;
  bool operator==(const BondPair&) const = default;
};

struct BondLists {
  std::vector<BondPair> nonH;      // nhbonds: non-H i, non-H j
  std::vector<BondPair> hydrogen;  // hbonds: H atom, non-H atom
  std::vector<BondPair> peakAtom;  // pkbonds1: peak, non-H atom
  std::vector<BondPair> peakPeak;  // pkbonds2: peak i, peak j
  bool operator==(const BondLists&) const = default;
};

// The threshold controls of the main window.
struct BondThresholds {
  int BndThr = 11;  // 1..20: bond factor ×10 for non-H and H bonds
  int PkBThr = 11;  // 1..20: the same for peak contacts
  // PksThr digit controls: tens 0..100, units, tenths, hundredths 0..9.
  std::array<int, 4> PksThrDigits{};
  double PeakThreshold = 0;               // t: peaks are shown when t < their height
  std::string PeakThresholdText = "0.0";  // the read-only field beside the digits
};

struct CrystalState {
  CellReferencePoints cellPoints;
  PackingRange packingRange;
  BondLists bonds;
  BondThresholds thresholds;
  UnitListState unitList;
};

}  // namespace ruvo
