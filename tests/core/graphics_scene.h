// A workspace with a hand-made structure placed directly in the drawing frame, for the
// view and renderer tests.
#pragma once

#include <string>

#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "graphics/recording_canvas.h"

namespace ruvo::testing {

class GraphicsScene {
 public:
  GraphicsScene() : ws(platform, std::filesystem::temp_directory_path()) {
    ws.model.resize(ws.limits);
    for (int i = 0; i < GraphicsSettings::kColorCount; ++i)
      ws.graphics.colors[i] = 0x101010 * (i + 1);
    ws.model.ElementCount = 1;
    ws.model.ElemColor[1] = 0x00AA00;
    ws.surfaceWidth = ws.view.SurfaceWidth = 800;
    ws.surfaceHeight = ws.view.SurfaceHeight = 600;
    ws.view.SurfaceSide = 600;
    ws.view.ViewExtent = ws.view.BaseExtent = 20;
  }

  // Appends an atom of `kind` at drawing-frame position (x, y, z); returns its index.
  int add(int kind, const std::string& label, double x, double y, double z = 0) {
    StructureModel& m = ws.model;
    int& total = kind == kNonH ? m.NonHTotal : kind == kHydrogen ? m.HTotal : m.PeakTotal;
    const auto i = static_cast<std::size_t>(++total);
    const auto k = static_cast<std::size_t>(kind);
    m.CartX[k][i] = x;
    m.CartY[k][i] = y;
    m.CartZ[k][i] = z;
    if (kind == kNonH) {
      m.NonHLabel[i] = label;
      m.NonHSfac[i] = 1;
    } else if (kind == kHydrogen) {
      m.HLabel[i] = label;
    }
    return total;
  }
  // The atoms added so far are the model's own; later ones are generated copies.
  void freezeModel() {
    ws.model.NonHCount = ws.model.NonHTotal;
    ws.model.HCount = ws.model.HTotal;
    ws.model.PeakCount = ws.model.PeakTotal;
  }
  void setMode(EditMode mode, bool on = true) {
    ws.edit.flags[static_cast<std::size_t>(mode)] = on;
  }
  void pick(int kind, int index) {
    const auto n = static_cast<std::size_t>(++ws.model.PickCount);
    ws.model.PickList[1][n] = static_cast<std::int32_t>(kind);
    ws.model.PickList[2][n] = static_cast<std::int32_t>(index);
  }
  std::array<double, 3> at(int kind, int index) const {
    const auto k = static_cast<std::size_t>(kind);
    const auto i = static_cast<std::size_t>(index);
    return {ws.model.CartX[k][i], ws.model.CartY[k][i], ws.model.CartZ[k][i]};
  }

  ScriptedPlatform platform;
  Workspace ws;
};

}  // namespace ruvo::testing
