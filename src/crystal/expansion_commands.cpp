/*
 * Turns the expansion and packing check boxes, menu entries, unit selector and packing-range
 * window into calls on the search and copy functions, keeping the model, the view and the shared
 * UnitListState in step. A search switches picking modes off, resets the model to its own atoms,
 * runs findConnectedUnits or findPackingUnits, and saves a non-empty list to expand.txt or
 * packing.txt in the last folder. Units are shown by resetting the held totals and appending
 * copies of units 1..UnitsShown. Expand and Packing exclude each other; ReExp and RePck reload the
 * saved lists without setting either flag, and Remove takes the copies off.
 * registerExpansionCommands binds all of this to command names, setters and state dumps.
 */
#include "crystal/expansion_commands.h"

#include <algorithm>
#include <cmath>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "crystal/bonds.h"
#include "crystal/expansion.h"
#include "crystal/space_group_commands.h"
#include "editing/modes.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

// Shown in the "Symmetry Code" field while a packing is on view.
constexpr const char* kPackingView = "Packing View";
constexpr const char* kExpandFile = "expand.txt";
constexpr const char* kPackingFile = "packing.txt";

UnitListState& unitsOf(Workspace& ws) {
  return ws.crystal.unitList;
}

// Totals go back to the model counts, so the copies held after each model block stop being held,
// though their slots are not cleared.
void resetHeldCounts(Workspace& ws) {
  StructureModel& m = ws.model;
  m.NonHTotal = m.NonHCount;
  m.HTotal = m.HCount;
  m.PeakTotal = m.PeakCount;
}

// The menu entries follow the check boxes.
void syncMenus(Workspace& ws) {
  const DisplayOptions& d = ws.view.display;
  ws.controls["ExpandConnections1Click"].checked = d.Expand;
  ws.controls["PackingView1Click"].checked = d.Packing;
}

void editModesOff(Workspace& ws) {
  for (EditMode mode :
       {EditMode::Name, EditMode::Delete, EditMode::Locate, EditMode::Adjust, EditMode::Sadi}) {
    setModeFlag(ws, mode, false);
  }
}

void showWait(Workspace& ws, bool shown) {
  // The "TForm21" window, when present, is centred and shown or hidden together with the
  // platform's wait notice.
  if (SideWindow* wait = ws.windows.find("TForm21")) {
    wait->placement = SideWindow::Placement::Centred;
    wait->visible = shown;
  }
  ws.platform.waitNotice(shown);
}

// Appends the copies of units 1..UnitsShown of one kind after the model's own atoms
// (AddMolecule, AddHatoms1Click, AddPeaks1Click).
void addCopies(Workspace& ws, int kind) {
  StructureModel& m = ws.model;
  // Resetting this kind's total first makes a repeated add overwrite the earlier copies rather
  // than stack after them.
  if (kind == kNonH) m.NonHTotal = m.NonHCount;
  if (kind == kHydrogen) m.HTotal = m.HCount;
  if (kind == kPeak) m.PeakTotal = m.PeakCount;
  if (std::optional<std::string> full =
          appendUnitCopies(m, currentOperators(ws), unitsOf(ws).units, ws.edit.UnitsShown, kind,
                           ws.view.DrawCentre, ws.limits.exp_max)) {
    // An exp_max overflow keeps the copies made so far and only reports.
    ws.platform.message(*full);
  }
}

// Non-H atoms, then H atoms and peaks when their options are on.
void addUnits(Workspace& ws) {
  const DisplayOptions& d = ws.view.display;
  addCopies(ws, kNonH);
  if (d.HExpOn) addCopies(ws, kHydrogen);
  if (d.PkExpOn) addCopies(ws, kPeak);
}

// Model atoms only, in a freshly reset view.
void resetToModel(Workspace& ws) {
  resetHeldCounts(ws);
  DetectMaxMin(ws);
}

// Shows units 1..n in a freshly reset view.
void showUnits(Workspace& ws, int n) {
  resetToModel(ws);
  // n = 0 leaves only the model atoms.
  ws.edit.UnitsShown = n;
  addUnits(ws);
}

