/*
 * Supplies the fixed texts of the about, web-resource and two help windows, and the menu handlers
 * that show them. Both help texts end with a shortcut list that is built from the menu table at
 * call time, so it follows the menus as they are then. The about and web-resource handlers only
 * make their windows visible. The help handlers first give the window the drawing surface's
 * height.
 */
#include "windows/info_windows.h"

#include <algorithm>

#include "app/menus.h"
#include "app/workspace.h"
#include "common/text.h"

namespace ruvo {

namespace {

// Adds all of lines after the existing content of to, in order; used to attach the shortcut list
// to a help text.
void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

// The height is set before showing, so a help window matches the drawing's current height each
// time it is opened.
void showBesideDrawing(Workspace& ws, InfoWindow& window) {
  window.preferredHeight = ws.surfaceHeight;
  window.visible = true;
}

}  // namespace

// One entry per displayed line; an empty string is a blank line.
std::vector<std::string> aboutText() {
  return {
      "Ruvo prepares the next SHELXL run: it opens an instruction or result file,",
      "shows the structure, lets you name, renumber, delete and add atoms, add",
      "hydrogen atoms and restraints, and writes the next instruction file.",
      "",
      "Ruvo never runs SHELXL itself; run SHELXL as you normally do and re-open",
      "its result here.",
  };
}

// Each reference is a title line followed by an indented address line; empty strings separate the
// two groups and the headings.
std::vector<std::string> webResourcesText() {
  return {
      "Programs and references",
      "",
      "SHELX (SHELXL, SHELXT and their manuals)",
      "  https://shelx.uni-goettingen.de/",
      "SHELXL: Sheldrick, G. M. (2015). Acta Cryst. C71, 3-8.",
      "  https://doi.org/10.1107/S2053229614024218",
      "SHELXT: Sheldrick, G. M. (2015). Acta Cryst. A71, 3-8.",
      "  https://doi.org/10.1107/S2053273314026370",
      "ORTEP for Windows and WinGX: Farrugia, L. J. (2012). J. Appl. Cryst. 45, 849-854.",
      "  https://doi.org/10.1107/S0021889812029111",
      "",
      "Organisations and databases",
      "",
      "International Union of Crystallography (journals, checkCIF, CIF dictionaries)",
      "  https://www.iucr.org/",
      "checkCIF validation service",
      "  https://checkcif.iucr.org/",
      "International Tables for Crystallography",
      "  https://it.iucr.org/",
      "Cambridge Crystallographic Data Centre (deposition of structures)",
      "  https://www.ccdc.cam.ac.uk/",
      "Crystallography Open Database",
      "  https://www.crystallography.net/cod/",
  };
}

// Walks menuEntries() in its own order, so the lines follow the menu table's order.
std::vector<std::string> shortcutLines() {
  std::vector<std::string> lines;
  for (const MenuEntry& entry : menuEntries()) {
    // An entry is listed only when it has both a shortcut and a caption.
    if (entry.shortcut.empty() || entry.caption.empty()) continue;
    // Keys in a column wide enough for the longest ("Ctrl+Shift+Z"), never cut.
    const std::string key =
        padOrCut(entry.shortcut, std::max<std::size_t>(entry.shortcut.size(), 13));
    // For "Ctrl+S" (6 characters) the key is padded to 13, so after two spaces, the key and one
    // space every menu name starts 16 characters in. A key longer than 13 keeps its full length
    // and pushes only its own line further.
    lines.push_back("  " + key + " " + entry.menu + " > " + entry.caption);
  }
  return lines;
}

// Help on viewing, picking and display settings, one entry per line; the closing heading is
// followed by the shortcut list.
std::vector<std::string> graphicTreatmentText() {
  std::vector<std::string> text = {
      "Looking at the structure",
      "",
      "Open a file with File > \"Open *.ins/*.res/backups\". The structure is drawn",
      "with its labels, hydrogen atoms and difference-map peaks (Q1, Q2, ...).",
      "",
      "Turning and moving",
      "  In the Rotate mode, drag on the drawing to rotate the picture; hold Shift",
      "  while dragging to shift it and Alt to zoom. The rotation, shift and zoom",
      "  controls below the drawing step it by set amounts.",
      "  View > \"Initialize View Items\" (F1) brings back the first view.",
      "  View > \"Tracking Bars\" shows or hides the track bars, and",
      "  View > \"Numerical Positions\" the numeric view controls.",
      "",
      "Picking atoms",
      "  A click on an atom or peak picks it; a click on an empty spot opens the",
      "  menu of edit modes (Rotate, Name, Renumber, Delete, HFIX, DFIX, SADI, ...).",
      "  Pick the atoms a mode needs, set the inputs in the edit panel on the",
      "  right and press \"Apply\". \"Clear\" forgets the picks.",
      "",
      "Display settings",
      "  Preferences > \"Customize Graphics\" sets colours, sizes and the other",
      "  graphics settings and saves them to the settings file. With \"Pace redraws",
      "  by structure size\" (on by default) each step of an animated rotation waits",
      "  a little longer for larger structures, so the steps can be followed; turn",
      "  it off to draw every frame as soon as the previous one is drawn.",
      "",
      "Side windows",
      "  Params > \"XYZUij + Others\" lists every atom's parameters, Params >",
      "  \"Fixing/FVAR\" the free variables and fixing codes, Params > \"Global",
      "  Edition\" applies one change to a list of atoms, and Params > \"List of",
      "  XYZs\" the coordinates of every atom held, copies included.",
      "",
      "Keyboard shortcuts",
  };
  // Built on each call, so the list shows the menu shortcuts as they are at that moment.
  append(text, shortcutLines());
  return text;
}

// Step-by-step help for one refinement cycle, ending with the same shortcut list as the graphics
// help.
std::vector<std::string> refinementText() {
  std::vector<std::string> text = {
      "One refinement cycle with Ruvo",
      "",
      "1. Open the result of the last run",
      "   File > \"Open *.ins/*.res/backups\" (Ctrl+O) and choose the *.res file SHELXL",
      "   wrote. The atoms, hydrogen atoms and peaks are drawn.",
      "",
      "2. Look at the structure",
      "   Rotate it, check the bonds and the peaks. Params > \"XYZUij + Others\"",
      "   (Ctrl+X) flags displacement parameters that are too large or not",
      "   positive definite; Commands > \"Check Duplication of Labeling\" finds",
      "   labels used twice.",
      "",
      "3. Name the peaks",
      "   Click an empty spot, choose \"Name\", choose the element in the edit",
      "   panel, pick the peaks that are atoms and press \"Apply\". They become atoms",
      "   with the next free labels. \"Delete\" removes peaks or atoms you do not want.",
      "",
      "4. Renumber",
      "   Choose \"Renumber\", set the element text and the start number, pick the",
      "   atoms in the order you want them numbered and press \"Apply\". Restraints",
      "   and constraints follow the new names. In \"Atomic Coordinates &",
      "   Parameters\" the buttons \"Sort_nonH_Labels\" and \"Sort_H_Labels\" bring the",
      "   atom list into order (heavier elements first, then by number and letter);",
      "   Option > \"Simplify the Numbering from SHELXT\" renames a fresh solution to",
      "   element plus running number.",
      "",
      "5. Add hydrogen atoms and restraints",
      "   Choose \"HFIX\", set m and n (Commands > \"HFIX Selection (H atoms)\" helps",
      "   to choose them), pick the parent atoms and press \"Apply\". The modes DFIX,",
      "   SADI, FLAT, SAME, DELU, BIND, ANIS and PART write their instructions in",
      "   front of the L.S. line in the same way. Params > \"Fixing/FVAR\" (Ctrl+F)",
      "   and Params > \"Global Edition\" (Ctrl+G) fix parameters or tie them to",
      "   free variables.",
      "",
      "6. Save",
      "   File > \"Save *.ins\" (Ctrl+S) writes the next instruction file. The",
      "   previous one is kept as a numbered backup (name.000, name.001, ...) and",
      "   the title line gets the save marker. File > \"Edit *.ins (the last saved)\"",
      "   lets you check or change the written file.",
      "",
      "7. Run SHELXL",
      "   Run SHELXL on the saved file outside Ruvo, as you normally do.",
      "",
      "8. Re-open",
      "   File > \"ReOpen the Previous *.ins\" (Ctrl+R) opens the new result, and",
      "   the next cycle begins.",
      "",
      "Keyboard shortcuts",
  };
  append(text, shortcutLines());
  return text;
}

// Only makes the window visible; unlike the help windows, its height is left as it is.
void About1Click(Workspace& ws) {
  ws.windows.about.visible = true;
}

// Shows the web resources window without changing its size.
void ShelxlORTEPInformation1Click(Workspace& ws) {
  ws.windows.webResources.visible = true;
}

// Takes the current drawing height, so reopening after the drawing was resized gives the new
// height.
void GraphicTreatment1Click(Workspace& ws) {
  showBesideDrawing(ws, ws.windows.graphicTreatment);
}

// Same path as the graphics help, for the refinement text.
void ShelxlRefinement1Click(Workspace& ws) {
  showBesideDrawing(ws, ws.windows.refinementHelp);
}

}  // namespace ruvo
