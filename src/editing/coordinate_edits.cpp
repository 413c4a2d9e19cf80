/*
 * Carries out the Apply modes that move the view or atom coordinates instead of writing
 * instructions, and keeps the selection memory. Picks are read by 1-based position through pickAt,
 * and their kinds kNonH..kPeak index the model's per-kind Cart and Frac arrays. Center and
 * AlignVec move or turn the view with shiftView and turnView. Adjust and Adopt write fractional
 * coordinates. MemSelect and MemUnselc store an item list both in EditState::MemoryList and in
 * selection_mem.txt, and ReSelect reads that file back before picking again. Most handlers end by
 * unpicking and redrawing.
 */
#include "editing/coordinate_edits.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "crystal/bonds.h"
#include "crystal/expansion.h"
#include "crystal/geometry.h"
#include "crystal/space_group_commands.h"
#include "crystal/symmetry.h"
#include "editing/pick_state.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

constexpr double kPi = std::numbers::pi;

struct Point {
  double x = 0, y = 0, z = 0;
};

bool isItemKind(int kind) {
  // Guards every per-kind array access; empty or unknown pick entries fail this test and are
  // skipped.
  return kind >= kNonH && kind <= kPeak;
}

Point drawnAt(const StructureModel& m, const ItemRef& item) {
  const auto k = static_cast<std::size_t>(item.kind), i = static_cast<std::size_t>(item.index);
  return {m.CartX[k][i], m.CartY[k][i], m.CartZ[k][i]};
}

void setDrawnAt(StructureModel& m, const ItemRef& item, const Point& p) {
  const auto k = static_cast<std::size_t>(item.kind), i = static_cast<std::size_t>(item.index);
  m.CartX[k][i] = p.x;
  m.CartY[k][i] = p.y;
  m.CartZ[k][i] = p.z;
}

constexpr const char* kNoStar = "There is no * in the name of expanded atom!  Something Wrong!";

// Moves the view so that the first pick sits at its origin.
void centreFirstPick(Workspace& ws) {
  const ItemRef first = pickAt(ws.model, 1);
  if (!isItemKind(first.kind)) return;
  const Point p = drawnAt(ws.model, first);
  // Shifting by the negated position puts the first pick at the origin; a pick of another kind
  // leaves the view as it is.
  shiftView(ws, -p.x, -p.y, -p.z);
}

// The atoms not picked now: non-H atoms 1..NonHTotal, then H atoms 1..HTotal; no peaks.
// The list stops where the pick list is full.
std::vector<ItemRef> unpickedAtoms(const StructureModel& m) {
  std::vector<ItemRef> rest;
  const int capacity = static_cast<int>(m.PickList[1].size()) - 2;
  for (int kind : {kNonH, kHydrogen}) {
    const auto& marks = m.SelectMark[static_cast<std::size_t>(kind)];
    for (int i = 1; i <= totalCount(m, kind); ++i) {
      // A SelectMark of 1 means the item is picked now.
      if (marks[static_cast<std::size_t>(i)] == 1) continue;
      if (static_cast<int>(rest.size()) >= capacity) return rest;
      rest.push_back({kind, i});
    }
  }
  return rest;
}

// Drops the group-move destination, unpicks everything and picks `items`.
void replacePicks(Workspace& ws, const std::vector<ItemRef>& items) {
  StructureModel& m = ws.model;
  // The group-move destination also carries a SelectMark. That mark is cleared only when the
  // destination is not among the picks.
  if (ws.edit.MoveDestCount > 0) {
    const ItemRef dest = ws.edit.MoveDestList[1];
    if (isItemKind(dest.kind) && pickPosition(m, dest) == 0) {
      m.SelectMark[static_cast<std::size_t>(dest.kind)][static_cast<std::size_t>(dest.index)] = 0;
    }
    ws.edit.MoveDestList[1] = {};
    ws.edit.MoveDestCount = 0;
  }
  unpickAll(m);
  for (const ItemRef& item : items) appendPick(m, item);
}

void rememberAndSave(Workspace& ws, std::vector<ItemRef> items) {
  ws.edit.MemoryList = std::move(items);
  // File format: a count line, then one "kind<TAB>index" line per item, each line ending in "\r".
  std::vector<std::string> lines{std::to_string(ws.edit.MemoryList.size()) + "\r"};
  for (const ItemRef& item : ws.edit.MemoryList) {
    lines.push_back(std::to_string(item.kind) + "\t" + std::to_string(item.index) + "\r");
  }
  const std::string failure = writeTextFileSafely(selectionMemoryFile(ws), lines, *ws.fileSystem);
  // A failed write is only reported; MemoryList has already been replaced.
  if (!failure.empty()) ws.platform.message(failure);
}

