/*
 * Runs the Global Edition window. It holds a list of every atom built from the model, a second
 * list of rows the user picks from it, and one ticked operation that Button4Click applies to every
 * picked atom. Each row carries label, kind and index, and atomOf turns a row back into an atom
 * only while the model still holds that label there. An empty selection is kept as one blank row.
 */
#include "windows/global_edit_window.h"

#include <algorithm>
#include <cmath>

#include "app/workspace.h"
#include "common/text.h"
#include "editing/naming.h"
#include "editing/typed_input.h"
#include "graphics/renderer.h"
#include "model/free_variables.h"
#include "model/param_codes.h"
#include "windows/edit_parameters_window.h"

namespace ruvo {

namespace {

constexpr char kNoH[] = "No H_Atom!";
constexpr char kMadeIsotropic[] = "These Non_Hs are treated isotropically!";
constexpr char kFvarFirst[] = "The requested FVAR should be first defined at the Fixing/FVAR menu!";
constexpr char kHNotAniso[] = "Hydrogen atoms may not be treated anisotropically in Ruvo!";

const std::vector<std::string> kHeader = {"Label", "Kind", "No."};

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

struct AtomRef {
  int kind = 0;
  int index = 0;
};

// The atom a selected row names; kind 0 for the blank row, or when the atom at that place
// no longer carries the row's label (the model changed since the list was made).
AtomRef atomOf(const StructureModel& m, const std::vector<std::string>& row) {
  // Short rows, unparsable numbers, other kinds and indexes outside 1 to the atom count all give
  // kind 0. Labels are compared trimmed, as fillAtoms writes them: {"C3", "1", "3"} is dropped
  // once non-H atom 3 carries another label.
  if (row.size() < 3) return {};
  const std::optional<long long> kind = parseInteger(row[1]);
  const std::optional<long long> index = parseInteger(row[2]);
  if (!kind || !index || (*kind != kNonH && *kind != kHydrogen)) return {};
  const int count = *kind == kNonH ? m.NonHCount : m.HCount;
  if (*index < 1 || *index > count) return {};
  const std::string& label =
      (*kind == kNonH ? m.NonHLabel : m.HLabel)[at(static_cast<int>(*index))];
  if (trimText(label) != row[0]) return {};
  return {static_cast<int>(*kind), static_cast<int>(*index)};
}

void setCodes(StructureModel& m, const AtomRef& a, int first, int last, double code) {
  for (int p = first; p <= last; ++p) m.ParamCode[at(a.kind)][at(a.index)][at(p)] = code;
}

// A released riding H atom is written right after the atom it rode on, so that a riding
// Uiso (a negative factor) keeps referring to that atom.
void freeRiders(StructureModel& m, int group, int parent) {
  // Each H of the group leaves it, and HBeforeNonH becomes the parent index plus one. It is 0 when
  // there is no parent or the parent is the last non-H: parent 4 of 9 gives 5, parent 9 of 9 gives
  // 0.
  for (int j = 1; j <= m.HCount; ++j) {
    if (m.HAfixGroup[at(j)] != group) continue;
    m.HAfixGroup[at(j)] = 0;
    m.HBeforeNonH[at(j)] = parent > 0 && parent < m.NonHCount ? parent + 1 : 0;
  }
}

void releaseAfix(StructureModel& m, const AtomRef& a) {
  // A non-H atom first releases every H riding in its group, then leaves the group itself.
  if (a.kind == kNonH) {
    const int g = m.NonHAfixGroup[at(a.index)];
    if (g > 0) freeRiders(m, g, a.index);
    m.NonHAfixGroup[at(a.index)] = 0;
    return;
  }
  const int g = m.HAfixGroup[at(a.index)];
  if (g == 0) return;
  int parent = 0;
  // For an H atom, each non-H carrying the group leaves it, and the last one found is the parent.
  // Only this H is released; other H atoms in the group keep the group number.
  for (int j = 1; j <= m.NonHCount; ++j) {
    if (m.NonHAfixGroup[at(j)] != g) continue;
    m.NonHAfixGroup[at(j)] = 0;
    parent = j;
  }
  m.HAfixGroup[at(a.index)] = 0;
  m.HBeforeNonH[at(a.index)] = parent > 0 && parent < m.NonHCount ? parent + 1 : 0;
}

}  // namespace

const std::array<const char*, GlobalEditWindow::kOperationCount>&
GlobalEditWindow::operationCaptions() {
  // Indexed by operation number; index 0 is empty.
  static const std::array<const char*, kOperationCount> captions = {"",
                                                                    "Delete",
                                                                    "Population",
                                                                    "Fix_XYZ",
                                                                    "Unfix_XYZ",
                                                                    "Fix_Population",
                                                                    "Unfix_Population",
                                                                    "Fix_U11",
                                                                    "Unfix_U11",
                                                                    "Fix_All_Uij",
                                                                    "Unfix_All_Uij",
                                                                    "Release_AFIX",
                                                                    "Delete_All_Hs",
                                                                    "Aniso_Into_Iso",
                                                                    "Set_FVAR"};
  return captions;
}

GlobalEditWindow::GlobalEditWindow() : SideWindow("TForm27", "Global Edition"), atoms(kHeader) {
  emptySelection();
}

std::string GlobalEditWindow::edit4() const {
  return parameterInfoNames()[at(std::clamp(spinEdit3, 1, 10))];
}

void GlobalEditWindow::clearFileLists() {
  atoms.truncate(1);
  emptySelection();
}

void GlobalEditWindow::fillAtoms(const Workspace& ws) {
  const StructureModel& m = ws.model;
  atoms.truncate(1);
  // An unsized model leaves only the header. Otherwise non-H rows come first, so H atom k sits at
  // row NonHCount+k, which Delete_All_Hs relies on.
  if (!m.isSized()) return;
  for (int i = 1; i <= m.NonHCount; ++i)
    atoms.appendRow({trimText(m.NonHLabel[at(i)]), "1", std::to_string(i)});
  for (int k = 1; k <= m.HCount; ++k)
    atoms.appendRow({trimText(m.HLabel[at(k)]), "2", std::to_string(k)});
}

void GlobalEditWindow::emptySelection() {
  // A blank row stands for an empty selection, and the selection cursors are reset to it.
  selected = StringGrid(kHeader);
  selected.appendRow({"", "", ""});
  selectedRow = selectedBlockTop = selectedBlockBottom = 1;
}

bool GlobalEditWindow::selectionEmpty() const {
  return selected.rowCount() == 2 && selected.cell(1, 0).empty() && selected.cell(1, 1).empty() &&
         selected.cell(1, 2).empty();
}

void GlobalEditWindow::GlobalEdit1Click(Workspace& ws) {
  ControlState& menu = ws.controls["GlobalEdit1Click"];
  // The menu check mark tracks the window: a second click hides it and redraws only when non-H
  // atoms exist.
  if (menu.checked) {
    menu.checked = false;
    visible = false;
    if (ws.model.NonHCount > 0) DrawMolecule(ws);
    return;
  }
  menu.checked = true;
  visible = true;
  fillAtoms(ws);
  atomsRow = atomsBlockTop = atomsBlockBottom = 1;
  emptySelection();
}

void GlobalEditWindow::FormClose(Workspace& ws) {
  StructureModel& m = ws.model;
  // Clears the select mark of the first picked atom, whose kind and index sit in column 1 of
  // PickList, only when both are in range. The pick count is then cleared and the molecule always
  // redrawn.
  if (m.isSized() && m.PickCount > 0) {
    const int kind = m.PickList[1][1], index = m.PickList[2][1];
    if (kind >= kNonH && kind <= kPeak && at(index) < m.SelectMark[at(kind)].size())
      m.SelectMark[at(kind)][at(index)] = 0;
  }
  m.PickCount = 0;
  visible = false;
  ws.controls["GlobalEdit1Click"].checked = false;
  DrawMolecule(ws);
}

void GlobalEditWindow::selectAtoms(int top, int bottom) {
  // The cursor stays where the drag began, and the block is put in order: top 7 and bottom 3 give
  // block 3 to 7 with cursor 7.
  atomsRow = top;
  atomsBlockTop = std::min(top, bottom);
  atomsBlockBottom = std::max(top, bottom);
}

void GlobalEditWindow::selectSelected(int top, int bottom) {
  selectedRow = top;
  selectedBlockTop = std::min(top, bottom);
  selectedBlockBottom = std::max(top, bottom);
}

void GlobalEditWindow::addAtomRows(int first, int last) {
  first = std::max(first, 1);
  // The range is clipped to the data rows, and a row already selected, compared cell by cell, is
  // not added twice.
  last = std::min(last, atoms.rowCount() - 1);
  for (int r = first; r <= last; ++r) {
    const std::vector<std::string>& row = atoms.row(r);
    bool listed = false;
    for (int s = 1; s < selected.rowCount() && !listed; ++s) listed = selected.row(s) == row;
    if (listed) continue;
    // The blank placeholder is dropped just before the first real row is appended.
    if (selectionEmpty()) selected.truncate(1);
    selected.appendRow(row);
  }
}

void GlobalEditWindow::removeSelectedRows(int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, selected.rowCount() - 1);
  if (first > last) return;
  StringGrid kept(kHeader);
  // Rebuilds the selection without rows first to last. Removing every row, or the blank row
  // itself, brings the blank row back.
  for (int r = 1; r < selected.rowCount(); ++r) {
    if (r < first || r > last) kept.appendRow(selected.row(r));
  }
  if (kept.rowCount() == 1) {
    emptySelection();
  } else {
    selected = kept;
  }
}

