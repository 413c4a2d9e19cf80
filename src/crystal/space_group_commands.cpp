/*
 * Connects the space-group selectors and commands to the workspace. A change of group number or
 * setting loads the operator set, from the built-in table for the lower numbers and from spcg.inf
 * otherwise, and then rewrites the "REM SPCG" line of the open file. A change of operator number
 * or lattice shift only rebuilds the operator text. All handlers share the workspace's
 * SpaceGroupChoice, and its loading flag lets a caller assign number and setting together before
 * one change handler runs. spcg.inf is read through one cached copy that serves both the lookup of
 * a chosen group and the catalogue used for the hint.
 */
#include "crystal/space_group_commands.h"

#include <algorithm>
#include <filesystem>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "crystal/space_groups.h"
#include "editing/command_insertion.h"
#include "editing/group_moves.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

// Placeholder symbols: kChoose is shown for a file with no stored choice yet, and kNoInfo for a
// group that spcg.inf cannot supply.
constexpr const char* kChoose = "Choose!!";
constexpr const char* kNoInfo = "NoInfo!";
// Highest group number the number selector accepts; numbers above kBuiltInGroups up to this one
// are looked up in spcg.inf.
constexpr int kGroupMax = 300;

// The operator selector back at the identity, the shifts at zero.
void showGroup(SpaceGroupChoice& choice, SpaceGroupSetting group) {
  // The group is taken by value, so its operators and symbol are moved out rather than copied.
  choice.operators = std::move(group.operators);
  choice.symbol = std::move(group.symbol);
  choice.operatorNumber = 1;
  choice.latticeShift = {};
  choice.operatorText = " X,Y,Z";
}

// spcg.inf as last read, with its catalogue. Every open looks its group up there and the
// file rarely changes, so it is read again only when its path, size or time of change
// differs.
struct SpcgFile {
  std::filesystem::path path;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type changed;
  TextFileRead file;
  SpaceGroupCatalogue catalogue;
};

// Returns a reference into the one static cache, so it stays valid only until the next call, which
// may replace it. A previous read that failed is never reused, so a file that becomes readable is
// picked up on the next call.
const SpcgFile& readSpcgFile(const std::filesystem::path& path) {
  static SpcgFile cached;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  const std::filesystem::file_time_type changed = std::filesystem::last_write_time(path, ec);
  if (ec || !cached.file.ok || cached.path != path || cached.size != size ||
      cached.changed != changed) {
    // The catalogue is built from the whole file only here, once per change; an unreadable file
    // leaves it empty, so hints then come from the built-in groups alone.
    cached = {path, size, changed, readTextFile(path), {}};
    if (cached.file.ok) cached.catalogue = SpaceGroupCatalogue(cached.file.lines);
  }
  return cached;
}

void loadFromSpcgFile(Workspace& ws) {
  SpaceGroupChoice& choice = ws.spaceGroup;
  const std::filesystem::path path = ws.StartFolder / "spcg.inf";
  // Checked before reading so that a missing file gets its own message instead of the reader's
  // error text.
  if (!std::filesystem::exists(path)) {
    ws.platform.message("spcg.inf file is missing in the program folder!!");
    return;
  }
  const TextFileRead& file = readSpcgFile(path).file;
  if (!file.ok) {
    ws.platform.message(file.error);
    return;
  }
  SpcgFileEntry entry = findSpcgEntry(file.lines, choice.number, choice.setting);
  // settingMax changes only when the block's count line was read; a group absent from the file
  // keeps the previous range.
  if (entry.settings > 0) choice.settingMax = entry.settings;
  switch (entry.status) {
    case SpcgFileEntry::Status::Found:
      showGroup(choice, std::move(entry.group));
      break;
    // Both failure cases put kNoInfo in the symbol; only a Malformed block, which exists but
    // cannot be used, is reported to the user.
    case SpcgFileEntry::Status::Malformed:
      ws.platform.message("Mistake found in the spcg.inf file for this space group!");
      choice.symbol = kNoInfo;
      break;
    case SpcgFileEntry::Status::NoInfo:
      choice.symbol = kNoInfo;
      break;
  }
}

// Writes the "REM SPCG" line in place, or inserts it at the insertion point when the
// file has none. A file without an L.S. or CGLS line has no insertion point (the reader
// told the user so): the choice then holds for this session only, since a line put in
// front of TITL would spoil the file.
void writeSpcgLine(Workspace& ws) {
  StructureModel& m = ws.model;
  const SpaceGroupChoice& choice = ws.spaceGroup;
  if (!m.isSized()) return;
  const std::string text = spcgLineText(choice.symbol, choice.number, choice.setting);
  if (m.SpcgRow > 0) {
    std::string& line = m.CommandLine[static_cast<std::size_t>(m.SpcgRow)];
    // modified is raised only when the text really differs, so choosing the same group again
    // leaves the file unmodified.
    if (line != text) ws.modified = true;
    line = text;
    return;
  }
  if (m.LsRow <= 0) return;
  // The insertion row is kept and recorded as SpcgRow, so every later change rewrites that line in
  // place instead of inserting another.
  const int at = m.LsRow;
  insertCommandLines(m, {text});
  m.SpcgRow = at;
  ws.modified = true;
}