// Reads the memory file; false when it is missing or unreadable.
bool readMemoryFile(const Workspace& ws, std::vector<ItemRef>& items) {
  const std::filesystem::path path = selectionMemoryFile(ws);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  TextFileRead file = readTextFile(path);
  if (!file.ok) return false;
  std::string all;
  for (const std::string& line : file.lines) all += line + "\n";
  std::istringstream in(all);
  long long count = 0;
  // Values are read with >>, so the "\r" endings and the line layout do not matter. A missing or
  // negative count makes the read fail.
  if (!(in >> count) || count < 0) return false;
  items.clear();
  for (long long n = 0; n < count; ++n) {
    int kind = 0, index = 0;
    if (!(in >> kind >> index)) return false;
    items.push_back({kind, index});
  }
  return true;
}

// An entry of the memory can be picked when it names an item held now.
bool pickable(const StructureModel& m, const ItemRef& item) {
  // Indices are checked against the current totals, so entries saved for a larger structure are
  // dropped.
  return isItemKind(item.kind) && item.index >= 1 && item.index <= totalCount(m, item.kind);
}

}  // namespace

std::filesystem::path selectionMemoryFile(const Workspace& ws) {
  return ws.LastFolder / "selection_mem.txt";
}

void applyCenter(Workspace& ws) {
  centreFirstPick(ws);
  unpickAll(ws.model);
  DrawMolecule(ws);
}

void turnAlongMinusX(Workspace& ws, const std::array<double, 3>& v) {
  const double r = std::hypot(v[0], v[1]);
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (r > 0) {
    // a1 is the angle between (vx, vy) and -X, signed by vy; turning about Z by it brings v into
    // the XZ plane. For v = (0, 1, 0), a1 = π/2.
    double a1 = std::acos(std::clamp(-v[0] / r, -1.0, 1.0));
    if (v[1] <= 0) a1 = -a1;
    turnView(ws, ViewAxis::Z, a1);
  }
  // a2 is v's angle of elevation out of the XY plane, signed by vz. A zero vector skips both
  // turns.
  if (length > 0) {
    double a2 = std::acos(std::clamp(r / length, -1.0, 1.0));
    if (v[2] > 0) a2 = -a2;
    turnView(ws, ViewAxis::Y, a2);
  }
}

void applyAlignVec(Workspace& ws) {
  StructureModel& m = ws.model;
  if (m.PickCount < 2) return;
  centreFirstPick(ws);
  // Only the first two picks are kept. Their difference does not depend on the centring shift done
  // before it.
  m.PickCount = 2;
  Point v;
  const ItemRef first = pickAt(m, 1), second = pickAt(m, 2);
  if (isItemKind(second.kind)) v = drawnAt(m, second);
  if (isItemKind(first.kind)) {
    const Point p = drawnAt(m, first);
    v = {v.x - p.x, v.y - p.y, v.z - p.z};
  }
  turnAlongMinusX(ws, {v.x, v.y, v.z});
  const bool positive = ws.edit.AlignDirection == 1;
  // After turnAlongMinusX, v lies along -X. Axis 1 positive turns it by π to +X, axis 2 turns ±π/2
  // about Z, and axis 3 turns ±π/2 about Y.
  switch (ws.edit.AlignAxis) {
    case 1:
      if (positive) turnView(ws, ViewAxis::Z, kPi);
      break;
    case 2:
      turnView(ws, ViewAxis::Z, positive ? -kPi / 2 : kPi / 2);
      break;
    case 3:
      turnView(ws, ViewAxis::Y, positive ? kPi / 2 : -kPi / 2);
      break;
    default:
      break;
  }
  DrawMolecule(ws);
}

void applyAdjust(Workspace& ws) {
  StructureModel& m = ws.model;
  for (int n = 1; n <= m.PickCount; ++n) {
    const ItemRef item = pickAt(m, n);
    const auto k = static_cast<std::size_t>(item.kind), i = static_cast<std::size_t>(item.index);
    // Picks whose index falls outside the Frac arrays are skipped.
    if (!isItemKind(item.kind) || i >= m.FracX[k].size()) continue;
    fracFromFrame(m, ws.view.FramePoint, item.kind, item.index);
  }
  unpickAll(m);
  // The selection memory is cleared and AdjustPending is reset along with the picks.
  SelMemClear(ws);
  ws.edit.AdjustPending = false;
  DrawMolecule(ws);
}