// Centres the drawing on the cell box, wide enough for the packing around it.
void recentreOnCell(Workspace& ws) {
  ViewState& view = ws.view;
  const auto& f1 = view.FramePoint[1];
  const auto& f7 = view.FramePoint[7];
  // Midpoint and half-extent of FramePoint[1] and FramePoint[7]; the extent is three
  // half-diagonals, so half (5, 5, 5) gives 3 × 8.66 ≈ 25.98.
  const std::array<double, 3> mid{(f1[0] + f7[0]) / 2, (f1[1] + f7[1]) / 2, (f1[2] + f7[2]) / 2};
  const std::array<double, 3> half{(f7[0] - f1[0]) / 2, (f7[1] - f1[1]) / 2, (f7[2] - f1[2]) / 2};
  view.ViewExtent = 3 * std::sqrt(half[0] * half[0] + half[1] * half[1] + half[2] * half[2]);
  // Frame points 1..9 and every held atom, copies included, move by the same offset so they stay
  // aligned; copies added after this call would not be moved.
  for (int k = 1; k <= 9; ++k) {
    for (std::size_t a = 0; a < 3; ++a) view.FramePoint[static_cast<std::size_t>(k)][a] -= mid[a];
  }
  StructureModel& m = ws.model;
  const int totals[4] = {0, m.NonHTotal, m.HTotal, m.PeakTotal};
  for (std::size_t k = 1; k <= 3; ++k) {
    for (int i = 1; i <= totals[k]; ++i) {
      const auto u = static_cast<std::size_t>(i);
      m.CartX[k][u] -= mid[0];
      m.CartY[k][u] -= mid[1];
      m.CartZ[k][u] -= mid[2];
    }
  }
}

void saveUnitList(Workspace& ws, const char* name) {
  const std::string failed =
      writeTextFileSafely(ws.LastFolder / name, unitFileLines(unitsOf(ws).units), *ws.fileSystem);
  if (!failed.empty()) ws.platform.message(failed);
}

// The common start of a search: the other mode and the picking edit modes off, the
// restore buttons hidden, the model atoms in a reset view, "Wait!" shown.
void startSearch(Workspace& ws) {
  editModesOff(ws);
  // The restore buttons stay hidden until finishSwitchOff shows them again.
  unitsOf(ws).restoreButtonsShown = false;
  resetToModel(ws);
  showWait(ws, true);
  unitsOf(ws).units.clear();
}

void finishSwitchOff(Workspace& ws) {
  ws.edit.UnitsShown = 0;
  unitsOf(ws).selectorShown = false;
  resetToModel(ws);
  DetectConnection(ws);
  DrawMolecule(ws);
  unitsOf(ws).restoreButtonsShown = true;
}

// Switching a mode on also switches the other one off, the picking modes off, empties
// the pick list and shows the unit selector.
void switchOn(Workspace& ws, bool expand) {
  DisplayOptions& d = ws.view.display;
  (expand ? d.Packing : d.Expand) = false;
  syncMenus(ws);
  ws.model.PickCount = 0;
  unitsOf(ws).selectorShown = true;
  unitsOf(ws).ReExpChk = 0;
}

void expand(Workspace& ws) {
  switchOn(ws, true);
  startSearch(ws);
  UnitListState& list = unitsOf(ws);
  list.units = findConnectedUnits(ws.model, currentOperators(ws), ws.crystal.thresholds.BndThr);
  showWait(ws, false);
  resetHeldCounts(ws);
  const int found = static_cast<int>(list.units.size());
  // When no unit is found the selector is parked at 0, the code field says so and no expand.txt is
  // written, so any earlier one stays for ReExp.
  if (found == 0) {
    list.selectorMax = list.selector = 0;
    list.codeText = "No Connection Detected!";
    ws.edit.UnitsShown = 0;
    DetectConnection(ws);
    DrawMolecule(ws);
    return;
  }
  saveUnitList(ws, kExpandFile);
  list.selectorMax = found;
  list.selector = 1;
  list.codeText = list.units[0].code;
  // Expand first shows unit 1 alone; the selector then shows units 1..v.
  showUnits(ws, 1);
  DetectConnection(ws);
  DrawMolecule(ws);
  ws.platform.message(std::to_string(found) + " Units Connected!  Change the Yellow SpinButton!");
}

