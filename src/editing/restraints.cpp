#include "editing/restraints.h"

#include <optional>
#include <vector>

#include "app/workspace.h"
#include "common/text.h"
#include "editing/command_insertion.h"
#include "editing/pick_state.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

// Writes one instruction naming every pick, wrapped to 80 characters, then empties the
// pick list and the selection memory.
void writeListInstruction(Workspace& ws, const std::string& head, int afixMark, int anisoMark) {
  StructureModel& model = ws.model;
  std::string text = head;
  for (int n = 1; n <= model.PickCount; ++n) text += " " + itemLabel(model, pickAt(model, n));
  insertCommandLines(model, wrapInstruction(text));
  for (int n = 1; n <= model.PickCount; ++n) {
    ItemRef item = pickAt(model, n);
    if (item.kind != kNonH) continue;
    const auto i = static_cast<std::size_t>(item.index);
    if (afixMark) model.NonHAfixGroup[i] = static_cast<std::int32_t>(afixMark);
    if (anisoMark) model.NonHAniso[i] = static_cast<std::int8_t>(anisoMark);
  }
  ws.modified = true;
  unpickAll(model);
  SelMemClear(ws);
  DrawMolecule(ws);
}

}  // namespace

std::string hfixHead(int m, int n) {
  return "HFIX " + std::to_string(m) + std::to_string(n) + (n == 7 ? " -1.5" : " -1.2");
}

void applyHfix(Workspace& ws) {
  writeListInstruction(ws, hfixHead(ws.edit.HfixM, ws.edit.HfixN), -1, 0);
}

void applyListInstruction(Workspace& ws, const std::string& keyword) {
  StructureModel& model = ws.model;
  // SADI lists pairs of atoms: an odd last pick has no partner.
  if (keyword == "SADI" && model.PickCount % 2 == 1) removePickAt(model, model.PickCount);
  if (model.PickCount == 0) return;
  writeListInstruction(ws, keyword, 0, keyword == "ANIS" ? -1 : 0);
}

void applyDfix(Workspace& ws) {
  StructureModel& model = ws.model;
  if (model.PickCount != 2) return;
  ItemRef first = pickAt(model, 1), second = pickAt(model, 2);
  if (first.kind == kPeak || second.kind == kPeak) return;
  // SHELXL would read a missing distance from the next number (the error) and a word that is
  // not a number as an atom: such a line restrains something else than the user meant.
  const std::optional<double> distance = parseNumber(ws.edit.DfixDistance);
  if (!distance || !(*distance > 0)) {
    ws.platform.message("The DFIX distance \"" + trimText(ws.edit.DfixDistance) +
                        "\" is not a distance: type a number above 0 (in Angstrom).  No DFIX "
                        "line has been added.");
    return;
  }
  if (!parseNumber(ws.edit.DfixError)) {
    ws.platform.message("The DFIX error \"" + trimText(ws.edit.DfixError) +
                        "\" is not a number: type one (0.03 is usual).  No DFIX line has been "
                        "added.");
    return;
  }
  insertCommandLines(model, {"DFIX " + ws.edit.DfixDistance + " " + ws.edit.DfixError + " " +
                             itemLabel(model, first) + " " + itemLabel(model, second)});
  ws.modified = true;
  unpickAll(model);
  DrawMolecule(ws);
}

void applyBind(Workspace& ws) {
  StructureModel& model = ws.model;
  if (model.PickCount != 2) return;
  ItemRef first = pickAt(model, 1), second = pickAt(model, 2);
  if (first.kind != kNonH || second.kind != kNonH) return;
  insertCommandLines(model, {"BIND " + itemLabel(model, first) + " " + itemLabel(model, second)});
  // Drawn at once: the bond joins the atom–atom list without a new bond search.
  ws.crystal.bonds.nonH.push_back({first.index, second.index});
  ws.modified = true;
  unpickAll(model);
  DrawMolecule(ws);
}

void applyPart(Workspace& ws) {
  StructureModel& model = ws.model;
  for (int n = 1; n <= model.PickCount; ++n) {
    ItemRef item = pickAt(model, n);
    const auto i = static_cast<std::size_t>(item.index);
    const auto part = static_cast<std::uint8_t>(ws.edit.PartNumber);
    if (item.kind == kNonH) model.NonHPart[i] = part;
    if (item.kind == kHydrogen) model.HPart[i] = part;
  }
  ws.modified = true;
  unpickAll(model);
  DrawMolecule(ws);
}

void applyBeIso(Workspace& ws) {
  StructureModel& model = ws.model;
  for (int n = 1; n <= model.PickCount; ++n) {
    ItemRef item = pickAt(model, n);
    if (item.kind != kNonH) continue;
    const auto i = static_cast<std::size_t>(item.index);
    model.NonHAniso[i] = 0;
    model.NonHU11[i] = 0.05;
    for (auto* u :
         {&model.NonHU22, &model.NonHU33, &model.NonHU23, &model.NonHU13, &model.NonHU12}) {
      (*u)[i] = 0;
    }
    // The Uiso keeps its code; the five anisotropic codes no longer mean anything.
    for (int p = kParamU22; p <= kParamU12; ++p)
      model.ParamCode[kNonH][i][static_cast<std::size_t>(p)] = 0;
  }
  ws.modified = true;
  unpickAll(model);
  DrawMolecule(ws);
}

void applyParam(Workspace& ws) {
  ws.windows.parameterSetting.open(ws);
}

}  // namespace ruvo
