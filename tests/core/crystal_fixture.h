// A workspace with a sized model, and short ways to put elements and atoms into it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/scripted_platform.h"
#include "app/workspace.h"

namespace ruvo::testing {

class CrystalTest : public ::testing::Test {
 protected:
  CrystalTest() : ws(platform, std::filesystem::temp_directory_path()) {
    ws.model.resize(ws.limits);
  }

  // Appends an SFAC element with its table values; returns its number.
  int element(const std::string& symbol, double radius, double weight = 0, double unit = 0) {
    StructureModel& m = ws.model;
    const std::size_t e = static_cast<std::size_t>(++m.ElementCount);
    m.ElemSymbol[e] = symbol;
    m.ElemRadius[e] = radius;
    m.ElemWeight[e] = weight;
    m.ElemUnit[e] = unit;
    return m.ElementCount;
  }

  // Appends a held atom of `kind` at the drawing-frame position (x, y, z); the model's
  // own atoms (counts) follow the totals.
  int atom(int kind, const std::string& label, int sfac, double x, double y, double z) {
    StructureModel& m = ws.model;
    int& total = kind == kNonH ? m.NonHTotal : kind == kHydrogen ? m.HTotal : m.PeakTotal;
    int& count = kind == kNonH ? m.NonHCount : kind == kHydrogen ? m.HCount : m.PeakCount;
    const std::size_t i = static_cast<std::size_t>(++total);
    count = total;
    const std::size_t k = static_cast<std::size_t>(kind);
    m.CartX[k][i] = x;
    m.CartY[k][i] = y;
    m.CartZ[k][i] = z;
    if (kind == kNonH) {
      m.NonHLabel[i] = label;
      m.NonHSfac[i] = static_cast<std::uint8_t>(sfac);
    } else if (kind == kHydrogen) {
      m.HLabel[i] = label;
      m.HSfac[i] = static_cast<std::uint8_t>(sfac);
    } else {
      m.PeakHeight[i] = 1.0;
    }
    return total;
  }

  void command(const std::string& line) {
    StructureModel& m = ws.model;
    m.CommandLine[static_cast<std::size_t>(m.CommandCount++)] = line;
  }

  ScriptedPlatform platform;
  Workspace ws;
};

}  // namespace ruvo::testing