// The six bounds of the range window; a text that is no number stops the command.
std::array<double, 6> packingBounds(const Workspace& ws) {
  std::array<double, 6> bounds{};
  for (std::size_t b = 0; b < 6; ++b) {
    const std::string& text = ws.crystal.packingRange.bounds[b];
    std::optional<double> value = parseNumber(trimText(text));
    if (!value) throw CommandError(notANumberMessage(text));
    bounds[b] = *value;
  }
  return bounds;
}

int unitListCapacity(const Workspace& ws) {
  // sym_max, clamped to 0..255, is the most units a packing search or a restored list keeps.
  return std::clamp(ws.limits.sym_max, 0, 255);
}

void showPacking(Workspace& ws) {
  UnitListState& list = unitsOf(ws);
  list.selectorMax = static_cast<int>(list.units.size());
  // The selector keeps its value and is only lowered to the new maximum; all units are shown
  // whatever it holds.
  list.selector = std::min(list.selector, list.selectorMax);
  list.codeText = kPackingView;
  showUnits(ws, static_cast<int>(list.units.size()));
  DetectConnection(ws);
  recentreOnCell(ws);
}

void packing(Workspace& ws) {
  // The bounds are read before anything changes, so a bound that is not a number throws with the
  // view untouched.
  const std::array<double, 6> bounds = packingBounds(ws);
  switchOn(ws, false);
  startSearch(ws);
  UnitListState& list = unitsOf(ws);
  const int capacity = unitListCapacity(ws);
  PackingSearch search =
      findPackingUnits(currentOperators(ws), ws.crystal.cellPoints.frac[0], bounds, capacity);
  list.units = std::move(search.units);
  // An empty result writes no packing.txt and leaves the model shown on its own.
  if (list.units.empty()) {
    showWait(ws, false);
    return;
  }
  saveUnitList(ws, kPackingFile);
  showPacking(ws);
  DrawMolecule(ws);
  showWait(ws, false);
  if (search.overflow) {
    ws.platform.message(
        "More units fall inside the packing range than the unit list holds: only the first " +
        std::to_string(capacity) + " are shown (sym_max in array_max.inf, at most 255).");
  }
  ws.platform.message(std::to_string(list.units.size()) +
                      " Units Added!  Change the Yellow SpinButton for Information!");
}

// Reads a saved unit list; false when the file does not exist.
bool restoreList(Workspace& ws, const char* name) {
  const std::filesystem::path path = ws.LastFolder / name;
  // A missing last folder or file, or a model whose isSized() is false, returns false with no
  // message; an unreadable file reports its error.
  if (ws.LastFolder.empty() || !std::filesystem::exists(path) || !ws.model.isSized()) return false;
  TextFileRead file = readTextFile(path);
  if (!file.ok) {
    ws.platform.message(file.error);
    return false;
  }
  UnitListState& list = unitsOf(ws);
  list.units.clear();
  // Units of operators the current group does not have are passed over.
  for (SymmetryUnit& unit : readUnitFileLines(file.lines)) {
    if (unit.op < 1 || unit.op > currentOperators(ws).count()) continue;
    // The capacity counts only units whose operator the current group has; units beyond it are
    // dropped.
    if (static_cast<int>(list.units.size()) >= unitListCapacity(ws)) break;
    list.units.push_back(std::move(unit));
  }
  // The restored list gets its selector, but neither Expand nor Packing is set.
  list.selectorShown = true;
  editModesOff(ws);
  return true;
}

int boolValue(const std::string& text) {
  std::optional<long long> value = parseInteger(text);
  if (!value) throw CommandError(notAnIntegerMessage(text));
  // Any non-zero integer counts as on, so "2" and "-1" both give 1; text that is no integer
  // throws.
  return *value != 0;
}

int integerValue(const std::string& text) {
  std::optional<long long> value = parseInteger(text);
  if (!value) throw CommandError(notAnIntegerMessage(text));
  // Clamped to ±1,000,000 so the int cast cannot overflow; the callers clamp further.
  return static_cast<int>(std::clamp<long long>(*value, -1000000, 1000000));
}

