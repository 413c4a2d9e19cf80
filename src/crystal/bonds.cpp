#include "crystal/bonds.h"

#include <algorithm>
#include <cmath>

#include "app/workspace.h"
#include "common/text.h"
#include "crystal/cell_grid.h"
#include "crystal/distance_tables.h"
#include "crystal/geometry.h"

namespace ruvo {

namespace {

// Widens the squared-distance cut far beyond any rounding of the distance or the limit.
constexpr double kLooseCut = 1.0 + 1e-6;

// The largest bond radius (by magnitude) among atoms 1..count of a kind: with it no
// pair can bond beyond `value` × (its double) / 10, which sizes the grid's cubes.
double largestRadius(const StructureModel& model, int kind, int count) {
  double largest = 0;
  for (int i = 1; i <= count; ++i) {
    const double r = std::fabs(bondRadius(model, kind, i));
    if (r > largest) largest = r;
  }
  return largest;
}

double reachOf(int value, double r1, double r2) {
  return std::fabs(static_cast<double>(value)) * (r1 + r2) / 10.0;
}

CellGrid gridOf(const StructureModel& model, int kind, int count, double reach) {
  const std::size_t k = static_cast<std::size_t>(kind);
  return CellGrid(model.CartX[k], model.CartY[k], model.CartZ[k], count, reach);
}

// One scan: for every query atom 1..queryCount in order, its partners of `partnerKind`
// (held by `grid`, whose cubes are at least `reach` wide) in ascending order, only those
// above the query itself when both kinds are the same. The first bond that does not fit
// ends the scan with the list's message.
void scanPairs(const StructureModel& model, const CellGrid& grid, double reach, int queryKind,
               int queryCount, int partnerKind, int value, int conMax, const std::string& listName,
               std::vector<BondPair>& list, std::vector<std::string>& messages) {
  // Nothing can be strictly shorter than a limit of zero (or a limit that is not a number).
  if (!(reach > 0)) return;
  const bool samePartners = queryKind == partnerKind;
  // A loose first cut by squared distance; the exact test below decides.
  const double within2 = std::isfinite(reach) ? reach * reach * kLooseCut : reach;
  const std::size_t qk = static_cast<std::size_t>(queryKind);
  std::vector<CellGrid::Near> candidates;
  std::vector<int> partners;
  for (int q = 1; q <= queryCount; ++q) {
    const std::size_t qi = static_cast<std::size_t>(q);
    candidates.clear();
    grid.gatherWithin(model.CartX[qk][qi], model.CartY[qk][qi], model.CartZ[qk][qi], within2,
                      candidates);
    if (candidates.empty()) continue;
    // Test first, then order the few partners found: the list takes them in index order.
    partners.clear();
    const double rq = bondRadius(model, queryKind, q);
    for (const CellGrid::Near& near : candidates) {
      const int p = near.atom;
      if (samePartners && p <= q) continue;
      // The grid's squared distance is AtomDistance's, term for term: its root is the same
      // number, without a second look at the partner's coordinates.
      const double d = std::sqrt(near.distance2);
      if (withinBond(d, value, rq, bondRadius(model, partnerKind, p))) partners.push_back(p);
    }
    std::sort(partners.begin(), partners.end());
    for (int p : partners) {
      if (static_cast<int>(list.size()) >= conMax) {
        messages.push_back(bondOverflowMessage(listName, conMax));
        return;
      }
      list.push_back({q, p});
    }
  }
}

}  // namespace

double bondRadius(const StructureModel& model, int kind, int index) {
  std::size_t element = 0;
  if (kind == kNonH) element = model.NonHSfac[static_cast<std::size_t>(index)];
  if (kind == kHydrogen) element = model.HSfac[static_cast<std::size_t>(index)];
  return element < model.ElemRadius.size() ? model.ElemRadius[element] : 0.0;
}

std::string bondOverflowMessage(const std::string& listName, int conMax) {
  return "The number of components (" + listName + ") exceeds the Maximum allowed (" +
         std::to_string(conMax) + ")!!";
}

bool appendBindPairs(const StructureModel& model, int conMax, std::vector<BondPair>& list,
                     std::vector<std::string>& messages) {
  const int lines = std::min(model.CommandCount, static_cast<int>(model.CommandLine.size()));
  for (int row = 0; row < lines; ++row) {
    const std::string& line = model.CommandLine[static_cast<std::size_t>(row)];
    if (commandWord(line) != "BIND") continue;
    const std::vector<std::size_t> starts = wordStarts(line, 4);
    if (starts.size() != 2) continue;
    const std::string first = upperText(trimText(line.substr(starts[0], starts[1] - starts[0])));
    const std::string second = upperText(trimText(line.substr(starts[1])));
    int atomA = 0, atomB = 0;
    for (int i = 1; i <= model.NonHCount; ++i) {
      const std::string label = upperText(trimText(model.NonHLabel[static_cast<std::size_t>(i)]));
      if (label == first) atomA = i;
      if (label == second) atomB = i;
    }
    if (atomA == 0 || atomB == 0) continue;
    if (static_cast<int>(list.size()) >= conMax) {
      messages.push_back(bondOverflowMessage("nhbonds", conMax));
      return false;
    }
    list.push_back({atomA, atomB});
  }
  return true;
}

std::vector<std::string> detectBonds(const StructureModel& model, const BondScanSettings& settings,
                                     BondLists& lists) {
  std::vector<std::string> messages;
  const int conMax = settings.conMax;

  const bool hydrogens = settings.showHs && model.HTotal > 0;
  const bool peaks = settings.showPks && model.PeakTotal > 0;

  // How far each scan reaches; the non-H grid serves every scan that looks for non-H partners.
  const double nonHRadius = largestRadius(model, kNonH, model.NonHTotal);
  const double peakRadius = std::fabs(bondRadius(model, kPeak, 0));
  const double nonHReach = reachOf(settings.BndThr, nonHRadius, nonHRadius);
  const double hRadius = hydrogens ? largestRadius(model, kHydrogen, model.HTotal) : 0;
  const double hReach = reachOf(settings.BndThr, hRadius, nonHRadius);
  const double peakAtomReach = peaks ? reachOf(settings.PkBThr, peakRadius, nonHRadius) : 0;
  const double peakPeakReach = peaks ? reachOf(settings.PkBThr, peakRadius, peakRadius) : 0;
  double gridReach = 0;
  for (double reach : {nonHReach, hReach, peakAtomReach}) {
    if (reach > gridReach) gridReach = reach;
  }
  const CellGrid nonHGrid = gridOf(model, kNonH, model.NonHTotal, gridReach);

  lists.nonH.clear();
  scanPairs(model, nonHGrid, nonHReach, kNonH, model.NonHTotal, kNonH, settings.BndThr, conMax,
            "nhbonds", lists.nonH, messages);
  appendBindPairs(model, conMax, lists.nonH, messages);

  if (hydrogens) {
    lists.hydrogen.clear();
    scanPairs(model, nonHGrid, hReach, kHydrogen, model.HTotal, kNonH, settings.BndThr, conMax,
              "hbonds", lists.hydrogen, messages);
  }
  // A kind that is gone leaves nothing behind from the last scan.
  if (model.HTotal == 0) lists.hydrogen.clear();
  if (model.PeakTotal == 0) {
    lists.peakAtom.clear();
    lists.peakPeak.clear();
  }
  if (peaks) {
    lists.peakAtom.clear();
    scanPairs(model, nonHGrid, peakAtomReach, kPeak, model.PeakTotal, kNonH, settings.PkBThr,
              conMax, "pkbonds1", lists.peakAtom, messages);
    lists.peakPeak.clear();
    const CellGrid peakGrid = gridOf(model, kPeak, model.PeakTotal, peakPeakReach);
    scanPairs(model, peakGrid, peakPeakReach, kPeak, model.PeakTotal, kPeak, settings.PkBThr,
              conMax, "pkbonds2", lists.peakPeak, messages);
  }
  return messages;
}

void DetectConnection(Workspace& ws) {
  BondScanSettings settings;
  settings.BndThr = ws.crystal.thresholds.BndThr;
  settings.PkBThr = ws.crystal.thresholds.PkBThr;
  settings.showHs = ws.view.display.ShowHs;
  settings.showPks = ws.view.display.ShowPks;
  settings.conMax = ws.limits.con_max;
  if (ws.model.isSized()) {
    for (const std::string& message : detectBonds(ws.model, settings, ws.crystal.bonds)) {
      ws.platform.message(message);
    }
  }
  ShowDistances(ws);
}

void Button1Click(Workspace& ws) {
  DetectConnection(ws);
}

}  // namespace ruvo
