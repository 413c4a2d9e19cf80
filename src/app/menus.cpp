/*
 * Describes the menus as static tables that are built once, on first use. Each entry names its
 * menu, caption, registered handler name, shortcut and whether it can be checked. A menu name is a
 * menu-bar title, a side window's menu written as "TFormN/Menu", or a pop-up menu's name. An empty
 * caption with an empty handler marks a separator. findMenuEntry resolves a script's
 * "menu/caption" path by comparing that joined string against each entry in turn.
 */
#include "app/menus.h"

namespace ruvo {

const std::vector<std::string>& menuBarTitles() {
  // Left-to-right bar order. "Import" has no entries in the table below, so a builder meets it as
  // an empty menu.
  static const std::vector<std::string> titles = {
      "File", "Import", "Params", "View", "Commands", "Preferences", "Options", "About", "Help"};
  return titles;
}

const std::vector<MenuEntry>& menuEntries() {
  // Rows are in display order within each menu, but menus are interleaved: "Params" rows appear in
  // several places. Builders must therefore filter by menu name rather than take runs of rows.
  // Entries marked true are checkable, including every PopupMenu3 item. Side-window handlers carry
  // their form's prefix ("TForm18.Exit1Click"), so they stay apart from main-window names such as
  // "Exit1Click" in the registry. A caption may repeat across menus, as "Delete" does in
  // PopupMenu1 and PopupMenu3; the menu part of the path tells them apart.
  static const std::vector<MenuEntry> entries = {
      {"File", "Open *.ins/*.res/backups", "Open1Click", "Ctrl+O"},
      {"File", "ReOpen the Previous *.ins", "ReOpenthePreviousins1Click", "Ctrl+R"},
      {"File", "Open the Copy of the Last Saved", "OpentheBackupthelastedition1Click", ""},
      {"File", "List of *.ins/*.res/backups", "RefleshFile", ""},
      {"File", "", "", ""},
      {"File", "Edit *.ins (the last saved)", "EditIns1Click", ""},
      {"File", "Save *.ins", "SaveIns1Click", "Ctrl+S"},
      {"File", "Save All Expanded Atoms As a New *.ins", "CreateNewIns1Click", ""},
      {"File", "", "", ""},
      {"File", "Show the File Buffer", "ShowtheFileBuffer1Click", "F9"},
      {"File", "Show the Working Grids for Renumbering", "ShowtheWorkingGrids1Click", "F10"},
      {"File", "", "", ""},
      {"File", "Exit", "Exit1Click", "Ctrl+Q"},
      {"View", "Initialize View Items", "InitializeView1Click", "F1"},
      {"View", "Numerical Positions", "NumericalPositions1Click", "Ctrl+N", true},
      {"View", "Tracking Bars", "TrackingBars1Click", "Ctrl+B", true},
      {"Preferences", "Customize Graphics", "GraphicsColors1Click", ""},
      {"TForm18/File", "Save Settings", "TForm18.SaveSettings1Click", ""},
      {"TForm18/File", "OpenSettings", "TForm18.OpenSettings1Click", ""},
      {"TForm18/File", "Exit", "TForm18.Exit1Click", ""},
      {"Params", "XYZUij + Others", "XYZUijOthers1Click", "Ctrl+X"},
      {"TForm2/File", "Print", "TForm2.Print1Click", ""},
      {"TForm2/File", "Exit", "TForm2.Exit1Click", ""},
      {"TForm2/Option", "Simplify the Numbering from SHELXT",
       "TForm2.SimplifytheLabelingfromShelxt1Click", ""},
      {"TForm2/Option", "Show the Working Grids for the Sort Process", "TForm2.WorkingGridsClick",
       ""},
      {"Params", "Fixing/FVAR", "FreeVariables1Click", "Ctrl+F"},
      {"Params", "Global Edition", "GlobalEdit1Click", "Ctrl+G", true},
      {"Commands", "Check Duplication of Labeling", "DuplicationCheckClick", ""},
      {"TForm23/File", "Print", "TForm23.Print1Click", ""},
      {"Params", "Formula/Cell", "FormulaCell1Click", ""},
      {"Params", "Show Distances", "ShowDistances1Click", ""},
      {"Params", "Show Plane Calc Window", "ShowPlaneCalcWindow1Click", ""},
      {"TForm37/File", "Save", "TForm37.SaveClick", ""},
      {"TForm37/File", "Exit", "TForm37.ExitClick", ""},
      {"Preferences", "Definition of Elements", "DefinitionofElements1Click", ""},
      {"Commands", "HFIX Selection (H atoms)", "HFIXSelection1Click", ""},
      {"Options", "Maintenance Only", "MaintenanceOnly1Click", ""},
      {"TForm4/File", "Adopt and Quit", "TForm4.Button1Click", ""},
      {"TForm4/File", "Exit", "TForm4.Exit1Click", ""},
      {"TForm24/File", "Update", "TForm24.Update1Click", ""},
      {"TForm24/File", "Quit", "TForm24.Quit1Click", ""},
      {"TForm30/File", "Update", "TForm30.UpdateClick", ""},
      {"TForm30/File", "Cancel", "TForm30.CancelClick", ""},
      {"TForm6/File", "SaveIns", "TForm6.SaveIns1Click", ""},
      {"TForm6/File", "Exit", "TForm6.Exit1Click", ""},
      {"PopupMenu1", "Center", "Center2Click", ""},
      {"PopupMenu1", "Adopt", "Adopt2Click", ""},
      {"PopupMenu1", "Locate", "Locate2Click", ""},
      {"PopupMenu1", "Delete", "Delete2Click", ""},
      {"PopupMenu3", "Rotate", "Rotate1Click", "", true},
      {"PopupMenu3", "Name", "Name1Click", "", true},
      {"PopupMenu3", "Renumber", "Renumber1Click", "", true},
      {"PopupMenu3", "Delete", "Delete1Click", "", true},
      {"PopupMenu3", "Distance", "Distance1Click", "", true},
      {"PopupMenu3", "Distances and Angles", "DistancesandAngles1Click", "", true},
      {"PopupMenu3", "HFIX", "HFIX1Click", "", true},
      {"PopupMenu3", "ANIS", "ANIS1Click", "", true},
      {"PopupMenu3", "BIND", "BIND1Click", "", true},
      {"PopupMenu3", "DFIX", "DFIX1Click", "", true},
      {"PopupMenu3", "SADI", "SADI1Click", "", true},
      {"PopupMenu3", "FLAT", "FLAT1Click", "", true},
      {"PopupMenu3", "Move Group (define group)", "MoveGroupdefinegroup1Click", "", true},
      {"PopupMenu3", "Move Group (define destination)", "MoveGroupdefinedestination1Click", "",
       true},
      {"PopupMenu3", "SAME", "SAME1Click", "", true},
      {"PopupMenu3", "DELU", "DELU1Click", "", true},
      {"PopupMenu3", "BeISO", "BeISO1Click", "", true},
      {"PopupMenu3", "PARAM", "PARAM1Click", "", true},
      {"PopupMenu3", "Adjust", "Adjust1Click", "", true},
      {"PopupMenu3", "Remember Selected", "RememberSelected1Click", "", true},
      {"PopupMenu3", "PART", "PART1Click", "", true},
      {"PopupMenu3", "Adopt", "Adopt1Click", "", true},
      {"PopupMenu3", "Edit", "Edit1Click", "", true},
      {"PopupMenu3", "Remember Unselected", "RememberUnselected1Click", "", true},
      {"PopupMenu3", "Align Vector", "AlignVector1Click", "", true},
      {"PopupMenu3", "Plane Calculation", "PlaneCalculation1Click", "", true},
      {"Commands", "Invert Structure", "InvertStructure1Click", ""},
      {"Commands", "Shift XYZs", "ShiftXYZs1Click", ""},
      {"Options", "Text Editor", "Editor1Click", ""},
      {"TForm11/File", "Open", "TForm11.Open1Click", ""},
      {"TForm11/File", "Save and Quit", "TForm11.SaveandQuit1Click", ""},
      {"TForm11/File", "Print", "TForm11.Print1Click", ""},
      {"TForm11/File", "Printer Settings", "TForm11.PrinterSettings1Click", ""},
      {"TForm11/File", "Exit", "TForm11.Exit1Click", ""},
      {"Params", "List of XYZs", "ListOfXYZ1Click", ""},
      {"TForm29/File", "Exit", "TForm29.Exit1Click", ""},
      {"About", "About Ruvo", "About1Click", ""},
      {"About", "Shelxl/ORTEP Information", "ShelxlORTEPInformation1Click", ""},
      {"Help", "Graphic Treatment", "GraphicTreatment1Click", ""},
      {"Help", "Shelxl Refinement", "ShelxlRefinement1Click", ""},
  };
  // As a function-local static, the table is built on the first call and the returned reference
  // stays valid afterwards.
  return entries;
}

const MenuEntry* findMenuEntry(const std::string& path) {
  for (const MenuEntry& entry : menuEntries()) {
    // Separators are skipped, so a path such as "File/" can never resolve to one.
    if (!entry.caption.empty() && entry.menu + "/" + entry.caption == path) return &entry;
  }
  return nullptr;
}

}  // namespace ruvo