std::string dumpUnits(const Workspace& ws) {
  const UnitListState& list = ws.crystal.unitList;
  // One key and tab-separated value per line, then one "Unit" line per unit in the expand.txt
  // layout.
  std::string text = "Expand\t" + std::to_string(ws.view.display.Expand) + "\nPacking\t" +
                     std::to_string(ws.view.display.Packing) + "\nSelector\t" +
                     std::to_string(list.selector) + " of " + std::to_string(list.selectorMax) +
                     "\nSymmetry Code\t" + list.codeText + "\nUnitsShown\t" +
                     std::to_string(ws.edit.UnitsShown) + "\nReExpChk\t" +
                     std::to_string(list.ReExpChk) + "\n";
  for (const std::string& line : unitFileLines(list.units)) text += "Unit\t" + line + "\n";
  return text;
}

std::string dumpRange(const Workspace& ws) {
  const PackingRange& range = ws.crystal.packingRange;
  const SideWindow* window = ws.windows.find("TForm14");
  // visible reads 0 when the window does not exist.
  std::string text = "window\tTForm14\ncaption\tPacking View Range\nvisible\t" +
                     std::string(window && window->visible ? "1" : "0") + "\n";
  for (std::size_t b = 0; b < 6; ++b) {
    text += "Edit" + std::to_string(b + 1) + "\t" + range.bounds[b] + "\tSpinEdit" +
            std::to_string(b + 1) + "\t" + std::to_string(range.tenthSteps[b]) + "\n";
  }
  return text;
}

}  // namespace

void CheckBox4Click(Workspace& ws) {
  // The caller (the check box, its setter or the menu toggle) has already set the flag; this only
  // acts on it.
  if (ws.view.display.Expand) {
    expand(ws);
  } else {
    finishSwitchOff(ws);
  }
  syncMenus(ws);
}

void CheckBox31Click(Workspace& ws) {
  if (ws.view.display.Packing) {
    try {
      packing(ws);
    } catch (const CommandError&) {
      ws.view.display.Packing = false;
      syncMenus(ws);
      throw;
    }
  } else {
    finishSwitchOff(ws);
  }
  syncMenus(ws);
}

void ExpandConnections1Click(Workspace& ws) {
  // The menu entry toggles the flag and then takes the check-box path.
  ws.view.display.Expand = !ws.view.display.Expand;
  CheckBox4Click(ws);
}

void PackingView1Click(Workspace& ws) {
  ws.view.display.Packing = !ws.view.display.Packing;
  CheckBox31Click(ws);
}

void SpinEdit19Change(Workspace& ws) {
  UnitListState& list = unitsOf(ws);
  // The selector is clamped to 0..selectorMax and v further to the list size; v = 3 shows units 1,
  // 2 and 3 together, and v = 0 the model alone.
  list.selector = std::clamp(list.selector, 0, list.selectorMax);
  const int v = std::min(list.selector, static_cast<int>(list.units.size()));
  list.codeText = v == 0 ? "" : list.units[static_cast<std::size_t>(v - 1)].code;
  // Outside Expand and a ReExp restore, as in a packing view, the selector only changes the code
  // field.
  if (!ws.view.display.Expand && list.ReExpChk != 1) return;
  if (v == 0) {
    ws.edit.UnitsShown = 0;
    resetToModel(ws);
  } else {
    showUnits(ws, v);
  }
  DetectConnection(ws);
  DrawMolecule(ws);
}

void ReExp1Click(Workspace& ws) {
  if (!restoreList(ws, kExpandFile)) return;
  UnitListState& list = unitsOf(ws);
  // ReExpChk = 1 lets the selector redraw without the Expand flag.
  list.ReExpChk = 1;
  list.selectorMax = static_cast<int>(list.units.size());
  // An empty restored list gives selector 0 and shows the model alone.
  list.selector = std::min(1, list.selectorMax);
  list.codeText = list.selector > 0 ? list.units[0].code : "";
  showUnits(ws, list.selector);
  DetectConnection(ws);
  DrawMolecule(ws);
}

void RePck1Click(Workspace& ws) {
  if (!restoreList(ws, kPackingFile)) return;
  showPacking(ws);
  DrawMolecule(ws);
}