void applyAdopt(Workspace& ws) {
  StructureModel& m = ws.model;
  const OperatorSet& ops = currentOperators(ws);
  const std::vector<SymmetryUnit>& units = ws.crystal.unitList.units;
  for (int n = 1; n <= m.PickCount; ++n) {
    const ItemRef copy = pickAt(m, n);
    const int count = modelCount(m, copy.kind);
    if (!isItemKind(copy.kind) || count < 1) continue;
    // Maps a copy's index onto its model atom. With count 12, index 30 gives 6 and index 24 gives
    // 12.
    const int source = copy.index % count == 0 ? count : copy.index % count;
    const ItemRef model{copy.kind, source};
    if (copy.kind != kPeak) {
      const std::string label = itemLabel(m, copy);
      const std::size_t star = label.find('*');
      // The label text after "*" must be a 1-based number of a symmetry unit whose operator exists
      // in the current set; otherwise the copy is skipped with a message.
      const std::optional<long long> unit =
          star == std::string::npos ? std::nullopt : parseInteger(trimText(label.substr(star + 1)));
      if (!unit || *unit < 1 || *unit > static_cast<long long>(units.size()) ||
          units[static_cast<std::size_t>(*unit - 1)].op > ops.count()) {
        ws.platform.message(kNoStar);
        continue;
      }
      const SymmetryUnit& u = units[static_cast<std::size_t>(*unit - 1)];
      const auto k = static_cast<std::size_t>(model.kind), i = static_cast<std::size_t>(source);
      // The model atom takes the copy's fractional position (its unit's operator and lattice
      // shift), and the structure is marked modified.
      const std::array<double, 3> image =
          ops.apply(u.op, {m.FracX[k][i], m.FracY[k][i], m.FracZ[k][i]}, u.shift);
      m.FracX[k][i] = image[0];
      m.FracY[k][i] = image[1];
      m.FracZ[k][i] = image[2];
      ws.modified = true;
    }
    // Swapping the drawn positions keeps the picture unchanged while model and copy trade roles; a
    // peak only swaps.
    const Point a = drawnAt(m, copy), b = drawnAt(m, model);
    setDrawnAt(m, copy, b);
    setDrawnAt(m, model, a);
  }
  unpickAll(m);
  // Bonds are detected again because model coordinates changed.
  DetectConnection(ws);
  DrawMolecule(ws);
}

void applyMemSelect(Workspace& ws) {
  StructureModel& m = ws.model;
  std::vector<ItemRef> picks;
  for (int n = 1; n <= m.PickCount; ++n) picks.push_back(pickAt(m, n));
  rememberAndSave(ws, std::move(picks));
  unpickAll(m);
  DrawMolecule(ws);
}

void applyMemUnselc(Workspace& ws) {
  std::vector<ItemRef> rest = unpickedAtoms(ws.model);
  // Stores the unpicked atoms (peaks excluded), then clears every pick.
  rememberAndSave(ws, rest);
  replacePicks(ws, {});
  DrawMolecule(ws);
}

void ReSelectClick(Workspace& ws) {
  StructureModel& m = ws.model;
  if (!m.isSized()) return;
  std::vector<ItemRef> items;
  // A readable file replaces the in-memory list; otherwise the previous MemoryList is used.
  if (readMemoryFile(ws, items)) ws.edit.MemoryList = items;
  replacePicks(ws, {});
  for (const ItemRef& item : ws.edit.MemoryList) {
    if (pickable(m, item)) appendPick(m, item);
  }
  DrawMolecule(ws);
}

void ReverseSelectClick(Workspace& ws) {
  // Does nothing unless a structure is sized and at least one item is picked.
  if (!ws.model.isSized() || ws.model.PickCount < 1) return;
  replacePicks(ws, unpickedAtoms(ws.model));
  DrawMolecule(ws);
}

void setAlignAxis(Workspace& ws, int axis) {
  // Out-of-range values are clamped, so 5 becomes 3 ("Z axis").
  ws.edit.AlignAxis = std::clamp(axis, 1, 3);
  static const char* const kCaptions[] = {"X axis", "Y axis", "Z axis"};
  ws.view.display.Label8 = kCaptions[ws.edit.AlignAxis - 1];
}

void setAlignDirection(Workspace& ws, int direction) {
  // Any value above 1 counts as positive, and any value below 0 as negative.
  ws.edit.AlignDirection = std::clamp(direction, 0, 1);
  ws.view.display.Label9 = ws.edit.AlignDirection == 1 ? "Positive" : "Negative";
}

}  // namespace ruvo
