#pragma once
// The one menu table: every menu title and item in the order of the bar,
// and for each item its shortcut key, the name of its command and the
// command itself. The bar is declared from it and the main loop runs a
// selection through it.
#include <string>
#include <string_view>
#include <vector>

#include "state/state.h"

namespace tav {

// A command runs one form or tool to its end and returns to the shell.
using Command = void (*)(State&);

struct MenuEntry {
  int menu = 0, item = 0;  // item 0 is the menu's title
  std::string text;
  int hot = 1;             // position of the highlighted letter in text
  std::string shortcut;    // the key that selects the item at once, "" for none
  std::string_view name;   // the command's name (tests run commands by it)
  Command run = nullptr;   // none: the item only returns to the desktop
};

const std::vector<MenuEntry>& MenuTable();

// The item at (menu, item); nullptr for a title or a pair the bar lacks.
const MenuEntry* MenuItemAt(int menu, int item);
// The item whose command has this name; throws std::out_of_range for a
// name the table lacks.
const MenuEntry& MenuItemNamed(std::string_view name);

// Declares the nine menus with their items and shortcut keys, the colours
// and the layout.
void DeclareMenuBar(State& s);
// Month lengths, menus, colours, a cleared screen and the menu bar.
void ScreenSetup(State& s);

}  // namespace tav