void offerHint(Workspace& ws) {
  SpaceGroupChoice& choice = ws.spaceGroup;
  // The hint is cleared first, so an unreadable SYMM line or a failed match leaves hintNumber 0,
  // which takeSpaceGroupHint ignores and the dump leaves out.
  choice.hintNumber = choice.hintSetting = 0;
  choice.hintSymbol.clear();
  const StructureModel& m = ws.model;
  // The smaller of CommandCount and the vector's size bounds the copy, so it never runs past the
  // vector.
  const int lines = std::min(m.CommandCount, static_cast<int>(m.CommandLine.size()));
  std::optional<std::vector<OperatorKey>> keys = instructionOperatorKeys(
      std::vector<std::string>(m.CommandLine.begin(), m.CommandLine.begin() + lines));
  if (!keys) return;
  SpaceGroupMatch match =
      findSpaceGroup(*keys, readSpcgFile(ws.StartFolder / "spcg.inf").catalogue);
  choice.hintNumber = match.number;
  choice.hintSetting = match.setting;
  choice.hintSymbol = match.symbol;
}

int integerValue(const std::string& text) {
  std::optional<long long> value = parseInteger(text);
  // A non-integer aborts the command with CommandError. The clamp keeps the int conversion in
  // range and each setter narrows further: "5000000" becomes 1000000, then group 300.
  if (!value) throw CommandError(notAnIntegerMessage(text));
  return static_cast<int>(std::clamp<long long>(*value, -1000000, 1000000));
}

}  // namespace

const OperatorSet& currentOperators(const Workspace& ws) {
  return ws.spaceGroup.operators;
}

void SpinEdit12Change(Workspace& ws) {
  SpaceGroupChoice& choice = ws.spaceGroup;
  // While loading is set the caller is still assigning number and setting, so the handler waits
  // for the call made after both are in place.
  if (choice.loading) return;
  if (choice.symbol == kChoose) choice.symbolRed = false;
  if (choice.number <= kBuiltInGroups) {
    const int settings = builtInSettingCount(choice.number);
    choice.settingMax = settings;
    // Example: group 14 has three built-in settings (P21/c, P21/a, P21/n), so a setting of 5 left
    // over from another group clamps to 3.
    choice.setting = std::clamp(choice.setting, 1, settings);
    showGroup(choice, builtInGroup(choice.number, choice.setting));
  } else {
    loadFromSpcgFile(ws);
  }
  // The line is written even when the spcg.inf lookup failed.
  writeSpcgLine(ws);
}

void SpinEdit16Change(Workspace& ws) {
  SpaceGroupChoice& choice = ws.spaceGroup;
  choice.operatorNumber = std::clamp(choice.operatorNumber, 1, choice.operators.count());
  choice.operatorText = operatorText(choice.operators.op(choice.operatorNumber),
                                     choice.operators.unitText, choice.latticeShift);
  // In the MoveGrp edit mode with atoms picked, the group image is redrawn so it follows the new
  // operator and shift.
  if (ws.edit.isOn(EditMode::MoveGrp) && ws.model.PickCount > 0) showGroupImage(ws);
}

void SpaceGroup1Click(Workspace& ws) {
  ControlState& menu = ws.controls["SpaceGroup1Click"];
  // The check mark and selectorsShown flip together so they never disagree.
  menu.checked = !menu.checked;
  ws.spaceGroup.selectorsShown = menu.checked;
  DrawMolecule(ws);
}

void setSpaceGroupNumber(Workspace& ws, int number) {
  ws.spaceGroup.number = std::clamp(number, 1, kGroupMax);
  SpinEdit12Change(ws);
}

void setSpaceGroupSetting(Workspace& ws, int setting) {
  // max with 1 keeps the range non-empty when settingMax is 0.
  ws.spaceGroup.setting = std::clamp(setting, 1, std::max(ws.spaceGroup.settingMax, 1));
  SpinEdit12Change(ws);
}

void setOperatorNumber(Workspace& ws, int number) {
  ws.spaceGroup.operatorNumber = std::clamp(number, 1, ws.spaceGroup.operators.count());
  SpinEdit16Change(ws);
}

