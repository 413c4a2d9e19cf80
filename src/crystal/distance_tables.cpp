/*
 * Turns the bond lists into the two distance windows and the pair measurement. ShowDistances fills
 * one table with every pair from the four lists. showDistancesAndAngles gathers the neighbours of
 * one picked item through neighboursOf and lists distances and the angle for each pair of them. In
 * these neighbour lists a peak counts only when its height, read through peakHeightOf, is above
 * the peak threshold.
 */
#include "crystal/distance_tables.h"

#include <map>
#include <vector>

#include "app/workspace.h"
#include "common/text.h"
#include "crystal/bonds.h"
#include "crystal/geometry.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

struct Item {
  int kind;
  int index;
};

// Writes the rows of one list from row `row` on; returns the row after them. Rows are
// overwritten in place so that a rebuild reuses the table's cells.
int writeDistanceRows(const StructureModel& model, const std::vector<BondPair>& list, int firstKind,
                      int secondKind, StringGrid& table, int row) {
  // Radius sums repeat from row to row (a few element pairs): write each once.
  std::map<double, std::string> radiiTexts;
  // Numbering restarts at 1 for each list; the distance is cut to six characters, and the last
  // column is the sum of the two bondRadius values.
  int number = 0;
  for (const BondPair& bond : list) {
    const double distance = AtomDistance(model, firstKind, bond.first, secondKind, bond.second);
    const double radii =
        bondRadius(model, firstKind, bond.first) + bondRadius(model, secondKind, bond.second);
    auto known = radiiTexts.find(radii);
    if (known == radiiTexts.end()) known = radiiTexts.emplace(radii, shortestText(radii)).first;
    table.setRow(row++, {std::to_string(++number), itemLabel(model, firstKind, bond.first),
                         itemLabel(model, secondKind, bond.second),
                         cutText(shortestText(distance), 6), known->second});
  }
  return row;
}

std::string roundedText(double value, double scale) {
  return shortestText(static_cast<double>(roundHalfEven(value * scale)) / scale);
}

std::vector<Item> neighboursOf(const Workspace& ws, int kind, int index) {
  const StructureModel& model = ws.model;
  const BondLists& bonds = ws.crystal.bonds;
  const double threshold = ws.crystal.thresholds.PeakThreshold;
  auto shown = [&](int peak) { return peakHeightOf(model, peak) > threshold; };
  std::vector<Item> items;
  // A non-H atom takes partners from nonH on either side, and from hydrogen and peakAtom where it
  // is second. A peak uses peakAtom where it is first and peakPeak on either side. Any other kind
  // gets no neighbours and so the single message row.
  if (kind == kNonH) {
    for (const BondPair& b : bonds.nonH) {
      if (b.first == index) items.push_back({kNonH, b.second});
      if (b.second == index) items.push_back({kNonH, b.first});
    }
    for (const BondPair& b : bonds.hydrogen) {
      if (b.second == index) items.push_back({kHydrogen, b.first});
    }
    for (const BondPair& b : bonds.peakAtom) {
      if (b.second == index && shown(b.first)) items.push_back({kPeak, b.first});
    }
  } else if (kind == kPeak) {
    for (const BondPair& b : bonds.peakAtom) {
      // shown(index) tests the picked peak itself, so a hidden peak lists no atom partners.
      if (b.first == index && shown(index)) items.push_back({kNonH, b.second});
    }
    for (const BondPair& b : bonds.peakPeak) {
      if (b.first != index && b.second != index) continue;
      if (!shown(b.first) || !shown(b.second)) continue;
      items.push_back({kPeak, b.first == index ? b.second : b.first});
    }
  }
  return items;
}

}  // namespace

std::string itemLabel(const StructureModel& model, int kind, int index) {
  const std::size_t i = static_cast<std::size_t>(index);
  if (kind == kNonH) return model.NonHLabel[i];
  if (kind == kHydrogen) return model.HLabel[i];
  return "Pk." + std::to_string(index);
}

