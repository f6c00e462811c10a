#include "ui/menubar.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/keys.h"
#include "ui/slots.h"
#include "ui/toolkit.h"
#include "util/runerror.h"

namespace tav {
namespace {

constexpr unsigned char kRight = 0xAF;  // » marks a checked item

Attr A(int fore, int back) { return MakeAttr(fore, back); }

bool Used(const Menu& m) { return m.state >= 0; }
bool ItemUsed(const MenuItem& it) { return it.state >= 0; }
bool Separator(const MenuItem& it) { return it.text == "-"; }

char HotChar(const std::string& text, int hot) {
  if (hot < 1 || hot > static_cast<int>(text.size())) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(text[hot - 1])));
}

int LastItem(const Menu& m) {
  for (int i = kMaxMenuItems; i >= 1; --i)
    if (ItemUsed(m.items[i])) return i;
  return 0;
}

void DrawTitle(Ui& ui, int menu, bool marked) {
  const MenuBar& mb = ui.menu;
  const Menu& m = mb.menus[menu];
  const MenuColors& c = mb.colors;
  const int fore = marked ? c.barText : (m.state == 0 ? c.disabled : c.normal);
  const int back = marked ? c.barBack : c.background;
  PutText(ui, 2, m.col - 1, " " + m.title + " ", A(fore, back));
  if (m.state > 0 && m.hot >= 1 && m.hot <= static_cast<int>(m.title.size()))
    ui.plat.screen.Put(2, m.col + m.hot - 1, static_cast<unsigned char>(m.title[m.hot - 1]),
                       A(marked ? c.barHot : c.hot, back));
}

void DrawItem(Ui& ui, int menu, int item) {
  const MenuBar& mb = ui.menu;
  const Menu& m = mb.menus[menu];
  const MenuItem& it = m.items[item];
  const MenuColors& c = mb.colors;
  const Attr frame = A(c.normal, c.background);
  const int L = m.boxLeft, R = m.boxRight;
  if (Separator(it)) {
    ui.plat.screen.Put(it.row, L, 0xC3, frame);
    FillCells(ui, it.row, L + 1, R - L - 1, 0xC4, frame);
    ui.plat.screen.Put(it.row, R, 0xB4, frame);
    return;
  }
  const bool marked = item == mb.markedItem;
  const int fore = marked ? c.barText : (it.state == 0 ? c.disabled : c.normal);
  const int back = marked ? c.barBack : c.background;
  std::string text = it.text.substr(0, m.widest);
  text.resize(m.widest, ' ');
  ui.plat.screen.Put(it.row, L, 0xB3, frame);
  ui.plat.screen.Put(it.row, L + 1, it.state == 2 ? kRight : ' ', A(fore, back));
  PutText(ui, it.row, L + 2, text + " ", A(fore, back));
  ui.plat.screen.Put(it.row, R, 0xB3, frame);
  if (it.state > 0 && it.hot >= 1 && it.hot <= m.widest && it.hot <= static_cast<int>(it.text.size()))
    ui.plat.screen.Put(it.row, L + 1 + it.hot, static_cast<unsigned char>(it.text[it.hot - 1]),
                       A(marked ? c.barHot : c.hot, back));
}

void SaveUnder(Ui& ui, int r1, int c1, int r2, int c2) {
  MenuBar& mb = ui.menu;
  mb.saveRow1 = r1;
  mb.saveCol1 = c1;
  mb.saveRow2 = std::min(r2, kScreenRows);
  mb.saveCol2 = std::min(c2, kScreenCols);
  mb.saved.clear();
  for (int r = mb.saveRow1; r <= mb.saveRow2; ++r)
    for (int c = mb.saveCol1; c <= mb.saveCol2; ++c) mb.saved.push_back(ui.plat.screen.At(r, c));
}

