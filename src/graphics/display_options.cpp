/*
 * Keeps one table that ties each on/off display flag to its check-box caption, View-menu handler,
 * captions and click handler, plus the handlers that keep related options consistent.
 * setDisplayOption is the path for changing a flag: it writes the flag, runs the entry's handler
 * only on a real change, then refreshes the menu check marks. The Ellipse and Stereo handlers
 * switch each other off through it. Width changes go through settingsValueChange so each field's
 * own handler runs.
 */
#include "graphics/display_options.h"

#include <algorithm>

#include "app/settings_commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "editing/modes.h"
#include "graphics/canvas.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace {

void redraw(Workspace& ws) {
  DrawMolecule(ws);
}

// "ShowCell" turns the SADI mode off and carries "LabAxes" with it.
void showCellChanged(Workspace& ws) {
  CheckBox29Click(ws);
}

struct Entry {
  DisplayOption option;
  // A null pointer means the flag changes with no further action.
  void (*onClick)(Workspace&);  // the box's click handler; none for HExpOn and PkExpOn
};

const std::vector<Entry>& entries() {
  using D = DisplayOptions;
  // Built once on first use. Its order is the View-menu order that displayOptions exposes.
  // "LabAxes" has no handler name, so it never gets a menu check mark.
  static const std::vector<Entry> table = {
      {{"ShowLab", &D::ShowLab, "ShowLabels1Click", "Show Labels", "", "Show/Hide Labels"}, redraw},
      {{"Show Hs", &D::ShowHs, "ShowHAtoms1Click", "Show H Atoms", "", "Show/Hide H Atoms"},
       redraw},
      {{"HideHLb", &D::HideHLb, "HideHatoms1Click", "Hide H Labels", "", "Show/Hide H Labels"},
       redraw},
      {{"View Hs", &D::ViewHs, "SpotHAtomsClick", "Spot H Atoms", "", "Show/Hide H Spots"}, redraw},
      {{"ShowPks", &D::ShowPks, "ShowPeaks2Click", "Show Peaks", "", "Show/Hide Peaks"}, redraw},
      {{"HExpOn", &D::HExpOn, "ExpandHAtoms1Click", "Expand H Atoms", "", "On/Off Expand H Atoms"},
       nullptr},
      {{"PkExpOn", &D::PkExpOn, "ExpandPeaks1Click", "Expand Peaks", "", "On/Off Expand Peaks"},
       nullptr},
      {{"ShowCell", &D::ShowCell, "ShowCells2Click", "Show Cells", "Ctrl+Z", ""}, showCellChanged},
      {{"LabAxes", &D::LabAxes, "", "", "", ""}, nullptr},
      {{"Ellipse", &D::Ellipse, "Ellipse1Click", "Ellipse", "Ctrl+T", ""}, CheckBox32Click},
      {{"Stereo", &D::Stereo, "Stereo1Click", "Stereo View", "Ctrl+W", ""}, CheckBox33Click},
      {{"Ellipsoids", &D::Ellipsoids, "DisplacementEllipsoids1Click", "Displacement Ellipsoids", "",
        "Show/Hide Displacement Ellipsoids"},
       redraw},
  };
  return table;
}

// Matches by member pointer rather than caption, so any copy of an option finds its entry. Returns
// nullptr when none matches.
const Entry* findEntry(const DisplayOption& option) {
  for (const Entry& entry : entries()) {
    if (entry.option.flag == option.flag) return &entry;
  }
  return nullptr;
}

// Round half to even, then into the field's range.
int halved(int value, int low) {
  // For example, 3 → 1.5 → 2 and 5 → 2.5 → 2, while 1 → 0.5 → 0 is raised to low.
  return std::max(static_cast<int>(roundHalfEven(value / 2.0)), low);
}

// A settings field changed by a program step runs the field's change handler, as the
// user's own change would.
void setWidthField(Workspace& ws, int k, int value) {
  settingsValueChange(ws, k, value);
}

}  // namespace

const std::vector<DisplayOption>& displayOptions() {
  // Copied from entries() once. The pointers that findDisplayOption returns point into this static
  // vector.
  static const std::vector<DisplayOption> options = [] {
    std::vector<DisplayOption> out;
    for (const Entry& entry : entries()) out.push_back(entry.option);
    return out;
  }();
  return options;
}

const DisplayOption* findDisplayOption(const std::string& box) {
  for (const DisplayOption& option : displayOptions()) {
    if (option.box == box) return &option;
  }
  return nullptr;
}

void setDisplayOption(Workspace& ws, const DisplayOption& option, bool on) {
  bool& flag = ws.view.display.*option.flag;
  // This no-change return is what ends the Ellipse/Stereo chain: the second setDisplayOption finds
  // the flag already off and does nothing.
  if (flag == on) return;
  flag = on;
  // The handler runs after the flag is written, so it sees the new state.
  if (const Entry* entry = findEntry(option); entry && entry->onClick) entry->onClick(ws);
  showDisplayChecks(ws);
}

void toggleDisplayOption(Workspace& ws, const DisplayOption& option) {
  setDisplayOption(ws, option, !(ws.view.display.*option.flag));
}

