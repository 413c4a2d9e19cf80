/*
 * Binds the View and Display command names to their handlers in a CommandRegistry. Setters parse
 * an integer argument, clamp it and apply it, then redraw where the handler does so. Failures
 * throw a CommandError before any state changes. Dumps render the view and display state as
 * tab-separated "field" lines under a "window" line. registerViewCommands also registers the
 * display commands and finally syncs the menu checks with the current state.
 */
#include "graphics/view_commands.h"

#include <algorithm>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "graphics/display_options.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

// Mirrors the two exclusive View menu checks into their menu entries.
void showViewMenuChecks(Workspace& ws) {
  // Menu entries are looked up by their click-command names.
  ws.controls["NumericalPositions1Click"].checked = ws.view.controls.NumericalPositions;
  ws.controls["TrackingBars1Click"].checked = ws.view.controls.TrackingBars;
}

std::string dumpView(const Workspace& ws) {
  const ViewState& v = ws.view;
  std::string out = "window\tView\n";
  auto field = [&out](const std::string& name, const std::string& value) {
    // Each line reads field, name and value, separated by tabs.
    out += "field\t" + name + "\t" + value + "\n";
  };
  field("ViewExtent", shortestText(v.ViewExtent));
  field("BaseExtent", shortestText(v.BaseExtent));
  field("Surface", std::to_string(v.SurfaceWidth) + " " + std::to_string(v.SurfaceHeight));
  field("DepthSlab", std::to_string(v.DepthSlab));
  field("NumericalPositions", v.controls.NumericalPositions ? "1" : "0");
  field("TrackingBars", v.controls.TrackingBars ? "1" : "0");
  for (const std::string& name : viewControlNames()) {
    field(name, std::to_string(*viewControlValue(ws, name)));
  }
  return out;
}

std::string dumpDisplay(const Workspace& ws) {
  const DisplayOptions& d = ws.view.display;
  std::string out = "window\tDisplay\n";
  for (const DisplayOption& option : displayOptions()) {
    // Each option's flag is a pointer to a bool member of DisplayOptions, printed as 1 or 0.
    out += "field\t" + option.box + "\t" + (d.*option.flag ? "1" : "0") + "\n";
  }
  out += "field\tSpinEdit25\t" + std::to_string(d.SpinEdit25) + "\n";
  out += "field\tEllipsoidProbability\t" + std::to_string(d.EllipsoidProbability) + "\n";
  out += "field\tThresholdPanel\t" + std::string(d.ThresholdPanelShown ? "1" : "0") + "\n";
  return out;
}

int integerArgument(const std::string& value) {
  std::optional<long long> number = parseInteger(value);
  if (!number) throw CommandError(notAnIntegerMessage(value));
  // Values are clamped before narrowing to int, so "250000" becomes 100000 instead of overflowing.
  return static_cast<int>(std::clamp<long long>(*number, -100000, 100000));
}

void registerDisplayCommands(CommandRegistry& r, Workspace& ws) {
  for (const DisplayOption& option : displayOptions()) {
    if (!option.menuHandler.empty()) {
      // Options without a menu entry get only the check-box setter below.
      r.add(option.menuHandler, [&ws, &option] { toggleDisplayOption(ws, option); });
    }
    // The check box itself, as a program change would set it.
    r.addSetter(option.box, [&ws, &option](const std::string& value) {
      setDisplayOption(ws, option, integerArgument(value) != 0);
    });
  }
  r.addSetter("SpinEdit25",
              [&ws](const std::string& v) { SpinEdit25Change(ws, integerArgument(v)); });
  r.addSetter("EllipsoidProbability", [&ws](const std::string& v) {
    const int percent = integerArgument(v);
    // Any other percent throws, and the stored probability stays unchanged.
    if (percent != 30 && percent != 50 && percent != 90) {
      throw CommandError("The ellipsoid probability is 30, 50 or 90 %, not " + v);
    }
    ws.view.display.EllipsoidProbability = percent;
    showDisplayChecks(ws);
    DrawMolecule(ws);
  });
  for (int percent : {30, 50, 90}) {
    // One command per menu entry, each fixing its own percent.
    r.add("EllipsoidProbability" + std::to_string(percent) + "Click", [&ws, percent] {
      ws.view.display.EllipsoidProbability = percent;
      showDisplayChecks(ws);
      DrawMolecule(ws);
    });
  }
  r.add("EllipesParams1Click", [&ws] { EllipesParams1Click(ws); });
  r.addSetter("TForm15.SpinEdit1",
              [&ws](const std::string& v) { setOverallSizeFactor(ws, integerArgument(v)); });
  r.add("TForm15.Close", [&ws] { closeEllipseParams(ws); });
  r.add("SpinButton1UpClick", [&ws] { SpinButton1UpClick(ws); });
  r.add("SpinButton1DownClick", [&ws] { SpinButton1DownClick(ws); });
  r.add("Thresholds1Click", [&ws] { Thresholds1Click(ws); });
  // Syncs the display checks with the state at registration time.
  showDisplayChecks(ws);
}

}  // namespace

void registerViewCommands(CommandRegistry& r, Workspace& ws) {
  r.add("DrawMolecule", [&ws] { DrawMolecule(ws); });
  r.add("RXClick", [&ws] { RXClick(ws); });
  r.add("RYClick", [&ws] { RYClick(ws); });
  r.add("RZClick", [&ws] { RZClick(ws); });
  r.add("RotateMClick", [&ws] { RotateMClick(ws); });
  r.add("SXClick", [&ws] { SXClick(ws); });
  r.add("SYClick", [&ws] { SYClick(ws); });
  r.add("SZClick", [&ws] { SZClick(ws); });
  r.add("InitializeView1Click", [&ws] {
    InitializeView1Click(ws);
    showDisplayChecks(ws);
  });
  registerDisplayCommands(r, ws);
  r.add("NumericalPositions1Click", [&ws] {
    NumericalPositions1Click(ws);
    showViewMenuChecks(ws);
  });
  r.add("TrackingBars1Click", [&ws] {
    TrackingBars1Click(ws);
    showViewMenuChecks(ws);
  });
  for (const std::string& name : viewControlNames()) {
    // The control name is captured by value so each setter keeps its own.
    r.addSetter(name, [&ws, name](const std::string& value) {
      std::optional<long long> number = parseInteger(value);
      if (!number) throw CommandError(notAnIntegerMessage(value));
      // Uses the same ±100000 clamp as integerArgument.
      setViewControl(ws, name, static_cast<int>(std::clamp<long long>(*number, -100000, 100000)));
    });
  }
  // The label size of the edit panel (1..50).
  r.addSetter("SpinEdit26", [&ws](const std::string& value) {
    std::optional<long long> number = parseInteger(value);
    if (!number) throw CommandError(notAnIntegerMessage(value));
    // Out-of-range sizes are pulled into range: 0 becomes 1 and 80 becomes 50.
    ws.view.display.SpinEdit26 = static_cast<int>(std::clamp<long long>(*number, 1, 50));
    DrawMolecule(ws);
  });
  r.addDump("View", [&ws] { return dumpView(ws); });
  r.addDump("Display", [&ws] { return dumpDisplay(ws); });
  // Syncs the two View menu checks at registration time.
  showViewMenuChecks(ws);
}

}  // namespace ruvo
