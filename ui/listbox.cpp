#include "ui/listbox.h"

#include <algorithm>
#include <array>

#include "shell/desktop.h"
#include "shell/state.h"
#include "util/basic.h"

namespace tav {
namespace {

constexpr int kWindow = 8;
constexpr int kScroll = 41, kOk = 42, kCancel = 43, kAbove = 44, kEntries = 45, kBelow = 46;
constexpr int kShown = 15;  // characters of an entry on screen
constexpr int kClicksToChoose = 5;

enum Focus { kOnList = 0, kOnOk = 1, kOnCancel = 2 };

void DrawEntries(Ui& ui, const Window& w, const std::vector<std::string>& entries, int n, const ListPosition& p) {
  const unsigned char normal = MakeAttr(w.textFore, w.textBack);
  HideMouse(ui);
  for (int i = 1; i <= kListRows; ++i) {
    const int entry = p.top + i - 1;
    const bool exists = entry >= 1 && entry <= n;
    const std::string text = exists ? PadTo(entries[entry - 1], kShown) : std::string(kShown, ' ');
    PutText(ui, w.row1 + i, w.col1 + 7, text, exists && i == p.row ? MakeAttr(0, 7) : normal);
  }
  ShowMouse(ui);
  SetScrollPosition(ui, kScroll, ListScrollPosition(p, n));
}

void MarkDefault(Ui& ui, int focus) {
  SetButtonState(ui, kOk, focus == kOnCancel ? Look::Normal : Look::Default);
  SetButtonState(ui, kCancel, focus == kOnCancel ? Look::Default : Look::Normal);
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
  if (!OpenWindow(ui, kWindow, {.rows = {4, 20}, .cols = {26 + offset, 54 + offset}, .text = {foreground, background},
                                .frame = {foreground, background}, .modal = true, .title = title}))
    return 0;  // an offset that puts the box off the screen
  const Window& window = *FindWindow(ui, kWindow);
  DrawWindowBox(ui, 1, 6, 14, 24);
  OpenButton(ui, kScroll, VScrollBar(24, 2, 13));
  OpenButton(ui, kOk, CommandButton("OK", 16, 6, Look::Default));
  OpenButton(ui, kCancel, CommandButton("Cancel", 16, 15));
  OpenButton(ui, kAbove, AreaButton(1, 8, 1, 22));
  OpenButton(ui, kEntries, AreaButton(2, 7, 13, 23));
  OpenButton(ui, kBelow, AreaButton(14, 8, 14, 22));

  ListPosition p;
  int focus = kOnList;
  int clicks = 0;  // clicks in a row on the marked entry
  int result = -1;
  const int windowTop = window.row1;
  auto chosen = [&] { return n >= 1 ? std::clamp(p.Marked(), 1, n) : 0; };
  DrawEntries(ui, window, entries, n, p);
  while (result < 0) {
    const UiEvent e = WaitForEvent(ui, {.button = focus == kOnList ? 0 : focus == kOnOk ? kOk : kCancel});
    bool entryClick = false;
    switch (e.code) {
      case Event::Up:
      case Event::Left:
        if (focus == kOnList) ListUp(p);
        break;
      case Event::Down:
      case Event::Right:
        if (focus == kOnList) ListDown(p, n);
        break;
      case Event::PgUp: ListPageUp(p); break;
      case Event::PgDn: ListPageDown(p, n); break;
      case Event::Home: ListJump(p, n, 1); break;
      case Event::End: ListJump(p, n, 10); break;
      case Event::Enter:
      case Event::Space:
        result = focus == kOnCancel ? 0 : chosen();
        break;
      case Event::Esc: result = 0; break;
      case Event::Tab:
        focus = (focus + 1) % 3;
        MarkDefault(ui, focus);
        break;
      case Event::ShiftTab:
        focus = (focus + 2) % 3;
        MarkDefault(ui, focus);
        break;
      case Event::Button: {
        const int b = e.button;
        if (b == kOk) result = chosen();
        if (b == kCancel) result = 0;
        if (b == kScroll) {
          const int at = e.scroll;
          if (at == -1) ListUp(p);
          else if (at == -2) ListDown(p, n);
          else ListJump(p, n, at);
        }
        break;
      }
      case Event::Area: {
        const int b = e.button;
        if (b == kAbove) ListUp(p);
        if (b == kBelow) ListDown(p, n);
        if (b == kEntries && n >= 1) {
          const int row = std::clamp(e.mouseRow - windowTop, 1, kListRows);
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
  CloseWindow(ui, kWindow);
  DrawStatusLine(s);
  return result;
}

}  // namespace tav
