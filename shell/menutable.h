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

// How a command hands back to the shell: at the desktop, at the desktop
// with the logbook to be opened again (a graphics tool closed it), or with
// the program to end.
enum class CommandEnd { Desktop, ReopenLogbook, Exit };

// A command runs one form or tool to its end and returns to the shell. A
// form that has nothing to hand back is named in the table as it is.
class Command {
 public:
  constexpr Command() = default;
  constexpr Command(void (*form)(State&)) : form_(form) {}
  constexpr Command(CommandEnd (*command)(State&)) : command_(command) {}
  explicit operator bool() const { return form_ || command_; }
  CommandEnd operator()(State& s) const {
    if (command_) return command_(s);
    form_(s);
    return CommandEnd::Desktop;
  }

 private:
  void (*form_)(State&) = nullptr;
  CommandEnd (*command_)(State&) = nullptr;
};

struct MenuEntry {
  int menu = 0, item = 0;  // item 0 is the menu's title
  std::string text;
  int hot = 1;             // position of the highlighted letter in text
  std::string shortcut;    // the key that selects the item at once, "" for none
  std::string_view name;   // the command's name (tests run commands by it)
  Command run{};           // none: the item only returns to the desktop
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
// Menus, colours, a cleared screen and the menu bar.
void ScreenSetup(State& s);

}  // namespace tav