void setLatticeShift(Workspace& ws, int axis, int shift) {
  // The axis is clamped too, so an out-of-range axis writes the a or c shift instead of indexing
  // past the array.
  ws.spaceGroup.latticeShift[static_cast<std::size_t>(std::clamp(axis, 0, 2))] =
      std::clamp(shift, -3, 3);
  SpinEdit16Change(ws);
}

void takeSpaceGroupHint(Workspace& ws) {
  SpaceGroupChoice& choice = ws.spaceGroup;
  if (choice.hintNumber == 0) return;
  choice.number = choice.hintNumber;
  choice.loading = true;
  // settingMax is raised first so the hinted setting lies inside the selector's range until
  // SpinEdit12Change sets the real count.
  choice.settingMax = std::max(choice.settingMax, choice.hintSetting);
  choice.setting = choice.hintSetting;
  choice.loading = false;
  SpinEdit12Change(ws);
}

void restoreSpaceGroup(Workspace& ws, bool hasLine, int number, int setting) {
  SpaceGroupChoice& choice = ws.spaceGroup;
  ControlState& menu = ws.controls["SpaceGroup1Click"];
  // The operator set returns to its default before either branch, so nothing of the previous
  // file's group survives when the load below fails.
  choice.operators = OperatorSet();
  choice.operatorNumber = 1;
  choice.latticeShift = {};
  choice.operatorText = " X,Y,Z";
  choice.hintNumber = choice.hintSetting = 0;
  choice.hintSymbol.clear();
  if (hasLine) {
    choice.selectorsShown = false;
    menu.checked = false;
    choice.loading = true;
    // The stored setting serves as its own maximum until SpinEdit12Change loads the group and sets
    // the real count.
    choice.settingMax = std::max(setting, 1);
    choice.setting = std::max(setting, 1);
    choice.number = std::clamp(number, 1, kGroupMax);
    choice.loading = false;
    // Rewriting the line in its normal form is no edit of the user's.
    const bool modified = ws.modified;
    SpinEdit12Change(ws);
    ws.modified = modified;
    return;
  }
  // When the selectors are already shown, the current number, setting and symbol are kept and only
  // the hint is refreshed.
  if (!menu.checked) {
    choice.selectorsShown = true;
    menu.checked = true;
    choice.number = 1;
    choice.symbol = kChoose;
    choice.symbolRed = true;
    choice.settingMax = 1;
    choice.setting = 1;
  }
  offerHint(ws);
}

void registerSpaceGroupCommands(CommandRegistry& r, Workspace& ws) {
  r.add("SpaceGroup1Click", [&ws] { SpaceGroup1Click(ws); });
  r.add("SpinEdit12Change", [&ws] { SpinEdit12Change(ws); });
  r.add("SpinEdit16Change", [&ws] { SpinEdit16Change(ws); });
  r.add("SpaceGroupHintClick", [&ws] { takeSpaceGroupHint(ws); });
  r.addSetter("SpinEdit12",
              [&ws](const std::string& v) { setSpaceGroupNumber(ws, integerValue(v)); });
  r.addSetter("SpinEdit13",
              [&ws](const std::string& v) { setSpaceGroupSetting(ws, integerValue(v)); });
  r.addSetter("SpinEdit16",
              [&ws](const std::string& v) { setOperatorNumber(ws, integerValue(v)); });
  // SpinEdit14, 15 and 17 set the a, b and c shifts; each lambda captures its axis by value.
  const char* shifts[] = {"SpinEdit14", "SpinEdit15", "SpinEdit17"};
  for (int axis = 0; axis < 3; ++axis) {
    r.addSetter(shifts[axis],
                [&ws, axis](const std::string& v) { setLatticeShift(ws, axis, integerValue(v)); });
  }
  r.addDump("SpaceGroup", [&ws] {
    const SpaceGroupChoice& c = ws.spaceGroup;
    std::string text = "Number\t" + std::to_string(c.number) + "\nSetting\t" +
                       std::to_string(c.setting) + " of " + std::to_string(c.settingMax) +
                       "\nSymbol\t" + c.symbol + "\nOperator\t" + std::to_string(c.operatorNumber) +
                       " of " + std::to_string(c.operators.count()) + "\nText\t" + c.operatorText +
                       "\n";
    // The hint line appears only when offerHint found a match.
    if (c.hintNumber > 0) {
      text += "Hint\t" + c.hintSymbol + " (" + std::to_string(c.hintNumber) + ", setting " +
              std::to_string(c.hintSetting) + ")\n";
    }
    // Operators are listed 1-based like the selector, without the lattice shift that the Text line
    // includes.
    for (int n = 1; n <= c.operators.count(); ++n) {
      text += "Op" + std::to_string(n) + "\t" +
              operatorText(c.operators.op(n), c.operators.unitText) + "\n";
    }
    return text;
  });
}

}  // namespace ruvo
