// A workspace whose model is filled by hand: atoms given as the numbers of their file
// lines (coded as SHELXL codes them), free variables and command lines.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "model/free_variables.h"
#include "model/param_codes.h"

namespace ruvo::testing {

class HandModel {
 public:
  HandModel() : ws(platform, ".") {
    ws.limits.atm_max = 50;
    ws.limits.exp_max = 100;
    ws.limits.cmd_max = 60;
    ws.model.resize(ws.limits);
  }

  ScriptedPlatform platform;
  Workspace ws;
  StructureModel& m() { return ws.model; }

  void fvars(std::initializer_list<double> values) {
    m().FvarCount = 0;
    for (double v : values) m().Fvar[static_cast<std::size_t>(++m().FvarCount)] = v;
  }
  void commands(std::initializer_list<std::string> lines) {
    m().CommandCount = 0;
    for (const std::string& line : lines)
      m().CommandLine[static_cast<std::size_t>(m().CommandCount++)] = line;
  }
  std::vector<std::string> commandLines() {
    return {m().CommandLine.begin(), m().CommandLine.begin() + m().CommandCount};
  }

  // Five numbers (x y z sof Uiso) make an isotropic atom, ten an anisotropic one.
  int nonH(const std::string& label, std::initializer_list<double> numbers, int sfac = 1) {
    const int a = ++m().NonHCount;
    m().NonHTotal = a;
    m().NonHLabel[static_cast<std::size_t>(a)] = label;
    m().NonHSfac[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(sfac);
    m().NonHAniso[static_cast<std::size_t>(a)] = numbers.size() == 10 ? 1 : 0;
    m().ParamCode[kNonH][static_cast<std::size_t>(a)] = {};
    for (auto* u : {&m().NonHU22, &m().NonHU33, &m().NonHU23, &m().NonHU13, &m().NonHU12}) {
      (*u)[static_cast<std::size_t>(a)] = 0;
    }
    int p = 0;
    for (double raw : numbers) {
      ++p;
      setParamValue(m(), kNonH, a, p, AssignFvar1Click(m(), kNonH, a, p, raw));
    }
    return a;
  }

  // x y z sof Uiso; `group` 0 is a free H atom.
  int hydrogen(const std::string& label, std::initializer_list<double> numbers, int group = 0) {
    const int a = ++m().HCount;
    m().HTotal = a;
    m().HLabel[static_cast<std::size_t>(a)] = label;
    m().HSfac[static_cast<std::size_t>(a)] = 2;
    m().HAfixGroup[static_cast<std::size_t>(a)] = static_cast<std::int32_t>(group);
    m().ParamCode[kHydrogen][static_cast<std::size_t>(a)] = {};
    int p = 0;
    for (double raw : numbers) {
      ++p;
      setParamValue(m(), kHydrogen, a, p, AssignFvar1Click(m(), kHydrogen, a, p, raw));
    }
    return a;
  }

  double code(int kind, int atom, int param) {
    return m().ParamCode[static_cast<std::size_t>(kind)][static_cast<std::size_t>(atom)]
                        [static_cast<std::size_t>(param)];
  }
  std::vector<double> fvarValues() {
    return {m().Fvar.begin() + 1, m().Fvar.begin() + 1 + m().FvarCount};
  }
};

}  // namespace ruvo::testing
