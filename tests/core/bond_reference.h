// The bond lists by their plain definition: every pair tested, in scan order. The grid
// scan must give exactly these lists and messages.
#pragma once

#include <string>
#include <vector>

#include "crystal/bonds.h"
#include "crystal/geometry.h"
#include "model/structure_model.h"

namespace ruvo::testing {

// Works as the reference for detectBonds. The non-H list is always rebuilt, but the H and peak
// lists are cleared and rebuilt only when their option is on and atoms of that kind exist.
// Otherwise they keep what they held.
inline std::vector<std::string> detectBondsAllPairs(const StructureModel& model,
                                                    const BondScanSettings& settings,
                                                    BondLists& lists) {
  std::vector<std::string> messages;
  auto scan = [&](int queryKind, int queryCount, int partnerKind, int partnerCount, int value,
                  const std::string& name, std::vector<BondPair>& list) {
    for (int q = 1; q <= queryCount; ++q) {
      // With both kinds the same, partners start at q + 1, so each pair appears once and no atom
      // pairs with itself. Between two kinds, every partner is tried, and the query index comes
      // first in the pair.
      for (int p = queryKind == partnerKind ? q + 1 : 1; p <= partnerCount; ++p) {
        const double d = AtomDistance(model, queryKind, q, partnerKind, p);
        if (!withinBond(d, value, bondRadius(model, queryKind, q),
                        bondRadius(model, partnerKind, p))) {
          continue;
        }
        // The check comes before the push. Once a list holds conMax pairs, the next pair that
        // qualifies adds one message and ends that list's scan. With conMax 0, the first
        // qualifying pair does this.
        if (static_cast<int>(list.size()) >= settings.conMax) {
          messages.push_back(bondOverflowMessage(name, settings.conMax));
          return;
        }
        list.push_back({q, p});
      }
    }
  };
  lists.nonH.clear();
  scan(kNonH, model.NonHTotal, kNonH, model.NonHTotal, settings.BndThr, "nhbonds", lists.nonH);
  // BIND pairs come after the scanned pairs and may add their own overflow message.
  appendBindPairs(model, settings.conMax, lists.nonH, messages);
  if (settings.showHs && model.HTotal > 0) {
    lists.hydrogen.clear();
    scan(kHydrogen, model.HTotal, kNonH, model.NonHTotal, settings.BndThr, "hbonds",
         lists.hydrogen);
  }
  if (settings.showPks && model.PeakTotal > 0) {
    lists.peakAtom.clear();
    scan(kPeak, model.PeakTotal, kNonH, model.NonHTotal, settings.PkBThr, "pkbonds1",
         lists.peakAtom);
    lists.peakPeak.clear();
    // Peak–peak pairs use PkBThr, like the peak–atom list.
    scan(kPeak, model.PeakTotal, kPeak, model.PeakTotal, settings.PkBThr, "pkbonds2",
         lists.peakPeak);
  }
  return messages;
}

}  // namespace ruvo::testing
