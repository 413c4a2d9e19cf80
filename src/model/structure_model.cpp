/*
 * Sizes, refills and empties the model's arrays. eachArray is the single list of every array with
 * its length taken from the limits, and both resize and reset walk it. An array missing from that
 * list stays empty after either call. clearCounts zeroes the counters, row numbers and text tables
 * but leaves the arrays' contents in place.
 */
#include "model/structure_model.h"

#include <type_traits>

namespace ruvo {

namespace {

// Every array of the model with its length under `limits`: f(length, the array of each
// model given), so that one list serves sizing one model and handing arrays between two.
template <typename F, typename... Models>
void eachArray(const Limits& limits, F&& f, Models&... m) {
  // Per-atom arrays get atm_max + 1 entries so that indices 1..atm_max are usable with index 0
  // unused: atm_max = 500 gives 501 entries.
  const auto atoms = static_cast<std::size_t>(limits.atm_max) + 1;
  const auto expandedPlusOne = static_cast<std::size_t>(limits.exp_max) + 1;
  const auto expanded = static_cast<std::size_t>(limits.exp_max);
  const auto elements = static_cast<std::size_t>(limits.elem_max);

  // Coordinates and marks have four kind slots (kind 0 unused, kind 3 peaks); ParamCode and
  // PickList, below, have only three.
  for (std::size_t kind = 0; kind < 4; ++kind) {
    f(atoms, m.FracX[kind]...);
    f(atoms, m.FracY[kind]...);
    f(atoms, m.FracZ[kind]...);
    f(expandedPlusOne, m.CartX[kind]...);
    f(expandedPlusOne, m.CartY[kind]...);
    f(expandedPlusOne, m.CartZ[kind]...);
    f(atoms, m.DeleteMark[kind]...);
    f(expandedPlusOne, m.SelectMark[kind]...);
    f(atoms, m.Added[kind]...);
  }
  for (std::size_t kind = 0; kind < 3; ++kind) {
    f(atoms, m.ParamCode[kind]...);
    f(atoms, m.PickList[kind]...);
  }

  f(expanded, m.NonHLabel...);
  f(expanded, m.NonHSfac...);
  f(atoms, m.NonHAniso...);
  f(atoms, m.NonHPart...);
  f(atoms, m.NonHAfixGroup...);
  f(atoms, m.NonHSof...);
  f(atoms, m.NonHU11...);
  f(atoms, m.NonHU22...);
  f(atoms, m.NonHU33...);
  f(atoms, m.NonHU23...);
  f(atoms, m.NonHU13...);
  f(atoms, m.NonHU12...);
  f(expanded, m.HLabel...);
  f(expanded, m.HSfac...);
  f(atoms, m.HPart...);
  f(atoms, m.HAfixGroup...);
  f(atoms, m.HSof...);
  f(atoms, m.HUiso...);
  f(atoms, m.PeakHeight...);
  f(atoms, m.AfixCode...);
  f(atoms, m.AfixLine...);
  f(atoms, m.NonHLinesBefore...);
  f(atoms, m.HLinesBefore...);
  f(atoms, m.HBeforeNonH...);
  f(atoms, m.Fvar...);

  f(elements, m.ElemSymbol...);
  f(elements, m.ElemUnit...);
  f(elements, m.ElemWeight...);
  // ElemRadius has one entry more than the other element arrays because index 0 holds the peak
  // radius.
  f(elements + 1, m.ElemRadius...);
  f(elements, m.ElemColor...);

  f(static_cast<std::size_t>(limits.cmd_max) + 1, m.CommandLine...);
}

}  // namespace

void StructureModel::resize(const Limits& limits) {
  eachArray(
      limits, [](std::size_t length, auto& array) { array.resize(length); }, *this);
}

void StructureModel::reset(const Limits& limits) {
  // The fresh model's empty arrays are swapped with this model's, so the old buffers move into
  // `fresh`. They are refilled there, and the final move hands them back together with fresh's
  // default counters and cell values.
  StructureModel fresh;
  eachArray(
      limits,
      [](std::size_t length, auto& to, auto& from) {
        to.swap(from);
        using Entry = typename std::decay_t<decltype(to)>::value_type;
        // Plain entries are simply overwritten with `length` zero values.
        if constexpr (std::is_trivially_copyable_v<Entry>) {
          to.assign(length, Entry{});
        } else {  // texts and lists keep their buffers
          // Each string or list is cleared in place before the resize so that it keeps its own
          // buffer; entries beyond `length` are dropped, and missing ones are added empty.
          for (Entry& entry : to) entry.clear();
          to.resize(length);
        }
      },
      fresh, *this);
  *this = std::move(fresh);
}

void StructureModel::clearCounts() {
  NonHCount = HCount = PeakCount = 0;
  NonHTotal = HTotal = PeakTotal = 0;
  AnisoCount = IsoCount = AfixGroupCount = ElementCount = FvarCount = CommandCount = 0;
  NoFvarFile = false;
  CellRow = ZerrRow = SfacRow = UnitRow = LsRow = FmapRow = 0;
  PlanRow = ExtiRow = WghtRow = SpcgRow = 0;
  FvarRow = FirstAtomRow = LastAtomRow = FirstPeakRow = LastPeakRow = 0;
  HklfLine.clear();
  HklfContinuation.clear();
  LinesAfterAtoms.clear();
  // Only the pick count is zeroed; the PickList entries stay but lie beyond the count.
  PickCount = 0;
}

}  // namespace ruvo
