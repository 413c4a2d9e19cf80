// The menu bar and pop-up menus as data: the Qt layer builds its menus from this table
// and batch scripts run `menu File/Save *.ins` through it.
#pragma once

#include <string>
#include <vector>

namespace ruvo {

struct MenuEntry {
  std::string menu;      // "File", "View", … or a pop-up menu's name ("PopupMenu3")
  std::string caption;   // empty = separator
  std::string handler;   // registered handler name
  std::string shortcut;  // "Ctrl+O", "F9", or empty
  bool checkable = false;
};

// The main menu bar's menus, left to right.
const std::vector<std::string>& menuBarTitles();
// Every entry of every menu, in display order within its menu.
const std::vector<MenuEntry>& menuEntries();
// The entry whose "menu/caption" path is `path`, or nullptr.
const MenuEntry* findMenuEntry(const std::string& path);

}  // namespace ruvo
