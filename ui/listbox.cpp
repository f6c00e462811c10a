#include "ui/listbox.h"

#include <algorithm>
#include <array>

#include "shell/desktop.h"
#include "shell/state.h"
#include "util/basic.h"

namespace tav {
namespace {

constexpr int kUsualWindow = 8;
constexpr int kScroll = 41, kOk = 42, kCancel = 43, kAbove = 44, kEntries = 45, kBelow = 46;
constexpr int kFirstButton = kScroll, kLastButton = kBelow;
constexpr int kShown = 15;  // characters of an entry on screen
constexpr int kClicksToChoose = 5;

enum Focus { kOnList = 0, kOnOk = 1, kOnCancel = 2 };

void DrawEntries(Ui& ui, int window, const std::vector<std::string>& entries, int n, const ListPosition& p) {
  const Window& w = ui.windows[window];
  const unsigned char normal = MakeAttr(w.textFore, w.textBack);
  HideMouse(ui);
  for (int i = 1; i <= kListRows; ++i) {
    const int entry = p.top + i - 1;
    const bool exists = entry >= 1 && entry <= n;
    const std::string text = exists ? PadTo(entries[entry - 1], kShown) : std::string(kShown, ' ');
    PutText(ui, w.row1 + i, w.col1 + 7, text, exists && i == p.row ? MakeAttr(0, 7) : normal);
  }
  ShowMouse(ui);
  SetButtonState(ui, kScroll, ListScrollPosition(p, n));
}

// The box's own window handle, or the highest free one when a window
// underneath holds it: reopening an open handle would close that window.
int BoxWindow(const Ui& ui) {
  if (!ui.windows[kUsualWindow].open) return kUsualWindow;
  for (int h = kMaxWindows; h >= 1; --h)
    if (!ui.windows[h].open) return h;
  return kUsualWindow;
}

void MarkDefault(Ui& ui, int focus) {
  SetButtonState(ui, kOk, focus == kOnCancel ? 1 : 2);
  SetButtonState(ui, kCancel, focus == kOnCancel ? 2 : 1);
}

}  // namespace

void ListUp(ListPosition& p) {
  if (--p.row < 1) {
    p.row = 1;
    p.top = std::max(1, p.top - 1);
  }
}

void ListDown(ListPosition& p, int n) {
  if (n > kListRows) {
    if (++p.row > kListRows) {
      p.row = kListRows;
      if (p.top + 1 + kListRows - 1 <= n) ++p.top;
    }
  } else if (p.row + 1 <= n) {
    ++p.row;
  }
}

void ListPageUp(ListPosition& p) {
  p.top -= kListRows;
  if (p.top <= 0) {
    p.top = 1;
    p.row = 1;
  }
}

void ListPageDown(ListPosition& p, int n) {
  if (n > kListRows) {
    p.top += kListRows;
    if (p.top + kListRows > n) {
      p.top = n - kListRows + 1;
      p.row = kListRows;
    }
  } else if (n >= 1) {
    p.row = n;
  }
}

void ListJump(ListPosition& p, int n, int t) {
  if (n < 1) return;
  int u = t <= 1 ? 1 : t >= 10 ? n : static_cast<int>(Cint(static_cast<double>(n) * t / 10));
  u = std::clamp(u, 1, n);
  p.row = u - p.top + 1;
  if (p.row <= 0) {
    p.top = u;
    p.row = 1;
  }
  if (p.row > kListRows) {
    p.row = kListRows;
    p.top = u - kListRows + 1;
  }
}

int ListScrollPosition(const ListPosition& p, int n) {
  const int marked = p.Marked();
  if (marked == 1 || n < 1) return 1;
  return std::clamp(static_cast<int>(Cint(10.0 * marked / n)), 1, 10);
}

int PickFromList(State& s, const std::vector<std::string>& entries, int n, int offset, int background,
                 int foreground, std::string_view title) {
  Ui& ui = s.ui;
  n = std::clamp(n, 0, static_cast<int>(entries.size()));
  // The box's buttons take handles that a window underneath may be using
  // (the results browser keeps its scroll bars and buttons at 41-48); they
  // are handed back when the box closes.
  std::array<Button, kLastButton - kFirstButton + 1> underneath;
  std::copy(ui.buttons.begin() + kFirstButton, ui.buttons.begin() + kLastButton + 1, underneath.begin());
  const int window = BoxWindow(ui);
  OpenWindow(ui, window, 4, 26 + offset, 20, 54 + offset, foreground, background, foreground, background, 15, false,
             false, false, true, 1, title);
  if (CurrentWindow(ui) != window) return 0;  // an offset that puts the box off the screen
  DrawWindowBox(ui, 1, 6, 14, 24);
  OpenButton(ui, kScroll, 1, "", 2, 24, 13, 24, btn::kVScroll);
  OpenButton(ui, kOk, 2, "OK", 16, 6, 0, 0, btn::kCommand);
  OpenButton(ui, kCancel, 1, "Cancel", 16, 15, 0, 0, btn::kCommand);
  OpenButton(ui, kAbove, 1, "", 1, 8, 1, 22, btn::kArea);
  OpenButton(ui, kEntries, 1, "", 2, 7, 13, 23, btn::kArea);
  OpenButton(ui, kBelow, 1, "", 14, 8, 14, 22, btn::kArea);

  ListPosition p;
  int focus = kOnList;
  int clicks = 0;  // clicks in a row on the marked entry
  int result = -1;
  const int windowTop = ui.windows[window].row1;
  auto chosen = [&] { return n >= 1 ? std::clamp(p.Marked(), 1, n) : 0; };
  DrawEntries(ui, window, entries, n, p);
  while (result < 0) {
    WaitForEvent(ui, focus == kOnList ? 0 : focus == kOnOk ? kOk : kCancel, 0, 1);
    const int event = LastEvent(ui, 0);
    bool entryClick = false;
    switch (event) {
      case ev::kUp:
      case ev::kLeft:
        if (focus == kOnList) ListUp(p);
        break;
      case ev::kDown:
      case ev::kRight:
        if (focus == kOnList) ListDown(p, n);
        break;
      case ev::kPgUp: ListPageUp(p); break;
      case ev::kPgDn: ListPageDown(p, n); break;
      case ev::kHome: ListJump(p, n, 1); break;
      case ev::kEnd: ListJump(p, n, 10); break;
      case ev::kEnter:
      case ev::kSpace:
        result = focus == kOnCancel ? 0 : chosen();
        break;
      case ev::kEsc: result = 0; break;
      case ev::kTab:
        focus = (focus + 1) % 3;
        MarkDefault(ui, focus);
        break;
      case ev::kShiftTab:
        focus = (focus + 2) % 3;
        MarkDefault(ui, focus);
        break;
      case ev::kButton: {
        const int b = LastEvent(ui, 1);
        if (b == kOk) result = chosen();
        if (b == kCancel) result = 0;
        if (b == kScroll) {
          const int at = LastEvent(ui, 19);
          if (at == -1) ListUp(p);
          else if (at == -2) ListDown(p, n);
          else ListJump(p, n, at);
        }
        break;
      }
      case ev::kArea: {
        const int b = LastEvent(ui, 1);
        if (b == kAbove) ListUp(p);
        if (b == kBelow) ListDown(p, n);
        if (b == kEntries && n >= 1) {
          const int row = std::clamp(LastEvent(ui, 17) - windowTop, 1, kListRows);
          const int target = std::min(row, n - p.top + 1);
          entryClick = true;
          if (p.top + target - 1 == p.Marked()) {
            if (++clicks > kClicksToChoose) result = chosen();
          } else {
            clicks = 0;
            p.row = target;
          }
        }
        break;
      }
      default:
        break;  // F1 and the rest do nothing
    }
    if (!entryClick) clicks = 0;
    if (result < 0) DrawEntries(ui, window, entries, n, p);
  }
  CloseWindow(ui, window);
  for (int h = kFirstButton; h <= kLastButton; ++h) {
    const Button& b = underneath[static_cast<size_t>(h - kFirstButton)];
    if (b.open && ui.windows[b.window].open) ui.buttons[h] = b;
  }
  DrawStatusLine(s);
  return result;
}

}  // namespace tav
