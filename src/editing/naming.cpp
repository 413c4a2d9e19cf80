/*
 * Applies the Name, Renumber and Delete modes to the pick list, and removes marked items. Name
 * relabels picked non-H atoms in place and turns picked peaks into new atoms; in a Cartesian
 * import, picked atoms first become peaks. Each source item is marked for deletion, and
 * LabelCounter supplies labels that do not collide. Renumber writes either symbol-plus-number
 * labels or a shared base plus letters, after calling DecodeCommandsClick with the rename. Each
 * path first checks label length through refuseOverlongLabels. Name and Delete end in
 * deletionPass, which compacts each kind with dropMarked, empties the picks, refreshes and
 * redraws.
 */
#include "editing/naming.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "crystal/bonds.h"
#include "crystal/geometry.h"
#include "editing/pick_state.h"
#include "graphics/renderer.h"
#include "model/atom_section.h"
#include "model/command_lines.h"
#include "model/free_variables.h"
#include "model/ins_writer.h"
#include "model/label_checks.h"

namespace ruvo {

namespace {

constexpr const char* kNonHIntoH = "Renaming of nonH into H is not allowed. Change them manually!!";
constexpr const char* kHRenamed = "Renaming of Hs not allowed.  Change them manually!!";
constexpr const char* kAbcLimit =
    "The number exceeds the limit (Max=26)!  Numerical values will be employed for the names "
    "above the maximum limitation";

// Converts the int index to size_t for subscripting, with no range check.
std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// Returns the trimmed symbol, or empty when the choice is below 1 or past ElemSymbol.
std::string elementSymbol(const Workspace& ws) {
  const StructureModel& model = ws.model;
  const int e = ws.edit.ElementChoice;
  if (e < 1 || e >= static_cast<int>(model.ElemSymbol.size())) return {};
  return trimText(model.ElemSymbol[at(e)]);
}

void copyCartesian(StructureModel& model, const ItemRef& from, const ItemRef& to) {
  const auto fk = at(from.kind), fi = at(from.index), tk = at(to.kind), ti = at(to.index);
  model.CartX[tk][ti] = model.CartX[fk][fi];
  model.CartY[tk][ti] = model.CartY[fk][fi];
  model.CartZ[tk][ti] = model.CartZ[fk][fi];
}

void copyFractional(StructureModel& model, const ItemRef& from, const ItemRef& to) {
  const auto fk = at(from.kind), fi = at(from.index), tk = at(to.kind), ti = at(to.index);
  model.FracX[tk][ti] = model.FracX[fk][fi];
  model.FracY[tk][ti] = model.FracY[fk][fi];
  model.FracZ[tk][ti] = model.FracZ[fk][fi];
}

void requireRoom(const StructureModel& model, int kind) {
  const int count = modelCount(model, kind);
  // Throws once modelCount+1 reaches the kind's DeleteMark size; with a size of 100, adding is
  // refused when the count is 99.
  if (count + 1 >= static_cast<int>(model.DeleteMark[at(kind)].size())) {
    throw CommandError("No more atoms of this kind can be added (atm_max in array_max.inf).");
  }
}

// An atom of a Cartesian import named as hydrogen goes through a peak first: the peak
// takes its drawing-frame position, and its fractional coordinates follow from the cell.
ItemRef turnIntoPeak(Workspace& ws, int pickNumber, const ItemRef& item) {
  StructureModel& model = ws.model;
  requireRoom(model, kPeak);
  // Both counters grow, and the new peak takes index PeakCount. Its height is 0.
  ++model.PeakTotal;
  const int p = ++model.PeakCount;
  const ItemRef peak{kPeak, p};
  copyCartesian(model, item, peak);
  fracFromFrame(model, ws.view.FramePoint, kPeak, p);
  model.PeakHeight[at(p)] = 0;
  model.DeleteMark[kPeak][at(p)] = 0;
  // The atom is unselected and marked for the deletion pass, and pick n is redirected to the new
  // peak so the rest of applyName works on it.
  model.SelectMark[at(item.kind)][at(item.index)] = 0;
  model.DeleteMark[at(item.kind)][at(item.index)] = 1;
  model.PickList[1][at(pickNumber)] = kPeak;
  model.PickList[2][at(pickNumber)] = static_cast<std::int32_t>(p);
  model.SelectMark[kPeak][at(p)] = 1;
  return peak;
}

// A named peak becomes an isotropic atom (or an H atom) with Uiso 0.05 and a fixed full
// occupancy; the peak itself is marked for the deletion pass.
void atomFromPeak(Workspace& ws, const ItemRef& peak, bool hydrogen, LabelCounter& labels) {
  StructureModel& model = ws.model;
  const int e = ws.edit.ElementChoice;
  const int kind = hydrogen ? kHydrogen : kNonH;
  requireRoom(model, kind);
  int j = 0;
  // The new atom takes index Total+1 of its kind. A non-H atom also raises IsoCount, because it
  // starts isotropic.
  if (hydrogen) {
    ++model.HCount;
    j = ++model.HTotal;
  } else {
    ++model.NonHCount;
    ++model.IsoCount;
    j = ++model.NonHTotal;
  }
  const ItemRef atom{kind, j};
  copyFractional(model, peak, atom);
  copyCartesian(model, peak, atom);
  const auto i = at(j);
  if (hydrogen) {
    model.HUiso[i] = 0.05;
    model.HSof[i] = 1.0;
    model.HPart[i] = 0;
    model.HAfixGroup[i] = 0;
    model.HSfac[i] = static_cast<std::uint8_t>(e);
    // A new free H atom is written after the last non-H atom, with no lines of its own.
    if (i < model.HLinesBefore.size()) model.HLinesBefore[i].clear();
    if (i < model.HBeforeNonH.size()) model.HBeforeNonH[i] = 0;
    // The stale label is cleared first; HCount already includes the new slot, so an old name there
    // would otherwise count as taken.
    model.HLabel[i].clear();
    model.HLabel[i] = labels.next(model.HLabel, model.HCount);
  } else {
    model.NonHU11[i] = 0.05;
    model.NonHU22[i] = model.NonHU33[i] = model.NonHU23[i] = model.NonHU13[i] = model.NonHU12[i] =
        0;
    model.NonHSof[i] = 1.0;
    model.NonHAniso[i] = 0;
    model.NonHPart[i] = 0;
    model.NonHAfixGroup[i] = 0;
    model.NonHSfac[i] = static_cast<std::uint8_t>(e);
    if (i < model.NonHLinesBefore.size()) model.NonHLinesBefore[i].clear();
    model.NonHLabel[i].clear();
    model.NonHLabel[i] = labels.next(model.NonHLabel, model.NonHCount);
  }
  model.DeleteMark[at(kind)][i] = 0;
  model.SelectMark[at(kind)][i] = 0;
  model.Added[at(kind)][i] = 1;
  std::array<double, 11>& codes = model.ParamCode[at(kind)][i];
  // Every parameter code is zeroed except the occupancy's.
  codes.fill(0);
  codes[kParamSof] = 10;
  // The peak is unselected and marked, so deletionPass removes it.
  model.SelectMark[kPeak][at(peak.index)] = 0;
  model.DeleteMark[kPeak][at(peak.index)] = 1;
}

// Rebuilds one kind's arrays without its marked items.
void dropMarked(Workspace& ws, int kind) {
  StructureModel& model = ws.model;
  const auto k = at(kind);
  const int total = totalCount(model, kind);
  const int count = modelCount(model, kind);
  // Copies carry no deletion marks.
  auto marked = [&](int i) { return i <= count && model.DeleteMark[k][at(i)] == 1; };
  int markedAll = 0, markedModel = 0;
  for (int i = 1; i <= total; ++i) {
    if (marked(i)) {
      ++markedAll;
      if (i <= count) ++markedModel;
    }
  }
  if (markedAll == 0) return;
  // Lines kept in front of a deleted atom go on to whatever is written next.
  removeMarkedAtomSectionLines(model, kind);
  if (kind == kHydrogen) {
    // A riding H atom that goes takes its parent's riding group with it.
    for (int i = 1; i <= count; ++i) {
      const int group = model.HAfixGroup[at(i)];
      if (!marked(i) || group <= 0) continue;
      for (int a = 1; a <= model.NonHCount; ++a) {
        if (model.NonHAfixGroup[at(a)] == group) model.NonHAfixGroup[at(a)] = 0;
      }
    }
  }
  int kept = 0;
  // Survivors slide down and keep their order. Copies move only their Cartesian position and, for
  // atoms, their label and NonHSfac/HSfac; model items also move their refinement fields. With
  // count 4 and item 2 marked, 3 moves to 2, 4 moves to 3, and kept ends at 3.
  for (int i = 1; i <= total; ++i) {
    if (marked(i)) continue;
    const int to = ++kept;
    const auto s = at(i), d = at(to);
    if (to != i) {
      model.CartX[k][d] = model.CartX[k][s];
      model.CartY[k][d] = model.CartY[k][s];
      model.CartZ[k][d] = model.CartZ[k][s];
      if (kind == kNonH) {
        model.NonHLabel[d] = model.NonHLabel[s];
        model.NonHSfac[d] = model.NonHSfac[s];
      } else if (kind == kHydrogen) {
        model.HLabel[d] = model.HLabel[s];
        model.HSfac[d] = model.HSfac[s];
      }
      if (i <= count) {
        model.FracX[k][d] = model.FracX[k][s];
        model.FracY[k][d] = model.FracY[k][s];
        model.FracZ[k][d] = model.FracZ[k][s];
        if (kind == kNonH) {
          model.NonHSof[d] = model.NonHSof[s];
          for (auto* u : {&model.NonHU11, &model.NonHU22, &model.NonHU33, &model.NonHU23,
                          &model.NonHU13, &model.NonHU12}) {
            (*u)[d] = (*u)[s];
          }
          model.NonHAniso[d] = model.NonHAniso[s];
          model.NonHPart[d] = model.NonHPart[s];
          model.NonHAfixGroup[d] = model.NonHAfixGroup[s];
        } else if (kind == kHydrogen) {
          model.HSof[d] = model.HSof[s];
          model.HUiso[d] = model.HUiso[s];
          model.HPart[d] = model.HPart[s];
          model.HAfixGroup[d] = model.HAfixGroup[s];
        } else {
          model.PeakHeight[d] = model.PeakHeight[s];
        }
        if (kind != kPeak) {
          model.ParamCode[k][d] = model.ParamCode[k][s];
          model.Added[k][d] = model.Added[k][s];
        }
      }
    }
    // Deletion marks are cleared over the new model range, and selection marks are cleared for
    // every kept slot.
    if (to <= count - markedModel) model.DeleteMark[k][d] = 0;
    model.SelectMark[k][d] = 0;
  }
  // The vacated tail slots lose their marks, so a later pass cannot see stale ones.
  for (int i = kept + 1; i <= total; ++i) {
    model.SelectMark[k][at(i)] = 0;
    if (i <= count) model.DeleteMark[k][at(i)] = 0;
  }
  if (kind == kNonH) {
    // Anisotropic and isotropic counts are recounted from the surviving non-H atoms only.
    model.AnisoCount = model.IsoCount = 0;
    for (int i = 1; i <= count - markedModel; ++i) {
      if (model.NonHAniso[at(i)] == 1) ++model.AnisoCount;
      if (model.NonHAniso[at(i)] == 0) ++model.IsoCount;
    }
  }
  if (kind == kNonH) {
    model.NonHCount -= markedModel;
    model.NonHTotal -= markedAll;
  } else if (kind == kHydrogen) {
    model.HCount -= markedModel;
    model.HTotal -= markedAll;
  } else {
    model.PeakCount -= markedModel;
    model.PeakTotal -= markedAll;
  }
}

void finishRelabel(Workspace& ws) {
  // Picks are dropped, the drawing is redrawn, and the duplicate-name check runs.
  unpickAll(ws.model);
  DrawMolecule(ws);
  DuplicationCheckClick(ws);
}

}  // namespace

bool isHydrogenSymbol(const std::string& symbol) {
  const std::string s = trimText(symbol);
  return s == "H" || s == "h";
}

// n_ starts at the number of non-H and H atoms whose scattering index is this element, so with 3 C
// atoms the first candidate is "C4".
LabelCounter::LabelCounter(const StructureModel& model, int element, std::string symbol)
    : symbol_(std::move(symbol)) {
  for (int i = 1; i <= model.NonHCount; ++i) {
    if (model.NonHSfac[at(i)] == element) ++n_;
  }
  for (int i = 1; i <= model.HCount; ++i) {
    if (model.HSfac[at(i)] == element) ++n_;
  }
}

std::string LabelCounter::next(const std::vector<std::string>& labels, int count) {
  for (;;) {
    // Each try uses up a number, and the candidate is cut to 8 characters. If "C4" is taken, the
    // next try is "C5"; the loop runs until a candidate matches no trimmed label in 1..count.
    std::string candidate = cutText(symbol_ + std::to_string(n_ + 1), 8);
    ++n_;
    bool taken = false;
    for (int i = 1; i <= count && !taken; ++i) taken = trimText(labels[at(i)]) == candidate;
    if (!taken) return candidate;
  }
}

namespace {

// The last (and longest) label Name would hand out, found on a copy of the labels: atoms
// renamed in place, or new atoms made from peaks (and, in a Cartesian import, from atoms).
std::string lastNewLabel(const Workspace& ws, int element, const std::string& symbol,
                         bool hydrogen) {
  const StructureModel& model = ws.model;
  LabelCounter labels(model, element, symbol);
  // Works on copies of the label array and count, so the model is untouched. It follows
  // applyName's order of renames and appends.
  std::vector<std::string> names = hydrogen ? model.HLabel : model.NonHLabel;
  int count = hydrogen ? model.HCount : model.NonHCount;
  std::string last;
  for (int n = 1; n <= model.PickCount; ++n) {
    const ItemRef item = pickAt(model, n);
    if (item.kind == kNonH && !hydrogen) {
      last = labels.next(names, count);
      names[at(item.index)] = last;
    } else if (item.kind == kPeak || ws.CartesianImport) {
      // Stops when the copied array has no slot left for another new atom.
      if (at(count + 1) >= names.size()) break;
      names[at(++count)].clear();
      last = labels.next(names, count);
      names[at(count)] = last;
    }
  }
  return last;
}

}  // namespace

void applyName(Workspace& ws) {
  StructureModel& model = ws.model;
  const int e = ws.edit.ElementChoice;
  const std::string symbol = elementSymbol(ws);
  const bool hydrogen = isHydrogenSymbol(symbol);
  // The longest label this Apply would create is checked before any change. A refusal leaves the
  // model as it was.
  if (refuseOverlongLabels(ws, {lastNewLabel(ws, e, symbol, hydrogen)})) return;
  LabelCounter labels(model, e, symbol);
  for (int n = 1; n <= model.PickCount; ++n) {
    ItemRef item = pickAt(model, n);
    // A picked non-H atom renamed to a non-H element keeps its slot: only its element and label
    // change.
    if (item.kind == kNonH) {
      if (!hydrogen) {
        model.SelectMark[kNonH][at(item.index)] = 0;
        model.NonHSfac[at(item.index)] = static_cast<std::uint8_t>(e);
        model.NonHLabel[at(item.index)] = labels.next(model.NonHLabel, model.NonHCount);
        continue;
      }
      // Naming a non-H atom as hydrogen is possible only in a Cartesian import, by going through a
      // peak; otherwise a message is shown and the pick is skipped.
      if (!ws.CartesianImport) {
        ws.platform.message(kNonHIntoH);
        continue;
      }
      item = turnIntoPeak(ws, n, item);
    } else if (item.kind == kHydrogen) {
      if (!ws.CartesianImport) {
        ws.platform.message(kHRenamed);
        continue;
      }
      item = turnIntoPeak(ws, n, item);
    }
    // Picked peaks, and atoms converted above, become new atoms here. The counter is shared, so
    // labels do not repeat within one Apply.
    atomFromPeak(ws, item, hydrogen, labels);
  }
  ws.modified = true;
  // The peaks and atoms marked above are removed now, and the pick list is emptied.
  deletionPass(ws);
}

// A label longer than the atom lines keep would be cut on saving, silently turning two
// atoms into one name: such a rename is refused before anything changes.
bool refuseOverlongLabels(Workspace& ws, const std::vector<std::string>& newLabels) {
  const std::string message = overlongLabelMessage(newLabels);
  if (!message.empty()) ws.platform.message(message);
  return !message.empty();
}

void applyRenumber(Workspace& ws) {
  StructureModel& model = ws.model;
  if (!ws.edit.ABC) {
    const std::string symbol = elementSymbol(ws);
    const int t = ws.edit.RenumberStart;
    // Checks the highest number this rename will write, t+PickCount-1.
    if (refuseOverlongLabels(ws, {symbol + std::to_string(t + model.PickCount - 1)})) return;
    DecodeCommandsClick(ws, RenumberNames{symbol, t});
    for (int r = 1; r <= model.PickCount; ++r) {
      const ItemRef item = pickAt(model, r);
      // Labels run from symbol+t upward, are cut to 8 characters and padded to 5. With "C", t=7
      // and 3 picks they are "C7   ", "C8   " and "C9   ", and the start then moves to 10. The
      // element symbol decides whether HLabel or NonHLabel receives the label.
      std::string label = cutText(symbol + std::to_string(t + r - 1), 8);
      if (label.size() < 5) label = padOrCut(label, 5);
      (isHydrogenSymbol(symbol) ? model.HLabel : model.NonHLabel)[at(item.index)] = label;
    }
    ws.edit.RenumberStart = t + model.PickCount;
    // The start field must be able to show the next free number.
    ws.edit.RenumberStartMax = std::max(ws.edit.RenumberStartMax, ws.edit.RenumberStart);
  } else {
    StringGrid grid({"OldName", "NewName"});
    for (int r = 1; r <= model.PickCount; ++r) {
      grid.setCell(r, 0, upperText(trimText(itemLabel(model, pickAt(model, r)))));
    }
    const std::string first = cutText(grid.cell(1, 0), 8);
    // The base comes from the first pick's upper-cased name. A final letter is dropped when the
    // name is longer than 2 characters, and a 1–2 character name ending in a letter gives an empty
    // base. So "C12B" gives "C12", and the new names are "C12A", "C12B" and so on.
    std::string base = first;
    if (!first.empty()) {
      const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(first.back())));
      if (last >= 'A' && last <= 'Z')
        base = first.size() > 2 ? first.substr(0, first.size() - 1) : "";
    }
    base = trimText(base);
    for (int r = 1; r <= model.PickCount; ++r) {
      std::string suffix;
      if (r <= 26) {
        suffix = std::string(1, static_cast<char>('A' + r - 1));
      } else {
        ws.platform.message(kAbcLimit);
        suffix = std::to_string(r);
      }
      grid.setCell(r, 1, base + suffix);
    }
    std::vector<std::string> newLabels;
    for (int r = 1; r <= model.PickCount; ++r) newLabels.push_back(grid.cell(r, 1));
    if (refuseOverlongLabels(ws, newLabels)) return;
    // The old/new grid is placed in WorkGrid before DecodeCommandsClick runs.
    ws.WorkGrid = grid;
    DecodeCommandsClick(ws);
    for (int r = 1; r <= model.PickCount; ++r) {
      const ItemRef item = pickAt(model, r);
      std::string label = cutText(trimText(grid.cell(r, 1)), 8);
      if (item.kind == kNonH) model.NonHLabel[at(item.index)] = label;
      if (item.kind == kHydrogen) model.HLabel[at(item.index)] = label;
    }
  }
  ws.modified = true;
  finishRelabel(ws);
}

// Only model items get a mark; picked copies are left alone.
void applyDelete(Workspace& ws) {
  StructureModel& model = ws.model;
  for (int n = 1; n <= model.PickCount; ++n) {
    const ItemRef item = pickAt(model, n);
    // Copies carry no deletion marks.
    if (item.index <= modelCount(model, item.kind)) {
      model.DeleteMark[at(item.kind)][at(item.index)] = 1;
    }
  }
  ws.modified = true;
  deletionPass(ws);
}

void deletionPass(Workspace& ws) {
  // Each kind is compacted in turn. PickCount is then zeroed, because the old indices no longer
  // name the same items.
  for (int kind : {kNonH, kHydrogen, kPeak}) dropMarked(ws, kind);
  ws.model.PickCount = 0;
  Update1Click(ws);
  DetectConnection(ws);
  DrawMolecule(ws);
}

}  // namespace ruvo