// Double-clicks move the cursor row; the buttons move the dragged block, with Button2 adding and
// Button1 removing.
void GlobalEditWindow::StringGrid1DblClick() {
  addAtomRows(atomsRow, atomsRow);
}

void GlobalEditWindow::StringGrid2DblClick() {
  removeSelectedRows(selectedRow, selectedRow);
}

void GlobalEditWindow::Button2Click() {
  addAtomRows(atomsBlockTop, atomsBlockBottom);
}

void GlobalEditWindow::Button1Click() {
  removeSelectedRows(selectedBlockTop, selectedBlockBottom);
}

void GlobalEditWindow::setChecked(Workspace& ws, int operation, bool on) {
  // Numbers outside the operations are ignored. Unticking clears only that box and leaves the
  // editor flags as they were.
  if (operation <= kNone || operation >= kOperationCount) return;
  if (!on) {
    checked[at(operation)] = false;
    return;
  }
  // Ticking clears the other boxes, so at most one operation is ticked, and enables only the
  // editor it reads.
  checked.fill(false);
  checked[at(operation)] = true;
  edit1Enabled = operation == kPopulation;
  edit2Enabled = operation == kAnisoIntoIso;
  setFvarEnabled = operation == kSetFvar;
  if (operation == kDeleteAllHs) {
    emptySelection();
    // Delete_All_Hs replaces the selection with every H row; the message warns when there are
    // none.
    addAtomRows(ws.model.NonHCount + 1, atoms.rowCount() - 1);
    if (ws.model.HCount == 0) ws.platform.message(kNoH);
  }
}