void RestoreUnder(Ui& ui) {
  MenuBar& mb = ui.menu;
  size_t i = 0;
  for (int r = mb.saveRow1; r <= mb.saveRow2 && i < mb.saved.size(); ++r)
    for (int c = mb.saveCol1; c <= mb.saveCol2; ++c) ui.plat.screen.At(r, c) = mb.saved[i++];
  mb.saved.clear();
}

void CloseDrop(Ui& ui) {
  MenuBar& mb = ui.menu;
  if (!mb.dropped) return;
  HideMouse(ui);
  RestoreUnder(ui);
  ShowMouse(ui);
  mb.dropped = false;
  mb.markedItem = 0;
}

int FirstSelectableItem(const Menu& m) {
  for (int i = 1; i <= kMaxMenuItems; ++i)
    if (ItemUsed(m.items[i]) && !Separator(m.items[i])) return i;
  return 0;
}

void OpenDrop(Ui& ui, int menu) {
  MenuBar& mb = ui.menu;
  CloseDrop(ui);
  if (mb.marked && mb.marked != menu) DrawTitle(ui, mb.marked, false);
  mb.marked = menu;
  DrawTitle(ui, menu, true);
  Menu& m = mb.menus[menu];
  const int last = LastItem(m);
  if (last == 0) return;
  const int bottom = 3 + last + 1;
  HideMouse(ui);
  SaveUnder(ui, 3, m.boxLeft, bottom + 1, m.boxRight + 2);
  const Attr frame = A(mb.colors.normal, mb.colors.background);
  ui.plat.screen.Put(3, m.boxLeft, 0xDA, frame);
  FillCells(ui, 3, m.boxLeft + 1, m.boxRight - m.boxLeft - 1, 0xC4, frame);
  ui.plat.screen.Put(3, m.boxRight, 0xBF, frame);
  mb.dropped = true;
  mb.markedItem = FirstSelectableItem(m);
  for (int i = 1; i <= last; ++i) {
    m.items[i].row = 3 + i;
    if (ItemUsed(m.items[i])) {
      DrawItem(ui, menu, i);
    } else {
      // An unused slot inside the list shows as an empty row.
      ui.plat.screen.Put(3 + i, m.boxLeft, 0xB3, frame);
      FillCells(ui, 3 + i, m.boxLeft + 1, m.boxRight - m.boxLeft - 1, ' ', frame);
      ui.plat.screen.Put(3 + i, m.boxRight, 0xB3, frame);
    }
  }
  ui.plat.screen.Put(bottom, m.boxLeft, 0xC0, frame);
  FillCells(ui, bottom, m.boxLeft + 1, m.boxRight - m.boxLeft - 1, 0xC4, frame);
  ui.plat.screen.Put(bottom, m.boxRight, 0xD9, frame);
  // Shadow as a window's, for a frame from row 3 to bottom.
  constexpr Attr kShadow = MakeAttr(8, 0);
  auto shade = [&](int r, int c) {
    if (r >= 1 && r <= kScreenRows && c >= 1 && c <= kScreenCols) ui.plat.screen.At(r, c).attr = kShadow;
  };
  for (int r = 4; r <= bottom; ++r) {
    shade(r, m.boxRight + 1);
    shade(r, m.boxRight + 2);
  }
  for (int c = m.boxLeft + 2; c <= m.boxRight + 2; ++c) shade(bottom + 1, c);
  ShowMouse(ui);
}

void Select(Ui& ui, int menu, int item) {
  MenuBar& mb = ui.menu;
  CloseDrop(ui);
  if (mb.marked) DrawTitle(ui, mb.marked, false);
  mb.marked = 0;
  mb.pendingMenu = menu;
  mb.pendingItem = item;
}

int NeighbourTitle(const MenuBar& mb, int from, int step) {
  for (int k = 1; k <= kMaxMenus; ++k) {
    const int m = ((from - 1 + step * k) % kMaxMenus + kMaxMenus) % kMaxMenus + 1;
    if (mb.menus[m].state > 0) return m;
  }
  return from;
}

