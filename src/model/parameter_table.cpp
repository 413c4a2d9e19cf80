/*
 * Builds the text grid for the parameter window from the model. Each non-H atom's row carries its
 * decoded coordinates, occupancy and six displacement values. Each H atom's row carries its
 * isotropic value and leaves the five anisotropic columns empty. Every row ends with a class of
 * its displacement size. parameterTable only reads the model, and XYZBUpdateClick replaces the
 * window's grid with a new one, so the window shows the model as of the last call.
 */
#include "model/parameter_table.h"

#include <cmath>

#include "app/workspace.h"
#include "common/text.h"
#include "model/label_checks.h"

namespace ruvo {

std::string displacementSizeClass(double q) {
  if (q > 0.25) return "**tooLarge";
  if (q > 0.15) return "*Large";
  if (q > 0.076) return "aBitLarge";
  return "Normal";
}

std::string nonHSizeClass(const StructureModel& m, int atom) {
  const auto a = static_cast<std::size_t>(atom);
  if (m.NonHAniso[a] == 1) {
    // A tensor that is not positive definite is flagged before any size is computed, so it never
    // gets a size class.
    if (isNonPositiveDefinite(m.NonHU11[a], m.NonHU22[a], m.NonHU33[a], m.NonHU23[a], m.NonHU13[a],
                              m.NonHU12[a])) {
      return "###nonPos!";
    }
    // q is the root mean square of the diagonal terms: U11 = 0.03, U22 = 0.04, U33 = 0.05 give
    // sqrt(0.005 / 3) ≈ 0.041, which is "Normal".
    const double u11 = m.NonHU11[a], u22 = m.NonHU22[a], u33 = m.NonHU33[a];
    return displacementSizeClass(std::sqrt((u11 * u11 + u22 * u22 + u33 * u33) / 3));
  }
  // An atom that is not anisotropic is classed by U11 alone, and a negative value is flagged like
  // a non-positive tensor.
  return m.NonHU11[a] < 0 ? "###nonPos!" : displacementSizeClass(m.NonHU11[a]);
}

std::string hydrogenSizeClass(const StructureModel& m, int atom) {
  const auto a = static_cast<std::size_t>(atom);
  if (m.HUiso[a] >= 0) return displacementSizeClass(m.HUiso[a]);
  // A negative Uiso is a riding factor (-1.2 times the parent's).
  return m.HAfixGroup[a] > 0 ? "Riding" : "";
}

std::string parameterText(double value) {
  // The value is scaled by 1e7, rounded by roundHalfEven and scaled back, then its shortest text
  // is cut to 10 characters.
  const double rounded = static_cast<double>(roundHalfEven(value * 1e7)) / 1e7;
  return cutText(shortestText(rounded), 10);
}

StringGrid parameterTable(const StructureModel& m) {
  StringGrid table({"No.", "Label", "SFAC", "X", "Y", "Z", "sof", "U11/Uiso", "U22", "U33", "U23",
                    "U13", "U12", "PART", "AFIX", "Label", "ANI?", "POSTV?"});
  for (int i = 1; i <= m.NonHCount; ++i) {
    const auto a = static_cast<std::size_t>(i);
    const std::string label = trimText(m.NonHLabel[a]);
    table.appendRow({std::to_string(i), label, std::to_string(m.NonHSfac[a]),
                     parameterText(m.FracX[kNonH][a]), parameterText(m.FracY[kNonH][a]),
                     parameterText(m.FracZ[kNonH][a]), parameterText(m.NonHSof[a]),
                     parameterText(m.NonHU11[a]), parameterText(m.NonHU22[a]),
                     parameterText(m.NonHU33[a]), parameterText(m.NonHU23[a]),
                     parameterText(m.NonHU13[a]), parameterText(m.NonHU12[a]),
                     std::to_string(m.NonHPart[a]), std::to_string(m.NonHAfixGroup[a]), label,
                     std::to_string(m.NonHAniso[a]), nonHSizeClass(m, i)});
  }
  for (int k = 1; k <= m.HCount; ++k) {
    const auto a = static_cast<std::size_t>(k);
    const std::string label = trimText(m.HLabel[a]);
    // H rows continue the numbering after the last non-H row, so with 12 non-H atoms the first H
    // atom is numbered 13.
    table.appendRow({std::to_string(m.NonHCount + k), label, std::to_string(m.HSfac[a]),
                     parameterText(m.FracX[kHydrogen][a]), parameterText(m.FracY[kHydrogen][a]),
                     parameterText(m.FracZ[kHydrogen][a]), parameterText(m.HSof[a]),
                     parameterText(m.HUiso[a]), "", "", "", "", "", std::to_string(m.HPart[a]),
                     std::to_string(m.HAfixGroup[a]), label, "", hydrogenSizeClass(m, k)});
  }
  return table;
}

void XYZBUpdateClick(Workspace& ws) {
  ws.windows.parameterTable.table = parameterTable(ws.model);
}

}  // namespace ruvo