void GlobalEditWindow::setParameterNumber(int p) {
  spinEdit3 = std::clamp(p, 1, 10);
}

void GlobalEditWindow::Button4Click(Workspace& ws) {
  if (!ws.model.isSized()) return;
  // Applies the first ticked operation in operation order; with an unsized model or no box ticked,
  // nothing happens.
  for (int operation = kDelete; operation < kOperationCount; ++operation) {
    if (checked[at(operation)]) {
      apply(ws, operation);
      return;
    }
  }
}

void GlobalEditWindow::apply(Workspace& ws, int operation) {
  StructureModel& m = ws.model;
  std::vector<AtomRef> list;
  for (int r = 1; r < selected.rowCount(); ++r) {
    const AtomRef a = atomOf(m, selected.row(r));
    if (a.kind != 0) list.push_back(a);
  }
  // Typed numbers are read before anything changes: a bad one stops the command clean.
  const double population = operation == kPopulation ? numberInput(edit1) : 0;
  const double uiso = operation == kAnisoIntoIso ? numberInput(edit2) : 0;
  const double code = operation == kSetFvar ? numberInput(edit3) : 0;
  // The model counts as modified from here on, even when Set_FVAR then refuses the code.
  ws.modified = true;

  switch (operation) {
    case kDelete:
      for (const AtomRef& a : list) m.DeleteMark[at(a.kind)][at(a.index)] = 1;
      deletionPass(ws);
      // The rows named atoms by their old positions: list the atoms afresh.
      fillAtoms(ws);
      emptySelection();
      return;
    case kDeleteAllHs:
      // Acts on every H atom whatever the selection holds, and first takes every non-H out of its
      // AFIX group.
      for (int i = 1; i <= m.NonHCount; ++i) m.NonHAfixGroup[at(i)] = 0;
      for (int k = 1; k <= m.HCount; ++k) m.DeleteMark[kHydrogen][at(k)] = 1;
      deletionPass(ws);
      // The counts are cleared only after deletionPass has run with the old H counts.
      m.AfixGroupCount = 0;
      m.HCount = m.HTotal = 0;
      fillAtoms(ws);
      emptySelection();
      return;
    case kSetFvar: {
      // The free-variable number is the tens of the magnitude, so -31 gives 3. It must not exceed
      // FvarCount, and the message stops the command before any code changes.
      const int fvar = static_cast<int>(std::trunc(std::fabs(code) / 10));
      if (m.FvarCount < fvar) {
        ws.platform.message(kFvarFirst);
        return;
      }
      const int p = std::clamp(spinEdit3, 1, 10);
      for (const AtomRef& a : list) {
        // H atoms may not take a code on U22 or later parameters. The command stops at the first
        // such atom and sets that code to 0, while atoms earlier in the list keep their new codes.
        if (a.kind == kHydrogen && p >= kParamU22) {
          ws.platform.message(kHNotAniso);
          m.ParamCode[kHydrogen][at(a.index)][at(p)] = 0;
          return;
        }
        m.ParamCode[at(a.kind)][at(a.index)][at(p)] = code;
        // Free-variable codes, magnitude 20 and up with a small tolerance, also set the parameter
        // value from AssignFvar1Click.
        if (std::fabs(code) > 19.99999)
          setParamValue(m, a.kind, a.index, p, AssignFvar1Click(m, a.kind, a.index, p, code));
      }
      return;
    }
    case kAnisoIntoIso: {
      bool told = false;
      for (const AtomRef& a : list) {
        const std::size_t i = at(a.index);
        // H atoms only get the new Uiso. Non-H atoms lose the anisotropic flag, keep the value in
        // U11, and get zero for the other five Uij and their codes. The message is shown once per
        // command.
        if (a.kind == kHydrogen) {
          m.HUiso[i] = uiso;
          continue;
        }
        if (!told) ws.platform.message(kMadeIsotropic);
        told = true;
        m.NonHU11[i] = uiso;
        m.NonHAniso[i] = 0;
        m.NonHU22[i] = m.NonHU33[i] = m.NonHU23[i] = m.NonHU13[i] = m.NonHU12[i] = 0;
        setCodes(m, a, kParamU22, kParamU12, 0);
      }
      return;
    }
    default:
      break;
  }
  // The remaining operations act atom by atom: Fix sets codes to 10 and Unfix sets them to 0, over
  // X to Z, the population, U11 alone, or U11 to U12.
  for (const AtomRef& a : list) {
    switch (operation) {
      case kPopulation:
        (a.kind == kNonH ? m.NonHSof : m.HSof)[at(a.index)] = population;
        break;
      case kFixXyz:
      case kUnfixXyz:
        setCodes(m, a, kParamX, kParamZ, operation == kFixXyz ? 10 : 0);
        break;
      case kFixPopulation:
      case kUnfixPopulation:
        setCodes(m, a, kParamSof, kParamSof, operation == kFixPopulation ? 10 : 0);
        break;
      case kFixU11:
      case kUnfixU11:
        setCodes(m, a, kParamU11, kParamU11, operation == kFixU11 ? 10 : 0);
        break;
      case kFixAllUij:
      case kUnfixAllUij:
        setCodes(m, a, kParamU11, kParamU12, operation == kFixAllUij ? 10 : 0);
        break;
      case kReleaseAfix:
        releaseAfix(m, a);
        break;
      default:
        break;
    }
  }
}

std::vector<std::pair<std::string, std::string>> GlobalEditWindow::fields() const {
  std::vector<std::pair<std::string, std::string>> out = {
      {"SpinEdit1", std::to_string(atomsRow)}, {"SpinEdit2", std::to_string(selectedRow)}};
  for (int op = kDelete; op < kOperationCount; ++op)
    out.push_back({"CheckBox" + std::to_string(op), checked[at(op)] ? "1" : "0"});
  out.push_back({"Edit1", edit1});
  out.push_back({"Edit2", edit2});
  out.push_back({"Edit3", edit3});
  out.push_back({"SpinEdit3", std::to_string(spinEdit3)});
  out.push_back({"Edit4", edit4()});
  // Names the one enabled editor group, checked in the order Edit1, Edit2, then the Set_FVAR
  // controls; empty when none is enabled.
  out.push_back({"Enabled", edit1Enabled     ? "Edit1"
                            : edit2Enabled   ? "Edit2"
                            : setFvarEnabled ? "Edit3 Edit4 SpinEdit3"
                                             : ""});
  return out;
}

}  // namespace ruvo
