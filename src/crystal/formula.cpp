/*
 * Backs the chemical formula window. It keeps the 1-based element table of the StructureModel
 * (symbol, UNIT count, weight, radius, colour), adds and deletes elements by symbol, reads typed
 * counts and writes SFAC and UNIT back into the command lines. ElemParamsClick is the one entry
 * point: it applies an add or delete, reads counts for Calculate or Update, then sums weight ×
 * count into a formula sum. fillElementRows turns that sum into percentages, and fillCellValues
 * turns it into weight per Z and density. A successful add or delete also resets the element
 * selector to the new ElementCount.
 */
#include "crystal/formula.h"

#include <cmath>
#include <vector>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "crystal/elements.h"

namespace ruvo {

namespace {

// Density divides grams per cell (formula sum / this) by the volume in Å³ and by 1e-24 for g/cm³;
// e.g. sum 312.4 and volume 500 give ≈ 1.037.
constexpr double kAvogadro = 6.023e23;

// A UNIT count: a positive fraction keeps three decimals (2.500), anything else is
// written as an integer (24).
std::string unitCountText(double count) {
  // 2.5 leaves fraction 0.5 and prints 2.500; 24 leaves 0 and prints 24. A negative non-integer
  // such as -2.5 leaves a negative fraction, so it takes the integer branch.
  const double fraction = count - static_cast<double>(truncToward0(count));
  if (fraction > 0) return fixedText(count, 0, 3);
  return std::to_string(roundHalfEven(count));
}

void resetElementChoice(Workspace& ws) {
  ws.edit.ElementChoiceMax = ws.model.ElementCount;
  ws.edit.ElementChoice = 1;
}

// Slots are 1-based, so index ElementCount is the last element; clearing it before the decrement
// leaves no stale entry past the end.
void removeLastElement(StructureModel& model) {
  const std::size_t last = static_cast<std::size_t>(model.ElementCount);
  model.ElemSymbol[last].clear();
  model.ElemUnit[last] = model.ElemWeight[last] = model.ElemRadius[last] = 0;
  model.ElemColor[last] = 0;
  --model.ElementCount;
}

void addElement(Workspace& ws, const std::string& text) {
  StructureModel& model = ws.model;
  const std::string symbol = upperText(text);
  bool known = false;
  // Symbols match case-insensitively, so "cl" finds "Cl"; a known symbol only rewrites the lines.
  for (int e = 1; e <= model.ElementCount; ++e) {
    if (upperText(model.ElemSymbol[static_cast<std::size_t>(e)]) == symbol) known = true;
  }
  if (!known) {
    // Slot 0 is unused, so the highest usable index is size − 1; with size 11, adding an 11th
    // element throws.
    if (model.ElementCount + 1 >= static_cast<int>(model.ElemSymbol.size())) {
      throw CommandError(
          "No more elements fit (elem_max = " + std::to_string(model.ElemSymbol.size()) + ").");
    }
    const std::size_t added = static_cast<std::size_t>(++model.ElementCount);
    model.ElemSymbol[added] = cutText(symbol, 2);
    model.ElemUnit[added] = 1;
    model.ElemWeight[added] = model.ElemRadius[added] = 0;
    model.ElemColor[added] = 0;
    AssignRadius(ws);
    // When AssignRadius leaves both weight and radius at zero, the slot is taken back and
    // SFAC/UNIT stay as they were; otherwise the element is kept with count 1.
    if (model.ElemWeight[added] == 0 && model.ElemRadius[added] == 0) {
      removeLastElement(model);  // not in the element table
    } else {
      rewriteSfacUnit(model, "UNIT");
    }
  } else {
    rewriteSfacUnit(model, "UNIT");
  }
  resetElementChoice(ws);
}

void deleteElement(Workspace& ws, const std::string& text) {
  StructureModel& model = ws.model;
  const std::string symbol = upperText(text);
  int gone = 0;
  // With duplicate symbols the last match is the one deleted.
  for (int e = 1; e <= model.ElementCount; ++e) {
    if (upperText(model.ElemSymbol[static_cast<std::size_t>(e)]) == symbol) gone = e;
  }
  if (gone == 0) return;
  // An element still named by a non-H atom, or by the first H atom, stays; the call then does
  // nothing, not even a selector reset.
  for (int i = 1; i <= model.NonHTotal; ++i) {
    if (model.NonHSfac[static_cast<std::size_t>(i)] == gone) return;  // still in use
  }
  if (model.HTotal > 0 && model.HSfac[1] == gone) return;

  // Later elements move down one slot and the atoms naming them are renumbered; e.g. deleting 2 of
  // C, N, O, H moves O to 2 and H to 3, along with their atoms.
  for (int e = gone + 1; e <= model.ElementCount; ++e) {
    const std::size_t from = static_cast<std::size_t>(e), to = from - 1;
    model.ElemSymbol[to] = model.ElemSymbol[from];
    model.ElemUnit[to] = model.ElemUnit[from];
    model.ElemWeight[to] = model.ElemWeight[from];
    model.ElemRadius[to] = model.ElemRadius[from];
    model.ElemColor[to] = model.ElemColor[from];
    // The H atoms follow the element of the first of them; the non-H atoms follow theirs.
    if (model.HTotal > 0 && model.HSfac[1] == e) {
      for (int h = 1; h <= model.HTotal; ++h) {
        model.HSfac[static_cast<std::size_t>(h)] = static_cast<std::uint8_t>(e - 1);
      }
    } else {
      for (int i = 1; i <= model.NonHTotal; ++i) {
        std::uint8_t& sfac = model.NonHSfac[static_cast<std::size_t>(i)];
        if (sfac == e) sfac = static_cast<std::uint8_t>(e - 1);
      }
    }
  }
  // After the shift the old last slot duplicates its neighbour, so clearing it completes the
  // removal.
  removeLastElement(model);
  rewriteSfacUnit(model, "UNIT ");
  resetElementChoice(ws);
}

// Reads the typed counts of the shown elements; nothing changes when one is not a number.
void readCounts(Workspace& ws) {
  StructureModel& model = ws.model;
  ChemicalFormulaWindow& window = ws.windows.formula;
  // All counts are parsed first, so a bad entry throws before any ElemUnit changes; "6", "x"
  // leaves the first count untouched.
  std::vector<double> counts;
  for (int e = 1; e <= model.ElementCount; ++e) {
    const std::string& text = window.rows[static_cast<std::size_t>(e)].count;
    std::optional<double> value = parseNumber(text);
    if (!value) throw CommandError(notANumberMessage(text));
    counts.push_back(*value);
  }
  for (int e = 1; e <= model.ElementCount; ++e) {
    model.ElemUnit[static_cast<std::size_t>(e)] = counts[static_cast<std::size_t>(e - 1)];
  }
}

void fillElementRows(Workspace& ws, double formulaSum) {
  const StructureModel& model = ws.model;
  ChemicalFormulaWindow& window = ws.windows.formula;
  // Rows past ElementCount are reset so a deleted element's row does not linger.
  for (int e = 1; e <= ChemicalFormulaWindow::kRows; ++e) {
    ChemicalFormulaWindow::ElementRow& row = window.rows[static_cast<std::size_t>(e)];
    if (e > model.ElementCount) {
      row = {};
      continue;
    }
    const std::size_t i = static_cast<std::size_t>(e);
    row.shown = true;
    row.symbol = model.ElemSymbol[i];
    // The share is weight × count over the formula sum; with benzene's 78.114, the C row gets
    // 72.066 / 78.114 × 100 ≈ 92.3 %.
    row.count = fixedText(model.ElemUnit[i], 0, 3);
    // Without any weight there is no composition to share out.
    const double share =
        formulaSum != 0 ? model.ElemWeight[i] * model.ElemUnit[i] / formulaSum * 100 : 0;
    row.share = cutText(shortestText(share), 6) + " %";
  }
}

// A zero denominator gives 0 rather than infinity.
std::string quotientText(double numerator, double denominator, std::size_t width) {
  return cutText(shortestText(denominator != 0 ? numerator / denominator : 0), width);
}

void fillCellValues(Workspace& ws, double formulaSum) {
  const StructureModel& model = ws.model;
  const auto& m = model.OrthMatrix;
  // OrthMatrix is lower triangular (see BuildOrthoMatrix), so its diagonal product is its
  // determinant, the cell volume in Å³.
  const double volume = m[0][0] * m[1][1] * m[2][2];
  const double density = volume != 0 ? formulaSum / kAvogadro / volume / 1e-24 : 0;
  ws.windows.formula.values = {
      quotientText(formulaSum, model.CellZ, 8),  cutText(shortestText(model.CellA), 8),
      cutText(shortestText(model.CellB), 8),     cutText(shortestText(model.CellC), 8),
      cutText(shortestText(model.CellAlpha), 7), cutText(shortestText(model.CellBeta), 7),
      cutText(shortestText(model.CellGamma), 7), cutText(shortestText(volume), 7),
      cutText(shortestText(density), 6),         shortestText(model.CellZ)};
}

}  // namespace

// C and H with counts 24 and 2.5 give "SFAC C H" and, with unitWord "UNIT", "UNIT 24 2.500"; "UNIT
// " puts two spaces after the word.
void rewriteSfacUnit(StructureModel& model, const std::string& unitWord) {
  std::string sfac = "SFAC";
  std::string unit = unitWord;
  for (int e = 1; e <= model.ElementCount; ++e) {
    const std::size_t i = static_cast<std::size_t>(e);
    sfac += " " + model.ElemSymbol[i];
    unit += " " + unitCountText(model.ElemUnit[i]);
  }
  // Row 0 is TITL: a file without SFAC or UNIT has no line to rewrite.
  if (model.SfacRow > 0) model.CommandLine[static_cast<std::size_t>(model.SfacRow)] = sfac;
  if (model.UnitRow > 0) model.CommandLine[static_cast<std::size_t>(model.UnitRow)] = unit;
}

void ElemParamsClick(Workspace& ws, FormulaButton button) {
  StructureModel& model = ws.model;
  ChemicalFormulaWindow& window = ws.windows.formula;
  double formulaSum = 0;
  // Outside a sized model with 2..kRows elements nothing is edited; only the cell values are
  // refilled, with formula sum 0, so weight per Z and density show 0.
  if (model.isSized() && model.ElementCount >= 2 &&
      model.ElementCount <= ChemicalFormulaWindow::kRows) {
    // Add and delete act only on a typed symbol of at most two characters; longer text is ignored
    // without error.
    const bool shortText = window.newElement.size() < 3;
    if (button == FormulaButton::AddElem && shortText) addElement(ws, window.newElement);
    if (button == FormulaButton::DelElem && shortText) deleteElement(ws, window.newElement);

    // Taken after any add or delete, so Calculate restores exactly the counts that readCounts
    // overwrote.
    std::vector<double> previous(model.ElemUnit.begin(), model.ElemUnit.end());
    if (button == FormulaButton::Calculate || button == FormulaButton::Update) readCounts(ws);
    // Update keeps the typed counts and rewrites UNIT, but returns before the rows and cell values
    // are refilled.
    if (button == FormulaButton::Update) {
      rewriteSfacUnit(model, "UNIT ");
      return;
    }
    for (int e = 1; e <= model.ElementCount; ++e) {
      const std::size_t i = static_cast<std::size_t>(e);
      // E.g. benzene: C 12.011 × 6 + H 1.008 × 6 = 78.114.
      formulaSum += model.ElemWeight[i] * model.ElemUnit[i];
    }
    fillElementRows(ws, formulaSum);
    // "Calculate" only shows what the typed counts would give.
    if (button == FormulaButton::Calculate) {
      std::copy(previous.begin(), previous.end(), model.ElemUnit.begin());
    }
  }
  fillCellValues(ws, formulaSum);
}

void FormulaCell1Click(Workspace& ws) {
  ElemParamsClick(ws, FormulaButton::None);
  ws.windows.formula.visible = true;
}

}  // namespace ruvo
