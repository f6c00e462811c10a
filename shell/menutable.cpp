#include "shell/menutable.h"

#include "platform/keys.h"

namespace tav {
namespace {

struct Entry {
  int menu, item;
  const char* text;
  int hot;
  std::string shortcut;
};

std::vector<Entry> MenuTable() {
  using namespace key;
  return {
      {1, 0, "Log", 1, ""},
      {1, 1, "Tavorin Log Book  F2", 1, F(2)},
      {2, 0, "Find/Edit", 6, ""},
      {2, 1, "Frequency          Ctrl-F1", 1, CtrlF(1)},
      {2, 2, "Date               Ctrl-F2", 1, CtrlF(2)},
      {2, 3, "Time               Ctrl-F3", 1, CtrlF(3)},
      {2, 4, "Mode               Ctrl-F4", 1, CtrlF(4)},
      {2, 5, "Country            Ctrl-F5", 1, CtrlF(5)},
      {2, 6, "Language           Ctrl-F6", 1, CtrlF(6)},
      {2, 7, "Station ID         Ctrl-F7", 9, CtrlF(7)},
      {2, 8, "Station CAll          ", 10, ""},
      {2, 9, "COmments              ", 2, ""},
      {2, 10, "Report Sent           ", 8, ""},
      {2, 11, "Report Recv           ", 8, ""},
      {2, 12, "View Taged Records Ctrl-F8", 3, CtrlF(8)},
      {2, 13, "View UnTaged Records ", 1, ""},
      {2, 14, "UnTage ALL Records ", 2, ""},
      {3, 0, "MUF", 1, ""},
      {3, 1, "MUF Graph           Ctrl-G", 5, Ctrl('G')},
      {3, 2, "MUF WorldMap (Plot) Ctrl-W", 5, Ctrl('W')},
      {3, 3, "MUF WorldMap (Mouse)  ", 1, ""},
      {3, 4, "Sun Terminator      Ctrl-S", 5, Ctrl('S')},
      {4, 0, "Util", 1, ""},
      {4, 1, "TimeZones Text      Ctrl-T", 1, Ctrl('T')},
      {4, 2, "Calender                  ", 1, Ctrl('Z')},
      {4, 3, "SunRise/Set Time    Ctrl-R", 4, Ctrl('R')},
      {5, 0, "QSL", 1, ""},
      {5, 1, "Address Base  Ctrl-D", 2, Ctrl('D')},
      {5, 2, "Write Report  ", 1, ""},
      {6, 0, "Files/Print", 1, ""},
      {6, 1, "Export File(Ascii)    Ctrl-A", 1, Ctrl('A')},
      {6, 2, "Export File(Tavorin) ", 8, ""},
      {6, 3, "Import File(Tavorin) ", 1, ""},
      {6, 4, "Print                 Ctrl-P", 1, Ctrl('P')},
      {7, 0, "SetUp", 1, ""},
      {7, 1, "User Info   Ctrl-U", 1, Ctrl('U')},
      {8, 0, "Exit", 2, ""},
      {8, 1, "EXit       Ctrl-X", 2, Ctrl('X')},
      {8, 2, "Shell-DOS  ", 1, ""},
      {8, 3, "About            ", 1, ""},
      {9, 0, "Help", 1, ""},
      {9, 1, "Help About Tavorin  F1", 12, ""},
  };
}

}  // namespace

void DeclareMenuBar(State& s) {
  InitMenus(s.ui);
  // Menu by menu: title and items, then that menu's shortcut keys.
  const auto table = MenuTable();
  for (size_t i = 0; i < table.size();) {
    const int menu = table[i].menu;
    size_t j = i;
    for (; j < table.size() && table[j].menu == menu; ++j)
      SetMenuItem(s.ui, menu, table[j].item, 1, table[j].text, table[j].hot);
    for (size_t k = i; k < j; ++k)
      if (!table[k].shortcut.empty()) SetShortcutKey(s.ui, menu, table[k].item, table[k].shortcut);
    i = j;
  }
  SetMenuColors(s.ui, 0, 7, 4, 8, 15, 0, 12);
  LayOutMenuBar(s.ui);
}

void ScreenSetup(State& s) {
  s.monthLengths = MakeMonthLengths();
  HideMouse(s.ui);
  DeclareMenuBar(s);
  s.plat.screen.Clear(MakeAttr(15, 1));
  ShowMenuBar(s.ui);
  ShowMouse(s.ui);
}

}  // namespace tav