double peakHeightOf(const StructureModel& model, int peak) {
  if (model.PeakCount <= 0) return 0;
  // Peak indices past PeakCount wrap back onto the stored heights: with 5 peaks, peak 7 reads
  // height 2 and peak 10 reads height 5.
  int own = peak % model.PeakCount;
  if (own == 0) own = model.PeakCount;
  return model.PeakHeight[static_cast<std::size_t>(own)];
}

void ShowDistances(Workspace& ws) {
  if (!ws.model.isSized()) {
    ws.windows.distances.setRows([](StringGrid&) {});
    return;
  }
  ws.windows.distances.setRows([&ws](StringGrid& table) {
    const BondLists& bonds = ws.crystal.bonds;
    // The row count is set to the total of all four lists first. Each call then writes from where
    // the previous one stopped, in the order non-H, H, peak-atom, peak-peak.
    table.setRowCount(static_cast<int>(bonds.nonH.size() + bonds.hydrogen.size() +
                                       bonds.peakAtom.size() + bonds.peakPeak.size()));
    int row = writeDistanceRows(ws.model, bonds.nonH, kNonH, kNonH, table, 0);
    row = writeDistanceRows(ws.model, bonds.hydrogen, kHydrogen, kNonH, table, row);
    row = writeDistanceRows(ws.model, bonds.peakAtom, kPeak, kNonH, table, row);
    writeDistanceRows(ws.model, bonds.peakPeak, kPeak, kPeak, table, row);
  });
}

void buildDistancesAndAngles(Workspace& ws, int kind, int index) {
  const StructureModel& model = ws.model;
  StringGrid& table = ws.windows.distancesAngles.table;
  table = StringGrid({"Atom1", "Dist.", "Atom2", "Dist.", "Atom3", "Angle"});
  const std::vector<Item> items = neighboursOf(ws, kind, index);
  // An angle needs two neighbours; with fewer, the table holds one message row instead.
  if (items.size() < 2) {
    table.appendRow({"Not", "Enough", "Bonds", "Here", "To", "Show!"});
    return;
  }
  const std::string centre = itemLabel(model, kind, index);
  // Each unordered pair of neighbours gives one row, so 4 neighbours give 6 rows. Distances are
  // rounded half-even to three decimals and angles to two.
  for (std::size_t j = 0; j < items.size(); ++j) {
    for (std::size_t k = j + 1; k < items.size(); ++k) {
      const Item& a = items[j];
      const Item& c = items[k];
      table.appendRow(
          {itemLabel(model, a.kind, a.index),
           roundedText(AtomDistance(model, kind, index, a.kind, a.index), 1000), centre,
           roundedText(AtomDistance(model, kind, index, c.kind, c.index), 1000),
           itemLabel(model, c.kind, c.index),
           roundedText(BondAngle(model, a.kind, a.index, kind, index, c.kind, c.index), 100)});
    }
  }
}

void showDistancesAndAngles(Workspace& ws, int kind, int index, int mouseX, int mouseY) {
  DistancesAnglesWindow& window = ws.windows.distancesAngles;
  // Kind 0 means nothing was picked: the window is only hidden, with no redraw.
  if (kind == 0) {
    window.visible = false;
    return;
  }
  buildDistancesAndAngles(ws, kind, index);
  window.anchorX = mouseX;
  window.anchorY = mouseY;
  window.visible = true;
  DrawMolecule(ws);
}

void measurePickedPair(Workspace& ws, int kindA, int indexA, int kindB, int indexB) {
  ws.edit.PickedPairDistance = AtomDistance(ws.model, kindA, indexA, kindB, indexB);
  DrawMolecule(ws);
}

bool keepDispBond(Workspace& ws) {
  bool& dispBond = ws.view.display.DispBond;
  if (!dispBond) return false;
  const std::array<int, 4>& pair = ws.edit.MeasuredPair;
  // All four entries zero means no pair has been measured, so the display flag is switched off,
  // the user is told, and false is returned.
  if (pair[0] == 0 && pair[1] == 0 && pair[2] == 0 && pair[3] == 0) {
    dispBond = false;
    ws.platform.message("You should select the two atoms using \"Distance\"!");
  }
  return dispBond;
}

}  // namespace ruvo
