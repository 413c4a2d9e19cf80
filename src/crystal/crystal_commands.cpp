/*
 * Wires the crystal controls into the command registry: threshold setters, the bond rebuild
 * handlers, the Bonds dump, and the handlers of the distance, formula and element windows. Setter
 * text is parsed by integerValue or rowAndRest, and a bad value raises CommandError before any
 * state is changed. Bond thresholds rebuild the bond lists before redrawing, but the peak-height
 * digits only redraw.
 */
#include "crystal/crystal_commands.h"

#include <algorithm>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "crystal/bonds.h"
#include "crystal/distance_tables.h"
#include "crystal/elements.h"
#include "crystal/formula.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

// Values are first clamped to ±1,000,000 so the cast to int cannot wrap; each setter then applies
// its own narrower range, so 500 for BndThr becomes 20.
int integerValue(const std::string& text) {
  std::optional<long long> value = parseInteger(text);
  if (!value) throw CommandError(notAnIntegerMessage(text));
  return static_cast<int>(std::clamp<long long>(*value, -1000000, 1000000));
}

// "ROW COL" or "ROW TEXT…" as one setter value.
std::pair<int, std::string> rowAndRest(const std::string& value) {
  // The value is split at its first blank, so "3 C 2" gives row 3 and "C 2"; with no blank the
  // rest is empty. A first word that is not an integer throws.
  const std::string text = trimText(value);
  const std::size_t blank = text.find(' ');
  const std::string first = text.substr(0, blank);
  const std::string rest = blank == std::string::npos ? "" : trimText(text.substr(blank + 1));
  return {integerValue(first), rest};
}

void hideAndRedraw(Workspace& ws, SideWindow& window) {
  window.visible = false;
  DrawMolecule(ws);
}

}  // namespace

void setBondThreshold(Workspace& ws, int value) {
  // The new threshold must be in place before DetectConnection rebuilds the lists, and the rebuild
  // must come before the redraw that uses them.
  ws.crystal.thresholds.BndThr = std::clamp(value, 1, 20);
  DetectConnection(ws);
  DrawMolecule(ws);
}

void setPeakBondThreshold(Workspace& ws, int value) {
  ws.crystal.thresholds.PkBThr = std::clamp(value, 1, 20);
  DetectConnection(ws);
  DrawMolecule(ws);
}

void setPeakHeightDigit(Workspace& ws, int digit, int value) {
  BondThresholds& t = ws.crystal.thresholds;
  // Digits {1, 2, 3, 4} give 10 + 2 + 0.3 + 0.04 = 12.34, and a tens digit of 100 reaches 1000.
  // Only a redraw follows; the bond lists are left as they are.
  const std::size_t d = static_cast<std::size_t>(std::clamp(digit, 0, 3));
  t.PksThrDigits[d] = std::clamp(value, 0, d == 0 ? 100 : 9);
  t.PeakThreshold = t.PksThrDigits[0] * 10 + t.PksThrDigits[1] + t.PksThrDigits[2] / 10.0 +
                    t.PksThrDigits[3] / 100.0;
  t.PeakThresholdText = shortestText(t.PeakThreshold);
  DrawMolecule(ws);
}

void registerCrystalCommands(CommandRegistry& r, Workspace& ws) {
  // Bond thresholds and "InitBnds".
  r.addSetter("BndThr", [&ws](const std::string& v) { setBondThreshold(ws, integerValue(v)); });
  r.addSetter("PkBThr", [&ws](const std::string& v) { setPeakBondThreshold(ws, integerValue(v)); });
  const char* digits[] = {"PksThr.Tens", "PksThr.Units", "PksThr.Tenths", "PksThr.Hundredths"};
  for (int d = 0; d < 4; ++d) {
    r.addSetter(digits[d],
                [&ws, d](const std::string& v) { setPeakHeightDigit(ws, d, integerValue(v)); });
  }
  r.add("Button1Click", [&ws] { Button1Click(ws); });
  r.add("DetectConnection", [&ws] { DetectConnection(ws); });
  // The dump gives one tab-separated name and value per line, with the peak threshold as its
  // displayed text.
  r.addDump("Bonds", [&ws] {
    const BondThresholds& t = ws.crystal.thresholds;
    return "BndThr\t" + std::to_string(t.BndThr) + "\nPkBThr\t" + std::to_string(t.PkBThr) +
           "\nPksThr\t" + t.PeakThresholdText + "\n";
  });

  // "Interatomic Distances" and "Distances and Angles".
  r.add("ShowDistances1Click", [&ws] { ws.windows.distances.visible = true; });
  r.add("TForm12.Exit", [&ws] { hideAndRedraw(ws, ws.windows.distances); });
  r.add("TForm16.Exit", [&ws] { hideAndRedraw(ws, ws.windows.distancesAngles); });

  // "Chemical Formula".
  r.add("FormulaCell1Click", [&ws] { FormulaCell1Click(ws); });
  r.addSetter("TForm3.NewElement",
              [&ws](const std::string& v) { ws.windows.formula.newElement = trimText(v); });
  r.addSetter("TForm3.Count", [&ws](const std::string& v) {
    auto [row, text] = rowAndRest(v);
    // Rows are numbered from 1. An index outside 1..kRows is refused before anything is written,
    // and the count text is stored without being parsed.
    if (row < 1 || row > ChemicalFormulaWindow::kRows) {
      throw CommandError("There is no element row " + std::to_string(row) + ".");
    }
    ws.windows.formula.rows[static_cast<std::size_t>(row)].count = text;
  });
  r.add("TForm3.AddElemClick", [&ws] { ElemParamsClick(ws, FormulaButton::AddElem); });
  r.add("TForm3.DelElemClick", [&ws] { ElemParamsClick(ws, FormulaButton::DelElem); });
  r.add("TForm3.CalculateClick", [&ws] { ElemParamsClick(ws, FormulaButton::Calculate); });
  r.add("TForm3.UpdateClick", [&ws] { ElemParamsClick(ws, FormulaButton::Update); });
  r.add("TForm3.Exit", [&ws] { hideAndRedraw(ws, ws.windows.formula); });

  // "Detailed Definition of Elements".
  r.add("DefinitionofElements1Click", [&ws] { DefinitionofElements1Click(ws); });
  r.addSetter("TForm17.Select", [&ws](const std::string& v) {
    auto [row, rest] = rowAndRest(v);
    elementTableSelect(ws, row, integerValue(rest));
  });
  r.addSetter("TForm17.Edit1", [&ws](const std::string& v) { ws.windows.elements.editText = v; });
  r.add("TForm17.ApplyClick", [&ws] { elementTableApply(ws); });
  r.add("TForm17.AddClick", [&ws] { elementTableAdd(ws); });
  r.add("TForm17.SaveSettingsClick", [&ws] { elementTableSave(ws); });
  r.add("TForm17.Exit", [&ws] { elementTableClose(ws); });
}

}  // namespace ruvo