int FirstEnabledTitle(const MenuBar& mb) {
  for (int m = 1; m <= kMaxMenus; ++m)
    if (mb.menus[m].state > 0) return m;
  return 0;
}

void MoveItem(Ui& ui, int step) {
  MenuBar& mb = ui.menu;
  const Menu& m = mb.menus[mb.marked];
  int i = mb.markedItem;
  for (int k = 0; k < kMaxMenuItems; ++k) {
    i = ((i - 1 + step) % kMaxMenuItems + kMaxMenuItems) % kMaxMenuItems + 1;
    if (ItemUsed(m.items[i]) && !Separator(m.items[i])) break;
  }
  const int old = mb.markedItem;
  mb.markedItem = i;
  if (old) DrawItem(ui, mb.marked, old);
  DrawItem(ui, mb.marked, i);
}

int TitleAt(const MenuBar& mb, int col) {
  for (int m = 1; m <= kMaxMenus; ++m) {
    const Menu& menu = mb.menus[m];
    if (Used(menu) && col >= menu.col - 1 && col <= menu.col + static_cast<int>(menu.title.size())) return m;
  }
  return 0;
}

int TitleByHot(const MenuBar& mb, char letter) {
  const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (int m = 1; m <= kMaxMenus; ++m)
    if (mb.menus[m].state > 0 && HotChar(mb.menus[m].title, mb.menus[m].hot) == up) return m;
  return 0;
}

int ItemAt(const MenuBar& mb, int row, int col) {
  if (!mb.dropped) return 0;
  const Menu& m = mb.menus[mb.marked];
  if (col <= m.boxLeft || col >= m.boxRight) return 0;
  for (int i = 1; i <= kMaxMenuItems; ++i)
    if (ItemUsed(m.items[i]) && m.items[i].row == row) return i;
  return 0;
}

bool HandleMouse(Ui& ui, const MouseState& ms) {
  MenuBar& mb = ui.menu;
  const bool pressed = ms.left && !mb.mouseDown;
  const bool released = !ms.left && mb.mouseDown;
  mb.mouseDown = ms.left;
  if (pressed) {
    if (ms.row == 2) {
      if (const int m = TitleAt(mb, ms.col); m && mb.menus[m].state > 0) {
        OpenDrop(ui, m);
        return true;
      }
      return mb.marked != 0;
    }
    if (mb.dropped) {
      if (ItemAt(mb, ms.row, ms.col)) return true;
      MenuLeave(ui);
      return true;
    }
    if (mb.marked) {
      MenuLeave(ui);
      return true;
    }
    return false;
  }
  if (ms.left && mb.dropped) {  // dragging marks the item under the pointer
    if (const int i = ItemAt(mb, ms.row, ms.col); i && !Separator(mb.menus[mb.marked].items[i]) && i != mb.markedItem) {
      const int old = mb.markedItem;
      mb.markedItem = i;
      if (old) DrawItem(ui, mb.marked, old);
      DrawItem(ui, mb.marked, i);
    } else if (ms.row == 2) {
      if (const int m = TitleAt(mb, ms.col); m && m != mb.marked && mb.menus[m].state > 0) OpenDrop(ui, m);
    }
    return true;
  }
  if (released && mb.dropped) {
    const int i = ItemAt(mb, ms.row, ms.col);
    const MenuItem* it = i ? &mb.menus[mb.marked].items[i] : nullptr;
    if (it && it->state > 0 && !Separator(*it)) {
      Select(ui, mb.marked, i);
    } else if (!(ms.row == 2 && TitleAt(mb, ms.col) == mb.marked) && !i) {
      MenuLeave(ui);
    }
    return true;
  }
  return mb.marked != 0;
}

// A key bound to an item selects it wherever the menu stands; nullopt when
// k is no shortcut.
std::optional<bool> ShortcutKey(Ui& ui, const std::string& k) {
  MenuBar& mb = ui.menu;
  for (const Shortcut& s : mb.shortcuts) {
    if (s.key != k) continue;
    const Menu& m = mb.menus[s.menu];
    if (m.items[s.item].state > 0) {
      Select(ui, s.menu, s.item);
      return true;
    }
    return mb.marked != 0;
  }
  return std::nullopt;
}

