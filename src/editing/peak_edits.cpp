/*
 * Loads, clears and removes the difference-map peaks of the model. readPeaksFrom parses the peak
 * rows of an .ins/.res file into a temporary list. It writes into the model only after every row
 * has read and the count fits atm_max, so a failing file leaves the current peaks untouched.
 * deletePeaks closes a range of peaks by shifting the tail down, and InitGBttns1Click returns
 * modes and display options to their off state.
 */
#include "editing/peak_edits.h"

#include <algorithm>

#include "app/open_file.h"
#include "app/workspace.h"
#include "common/text.h"
#include "crystal/bonds.h"
#include "crystal/geometry.h"
#include "editing/modes.h"
#include "editing/pick_state.h"
#include "graphics/display_options.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

struct ReadPeak {
  double x = 0, y = 0, z = 0, height = 0;
};

// The peaks of a result file: the rows from the last one starting "Q1 " to the end that
// begin with "Q". Words start at each space followed by a non-space; x, y, z are words 3-5
// and the height is word 8. A row whose numbers do not read gives a message instead.
bool peaksOfBuffer(const std::vector<std::string>& buffer, std::vector<ReadPeak>& peaks,
                   std::string& problem) {
  std::size_t first = 0;
  // Scanning starts at row 1. The last "Q1 " row wins, so the final peak list in the file is the
  // one used.
  for (std::size_t r = 1; r < buffer.size(); ++r) {
    if (beginsWith(trimText(buffer[r]), "Q1 ")) first = r;
  }
  // A file with no "Q1 " row succeeds with no peaks.
  if (first == 0) return true;
  for (std::size_t r = first; r < buffer.size(); ++r) {
    const std::string& line = buffer[r];
    // Only rows with 'Q' in column 0 are read; other rows after the start are skipped.
    if (line.empty() || line[0] != 'Q') continue;
    const std::vector<std::string> words = splitAtWordStarts(line);
    if (words.size() < 8) {
      problem = "The peak line \"" + line + "\" has too few numbers.";
      return false;
    }
    ReadPeak peak;
    double* targets[] = {&peak.x, &peak.y, &peak.z, &peak.height};
    // These are the zero-based positions of words 3, 4, 5 and 8.
    const std::size_t wordOf[] = {2, 3, 4, 7};
    for (std::size_t k = 0; k < 4; ++k) {
      std::optional<double> value = parseNumber(trimText(words[wordOf[k]]));
      if (!value) {
        problem = "In the peak line \"" + line + "\": " + notANumberMessage(words[wordOf[k]]);
        return false;
      }
      *targets[k] = *value;
    }
    peaks.push_back(peak);
  }
  return true;
}

}  // namespace

void deletePeaks(Workspace& ws, int first, int last) {
  StructureModel& m = ws.model;
  // A range starting outside 1..PeakCount is ignored, and the end is clamped. With 10 peaks,
  // deleting 3..5 moves peaks 6..10 down to 3..7 and leaves 7.
  if (first < 1 || last < first || first > m.PeakCount) return;
  last = std::min(last, m.PeakCount);
  const int gone = last - first + 1;
  for (int i = first; i + gone <= m.PeakCount; ++i) {
    const auto to = static_cast<std::size_t>(i), from = static_cast<std::size_t>(i + gone);
    m.CartX[kPeak][to] = m.CartX[kPeak][from];
    m.CartY[kPeak][to] = m.CartY[kPeak][from];
    m.CartZ[kPeak][to] = m.CartZ[kPeak][from];
    m.FracX[kPeak][to] = m.FracX[kPeak][from];
    m.FracY[kPeak][to] = m.FracY[kPeak][from];
    m.FracZ[kPeak][to] = m.FracZ[kPeak][from];
    m.PeakHeight[to] = m.PeakHeight[from];
    // Only the shifted slots lose their selection mark.
    m.SelectMark[kPeak][to] = 0;
  }
  m.PeakCount -= gone;
  // The total is set to the count, so peak copies are dropped.
  m.PeakTotal = m.PeakCount;
  DetectConnection(ws);
  DrawMolecule(ws);
}

void ReadPeaks1Click(Workspace& ws) {
  FileDialogRequest request;
  request.folder = ws.LastFolder;
  request.filter = "*.ins;*.res";
  request.title = "Read (Overlay) Q-Peaks in *.ins/*.res";
  std::optional<std::filesystem::path> path = ws.platform.openFileDialog(request);
  if (path) readPeaksFrom(ws, *path);
}

void readPeaksFrom(Workspace& ws, const std::filesystem::path& path) {
  StructureModel& m = ws.model;
  // Needs a sized model and a read buffer whose first line starts with TITL, in any case.
  if (!m.isSized() || !ReadFileToBuffer(ws, path)) return;
  if (ws.FileBuffer.empty() || !beginsWith(upperText(ws.FileBuffer[0]), "TITL")) return;
  std::vector<ReadPeak> peaks;
  std::string problem;
  if (!peaksOfBuffer(ws.FileBuffer, peaks, problem)) {
    ws.platform.message(problem + " The peaks are left as they were.");
    return;
  }
  // Refuses when peaks.size()+1 exceeds atm_max; an atm_max of 200 takes at most 199 peaks.
  if (static_cast<int>(peaks.size()) + 1 > ws.limits.atm_max) {
    ws.platform.message("The file holds more peaks than Ruvo can take (atm_max = " +
                        std::to_string(ws.limits.atm_max) + "). The peaks are left as they were.");
    return;
  }
  // Picks are cleared before the peak indices change meaning.
  clearPickState(ws);
  for (std::size_t n = 0; n < peaks.size(); ++n) {
    const std::size_t i = n + 1;
    // Only fractional coordinates and heights are set here, before rebuildViewFromModel is called.
    m.FracX[kPeak][i] = peaks[n].x;
    m.FracY[kPeak][i] = peaks[n].y;
    m.FracZ[kPeak][i] = peaks[n].z;
    m.PeakHeight[i] = peaks[n].height;
    m.DeleteMark[kPeak][i] = 0;
  }
  m.PeakCount = m.PeakTotal = static_cast<int>(peaks.size());
  rebuildViewFromModel(ws);
}

void clearpeaksClick(Workspace& ws) {
  StructureModel& m = ws.model;
  if (!m.isSized()) return;
  clearPickState(ws);
  // Slots 1..PeakTotal, copies included, are zeroed before both counts drop to 0.
  for (int i = 1; i <= m.PeakTotal; ++i) {
    const auto u = static_cast<std::size_t>(i);
    m.FracX[kPeak][u] = m.FracY[kPeak][u] = m.FracZ[kPeak][u] = 0;
    m.PeakHeight[u] = 0;
    m.DeleteMark[kPeak][u] = 0;
  }
  m.PeakTotal = m.PeakCount = 0;
}

void InitGBttns1Click(Workspace& ws) {
  // Every mode but Rotate goes off with its menu check, and the display options, ABC, pending
  // Adjust and unit re-expansion are reset before the copies are dropped.
  allModesOff(ws);
  DisplayOptions& d = ws.view.display;
  d.Expand = d.ShowCell = d.LabAxes = d.Packing = d.Ellipse = d.Stereo = false;
  d.HideHLb = d.HExpOn = d.PkExpOn = d.ViewHs = d.CalcPlane = false;
  ws.edit.ABC = false;
  ws.edit.AdjustPending = false;
  ws.crystal.unitList.ReExpChk = 0;
  dropCopiesAndResetView(ws);
  ws.edit.modeIndicatorText.clear();
  ws.edit.inputShown.fill(false);
  showDisplayChecks(ws);
}

}  // namespace ruvo
