#include "app/menus.h"

namespace ruvo {

const std::vector<std::string>& menuBarTitles() {
  static const std::vector<std::string> titles = {"File",        "Import",  "Params", "View",
                                                  "Commands",    "Preferences", "Options",
                                                  "About",       "Help"};
  return titles;
}

const std::vector<MenuEntry>& menuEntries() {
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
      {"Params", "XYZUij + Others", "XYZUijOthers1Click", "Ctrl+X"},
      {"Params", "Fixing/FVAR", "FreeVariables1Click", "Ctrl+F"},
      {"Commands", "Check Duplication of Labeling", "DuplicationCheckClick", ""},
      {"TForm23/File", "Print", "TForm23.Print1Click", ""},
      {"About", "About Ruvo", "About1Click", ""},
  };
  return entries;
}

const MenuEntry* findMenuEntry(const std::string& path) {
  for (const MenuEntry& entry : menuEntries()) {
    if (!entry.caption.empty() && entry.menu + "/" + entry.caption == path) return &entry;
  }
  return nullptr;
}

}  // namespace ruvo
