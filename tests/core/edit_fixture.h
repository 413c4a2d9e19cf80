// A hand-filled structure for the editing tests: atoms placed straight into the drawing
// frame (Å) so that picks can be aimed at view-plane points.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "editing/apply.h"
#include "editing/modes.h"
#include "editing/pick_state.h"
#include "editing/picking.h"

namespace ruvo::testing {

// Test state for the editing tests. The platform is declared before the workspace, so it is built
// first and the workspace can take it. `m` is a reference into `ws.model`. Every atom, peak and
// pick array is read 1-based, from index 1 up to its count.
struct EditFixture {
  ScriptedPlatform platform;
  Workspace ws{platform, std::filesystem::temp_directory_path()};
  StructureModel& m = ws.model;

  EditFixture() {
    // The model arrays are sized from the workspace limits before anything is written into them.
    // Every helper below indexes those arrays directly.
    m.resize(ws.limits);
    ws.mouseEnabled = true;
    // 600 px of surface side spans 30 Å, which gives 20 px per Å around the surface centre (400,
    // 300). The pixel test relies on this scale.
    ws.view.SurfaceWidth = 800;
    ws.view.SurfaceHeight = 600;
    ws.view.SurfaceSide = 600;
    ws.view.ViewExtent = 30;
    ws.view.DepthSlab = 10;
    // A cubic 10 Å cell whose frame corners sit at the origin: fractional = Cartesian / 10.
    ws.view.FramePoint[2] = {10, 0, 0};
    ws.view.FramePoint[4] = {0, 10, 0};
    ws.view.FramePoint[5] = {0, 0, 10};
    // The orthogonal 10 Å cell and the diagonal matrix match `place()`, which stores fractional =
    // Cartesian / 10. Changing one without the other breaks every fractional-coordinate
    // expectation.
    m.CellA = m.CellB = m.CellC = 10;
    m.CellAlpha = m.CellBeta = m.CellGamma = 90;
    m.OrthMatrix = {{{10, 0, 0}, {0, 10, 0}, {0, 0, 10}}};
    // Sets SFAC numbers C=1, H=2, N=3, O=4. The `sfac` arguments and `ElementChoice` values in the
    // tests refer to these numbers.
    elements({"C", "H", "N", "O"});
    // Ten lines, so `CommandCount` starts at 10. `commands()` records CELL at row 1, ZERR 2, SFAC
    // 4, UNIT 5, L.S. 6, FMAP 7, PLAN 8 and WGHT 9. EXTI and SPCG are absent and stay at 0.
    commands({"TITL test", "CELL 0.71073 10 10 10 90 90 90", "ZERR 4 0 0 0 0 0 0", "LATT 1",
              "SFAC C H N O", "UNIT 1 1 1 1", "L.S. 10", "FMAP 2", "PLAN 20", "WGHT 0.1"});
  }

  void elements(const std::vector<std::string>& symbols) {
    // Element slots are 1-based, so symbol e goes to index e + 1. H gets radius 0.3 and every
    // other symbol gets 0.77.
    m.ElementCount = static_cast<int>(symbols.size());
    for (std::size_t e = 0; e < symbols.size(); ++e) {
      m.ElemSymbol[e + 1] = symbols[e];
      m.ElemRadius[e + 1] = symbols[e] == "H" ? 0.3 : 0.77;
    }
    // Called after the element list changes, so the editing state is rebuilt from the new list.
    resetEditingAfterRead(ws);
  }

  // Lines from row 0; remembered rows follow the command words.
  void commands(const std::vector<std::string>& lines) {
    // All remembered rows are reset to 0 first, so a shorter replacement list keeps no row from
    // the previous one. Entries past the new count are left in `CommandLine` but are not counted.
    m.CommandCount = static_cast<int>(lines.size());
    m.CellRow = m.ZerrRow = m.SfacRow = m.UnitRow = m.LsRow = m.FmapRow = 0;
    m.PlanRow = m.ExtiRow = m.WghtRow = m.SpcgRow = 0;
    for (std::size_t r = 0; r < lines.size(); ++r) {
      m.CommandLine[r] = lines[r];
      // Matching uses the first four characters. "L.S." and "CGLS" share `LsRow`. If a word
      // appears twice, the later row wins.
      const std::string word = lines[r].substr(0, 4);
      const int row = static_cast<int>(r);
      if (word == "CELL") m.CellRow = row;
      if (word == "ZERR") m.ZerrRow = row;
      if (word == "SFAC") m.SfacRow = row;
      if (word == "UNIT") m.UnitRow = row;
      if (word == "L.S." || word == "CGLS") m.LsRow = row;
      if (word == "FMAP") m.FmapRow = row;
      if (word == "PLAN") m.PlanRow = row;
      if (word == "EXTI") m.ExtiRow = row;
      if (word == "WGHT") m.WghtRow = row;
      // SPCG is matched as a "REM SPCG" prefix (rfind at position 0), not by the four-character
      // word.
      if (lines[r].rfind("REM SPCG", 0) == 0) m.SpcgRow = row;
    }
  }

