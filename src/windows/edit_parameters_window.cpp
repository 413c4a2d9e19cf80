/*
 * Holds the state of the "Edit Parameters" window for one atom: its kind, its number and the texts
 * of its fields. load copies the atom's values from the model into `edit`; Update1Click parses
 * those texts back into the model and then recomputes the structure. The spin setters and showFor
 * both end in load, so changing the atom always replaces every text. fields exposes the state to
 * scripts under the widgets' names.
 */
#include "windows/edit_parameters_window.h"

#include <algorithm>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "crystal/bonds.h"
#include "editing/naming.h"
#include "editing/typed_input.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"
#include "model/command_lines.h"
#include "model/free_variables.h"

namespace ruvo {

namespace {

// Indices into `edit`: 1 to 10 hold the parameters, 11 to 20 their codes, and 21 to 24 the label,
// SFAC, PART and AFIX.
constexpr int kLabel = 21, kSfac = 22, kPart = 23, kAfix = 24, kFirstCode = 11;

}  // namespace

const std::array<const char*, 11>& parameterInfoNames() {
  static const std::array<const char*, 11> names = {"",         "X-info",   "Y-info",   "Z-info",
                                                    "sof-info", "U11/Uiso", "U22-info", "U33-info",
                                                    "U23-info", "U13-info", "U12-info"};
  return names;
}

std::string parameterDisplayText(double value) {
  return cutText(shortestText(static_cast<double>(roundHalfEven(value * 1e7)) * 1e-7), 10);
}

// Stores the click position, shows the window and loads the picked atom.
void EditParametersWindow::showFor(Workspace& ws, int atomKind, int index, int x, int y) {
  left = x;
  top = y;
  visible = true;
  kind = atomKind;
  number = index;
  load(ws);
}

void EditParametersWindow::setKind(Workspace& ws, int value) {
  kind = value;
  load(ws);
}

void EditParametersWindow::setNumber(Workspace& ws, int value) {
  number = value;
  load(ws);
}

void EditParametersWindow::load(Workspace& ws) {
  const StructureModel& model = ws.model;
  // With no hydrogen atoms kindMax is 1, so kind is forced to 1; number is kept at least 1 even
  // when there are no atoms.
  kindMax = model.HCount < 1 ? 1 : 2;
  kind = std::clamp(kind, 1, kindMax);
  numberMax = kind == kNonH ? model.NonHCount : model.HCount;
  number = std::clamp(number, 1, std::max(numberMax, 1));
  // Clearing first leaves fields 6 to 10 empty for atoms without anisotropic values, and leaves
  // every field empty on the early return below.
  edit.fill("");
  if (!model.isSized() || numberMax < 1) return;
  const auto i = static_cast<std::size_t>(number);
  const auto k = static_cast<std::size_t>(kind);
  const bool nonH = kind == kNonH;
  edit[kLabel] = nonH ? model.NonHLabel[i] : model.HLabel[i];
  edit[kSfac] = std::to_string(nonH ? model.NonHSfac[i] : model.HSfac[i]);
  edit[kPart] = std::to_string(nonH ? model.NonHPart[i] : model.HPart[i]);
  edit[kAfix] = std::to_string(nonH ? model.NonHAfixGroup[i] : model.HAfixGroup[i]);
  edit[1] = parameterDisplayText(model.FracX[k][i]);
  edit[2] = parameterDisplayText(model.FracY[k][i]);
  edit[3] = parameterDisplayText(model.FracZ[k][i]);
  edit[4] = parameterDisplayText(nonH ? model.NonHSof[i] : model.HSof[i]);
  edit[5] = parameterDisplayText(nonH ? model.NonHU11[i] : model.HUiso[i]);
  if (nonH && model.NonHAniso[i] == 1) {
    edit[6] = parameterDisplayText(model.NonHU22[i]);
    edit[7] = parameterDisplayText(model.NonHU33[i]);
    edit[8] = parameterDisplayText(model.NonHU23[i]);
    edit[9] = parameterDisplayText(model.NonHU13[i]);
    edit[10] = parameterDisplayText(model.NonHU12[i]);
  }
  // The code of parameter p goes into field 10 + p, so parameter 1's code lands in Edit11.
  for (int p = 1; p <= 10; ++p) {
    edit[static_cast<std::size_t>(kFirstCode + p - 1)] =
        parameterDisplayText(model.ParamCode[k][i][static_cast<std::size_t>(p)]);
  }
}

void EditParametersWindow::Update1Click(Workspace& ws) {
  StructureModel& model = ws.model;
  // Nothing is written when the model is unsized or the number no longer names an atom of this
  // kind.
  if (!model.isSized() || number < 1 || number > (kind == kNonH ? model.NonHCount : model.HCount)) {
    return;
  }
  const auto i = static_cast<std::size_t>(number);
  const auto k = static_cast<std::size_t>(kind);
  const bool nonH = kind == kNonH;

  renameAtom(ws, kind, number, edit[kLabel]);

  // Each field is written as soon as it converts: a bad one stops the update there.
  ws.modified = true;
  // SFAC must lie between 1 and the element count (at least 1), PART between 0 and 255, which fits
  // the byte it is stored in, and AFIX between -1 and 32767.
  const long long sfac = integerInRange(edit[kSfac], 1, std::max(model.ElementCount, 1), "SFAC");
  (nonH ? model.NonHSfac : model.HSfac)[i] = static_cast<std::uint8_t>(sfac);
  const long long part = integerInRange(edit[kPart], 0, 255, "PART");
  (nonH ? model.NonHPart : model.HPart)[i] = static_cast<std::uint8_t>(part);
  const long long afix = integerInRange(edit[kAfix], -1, 32767, "AFIX");
  (nonH ? model.NonHAfixGroup : model.HAfixGroup)[i] = static_cast<std::int32_t>(afix);
  // The captions of the window's fields, so that a message names the field.
  static const std::array<const char*, 11> names = {"",    "X",   "Y",   "Z",   "sof", "U11",
                                                    "U22", "U33", "U23", "U13", "U12"};
  auto field = [&](int p) {
    return numberField(edit[static_cast<std::size_t>(p)], names[static_cast<std::size_t>(p)]);
  };
  model.FracX[k][i] = field(1);
  model.FracY[k][i] = field(2);
  model.FracZ[k][i] = field(3);
  (nonH ? model.NonHSof : model.HSof)[i] = field(4);
  (nonH ? model.NonHU11 : model.HUiso)[i] = field(5);
  // The anisotropic values are written only for atoms that load filled them for.
  if (nonH && model.NonHAniso[i] == 1) {
    model.NonHU22[i] = field(6);
    model.NonHU33[i] = field(7);
    model.NonHU23[i] = field(8);
    model.NonHU13[i] = field(9);
    model.NonHU12[i] = field(10);
  }
  for (int p = 1; p <= 10; ++p) {
    model.ParamCode[k][i][static_cast<std::size_t>(p)] =
        numberField(edit[static_cast<std::size_t>(kFirstCode + p - 1)],
                    std::string("Fix/FVAR of ") + names[static_cast<std::size_t>(p)]);
  }
  ::ruvo::Update1Click(ws);
  placeInFrame(ws, kind, number);
  DetectConnection(ws);
  DrawMolecule(ws);
}

void EditParametersWindow::close(Workspace& ws) {
  visible = false;
  DrawMolecule(ws);
}

std::vector<std::pair<std::string, std::string>> EditParametersWindow::fields() const {
  std::vector<std::pair<std::string, std::string>> out = {{"SpinEdit1", std::to_string(kind)},
                                                          {"SpinEdit2", std::to_string(number)}};
  // Edit1 to Edit24; index 0 is never exposed.
  for (int e = 1; e <= 24; ++e)
    out.push_back({"Edit" + std::to_string(e), edit[static_cast<std::size_t>(e)]});
  return out;
}

}  // namespace ruvo
