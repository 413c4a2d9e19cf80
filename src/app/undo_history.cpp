/*
 * Keeps the undo and redo history of the structure model. Each outermost command, through the
 * Command guard, calls record when it ends, and record stores the previous state only if the
 * structure changed. States are compared without their drawn coordinates, marks and picks, and
 * stored states are trimmed to their used sizes. Undo and redo swap the current model with a
 * stored one, carry its drawn coordinates into the present drawing frame, and describe the step in
 * the status line. The saved-state id marks the state that matches the file on disk.
 */
#include "app/undo_history.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "app/workspace.h"
#include "crystal/bonds.h"
#include "editing/pick_state.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

using Frame = std::array<std::array<double, 3>, 10>;
using Matrix = std::array<std::array<double, 3>, 3>;  // [row][column]

// The edges of the cell as columns: the images of a, b and c in the drawing frame.
Matrix cellEdges(const Frame& frame) {
  Matrix m{};
  // Frame points 2, 4 and 5 are taken from corner point 1, so each column is one edge vector.
  const int corner[3] = {2, 4, 5};
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) m[row][col] = frame[corner[col]][row] - frame[1][row];
  }
  return m;
}

double determinant(const Matrix& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

std::optional<Matrix> inverse(const Matrix& m) {
  const double det = determinant(m);
  // A near-flat cell, with a determinant under 1e-12, has no inverse; carryIntoFrame then leaves
  // the coordinates in the old frame.
  if (std::abs(det) < 1e-12) return std::nullopt;
  Matrix inv{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
      // The transposed cofactor over the determinant, built with cyclic indices: inv[0][0] =
      // (m[1][1]*m[2][2] - m[1][2]*m[2][1]) / det.
      inv[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
    }
  }
  return inv;
}

// Moves the drawn coordinates of `model`, drawn in frame `from`, into frame `to`: every
// drawn position is an affine image of its fractional position, so one map carries all,
// symmetry copies and peaks included.
void carryIntoFrame(StructureModel& model, const Frame& from, const Frame& to) {
  if (from == to) return;
  const std::optional<Matrix> back = inverse(cellEdges(from));
  if (!back) return;
  const Matrix forward = cellEdges(to);
  Matrix map{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // map = forward * back: an offset drawn in the old frame goes to cell steps, then to the new
      // frame.
      for (int k = 0; k < 3; ++k) map[r][c] += forward[r][k] * (*back)[k][c];
    }
  }
  // Index 0 is not a kind; kinds 1 to 3 use the non-H, H and peak totals, and entries are 1-based.
  const int totals[4] = {0, model.NonHTotal, model.HTotal, model.PeakTotal};
  for (int kind = 1; kind <= 3; ++kind) {
    auto& x = model.CartX[static_cast<std::size_t>(kind)];
    auto& y = model.CartY[static_cast<std::size_t>(kind)];
    auto& z = model.CartZ[static_cast<std::size_t>(kind)];
    // Clamped to the array size, so a total larger than the arrays never indexes past them.
    const int last = std::min(totals[kind], static_cast<int>(x.size()) - 1);
    for (int i = 1; i <= last; ++i) {
      const auto n = static_cast<std::size_t>(i);
      // Offsets are measured from frame point 9 of the old frame and re-applied from point 9 of
      // the new one.
      const double d[3] = {x[n] - from[9][0], y[n] - from[9][1], z[n] - from[9][2]};
      x[n] = to[9][0] + map[0][0] * d[0] + map[0][1] * d[1] + map[0][2] * d[2];
      y[n] = to[9][1] + map[1][0] * d[0] + map[1][1] * d[1] + map[1][2] * d[2];
      z[n] = to[9][2] + map[2][0] * d[0] + map[2][1] * d[1] + map[2][2] * d[2];
    }
  }
}