  std::vector<std::string> commandLines() const {
    // Returns only rows 0..CommandCount-1, which excludes anything left beyond the count.
    return {m.CommandLine.begin(), m.CommandLine.begin() + m.CommandCount};
  }

  int atom(const std::string& label, int sfac, double x, double y, double z = 0,
           bool aniso = false) {
    // Appends at the next 1-based index. `NonHTotal` is set equal to the count, so any copies
    // counted past the model atoms are dropped from the total. Tests that want copies raise
    // `NonHTotal` afterwards.
    const int i = ++m.NonHCount;
    m.NonHTotal = m.NonHCount;
    const auto n = static_cast<std::size_t>(i);
    m.NonHLabel[n] = label;
    m.NonHSfac[n] = static_cast<std::uint8_t>(sfac);
    place(kNonH, i, x, y, z);
    m.NonHSof[n] = 1;
    // Occupancy code 10 on every new atom. The naming test expects the same code on atoms made
    // from peaks.
    m.ParamCode[kNonH][n][kParamSof] = 10;
    m.NonHAniso[n] = aniso ? 1 : 0;
    // Isotropic atoms get U11 = 0.03. Anisotropic atoms get U11 = 0.04 plus U22, U33 and U23, and
    // are counted in `AnisoCount` instead of `IsoCount`. U13 and U12 are not written.
    m.NonHU11[n] = aniso ? 0.04 : 0.03;
    if (aniso) {
      m.NonHU22[n] = 0.05;
      m.NonHU33[n] = 0.06;
      m.NonHU23[n] = 0.001;
      ++m.AnisoCount;
    } else {
      ++m.IsoCount;
    }
    return i;
  }

  // A carbon atom (SFAC 1) in the view plane.
  int atom(const std::string& label, double x, double y) { return atom(label, 1, x, y, 0); }

  int hydrogen(const std::string& label, double x, double y, int afixGroup = 0) {
    const int i = ++m.HCount;
    m.HTotal = m.HCount;
    const auto n = static_cast<std::size_t>(i);
    m.HLabel[n] = label;
    // SFAC 2 is H in the default element list. Uiso is set to -1.2.
    m.HSfac[n] = 2;
    m.HSof[n] = 1;
    m.HUiso[n] = -1.2;
    // A nonzero group number ties this H atom to the non-H atom with the same `NonHAfixGroup`. The
    // Delete test relies on this link.
    m.HAfixGroup[n] = static_cast<std::int32_t>(afixGroup);
    // Hydrogen atoms are always placed in the view plane (z = 0).
    place(kHydrogen, i, x, y, 0);
    return i;
  }

  int peak(double height, double x, double y, double z = 0) {
    const int i = ++m.PeakCount;
    m.PeakTotal = m.PeakCount;
    m.PeakHeight[static_cast<std::size_t>(i)] = height;
    place(kPeak, i, x, y, z);
    return i;
  }

  void place(int kind, int i, double x, double y, double z) {
    const auto k = static_cast<std::size_t>(kind), n = static_cast<std::size_t>(i);
    m.CartX[k][n] = x;
    m.CartY[k][n] = y;
    m.CartZ[k][n] = z;
    // Fractional = Cartesian / 10 holds only for the cell set in the constructor. A test that
    // changes the cell must also set the fractional values itself.
    m.FracX[k][n] = x / 10;
    m.FracY[k][n] = y / 10;
    m.FracZ[k][n] = z / 10;
  }

  // A mode chosen from the mode menu.
  void mode(const std::string& handler) {
    // "Rotate1Click" goes straight to its handler. Every other name is looked up by its menu
    // handler in the mode table.
    if (handler == "Rotate1Click") {
      Rotate1Click(ws);
      return;
    }
    for (const ModeInfo& info : modeTable()) {
      if (handler == info.menuHandler) {
        modeMenuCommand(ws, info);
        return;
      }
    }
    // `FAIL()` returns only from this helper. The calling test records the failure and keeps
    // running.
    FAIL() << "no mode command " << handler;
  }

  // A left click at a view-plane point.
  void clickAt(double x, double y, MousePress press = {}) { pressAtViewPoint(ws, press, x, y); }
  void clickOn(int kind, int i, MousePress press = {}) {
    const auto k = static_cast<std::size_t>(kind), n = static_cast<std::size_t>(i);
    // Aims at the item's x and y only. Its z is ignored here, although depth still counts in the
    // pick search.
    clickAt(m.CartX[k][n], m.CartY[k][n], press);
  }

  std::vector<ItemRef> picks() const {
    std::vector<ItemRef> out;
    // Picks are read from 1 to `PickCount`, in the order they were taken.
    for (int n = 1; n <= m.PickCount; ++n) out.push_back(pickAt(m, n));
    return out;
  }

  std::string label(int kind, int i) const {
    // Any kind other than `kNonH` reads the H label array.
    return kind == kNonH ? m.NonHLabel[static_cast<std::size_t>(i)]
                         : m.HLabel[static_cast<std::size_t>(i)];
  }
};

}  // namespace ruvo::testing
