/*
 * Rewrites every fractional coordinate of the model's own non-H atoms, H atoms and peaks through
 * one per-axis function, which gives inversion (x becomes 1 - x) and whole lattice translations.
 * The menu handlers act only on a sized model: they change the coordinates, set the modified flag
 * and rebuild the view. The shift window is only shown by its menu command; OK hides it and
 * applies its three spin values, while Cancel hides it and redraws.
 */
#include "windows/overall_shift.h"

#include "app/workspace.h"
#include "crystal/bonds.h"
#include "crystal/geometry.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

template <typename Change>
void changeEveryCoordinate(StructureModel& m, Change change) {
  // Resetting each total to its count drops the symmetry-generated copies before any coordinate
  // changes, so no copy made from the old coordinates is kept.
  m.NonHTotal = m.NonHCount;
  m.HTotal = m.HCount;
  m.PeakTotal = m.PeakCount;
  // Indexed by the kind value itself with slot 0 unused; the loop below relies on the kinds
  // running from kNonH to kPeak in the order non-H, H, peak.
  const int counts[4] = {0, m.NonHCount, m.HCount, m.PeakCount};
  for (int kind = kNonH; kind <= kPeak; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    // Atoms of each kind are numbered from 1.
    for (int i = 1; i <= counts[kind]; ++i) {
      const auto a = static_cast<std::size_t>(i);
      // The axis number 0, 1 or 2 is passed so that a per-axis change, such as the shift, can pick
      // its own component.
      m.FracX[k][a] = change(0, m.FracX[k][a]);
      m.FracY[k][a] = change(1, m.FracY[k][a]);
      m.FracZ[k][a] = change(2, m.FracZ[k][a]);
    }
  }
}

}  // namespace

void invertCoordinates(StructureModel& model) {
  // For example, 0.25 becomes 0.75 and 1.2 becomes -0.2.
  changeEveryCoordinate(model, [](int, double x) { return 1 - x; });
}

void shiftCoordinates(StructureModel& model, const std::array<int, 3>& shift) {
  // For example, a shift of (1, 0, -1) moves (0.3, 0.4, 0.5) to (1.3, 0.4, -0.5).
  changeEveryCoordinate(
      model, [&shift](int axis, double x) { return x + shift[static_cast<std::size_t>(axis)]; });
}

std::vector<std::pair<std::string, std::string>> ShiftWindow::fields() const {
  return {{"SpinEdit1", std::to_string(shift[0])},
          {"SpinEdit2", std::to_string(shift[1])},
          {"SpinEdit3", std::to_string(shift[2])}};
}

void InvertStructure1Click(Workspace& ws) {
  // With an unsized model nothing changes and nothing is redrawn.
  if (!ws.model.isSized()) return;
  invertCoordinates(ws.model);
  ws.modified = true;
  rebuildViewFromModel(ws);
}

void ShiftXYZs1Click(Workspace& ws) {
  ws.windows.overallShift.visible = true;
}

void shiftWindowOk(Workspace& ws) {
  // The window is hidden whether or not anything is shifted.
  ws.windows.overallShift.visible = false;
  if (ws.model.isSized()) {
    shiftCoordinates(ws.model, ws.windows.overallShift.shift);
    ws.modified = true;
    rebuildViewFromModel(ws);
  } else {
    // With nothing to shift, the view is only redrawn.
    DrawMolecule(ws);
  }
}

void shiftWindowCancel(Workspace& ws) {
  ws.windows.overallShift.visible = false;
  DrawMolecule(ws);
}

}  // namespace ruvo