// The parts of the model that belong to the view and the picks, not to the structure.
struct ViewPart {
  StructureModel::PerKind<double> x, y, z;
  StructureModel::PerKind<std::uint8_t> marks;
  std::array<std::vector<std::int32_t>, 3> picks;
  int pickCount = 0;

  // Swapping, not copying, moves these parts out and back in constant time; a second call restores
  // them.
  void swapWith(StructureModel& m) {
    std::swap(x, m.CartX);
    std::swap(y, m.CartY);
    std::swap(z, m.CartZ);
    std::swap(marks, m.SelectMark);
    std::swap(picks, m.PickList);
    std::swap(pickCount, m.PickCount);
  }
};

template <typename T>
void fit(std::vector<T>& v, int last) {
  const auto size = static_cast<std::size_t>(std::max(last, 0)) + 1;
  // Only shrinks: a vector of last+1 entries or fewer is left alone, and a last of 0 or below
  // keeps just entry 0.
  if (v.size() <= size) return;
  v.resize(size);
  v.shrink_to_fit();
}

std::string plural(int n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The lines of `from` that `other` lacks, counting repeats, with their rows.
std::vector<std::pair<int, std::string>> linesMissingIn(const StructureModel& from,
                                                        const StructureModel& other) {
  // A multiset, so repeats count: two identical lines in from against one in other report one
  // missing.
  std::multiset<std::string> rest(other.CommandLine.begin(),
                                  other.CommandLine.begin() + other.CommandCount);
  std::vector<std::pair<int, std::string>> missing;
  for (int r = 0; r < from.CommandCount; ++r) {
    const std::string& line = from.CommandLine[static_cast<std::size_t>(r)];
    auto found = rest.find(line);
    if (found == rest.end()) {
      missing.push_back({r, line});
    } else {
      rest.erase(found);
    }
  }
  return missing;
}

std::string linesText(const std::vector<std::pair<int, std::string>>& lines, const char* verb,
                      int lsRow) {
  if (lines.empty()) return "";
  std::string text = trimmed(lines.front().second);
  if (lines.size() > 1) text += " and " + plural(static_cast<int>(lines.size()) - 1, "more line");
  text += std::string(" ") + verb;
  // An added line placed above the L.S. row gets a note, e.g. a first line at row 3 with LsRow 10
  // reads "X added above L.S.".
  if (std::string(verb) == "added" && lsRow > 0 && lines.front().first < lsRow)
    text += " above L.S.";
  return text;
}

// Undo (`back`) or redo: the last state of `from` comes back, the state left goes to `to`.
void stepBetween(Workspace& ws, std::deque<UndoHistory::State>& from,
                 std::deque<UndoHistory::State>& to, bool back,
                 const std::function<void(UndoHistory::State&)>& restore) {
  if (from.empty()) {
    ws.status = back ? "Nothing to undo" : "Nothing to redo";
    return;
  }
  UndoHistory::State state = std::move(from.back());
  from.pop_back();
  restore(state);
  // `state` now holds the state left; the change is told in the order it was made.
  ws.status = back ? "Undone: " + describeChange(ws.model, state.model)
                   : "Redone: " + describeChange(state.model, ws.model);
  to.push_back(std::move(state));
}

}  // namespace