void Remove1Click(Workspace& ws) {
  DisplayOptions& d = ws.view.display;
  // With either mode on, Remove acts as switching both off, which also brings the restore buttons
  // back.
  if (d.Expand || d.Packing) {
    d.Expand = d.Packing = false;
    finishSwitchOff(ws);
    syncMenus(ws);
    return;
  }
  // Otherwise a restored list is taken off: the copies stop being held and the selector is hidden,
  // while the saved files stay.
  UnitListState& list = unitsOf(ws);
  list.selectorShown = false;
  ws.edit.UnitsShown = 0;
  resetHeldCounts(ws);
  list.ReExpChk = 0;
  DetectConnection(ws);
  DrawMolecule(ws);
}

void PackingViewRange1Click(Workspace& ws) {
  if (SideWindow* window = ws.windows.find("TForm14")) {
    window->placement = SideWindow::Placement::Centred;
    window->visible = true;
  }
}

void setPackingRangeStep(Workspace& ws, int bound, int value) {
  PackingRange& range = ws.crystal.packingRange;
  // The bound index is clamped to 0..5 and the step to −100..100 tenths; the bound text then
  // becomes the text of step / 10, so step 15 gives 1.5 and replaces what was typed.
  const auto b = static_cast<std::size_t>(std::clamp(bound, 0, 5));
  range.tenthSteps[b] = std::clamp(value, -100, 100);
  range.bounds[b] = shortestText(range.tenthSteps[b] / 10.0);
}

void registerExpansionCommands(CommandRegistry& r, Workspace& ws) {
  // Menu checks are set from the flags before any command runs.
  syncMenus(ws);
  r.add("CheckBox4Click", [&ws] { CheckBox4Click(ws); });
  r.add("CheckBox31Click", [&ws] { CheckBox31Click(ws); });
  // The setters set the flag first and then run the click handler, which acts on it.
  r.addSetter("CheckBox4", [&ws](const std::string& v) {
    ws.view.display.Expand = boolValue(v);
    CheckBox4Click(ws);
  });
  r.addSetter("CheckBox31", [&ws](const std::string& v) {
    ws.view.display.Packing = boolValue(v);
    CheckBox31Click(ws);
  });
  r.add("ExpandConnections1Click", [&ws] { ExpandConnections1Click(ws); });
  r.add("PackingView1Click", [&ws] { PackingView1Click(ws); });
  r.addSetter("SpinEdit19", [&ws](const std::string& v) {
    ws.crystal.unitList.selector = integerValue(v);
    SpinEdit19Change(ws);
  });
  r.add("SpinEdit19Change", [&ws] { SpinEdit19Change(ws); });
  r.add("AddMolecule", [&ws] { addCopies(ws, kNonH); });
  r.add("AddHatoms1Click", [&ws] { addCopies(ws, kHydrogen); });
  r.add("AddPeaks1Click", [&ws] { addCopies(ws, kPeak); });
  r.add("ReExp1Click", [&ws] { ReExp1Click(ws); });
  r.add("RePck1Click", [&ws] { RePck1Click(ws); });
  r.add("Remove1Click", [&ws] { Remove1Click(ws); });
  r.add("PackingViewRange1Click", [&ws] { PackingViewRange1Click(ws); });
  for (int b = 0; b < 6; ++b) {
    const std::string n = std::to_string(b + 1);
    r.addSetter("TForm14.Edit" + n, [&ws, b](const std::string& v) {
      // Bound text is stored as typed and parsed only when a packing search starts.
      ws.crystal.packingRange.bounds[static_cast<std::size_t>(b)] = v;
    });
    r.addSetter("TForm14.SpinEdit" + n,
                [&ws, b](const std::string& v) { setPackingRangeStep(ws, b, integerValue(v)); });
  }
  r.add("TForm14.Exit", [&ws] {
    if (SideWindow* window = ws.windows.find("TForm14")) window->visible = false;
    DrawMolecule(ws);
  });
  r.addDump("Units", [&ws] { return dumpUnits(ws); });
  r.addDump("TForm14", [&ws] { return dumpRange(ws); });
}

}  // namespace ruvo
