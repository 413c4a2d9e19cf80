/*
 * Builds the Working Coordinates table from where each held atom is drawn. heldAtomPositions takes
 * every non-H atom and then every H atom, subtracts the offset in FramePoint row 9 from its
 * Cartesian position, and converts the result back to fractional coordinates as shortened text.
 * fillWorkingCoordinates keeps the header row and appends one row per atom. ListOfXYZ1Click chains
 * the two and then shows the window.
 */
#include "windows/working_coordinates_window.h"

#include "app/workspace.h"
#include "common/text.h"
#include "crystal/geometry.h"

namespace ruvo {

std::vector<HeldAtomPosition> heldAtomPositions(const Workspace& ws) {
  const StructureModel& m = ws.model;
  const auto& frame = ws.view.FramePoint;
  std::vector<HeldAtomPosition> rows;
  // A model that is not sized gives an empty list, so the table is left with only its header row.
  if (!m.isSized()) return rows;
  auto add = [&](int kind, int i, const std::string& label, int sfac) {
    const auto k = static_cast<std::size_t>(kind), a = static_cast<std::size_t>(i);
    const double x = m.CartX[k][a] - frame[9][0];
    const double y = m.CartY[k][a] - frame[9][1];
    const double z = m.CartZ[k][a] - frame[9][2];
    HeldAtomPosition row{label, sfac, {}};
    for (int c = 1; c <= 3; ++c) {
      // Axis c runs 1..3 into slots 0..2; each value is cut to 12 characters, so 0.123456789012 is
      // shown as "0.1234567890".
      row.xyz[static_cast<std::size_t>(c - 1)] =
          cutText(shortestText(CartToFrac(frame, c, x, y, z)), 12);
    }
    rows.push_back(row);
  };
  for (int j = 1; j <= m.NonHTotal; ++j)
    add(kNonH, j, m.NonHLabel[static_cast<std::size_t>(j)],
        m.NonHSfac[static_cast<std::size_t>(j)]);
  for (int k = 1; k <= m.HTotal; ++k)
    add(kHydrogen, k, m.HLabel[static_cast<std::size_t>(k)], m.HSfac[1]);
  return rows;
}

void fillWorkingCoordinates(WorkingCoordinatesWindow& window,
                            const std::vector<HeldAtomPosition>& rows) {
  // Keeping one row keeps the header, so each fill replaces the previous list rather than adding
  // to it.
  window.table.truncate(1);
  for (const HeldAtomPosition& row : rows)
    window.table.appendRow({row.label, row.xyz[0], row.xyz[1], row.xyz[2]});
}

void ListOfXYZ1Click(Workspace& ws) {
  fillWorkingCoordinates(ws.windows.workingCoordinates, heldAtomPositions(ws));
  ws.windows.workingCoordinates.visible = true;
}

}  // namespace ruvo
