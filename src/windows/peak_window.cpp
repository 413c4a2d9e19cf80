/*
 * Builds and edits the peak list grid: one row per peak from row 1, with its height, fractional
 * coordinates and the nearest non-H atom among the peak-atom contacts of the bond list. The menu
 * command toggles the window and fills the grid on opening. Deleting rows shifts the grid up and
 * removes the matching peaks from the model through deletePeaks, keeping the current row and its
 * name in step.
 */
#include "windows/peak_window.h"

#include <algorithm>

#include "app/workspace.h"
#include "common/text.h"
#include "crystal/geometry.h"
#include "editing/peak_edits.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

const std::vector<std::string> kHeader = {"Peaks", "Height", "X",       "Y",
                                          "Z",     " ",      "Nearest", "Distance"};
constexpr const char* kMenuCommand = "ShowPeaks1Click";

std::string peakName(int row) {
  return "Pk." + std::to_string(row);
}

}  // namespace

void PeakWindow::fill(const Workspace& ws) {
  const StructureModel& m = ws.model;
  peaks = StringGrid(kHeader);
  for (int r = 1; r <= m.PeakCount; ++r) {
    const auto u = static_cast<std::size_t>(r);
    // A peak that no contact lists keeps "NONE" with an empty distance; starting at 1000 lets any
    // closer contact win.
    std::string nearest = "NONE", distance;
    double best = 1000;
    // Only contacts whose first entry is this peak count; their second entry is a non-H atom
    // index.
    for (const BondPair& contact : ws.crystal.bonds.peakAtom) {
      if (contact.first != r) continue;
      const double d = AtomDistance(m, kPeak, r, kNonH, contact.second);
      if (d < best) {
        best = d;
        nearest = trimText(m.NonHLabel[static_cast<std::size_t>(contact.second)]);
        distance = cutText(shortestText(d), 6);
      }
    }
    peaks.appendRow({peakName(r), cutText(shortestText(m.PeakHeight[u]), 10),
                     cutText(shortestText(m.FracX[kPeak][u]), 10),
                     cutText(shortestText(m.FracY[kPeak][u]), 10),
                     cutText(shortestText(m.FracZ[kPeak][u]), 10), "", nearest, distance});
  }
  // After a refill the selection is cleared when its row no longer exists.
  if (currentPeak >= peaks.rowCount()) selectRow(0);
}

void PeakWindow::selectRow(int row) {
  // Row 0 is the header, so it and rows past the end clear the selection.
  if (row <= 0 || row >= peaks.rowCount()) {
    currentPeak = 0;
    currentText.clear();
    return;
  }
  currentPeak = row;
  currentText = peaks.cell(row, 0);
}

void PeakWindow::DeleteThisClick(Workspace& ws) {
  if (currentPeak > 0) deleteRows(ws, currentPeak, currentPeak);
}

void PeakWindow::deleteRows(Workspace& ws, int top, int bottom) {
  const int last = peaks.rowCount() - 1;
  if (top <= 0 || top > last) return;
  // The end is clamped into top..last: with 5 peak rows, deleteRows(ws, 3, 99) deletes rows 3 to
  // 5.
  bottom = std::clamp(bottom, top, last);
  const int gone = bottom - top + 1;
  // Rows below move up; the first column keeps its numbers.
  for (int r = top; r + gone <= last; ++r) {
    for (int c = 1; c < static_cast<int>(kHeader.size()); ++c) {
      peaks.setCell(r, c, peaks.cell(r + gone, c));
    }
  }
  peaks.truncate(last - gone + 1);
  // The grid is updated before the model's peaks are deleted.
  deletePeaks(ws, top, bottom);
  // The selection stays on the same row number, falls back to the last row, or becomes 0 when no
  // peaks remain.
  currentPeak = std::min(top, peaks.rowCount() - 1);
  currentText = currentPeak > 0 ? peaks.cell(currentPeak, 0) : "";
}

std::vector<std::string> PeakWindow::printLines() const {
  std::vector<std::string> lines;
  for (int r = 0; r < peaks.rowCount(); ++r) {
    std::string line;
    // Columns 0 to 6 are padded to 12 characters each; the distance column follows unpadded.
    for (int c = 0; c <= 6; ++c) line += padOrCut(trimText(peaks.cell(r, c)), 12);
    lines.push_back(line + trimText(peaks.cell(r, 7)));
  }
  return lines;
}

void PeakWindow::clearFileLists() {
  peaks = StringGrid(kHeader);
  selectRow(0);
}

void ShowPeaks1Click(Workspace& ws) {
  ControlState& menu = ws.controls[kMenuCommand];
  // The menu item works as a toggle: a second click closes the window.
  if (menu.checked) {
    closePeakWindow(ws);
    return;
  }
  menu.checked = true;
  ws.windows.peaks.fill(ws);
  ws.windows.peaks.visible = true;
}

void closePeakWindow(Workspace& ws) {
  ws.controls[kMenuCommand].checked = false;
  ws.windows.peaks.visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

}  // namespace ruvo