// Left and Right move along the bar, the dropped menu with them.
void MoveAlongBar(Ui& ui, int step) {
  MenuBar& mb = ui.menu;
  const int m = NeighbourTitle(mb, mb.marked, step);
  if (mb.dropped) {
    OpenDrop(ui, m);
  } else {
    DrawTitle(ui, mb.marked, false);
    mb.marked = m;
    DrawTitle(ui, m, true);
  }
}

// A title is marked, no menu dropped: Down or Enter drops it, a hot letter
// drops its menu.
void KeyOnBar(Ui& ui, const std::string& k, int scan) {
  MenuBar& mb = ui.menu;
  if (scan == key::kDown || k == key::kEnter) {
    OpenDrop(ui, mb.marked);
  } else if (k.size() == 1) {
    if (const int m = TitleByHot(mb, k[0])) OpenDrop(ui, m);
  }
}

// In a dropped menu: Up and Down mark, Enter or a hot letter selects.
void KeyInMenu(Ui& ui, const std::string& k, int scan) {
  MenuBar& mb = ui.menu;
  const Menu& m = mb.menus[mb.marked];
  if (scan == key::kUp || scan == key::kDown) {
    MoveItem(ui, scan == key::kUp ? -1 : 1);
  } else if (k == key::kEnter) {
    if (mb.markedItem && m.items[mb.markedItem].state > 0) Select(ui, mb.marked, mb.markedItem);
  } else if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]))) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(k[0])));
    for (int i = 1; i <= kMaxMenuItems; ++i) {
      const MenuItem& it = m.items[i];
      if (it.state > 0 && !Separator(it) && HotChar(it.text, it.hot) == up) {
        Select(ui, mb.marked, i);
        break;
      }
    }
  }
}

bool HandleKey(Ui& ui, const std::string& k) {
  MenuBar& mb = ui.menu;
  if (const std::optional<bool> taken = ShortcutKey(ui, k)) return *taken;
  const int scan = key::Scan(k);
  const bool altTap = scan == key::kF10;
  const char altLetter = key::IsExt(k) ? key::AltLetter(scan) : 0;
  if (altLetter) {
    if (const int m = TitleByHot(mb, altLetter)) {
      OpenDrop(ui, m);
      return true;
    }
  }
  if (mb.marked == 0) {
    if (!altTap) return false;
    if (const int m = FirstEnabledTitle(mb)) {
      mb.marked = m;
      DrawTitle(ui, m, true);
    }
    return true;
  }
  if (altTap || k == key::kEsc) {
    MenuLeave(ui);
  } else if (scan == key::kLeft || scan == key::kRight) {
    MoveAlongBar(ui, scan == key::kLeft ? -1 : 1);
  } else if (mb.dropped) {
    KeyInMenu(ui, k, scan);
  } else {
    KeyOnBar(ui, k, scan);
  }
  return true;
}

}  // namespace

void InitMenus(Ui& ui) {
  MenuBar& mb = ui.menu;
  mb = MenuBar{};
  ui.plat.mouse = MouseState{};
}

void SetMenuItem(Ui& ui, int menu, int item, int state, const std::string& text, int hot) {
  if (menu < 1 || menu > kMaxMenus || item < 0 || item > kMaxMenuItems) return;
  if (state < -1 || state > (item == 0 ? 1 : 2)) throw RunError(err::kIllegalFunctionCall, "menu state");
  Menu& m = ui.menu.menus[menu];
  const int len = static_cast<int>(text.size());
  if (item == 0) {
    m.title = text.substr(0, 15);
    m.state = state;
    m.hot = std::min(hot, static_cast<int>(m.title.size()));
  } else {
    MenuItem& it = m.items[item];
    it.text = text.substr(0, 30);
    it.state = state;
    it.hot = std::min(hot, std::min(len, 30));
  }
}

