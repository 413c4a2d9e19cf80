#include "graphics/view_commands.h"

#include <algorithm>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "graphics/renderer.h"
#include "graphics/view_transform.h"

namespace ruvo {

namespace {

// Mirrors the two exclusive View menu checks into their menu entries.
void showViewMenuChecks(Workspace& ws) {
  ws.controls["NumericalPositions1Click"].checked = ws.view.controls.NumericalPositions;
  ws.controls["TrackingBars1Click"].checked = ws.view.controls.TrackingBars;
}

std::string dumpView(const Workspace& ws) {
  const ViewState& v = ws.view;
  std::string out = "window\tView\n";
  auto field = [&out](const std::string& name, const std::string& value) {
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
  r.add("InitializeView1Click", [&ws] { InitializeView1Click(ws); });
  r.add("NumericalPositions1Click", [&ws] {
    NumericalPositions1Click(ws);
    showViewMenuChecks(ws);
  });
  r.add("TrackingBars1Click", [&ws] {
    TrackingBars1Click(ws);
    showViewMenuChecks(ws);
  });
  for (const std::string& name : viewControlNames()) {
    r.addSetter(name, [&ws, name](const std::string& value) {
      std::optional<long long> number = parseInteger(value);
      if (!number) throw CommandError(notAnIntegerMessage(value));
      setViewControl(ws, name, static_cast<int>(std::clamp<long long>(*number, -100000, 100000)));
    });
  }
  // The label size of the edit panel (1..50).
  r.addSetter("SpinEdit26", [&ws](const std::string& value) {
    std::optional<long long> number = parseInteger(value);
    if (!number) throw CommandError(notAnIntegerMessage(value));
    ws.view.display.SpinEdit26 = static_cast<int>(std::clamp<long long>(*number, 1, 50));
    DrawMolecule(ws);
  });
  r.addDump("View", [&ws] { return dumpView(ws); });
  showViewMenuChecks(ws);
}

}  // namespace ruvo
