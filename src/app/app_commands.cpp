// The application shell's handlers, dumps and controls in the registry.
#include "app/app_commands.h"

#include <algorithm>

#include "app/commands.h"
#include "app/open_file.h"
#include "app/settings_commands.h"
#include "app/workspace.h"
#include "common/text.h"

namespace ruvo {

namespace {

// An integer is used as the row index as given, with no range check here; otherwise the trimmed
// value is looked up among the file names and the first match wins, so "3" selects row 3 and
// "a.ins" selects its index.
int parseRow(const std::string& value, const FileListWindow& list) {
  if (std::optional<long long> row = parseInteger(value)) return static_cast<int>(*row);
  for (std::size_t i = 0; i < list.names.size(); ++i) {
    if (list.names[i] == trimText(value)) return static_cast<int>(i);
  }
  throw CommandError("'" + value + "' is not in the file list");
}

std::string dumpMainWindow(const Workspace& ws) {
  // Tab-separated lines: the window and its caption, then the named fields, then one line per
  // control with its caption, enabled flag and checked flag written as 1 or 0.
  std::string out = "window\tTForm1\ncaption\t" + ws.caption + "\n";
  out += "field\tInsFileName\t" + ws.InsFileName + "\n";
  out += "field\tLastFolder\t" + ws.LastFolder.string() + "\n";
  out += "field\tFileBufferShown\t" + std::string(ws.fileBufferShown ? "1" : "0") + "\n";
  out += "field\tWorkingGridsShown\t" + std::string(ws.workingGridsShown ? "1" : "0") + "\n";
  for (const auto& [name, state] : ws.controls) {
    out += "control\t" + name + "\t" + state.caption + "\t" + (state.enabled ? "1" : "0") + "\t" +
           (state.checked ? "1" : "0") + "\n";
  }
  return out;
}

}  // namespace

void registerAppCommands(CommandRegistry& r, Workspace& ws) {
  r.add("Open1Click", [&ws] { Open1Click(ws); });
  r.add("ReOpenthePreviousins1Click", [&ws] { ReOpenthePreviousins1Click(ws); });
  r.add("OpentheBackupthelastedition1Click", [&ws] { OpentheBackupthelastedition1Click(ws); });
  r.add("RefleshFile", [&ws] {
    // The refresh runs only while its control is enabled; otherwise the command does nothing.
    if (ws.controls["RefleshFile"].enabled) RefleshFile(ws);
  });
  r.add("ShowtheFileBuffer1Click", [&ws] { ShowtheFileBuffer1Click(ws); });
  r.add("ShowtheWorkingGrids1Click", [&ws] { ShowtheWorkingGrids1Click(ws); });
  r.add("ShowHideClick", [&ws] { ShowHideClick(ws); });
  r.add("ClearGrids1Click", [&ws] { ClearGrids1Click(ws); });
  r.add("Exit1Click", [&ws] { Exit1Click(ws); });
  // Closing the form runs the same code as the Exit menu item.
  r.add("FormClose", [&ws] { Exit1Click(ws); });
  r.add("GraphicsSettings1Click", [&ws] { GraphicsSettings1Click(ws); });
  r.add("Set_Array_MaxClick", [&ws] { Set_Array_MaxClick(ws); });
  r.add("GraphicsColors1Click", [&ws] { GraphicsColors1Click(ws); });
  r.add("TForm18.SaveSettings1Click", [&ws] { SaveSettingsClick(ws); });
  r.add("TForm18.OpenSettings1Click", [&ws] { OpenSettingsClick(ws); });
  r.add("TForm18.Exit1Click", [&ws] { CloseSettingsClick(ws); });
  // One click handler per settings colour, named Edit1 onward; k is captured by value so each
  // handler keeps its own index.
  for (int k = 0; k < GraphicsSettings::kColorCount; ++k) {
    r.add("TForm18.Edit" + std::to_string(k + 1) + "Click",
          [&ws, k] { settingsColorClick(ws, k); });
  }
  for (int k = 0; k < GraphicsSettings::kIntegerCount; ++k) {
    // Spin edits take an integer clamped to ±100000 before it reaches the settings: 250000 becomes
    // 100000, and a value that is not an integer is refused with a message.
    r.addSetter("TForm18.SpinEdit" + std::to_string(k + 1), [&ws, k](const std::string& value) {
      std::optional<long long> number = parseInteger(value);
      if (!number) throw CommandError(notAnIntegerMessage(value));
      settingsValueChange(ws, k, static_cast<int>(std::clamp<long long>(*number, -100000, 100000)));
    });
  }
  r.addSetter("TForm18.PaceRedraws", [&ws](const std::string& value) {
    std::optional<long long> number = parseInteger(value);
    if (!number) throw CommandError(notAnIntegerMessage(value));
    // Any nonzero integer turns pacing on, and 0 turns it off.
    setPaceRedraws(ws, *number != 0);
  });

  r.addSetter("FormResize", [&ws](const std::string& value) {
    std::vector<std::string> size = splitFields(value);
    // It needs exactly two integer fields: "800 600" resizes, while "800" or "800 x" is refused.
    std::optional<long long> w = size.size() == 2 ? parseInteger(size[0]) : std::nullopt;
    std::optional<long long> h = size.size() == 2 ? parseInteger(size[1]) : std::nullopt;
    if (!w || !h) throw CommandError("'" + value + "' is not a size: give width and height");
    FormResize(ws, static_cast<int>(*w), static_cast<int>(*h));
  });
  r.addSetter("TForm13.Select", [&ws](const std::string& value) {
    fileListSelect(ws, parseRow(value, ws.windows.fileList));
  });
  // A double click acts on the row already selected, so a Select should come before it.
  r.add("TForm13.DblClick", [&ws] { fileListDoubleClick(ws, ws.windows.fileList.selectedRow); });
  r.add("TForm13.Exit", [&ws] { fileListClose(ws); });

  r.addDump("TForm1", [&ws] { return dumpMainWindow(ws); });
  r.addDump("FileBuffer", [&ws] {
    std::string out;
    for (const std::string& line : ws.FileBuffer) out += line + "\n";
    return out;
  });
  r.addDump("WorkGrid", [&ws] { return ws.WorkGrid.toTsv(); });
  // Each limit is written as its name, a tab and its value, in a fixed order.
  r.addDump("Limits", [&ws] {
    const Limits& l = ws.limits;
    return "exp_max\t" + std::to_string(l.exp_max) + "\natm_max\t" + std::to_string(l.atm_max) +
           "\nelem_max\t" + std::to_string(l.elem_max) + "\nsym_max\t" + std::to_string(l.sym_max) +
           "\ncon_max\t" + std::to_string(l.con_max) + "\ncmd_max\t" + std::to_string(l.cmd_max) +
           "\nfrg_max\t" + std::to_string(l.frg_max) + "\n";
  });
}

}  // namespace ruvo
