/*
 * Holds the static menu table and looks items up in it by menu and item number or by command name.
 * DeclareMenuBar walks the table in runs of equal menu number, declaring each run's title and
 * items and then that run's shortcut keys, before it sets the colours and the layout. ScreenSetup
 * does this with the mouse hidden, then clears the screen and shows the bar.
 */
#include "shell/menutable.h"

#include <stdexcept>

#include "platform/keys.h"
#include "propagation/onair.h"
#include "propagation/propdialogs.h"
#include "search/searchkind.h"
#include "search/untagall.h"
#include "shell/commands.h"

namespace tav {

namespace {

// A title has item 0, no shortcut, no name and no command, so the item checks in MenuItemAt and
// MenuItemNamed never return a title.
MenuEntry Title(int menu, const char* text, int hot) { return {menu, 0, text, hot, "", "", {}}; }

}  // namespace

// One line per title and item: menu, item, text, highlighted letter,
// shortcut key, command name, command. An item without a command ({})
// returns straight to the desktop.
const std::vector<MenuEntry>& MenuTable() {
  using namespace key;
  // Built once, on the first call. hot is 1-based within text: "EXit" with hot 2 highlights the X,
  // and "Station ID" with hot 9 highlights the I. Entries of one menu must stay next to each
  // other, because DeclareMenuBar groups consecutive equal menu numbers. Names should be unique,
  // since MenuItemNamed returns the first match. The Calendar item has Ctrl-Z as its shortcut
  // although its text shows none.
  static const std::vector<MenuEntry> table = {
      Title(1, "Log", 1),
      {1, 1, "Tavorin Log Book  F2", 1, F(2), "NewLogEntry", NewLogEntry},
      Title(2, "Find/Edit", 6),
      {2, 1, "Frequency          Ctrl-F1", 1, CtrlF(1), "FindFrequency", FindDialogCommand<kind::kFrequency>},
      {2, 2, "Date               Ctrl-F2", 1, CtrlF(2), "FindDate", FindDialogCommand<kind::kDate>},
      {2, 3, "Time               Ctrl-F3", 1, CtrlF(3), "FindTime", FindDialogCommand<kind::kTime>},
      {2, 4, "Mode               Ctrl-F4", 1, CtrlF(4), "FindMode", FindDialogCommand<kind::kMode>},
      {2, 5, "Country            Ctrl-F5", 1, CtrlF(5), "FindCountry", FindDialogCommand<kind::kCountry>},
      {2, 6, "Language           Ctrl-F6", 1, CtrlF(6), "FindLanguage", FindDialogCommand<kind::kLanguage>},
      {2, 7, "Station ID         Ctrl-F7", 9, CtrlF(7), "FindStationId", FindDialogCommand<kind::kStationId>},
      {2, 8, "Station CAll          ", 10, "", "FindStationCall", FindDialogCommand<kind::kStationCall>},
      {2, 9, "COmments              ", 2, "", "FindComments", FindDialogCommand<kind::kComments>},
      {2, 10, "Report Sent           ", 8, "", "FindReportSent", DirectSearchCommand<kind::kReportSent>},
      {2, 11, "Report Recv           ", 8, "", "FindReportRecv", DirectSearchCommand<kind::kReportRecv>},
      {2, 12, "View Taged Records Ctrl-F8", 3, CtrlF(8), "ViewTagged", DirectSearchCommand<kind::kTagged>},
      {2, 13, "View UnTaged Records ", 1, "", "ViewUntagged", DirectSearchCommand<kind::kUntagged>},
      {2, 14, "UnTage ALL Records ", 2, "", "UntagAll", UntagAllCommand},
      Title(3, "MUF", 1),
      {3, 1, "MUF Graph           Ctrl-G", 5, Ctrl('G'), "MufGraph", PropagationCommand<MufGraphDialog>},
      {3, 2, "MUF WorldMap (Plot) Ctrl-W", 5, Ctrl('W'), "MufMapPlot", PropagationCommand<MufMapDialog>},
      {3, 3, "MUF WorldMap (Mouse)  ", 1, "", "MufMapMouse", PropagationCommand<MouseMufMapDialog>},
      {3, 4, "Sun Terminator      Ctrl-S", 5, Ctrl('S'), "SunTerminator", PropagationCommand<SunTerminatorDialog>},
      {3, 5, "On The Air                ", 1, "", "OnTheAir", OnTheAirCommand},
      Title(4, "Util", 1),
      {4, 1, "TimeZones Text      Ctrl-T", 1, Ctrl('T'), "WorldClock", WorldClockCommand},
      {4, 2, "Calender                  ", 1, Ctrl('Z'), "Calendar", CalendarCommand},
      {4, 3, "SunRise/Set Time    Ctrl-R", 4, Ctrl('R'), "SunriseSunset", SunriseSunsetCommand},
      {4, 4, "Schedule                  ", 1, "", "Schedule", ScheduleCommand},
      Title(5, "QSL", 1),
      {5, 1, "Address Base  Ctrl-D", 2, Ctrl('D'), "AddressBase", AddressBaseCommand},
      {5, 2, "Write Report  ", 1, "", "WriteReport", ReportWriterCommand},
      Title(6, "Files/Print", 1),
      {6, 1, "Export File(Ascii)    Ctrl-A", 1, Ctrl('A'), "ExportAscii", AsciiExportCommand},
      {6, 2, "Export File(Tavorin) ", 8, "", "ExportTavorin", TavorinExportCommand},
      {6, 3, "Import File(Tavorin) ", 1, "", "ImportTavorin", ImportCommand},
      {6, 4, "Print                 Ctrl-P", 1, Ctrl('P'), "PrintLog", PrintCommand},
      Title(7, "SetUp", 1),
      {7, 1, "User Info   Ctrl-U", 1, Ctrl('U'), "UserSetup", UserSetupCommand},
      Title(8, "Exit", 2),
      {8, 1, "EXit       Ctrl-X", 2, Ctrl('X'), "Exit", ExitProgram},
      {8, 2, "Shell-DOS  ", 1, "", "ShellToDos", ShellToCommandInterpreter},
      {8, 3, "About            ", 1, "", "About", ShowAboutBox},
      Title(9, "Help", 1),
      {9, 1, "Help About Tavorin  F1", 12, "", "Help", {}},
  };
  // The reference stays valid for the rest of the program, so callers may keep the returned
  // pointers and references.
  return table;
}

const MenuEntry* MenuItemAt(int menu, int item) {
  // Item numbers below 1 are titles or invalid, and they never map to a command.
  if (item < 1) return nullptr;
  // A linear scan in table order; the first entry with the pair is returned.
  for (const MenuEntry& e : MenuTable())
    if (e.menu == menu && e.item == item) return &e;
  return nullptr;
}

const MenuEntry& MenuItemNamed(std::string_view name) {
  // Titles have an empty name but are excluded by the item check anyway.
  for (const MenuEntry& e : MenuTable())
    if (e.item > 0 && e.name == name) return e;
  throw std::out_of_range("no menu item runs a command named " + std::string(name));
}

void DeclareMenuBar(State& s) {
  InitMenus(s.ui);
  // Menu by menu: title and items, then that menu's shortcut keys.
  const auto& table = MenuTable();
  // i jumps to j, the start of the next run. For example, menu 1 holds entries 0 and 1, so i goes
  // from 0 to 2.
  for (size_t i = 0; i < table.size();) {
    const int menu = table[i].menu;
    size_t j = i;
    for (; j < table.size() && table[j].menu == menu; ++j)
      SetMenuItem(s.ui, menu, table[j].item, 1, table[j].text, table[j].hot);
    // Shortcuts are set only after the whole run is declared, so each one refers to an item that
    // already exists; titles have no shortcut and are skipped.
    for (size_t k = i; k < j; ++k)
      if (!table[k].shortcut.empty()) SetShortcutKey(s.ui, menu, table[k].item, table[k].shortcut);
    i = j;
  }
  SetMenuColors(s.ui, 0, 7, 4, 8, 15, 0, 12);
  // The layout comes after every item and colour has been set.
  LayOutMenuBar(s.ui);
}

void ScreenSetup(State& s) {
  // The mouse pointer is hidden while the bar is declared and the screen is cleared, then shown
  // again once the bar is drawn.
  HideMouse(s.ui);
  DeclareMenuBar(s);
  ClearScreen(s.ui, MakeAttr(15, 1));
  ShowMenuBar(s.ui);
  ShowMouse(s.ui);
}

}  // namespace tav