std::string describeChange(const StructureModel& before, const StructureModel& after) {
  std::vector<std::string> parts;
  auto add = [&parts](const std::string& part) {
    if (!part.empty()) parts.push_back(part);
  };
  add(linesText(linesMissingIn(after, before), "added", after.LsRow));
  add(linesText(linesMissingIn(before, after), "removed", before.LsRow));
  const std::pair<int, int> counts[] = {{before.NonHCount, after.NonHCount},
                                        {before.HCount, after.HCount},
                                        {before.PeakCount, after.PeakCount}};
  const char* names[] = {"atom", "H atom", "peak"};
  for (std::size_t k = 0; k < 3; ++k) {
    const int delta = counts[k].second - counts[k].first;
    // Counts are compared, so one atom added and another removed in the same step show no count
    // change.
    if (delta > 0) add(plural(delta, names[k]) + " added");
    if (delta < 0) add(plural(-delta, names[k]) + " removed");
  }
  // Only a rise in the FVAR count is reported.
  if (after.FvarCount > before.FvarCount)
    add(plural(after.FvarCount - before.FvarCount, "FVAR") + " added");
  // Renames are looked for only when nothing else changed, comparing labels at the same index up
  // to the smaller count.
  if (parts.empty()) {
    int renamed = 0;
    std::string first;
    for (int i = 1; i <= std::min(before.NonHCount, after.NonHCount); ++i) {
      const auto n = static_cast<std::size_t>(i);
      if (trimmed(before.NonHLabel[n]) == trimmed(after.NonHLabel[n])) continue;
      if (renamed++ == 0)
        first = trimmed(before.NonHLabel[n]) + " renamed " + trimmed(after.NonHLabel[n]);
    }
    if (renamed == 1) add(first);
    if (renamed > 1) add(plural(renamed, "atom") + " renamed");
  }
  // When no line, count or label differs, this generic text is used.
  if (parts.empty()) add("Atom parameters changed");
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

void UndoHistory::compact(StructureModel& m) {
  // Kind 0 gets -1, which trims its per-kind vectors to the single entry 0.
  const int totals[4] = {-1, m.NonHTotal, m.HTotal, m.PeakTotal};
  for (std::size_t k = 0; k < 4; ++k) {
    for (auto* v : {&m.FracX[k], &m.FracY[k], &m.FracZ[k], &m.CartX[k], &m.CartY[k], &m.CartZ[k]})
      fit(*v, totals[k]);
    fit(m.DeleteMark[k], totals[k]);
    fit(m.SelectMark[k], totals[k]);
    // ParamCode may hold fewer kinds than the other per-kind arrays.
    if (k < m.ParamCode.size()) fit(m.ParamCode[k], totals[k]);
  }
  fit(m.NonHLabel, m.NonHTotal);
  fit(m.NonHSfac, m.NonHTotal);
  fit(m.NonHAniso, m.NonHTotal);
  fit(m.NonHPart, m.NonHTotal);
  fit(m.NonHAfixGroup, m.NonHTotal);
  for (auto* v :
       {&m.NonHSof, &m.NonHU11, &m.NonHU22, &m.NonHU33, &m.NonHU23, &m.NonHU13, &m.NonHU12})
    fit(*v, m.NonHTotal);
  fit(m.NonHLinesBefore, m.NonHTotal);
  fit(m.HLabel, m.HTotal);
  fit(m.HSfac, m.HTotal);
  fit(m.HPart, m.HTotal);
  fit(m.HAfixGroup, m.HTotal);
  fit(m.HSof, m.HTotal);
  fit(m.HUiso, m.HTotal);
  fit(m.HLinesBefore, m.HTotal);
  fit(m.HBeforeNonH, m.HTotal);
  fit(m.PeakHeight, m.PeakTotal);
  fit(m.AfixCode, m.AfixGroupCount);
  fit(m.AfixLine, m.AfixGroupCount);
  fit(m.Fvar, m.FvarCount);
  for (auto* v : {&m.ElemUnit, &m.ElemWeight, &m.ElemRadius}) fit(*v, m.ElementCount);
  fit(m.ElemSymbol, m.ElementCount);
  fit(m.ElemColor, m.ElementCount);
  fit(m.CommandLine, m.CommandCount);
  for (auto& list : m.PickList) fit(list, m.PickCount);
}

bool UndoHistory::sameContent(StructureModel& a, StructureModel& b) {
  // The view parts are swapped out of both models so that operator== sees only the structure; they
  // are then swapped back.
  ViewPart viewA, viewB;
  viewA.swapWith(a);
  viewB.swapWith(b);
  const bool same = a == b;
  viewA.swapWith(a);
  viewB.swapWith(b);
  return same;
}

bool UndoHistory::titleOnlyChanged(StructureModel& now, StructureModel& recorded) {
  if (now.CommandLine.empty() || recorded.CommandLine.empty() ||
      now.CommandLine[0] == recorded.CommandLine[0]) {
    return false;
  }
  std::string title = std::move(recorded.CommandLine[0]);
  recorded.CommandLine[0] = now.CommandLine[0];
  const bool same = sameContent(now, recorded);
  recorded.CommandLine[0] = std::move(title);
  return same;
}

UndoHistory::Command::Command(Workspace& ws) : ws_(ws) {
  // Nested commands share one record: only the outermost guard clears the status and, when it is
  // destroyed, records.
  if (ws_.history.depth_++ == 0) ws_.status.clear();
}

UndoHistory::Command::~Command() {
  if (--ws_.history.depth_ == 0) ws_.history.record(ws_);
}

void UndoHistory::record(Workspace& ws) {
  // The first record, or one after startOver_, drops all history and makes the current model the
  // base; an already modified model gets savedId_ 0 instead of its own id.
  if (!started_ || startOver_) {
    started_ = true;
    startOver_ = false;
    undo_.clear();
    redo_.clear();
    current_ = {ws.model, ws.view.FramePoint, nextId_++};
    savedId_ = ws.modified ? 0 : current_.id;
    return;
  }
  if (titleOnlyChanged(ws.model, current_.model)) {
    // A save marks the title line: the same structure, no step of its own.
    current_.model.CommandLine[0] = ws.model.CommandLine[0];
  } else if (!sameContent(ws.model, current_.model)) {
    // A status set during the command takes the place of the generated description.
    if (ws.status.empty()) ws.status = describeChange(current_.model, ws.model);
    compact(current_.model);
    undo_.push_back(std::move(current_));
    // At most kSteps undo states are kept; the oldest is dropped.
    if (undo_.size() > kSteps) undo_.pop_front();
    // A new change discards the redo states.
    redo_.clear();
    current_ = {ws.model, ws.view.FramePoint, nextId_++};
  }
  // A save (or a fresh read) leaves the model unmodified: this state is the one on disk.
  if (!ws.modified) savedId_ = current_.id;
}

void UndoHistory::restore(Workspace& ws, State& state) {
  // Stored states were compacted, so this one is grown back to the current limits before use.
  state.model.resize(ws.limits);
  // The title line carries the save marker of the file on disk: it stays as it is.
  if (ws.model.CommandCount > 0 && state.model.CommandCount > 0)
    state.model.CommandLine[0] = ws.model.CommandLine[0];
  // Drawn coordinates move from the frame in force when the state was stored to the present one,
  // so the restored structure appears in the current view.
  carryIntoFrame(state.model, state.frame, ws.view.FramePoint);
  State leaving{std::move(ws.model), ws.view.FramePoint, current_.id};
  compact(leaving.model);
  ws.model = std::move(state.model);
  current_ = {ws.model, ws.view.FramePoint, state.id};
  state = std::move(leaving);
  // Modified exactly when the restored state is not the last saved one; undoing back to the save
  // clears the flag.
  ws.modified = current_.id != savedId_;
  // Picks and derived tables belong to the old model, so they are reset, and the connections and
  // the drawing are rebuilt.
  clearPickState(ws);
  ws.windows.freeVariables.fillTables(ws);
  DetectConnection(ws);
  DrawMolecule(ws);
}

void UndoHistory::undo(Workspace& ws) {
  stepBetween(ws, undo_, redo_, true, [&](State& state) { restore(ws, state); });
}

void UndoHistory::redo(Workspace& ws) {
  stepBetween(ws, redo_, undo_, false, [&](State& state) { restore(ws, state); });
}

}  // namespace ruvo