void SetMenuState(Ui& ui, int menu, int item, int state) {
  if (menu < 1 || menu > kMaxMenus || item < 0 || item > kMaxMenuItems) return;
  if (state < -1 || state > (item == 0 ? 1 : 2)) throw RunError(err::kIllegalFunctionCall, "menu state");
  Menu& m = ui.menu.menus[menu];
  if (item == 0) {
    if (Used(m)) m.state = state;
  } else if (ItemUsed(m.items[item])) {
    m.items[item].state = state;
  }
}

void SetMenuColors(Ui& ui, int normal, int background, int hotLetter, int disabled, int barText, int barBackground,
                   int barHotLetter) {
  ui.menu.colors = MenuColors{normal, background, hotLetter, disabled, barText, barBackground, barHotLetter};
}

void LayOutMenuBar(Ui& ui) {
  MenuBar& mb = ui.menu;
  int pos = 3;
  for (int i = 1; i <= kMaxMenus; ++i) {
    Menu& m = mb.menus[i];
    if (!Used(m)) continue;
    m.col = pos;
    pos += static_cast<int>(m.title.size()) + 2;
    m.widest = 0;
    for (const MenuItem& it : m.items)
      if (ItemUsed(it)) m.widest = std::max(m.widest, static_cast<int>(it.text.size()));
    m.boxLeft = std::max(1, m.col - 2);
    m.boxRight = m.boxLeft + m.widest + 3;
    if (m.boxRight > 78) {
      m.boxLeft -= m.boxRight - 78;
      m.boxRight = 78;
    }
  }
  if (pos - 1 > kScreenCols) {
    ui.plat.Beep();
    ui.plat.screen.Clear(0x07);
    throw FatalExit("Menu bar longer than screen!  Cannot function!");
  }
}

void ShowMenuBar(Ui& ui) {
  MenuBar& mb = ui.menu;
  HideMouse(ui);
  FillCells(ui, 2, 1, kScreenCols, ' ', A(mb.colors.normal, mb.colors.background));
  for (int m = 1; m <= kMaxMenus; ++m)
    if (Used(mb.menus[m])) DrawTitle(ui, m, m == mb.marked);
  ShowMouse(ui);
}

void SetShortcutKey(Ui& ui, int menu, int item, const std::string& key) {
  auto& list = ui.menu.shortcuts;
  for (Shortcut& s : list)
    if (s.menu == menu && s.item == item) {
      s.key = key;
      return;
    }
  if (static_cast<int>(list.size()) < kMaxShortcuts) list.push_back({key, menu, item});
}

void ClearShortcutKey(Ui& ui, int menu, int item) {
  auto& list = ui.menu.shortcuts;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Shortcut& s) { return s.menu == menu && s.item == item; }),
             list.end());
}

void MenuOn(Ui& ui) { ui.menu.on = true; }

void MenuOff(Ui& ui) {
  MenuLeave(ui);
  ui.menu.on = false;
}

void MenuLeave(Ui& ui) {
  MenuBar& mb = ui.menu;
  CloseDrop(ui);
  if (mb.marked) DrawTitle(ui, mb.marked, false);
  mb.marked = 0;
}

bool MenuHandleInput(Ui& ui, const Input& in) {
  if (!ui.menu.on) return false;
  if (in.kind == Input::Kind::Mouse) return HandleMouse(ui, in.mouse);
  return HandleKey(ui, in.key);
}

bool MenuSelectionPending(const Ui& ui) { return ui.menu.pendingMenu != 0 && ui.menu.pendingItem != 0; }

MenuPick TakeMenuSelection(Ui& ui) {
  MenuBar& mb = ui.menu;
  const MenuPick pick = MenuSelectionPending(ui) ? MenuPick{mb.pendingMenu, mb.pendingItem} : MenuPick{};
  mb.pendingMenu = mb.pendingItem = 0;
  return pick;
}

}  // namespace tav