void showDisplayChecks(Workspace& ws) {
  for (const DisplayOption& option : displayOptions()) {
    if (!option.menuHandler.empty()) {
      ws.controls[option.menuHandler].checked = ws.view.display.*option.flag;
    }
  }
  ws.controls["Thresholds1Click"].checked = ws.view.display.ThresholdPanelShown;
  // Only the entry equal to EllipsoidProbability is checked. Any other value leaves all three
  // unchecked.
  for (int percent : {30, 50, 90}) {
    ws.controls["EllipsoidProbability" + std::to_string(percent) + "Click"].checked =
        ws.view.display.EllipsoidProbability == percent;
  }
}

void CheckBox29Click(Workspace& ws) {
  setModeFlag(ws, EditMode::Sadi, false);
  ws.view.display.LabAxes = ws.view.display.ShowCell;
  DrawMolecule(ws);
}

void CheckBox32Click(Workspace& ws) {
  const DisplayOptions& d = ws.view.display;
  // Turning Ellipse on also clears SADI mode and Stereo. Turning it off only redraws.
  if (d.Ellipse) {
    setModeFlag(ws, EditMode::Sadi, false);
    setDisplayOption(ws, *findDisplayOption("Stereo"), false);
  }
  showDisplayChecks(ws);
  DrawMolecule(ws);
}

void CheckBox33Click(Workspace& ws) {
  const DisplayOptions& d = ws.view.display;
  GraphicsSettings& g = ws.graphics;
  if (ws.view.canvas) {
    Canvas& c = *ws.view.canvas;
    c.setPenColor(g.nonHBondColor());
    c.setBrushColor(g.backgroundColor());
    c.beginFrame(ws.view.SurfaceWidth, ws.view.SurfaceHeight);
    // Filling 3 pixels past every edge wipes the whole surface, border included, before the widths
    // change.
    c.fillRect(-3, -3, ws.view.SurfaceWidth + 3, ws.view.SurfaceHeight + 3);
    c.present();
  }
  // Stereo on halves bond width and ball size (minimum 1). Stereo off doubles them, capped at 10
  // and 100. The two steps are not inverses: width 3 becomes 2 and then 4.
  if (d.Stereo) {
    setWidthField(ws, 0, halved(g.nonHBondWidth, 1));
    setWidthField(ws, 1, halved(g.nonHBallSize, 1));
    setModeFlag(ws, EditMode::Sadi, false);
    setDisplayOption(ws, *findDisplayOption("Ellipse"), false);
  } else {
    setWidthField(ws, 0, std::min(g.nonHBondWidth * 2, 10));
    setWidthField(ws, 1, std::min(g.nonHBallSize * 2, 100));
  }
  showDisplayChecks(ws);
  DrawMolecule(ws);
}

void SpinEdit25Change(Workspace& ws, int value) {
  // Out-of-range values are clamped to the image modes 1..3.
  ws.view.display.SpinEdit25 = std::clamp(value, 1, 3);
  DrawMolecule(ws);
}

void EllipesParams1Click(Workspace& ws) {
  ws.windows.ellipseParams.visible = true;
}

void setOverallSizeFactor(Workspace& ws, int value) {
  ws.windows.ellipseParams.OverallSizeFactor = std::clamp(value, 1, 100);
}

void closeEllipseParams(Workspace& ws) {
  ws.windows.ellipseParams.visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

namespace {

// The five thinner lines follow half the bond width.
void deriveLineWidths(Workspace& ws) {
  // Half the bond width, rounded half to even, for fields 2 through 6. Unlike halved there is no
  // minimum, so a width of 1 gives 0.
  const int half = static_cast<int>(roundHalfEven(ws.graphics.nonHBondWidth / 2.0));
  for (int k : {2, 3, 4, 5, 6}) setWidthField(ws, k, half);
}

}  // namespace

void SpinButton1UpClick(Workspace& ws) {
  // No upper limit is applied here. The field's change handler receives the raw value.
  setWidthField(ws, 0, ws.graphics.nonHBondWidth + 1);
  setWidthField(ws, 1, ws.graphics.nonHBallSize + 10);
  deriveLineWidths(ws);
}

void SpinButton1DownClick(Workspace& ws) {
  // Each step is skipped once it would go below width 1 or ball size 10.
  if (ws.graphics.nonHBondWidth > 1) setWidthField(ws, 0, ws.graphics.nonHBondWidth - 1);
  if (ws.graphics.nonHBallSize > 10) setWidthField(ws, 1, ws.graphics.nonHBallSize - 10);
  deriveLineWidths(ws);
}

void Thresholds1Click(Workspace& ws) {
  bool& shown = ws.view.display.ThresholdPanelShown;
  shown = !shown;
  showDisplayChecks(ws);
}

void placeStereoHalves(Workspace& ws) {
  ViewState& v = ws.view;
  // The separation is clamped to 100..400. The left half starts that far left of the centre line.
  // For example, width 1000 and separation 300 give stereoLeftX = 200.
  v.stereoHalfWidth = std::clamp(ws.graphics.stereoSeparation, 100, 400);
  v.stereoLeftX = ws.surfaceWidth / 2 - v.stereoHalfWidth;
}

}  // namespace ruvo
