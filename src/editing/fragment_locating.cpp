/*
 * Places new atoms around an anchor, the first picked item. SetupLocateClick centres the view on
 * the anchor, records its drawn position in AnchorPos and opens the locating window. placeFragment
 * then lays a file's group at offsets from AnchorPos, or applyVectorLocate puts one atom on the
 * line between two atom centres. Each new atom starts as a peak from appendPeakAt and becomes an
 * atom through nameAs, which runs Apply in Name mode; resolveElement first adds any element the
 * model lacks. The FragmentKind/FragmentIndex entries record what was placed, so the group can be
 * repicked, and AdjustPending makes the next locateAfterPick run Adjust on it.
 */
#include "editing/fragment_locating.h"

#include <algorithm>
#include <cmath>

#include "app/workspace.h"
#include "common/text.h"
#include "crystal/elements.h"
#include "crystal/formula.h"
#include "crystal/geometry.h"
#include "editing/apply.h"
#include "editing/coordinate_edits.h"
#include "editing/modes.h"
#include "editing/naming.h"
#include "editing/peak_edits.h"
#include "editing/pick_state.h"
#include "editing/picking.h"
#include "exchange/fragment_file.h"
#include "graphics/renderer.h"
#include "windows/locating_window.h"

namespace ruvo {

namespace {

using Vec = std::array<double, 3>;

constexpr const char* kNoElement = "Cannot find the element! Check the naming of atoms!";
constexpr const char* kAdjustNow =
    "Now in the \"Adjust\" mode!  After or without adjustment, press \"Apply\" to Update";
constexpr const char* kChooseGravity = "Select one of Origin/Mid(1)/Mid(2)";
constexpr const char* kNotYet = "Sorry!  Not availble as yet!";
constexpr const char* kSameCentres =
    "Mid(1) and Mid(2) are at the same place: the vector has no direction. Choose other atoms!";

// Converts a 1-based model or list index into a vector subscript.
std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// The item's position in the drawing frame (Cartesian arrays), not its fractional coordinates.
Vec drawnAt(const StructureModel& m, const ItemRef& item) {
  return {m.CartX[at(item.kind)][at(item.index)], m.CartY[at(item.kind)][at(item.index)],
          m.CartZ[at(item.kind)][at(item.index)]};
}

// Runs the menu handler of the first mode-table entry for `mode` that has one; does nothing when
// no entry has a handler.
void runModeCommand(Workspace& ws, EditMode mode) {
  for (const ModeInfo& info : modeTable()) {
    if (info.mode == mode && *info.menuHandler) {
      modeMenuCommand(ws, info);
      return;
    }
  }
}

// A new peak at a drawing-frame position; its fractional coordinates follow from the frame.
ItemRef appendPeakAt(Workspace& ws, const Vec& p) {
  StructureModel& m = ws.model;
  // Both counters grow, and the new peak's index is the new PeakCount, so peaks stay 1-based. No
  // capacity check is made here: roomFor and applyVectorLocate check before calling.
  ++m.PeakTotal;
  const int i = ++m.PeakCount;
  m.CartX[kPeak][at(i)] = p[0];
  m.CartY[kPeak][at(i)] = p[1];
  m.CartZ[kPeak][at(i)] = p[2];
  // Fractional coordinates are derived only after the Cartesian ones are stored, because
  // fracFromFrame reads them.
  fracFromFrame(m, ws.view.FramePoint, kPeak, i);
  m.PeakHeight[at(i)] = 0;
  m.DeleteMark[kPeak][at(i)] = 0;
  m.SelectMark[kPeak][at(i)] = 0;
  return {kPeak, i};
}

// Names `item` as element `e` (Apply in Name mode) and returns what it became: the newest
// non-H or H atom when the totals changed, else `previous`.
ItemRef nameAs(Workspace& ws, const ItemRef& item, int e, const ItemRef& previous) {
  StructureModel& m = ws.model;
  // Only the named item may be picked when Apply runs, so all other picks are dropped first.
  setModeFlag(ws, EditMode::Name, true);
  unpickAll(m);
  ws.edit.ElementChoice = e;
  appendPick(m, item);
  const int nonH = m.NonHTotal, h = m.HTotal;
  ApplyButtonClick(ws);
  ItemRef result = previous;
  if (m.NonHTotal != nonH) result = {kNonH, m.NonHTotal};
  // The H check comes second, so if both totals changed the new H atom is returned. If neither
  // changed (Apply made no atom), `previous` comes back unchanged.
  if (m.HTotal != h) result = {kHydrogen, m.HTotal};
  return result;
}

void setEntry(LocatingWindow& w, int entry, const ItemRef& item) {
  w.FragmentKind[at(entry)] = item.kind;
  w.FragmentIndex[at(entry)] = item.index;
}

ItemRef entryAt(const LocatingWindow& w, int entry) {
  return {w.FragmentKind[at(entry)], w.FragmentIndex[at(entry)]};
}

// Whether every symbol names an element of the model or of the element table, and the
// elements to append fit.
bool symbolsKnown(Workspace& ws, const Fragment& fragment) {
  // Origin and group symbols are checked together, so nothing is appended when any symbol is
  // unknown.
  const StructureModel& m = ws.model;
  std::vector<std::string> symbols;
  if (fragment.origin) symbols.push_back(fragment.origin->symbol);
  for (const FragmentAtom& atom : fragment.atoms) symbols.push_back(atom.symbol);
  std::vector<std::string> added;
  for (const std::string& symbol : symbols) {
    bool inModel = false;
    for (int e = 1; e <= m.ElementCount && !inModel; ++e) {
      // Model symbols are trimmed and both sides are upper-cased, so "cl" matches "Cl ".
      inModel = upperText(trimText(m.ElemSymbol[at(e)])) == upperText(symbol);
    }
    if (inModel) continue;
    const int row = elementTableRow(ws.windows.elements.table, symbol);
    // Row 0 means the element table has no such symbol.
    if (row == 0) {
      ws.platform.message(kNoElement);
      return false;
    }
    const std::string appended = upperText(cutText(ws.windows.elements.table.cell(row, 0), 2));
    // Symbols new to the model are counted once each, however many atoms use them.
    if (std::find(added.begin(), added.end(), appended) == added.end()) added.push_back(appended);
  }
  // ElemSymbol slot 0 is unused, so the model holds at most size−1 elements. Example: size 11,
  // ElementCount 9 and 2 new symbols gives 11 >= 11, which is refused.
  if (m.ElementCount + static_cast<int>(added.size()) >= static_cast<int>(m.ElemSymbol.size())) {
    ws.platform.message("The fragment needs more elements than elem_max in array_max.inf allows.");
    return false;
  }
  return true;
}

// Whether the model has room for the group's atoms and the peaks they pass through.
bool roomFor(Workspace& ws, const Fragment& fragment) {
  const StructureModel& m = ws.model;
  int hydrogens = 0;
  // isHydrogenSymbol's bool adds 0 or 1 per atom.
  for (const FragmentAtom& atom : fragment.atoms) hydrogens += isHydrogenSymbol(atom.symbol);
  // The +1 is counted whether or not the fragment has an origin atom.
  const int nonH = static_cast<int>(fragment.atoms.size()) - hydrogens + 1;
  // Each limit is strict because slot 0 of every kind is unused; peaks keep a margin of two.
  const bool fits = m.NonHCount + nonH < static_cast<int>(m.DeleteMark[kNonH].size()) &&
                    m.HCount + hydrogens < static_cast<int>(m.DeleteMark[kHydrogen].size()) &&
                    m.PeakCount + 2 < static_cast<int>(m.DeleteMark[kPeak].size());
  if (!fits) {
    ws.platform.message(
        "No more atoms of this kind can be added (atm_max in array_max.inf): the group is not "
        "placed.");
  }
  return fits;
}

}  // namespace

int resolveElement(Workspace& ws, const std::string& symbol) {
  StructureModel& m = ws.model;
  for (int e = 1; e <= m.ElementCount; ++e) {
    // Same case-insensitive, trimmed match as symbolsKnown, so a symbol passing that check
    // resolves here without a table lookup.
    if (upperText(symbol) == upperText(trimText(m.ElemSymbol[at(e)]))) return e;
  }
  const int row = elementTableRow(ws.windows.elements.table, symbol);
  // appendElement can also return 0, which gets the same message as a symbol missing from the
  // table.
  const int e = row == 0 ? 0 : appendElement(m, ws.windows.elements.table, row);
  if (e == 0) {
    ws.platform.message(kNoElement);
    return 0;
  }
  // The new element must be written in SFAC for the atoms that take it.
  rewriteSfacUnit(m, "UNIT");
  // Both maxima grow so the new element can be chosen in the edit panel and in the locating
  // window.
  ++ws.edit.ElementChoiceMax;
  ++ws.windows.locating.elementChoiceMax;
  return e;
}

void SetupLocateClick(Workspace& ws) {
  StructureModel& m = ws.model;
  if (m.PickCount < 1) return;
  const ItemRef anchor = pickAt(m, 1);
  LocatingWindow& w = ws.windows.locating;
  w.fillAtoms(m);
  if (anchor.kind == kNonH || anchor.kind == kHydrogen) {
    // Seeds the Origin list (gravity[0]) with the anchor as label, kind and index.
    // applyVectorLocate reads columns 1 and 2 back as kind and index.
    w.gravity[0].setRow(0, {trimText(itemLabel(m, anchor)), std::to_string(anchor.kind),
                            std::to_string(anchor.index)});
  }
  w.elementChoiceMax = std::max(m.ElementCount, 1);
  setLocatingElement(ws, 1);
  w.resetFragmentLists(ws.limits.frg_max);
  setEntry(w, 1, anchor);

  setModeFlag(ws, EditMode::Center, true);
  appendPick(m, anchor);
  // A distance measured by Locate1Click slides the anchor along BondVector, which points from the
  // anchor to its single partner. Example: d0 = 1.5, d = 1.0 moves it 0.5/1.5 = 1/3 of the way
  // toward the partner, leaving 1.0 Å. Text that does not parse gives d = d0 and no shift.
  if (ws.CartesianImport && w.ConnectDistance != 0) {
    const double d0 = w.ConnectDistance;
    const double d = parseNumber(ws.windows.connectDistance.distance).value_or(d0);
    const Vec& v = w.BondVector;
    const auto k = at(anchor.kind), i = at(anchor.index);
    m.CartX[k][i] += (d0 - d) * v[0] / d0;
    m.CartY[k][i] += (d0 - d) * v[1] / d0;
    m.CartZ[k][i] += (d0 - d) * v[2] / d0;
    fracFromFrame(m, ws.view.FramePoint, anchor.kind, anchor.index);
    ws.modified = true;
    turnAlongMinusX(ws, v);
  }
  // A measured bond belongs to this anchor only: a later set-up measures its own.
  w.ConnectDistance = 0;
  ApplyButtonClick(ws);  // Center
  setModeFlag(ws, EditMode::Locate, true);
  appendPick(m, anchor);
  // Taken after the Center Apply, so it is the anchor's drawn position in the recentred view;
  // fragment offsets are added to it.
  w.AnchorPos = drawnAt(m, anchor);
  DrawMolecule(ws);
  w.resetBoxes();
  w.visible = true;
}

void locateAfterPick(Workspace& ws) {
  if (ws.model.PickCount < 1) return;
  SetupLocateClick(ws);
  // AdjustPending is set by placeFragment, so Adjust runs only when a group is waiting to be
  // placed.
  if (ws.edit.AdjustPending) runModeCommand(ws, EditMode::Adjust);
}

void Locate1Click(Workspace& ws) {
  StructureModel& m = ws.model;
  if (m.PickCount < 1) return;
  if (ws.edit.UnitsShown != 0) {
    ws.platform.message(kExpandedDenied);
    return;
  }
  // The last pick becomes the only pick, so SetupLocateClick's first pick is this item.
  const ItemRef item = pickAt(m, m.PickCount);
  runModeCommand(ws, EditMode::Adjust);
  unpickAll(m);
  appendPick(m, item);
  LocatingWindow& w = ws.windows.locating;
  if (ws.CartesianImport) {
    w.ConnectDistance = 0;
    std::vector<ItemRef> partners;
    const BondLists& bonds = ws.crystal.bonds;
    // In the hydrogen bond list, `first` is the H index and `second` the non-H index. A non-H item
    // gets partners from both lists; an H item only from that list.
    if (item.kind == kNonH) {
      for (const BondPair& b : bonds.nonH) {
        if (b.first == item.index) partners.push_back({kNonH, b.second});
        if (b.second == item.index) partners.push_back({kNonH, b.first});
      }
      for (const BondPair& b : bonds.hydrogen) {
        if (b.second == item.index) partners.push_back({kHydrogen, b.first});
      }
    } else if (item.kind == kHydrogen) {
      for (const BondPair& b : bonds.hydrogen) {
        if (b.first == item.index) partners.push_back({kNonH, b.second});
      }
    }
    // Only a terminal atom, with exactly one partner, gets the distance dialog. Set-up then waits
    // for its Apply; with any other number of partners it runs at once.
    if (partners.size() == 1) {
      const ItemRef q = partners[0];
      w.ConnectDistance =
          std::round(AtomDistance(m, item.kind, item.index, q.kind, q.index) * 10000) / 10000;
      const Vec a = drawnAt(m, item), b = drawnAt(m, q);
      w.BondVector = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
      ConnectDistanceWindow& dw = ws.windows.connectDistance;
      dw.center = trimText(itemLabel(m, item));
      dw.connectionTo = trimText(itemLabel(m, q));
      dw.distance = shortestText(w.ConnectDistance);
      dw.visible = true;
      return;
    }
  }
  locateAfterPick(ws);
}

void connectDistanceApply(Workspace& ws) {
  ConnectDistanceWindow& dw = ws.windows.connectDistance;
  const std::optional<double> d = parseNumber(dw.distance);
  if (!d) {
    ws.platform.message(notANumberMessage(dw.distance));
    return;
  }
  // On a bad value the dialog stays open for correction.
  if (*d <= 0) {
    ws.platform.message("The connecting distance must be greater than 0.");
    return;
  }
  locateAfterPick(ws);
  dw.visible = false;
}

void connectDistanceCancel(Workspace& ws) {
  // Clearing the distance means a later set-up will not slide the anchor.
  ws.windows.locating.ConnectDistance = 0;
  InitGBttns1Click(ws);
  Rotate1Click(ws);
  ws.windows.connectDistance.visible = false;
}

void locatingCancel(Workspace& ws) {
  InitGBttns1Click(ws);
  Rotate1Click(ws);
  ws.windows.locating.visible = false;
}

void ReadAFileClick(Workspace& ws, bool on) {
  ws.windows.locating.readAFile = on;
  if (!on) return;
  const std::filesystem::path folder =
      ws.StartFolder / (ws.CartesianImport ? "fragments" : "groups");
  // Closing the file dialog without choosing a file places nothing.
  if (auto path = ws.platform.openFileDialog({folder, "", "", "Read_A_File"})) {
    placeFragment(ws, *path);
  }
}

void placeFragment(Workspace& ws, const std::filesystem::path& path) {
  StructureModel& m = ws.model;
  LocatingWindow& w = ws.windows.locating;
  if (m.PickCount < 1) return;
  const FragmentRead read = readFragmentFile(path);
  if (!read.fragment) {
    ws.platform.message(read.error);
    return;
  }
  const Fragment& fragment = *read.fragment;
  const ItemRef anchor = pickAt(m, 1);
  // For a Cartesian import, an origin on an H anchor replaces that H with a new origin atom, so no
  // extra entry is counted for it.
  const bool replaceH = fragment.origin && anchor.kind == kHydrogen && ws.CartesianImport;
  const int entries = static_cast<int>(fragment.atoms.size()) + (fragment.origin && !replaceH);
  // Entries 1..frg_max−1 can be filled. Example: frg_max 20 allows 19 atoms.
  if (entries > ws.limits.frg_max - 1) {
    ws.platform.message("The fragment file " + path.filename().string() + " places " +
                        std::to_string(entries) + " atoms; at most " +
                        std::to_string(ws.limits.frg_max - 1) +
                        " can be placed at once (frg_max in array_max.inf).");
    return;
  }
  // Both checks run before any change to the model or the lists.
  if (!symbolsKnown(ws, fragment) || !roomFor(ws, fragment)) return;
  w.resetFragmentLists(ws.limits.frg_max);
  setEntry(w, 1, anchor);
  int c = 0;
  if (fragment.origin) {
    const int e0 = resolveElement(ws, fragment.origin->symbol);
    ItemRef item = anchor;
    c = 1;
    // The H is marked for deletion, and the origin atom is made from a peak at its place. c = 0
    // stores the origin in entry 0, so group atoms start at entry 1.
    if (replaceH) {
      item = appendPeakAt(ws, w.AnchorPos);
      m.DeleteMark[kHydrogen][at(anchor.index)] = 1;
      m.SelectMark[kHydrogen][at(anchor.index)] = 0;
      c = 0;
    }
    // With c = 1 the anchor itself is renamed as the origin element and kept in entry 1.
    setEntry(w, c, nameAs(ws, item, e0, entryAt(w, c)));
  } else {
    m.SelectMark[at(anchor.kind)][at(anchor.index)] = 0;
    // Without an origin the anchor is left unchanged and unpicked, and the first group atom takes
    // entry 1.
    m.PickCount = 0;
  }
  for (const FragmentAtom& atom : fragment.atoms) {
    ++c;
    const Vec& a = w.AnchorPos;
    // Offsets are added in the drawing frame, relative to the anchor's position after centring.
    const ItemRef peak = appendPeakAt(ws, {a[0] + atom.x, a[1] + atom.y, a[2] + atom.z});
    setEntry(w, c, peak);
    setEntry(w, c, nameAs(ws, peak, resolveElement(ws, atom.symbol), peak));
  }
  unpickAll(m);
  // Entries 1..c are repicked for Adjust; entry 0 is not among them.
  for (int n = 1; n <= c; ++n) appendPick(m, entryAt(w, n));
  if (m.PeakCount == 0) ReverseSelectClick(ws);
  setModeFlag(ws, EditMode::Adjust, true);
  w.visible = false;
  ws.platform.message(kAdjustNow);
  ws.edit.AdjustPending = true;
}

void locateWithVectorsClick(Workspace& ws, bool on) {
  LocatingWindow& w = ws.windows.locating;
  w.withVectors = on;
  if (!on) return;
  // Vector mode and the H options exclude each other, so all H options are cleared.
  w.hOption.fill(false);
  w.vectorControlsEnabled = true;
  setLocatingElement(ws, w.elementChoice);
}

void hOptionClick(Workspace& ws, int option, bool on) {
  LocatingWindow& w = ws.windows.locating;
  if (option < 0 || option >= static_cast<int>(w.hOption.size())) return;
  w.hOption[at(option)] = on;
  if (!on) return;
  // The H options are not implemented; turning one on clears the others and leaves vector mode,
  // like a radio group.
  ws.platform.message(kNotYet);
  for (int k = 0; k < static_cast<int>(w.hOption.size()); ++k) {
    if (k != option) w.hOption[at(k)] = false;
  }
  w.withVectors = false;
  w.vectorControlsEnabled = false;
}

void hApplyClick(Workspace& ws) {
  ws.platform.message(kNotYet);
}

void setLocatingElement(Workspace& ws, int value) {
  LocatingWindow& w = ws.windows.locating;
  const StructureModel& m = ws.model;
  // The choice is held in 1..max(elementChoiceMax, 1). A choice above the model's ElementCount
  // leaves the symbol empty.
  w.elementChoice = std::clamp(value, 1, std::max(w.elementChoiceMax, 1));
  w.elementSymbol = w.elementChoice <= m.ElementCount ? m.ElemSymbol[at(w.elementChoice)] : "";
  ws.edit.ElementChoiceMax = std::max(ws.edit.ElementChoiceMax, w.elementChoiceMax);
  setElementChoice(ws, w.elementChoice);
}

void atomListDblClick(Workspace& ws) {
  LocatingWindow& w = ws.windows.locating;
  int list = 0;
  while (list < 3 && !w.gravityOn[at(list)]) ++list;
  if (list == 3) {
    ws.platform.message(kChooseGravity);
    list = 0;
  }
  w.addToGravity(list);
}

void gravityListDblClick(Workspace& ws, int list) {
  ws.windows.locating.removeGravityRow(list);
}

void applyVectorLocate(Workspace& ws) {
  StructureModel& m = ws.model;
  LocatingWindow& w = ws.windows.locating;
  if (trimText(w.vectorLength).empty()) return;
  std::array<Vec, 3> centre{};
  for (std::size_t g = 0; g < 3; ++g) {
    const StringGrid& list = w.gravity[g];
    int n = 0;
    for (int r = 0; r < list.rowCount(); ++r) {
      const std::optional<long long> kind = parseInteger(list.cell(r, 1));
      const std::optional<long long> index = parseInteger(list.cell(r, 2));
      // Rows that are not a non-H or H atom held now are skipped, not reported.
      if (!kind || !index || (*kind != kNonH && *kind != kHydrogen) || *index < 1 ||
          *index > totalCount(m, static_cast<int>(*kind))) {
        continue;
      }
      const Vec p = drawnAt(m, {static_cast<int>(*kind), static_cast<int>(*index)});
      for (std::size_t a = 0; a < 3; ++a) centre[g][a] += p[a];
      ++n;
    }
    // The length is parsed only after all three centres exist, so a bad length is reported only
    // when every list names an atom.
    if (n == 0) return;  // an empty list (or one naming no atom held now)
    for (double& v : centre[g]) v /= n;
  }
  const std::optional<double> length = parseNumber(w.vectorLength);
  if (!length) {
    ws.platform.message(notANumberMessage(w.vectorLength));
    return;
  }
  // Direction from Mid(1) to Mid(2). Example: Origin (0,0,0), Mid(1) (1,0,0), Mid(2) (3,0,0),
  // length 1.5 gives d = (2,0,0), |d| = 2 and the new atom at (1.5,0,0). A negative length places
  // it on the opposite side.
  const Vec d = {centre[2][0] - centre[1][0], centre[2][1] - centre[1][1],
                 centre[2][2] - centre[1][2]};
  const double l12 = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (l12 < 1e-6) {
    ws.platform.message(kSameCentres);
    return;
  }
  if (m.PeakCount + 2 >= static_cast<int>(m.DeleteMark[kPeak].size())) {
    ws.platform.message("No more atoms of this kind can be added (atm_max in array_max.inf).");
    return;
  }
  const Vec p = {centre[0][0] + *length * d[0] / l12, centre[0][1] + *length * d[1] / l12,
                 centre[0][2] + *length * d[2] / l12};
  const ItemRef peak = appendPeakAt(ws, p);
  w.resetFragmentLists(ws.limits.frg_max);
  setEntry(w, 1, peak);
  // The new atom takes the element chosen in the locating window.
  setEntry(w, 1, nameAs(ws, peak, w.elementChoice, peak));
  unpickAll(m);
  w.visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
  w.vectorControlsEnabled = false;
}

}  // namespace ruvo
