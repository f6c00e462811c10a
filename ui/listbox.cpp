#include "ui/listbox.h"

#include <algorithm>
#include <array>

#include "ui/toolkit.h"
#include "util/basic.h"

namespace tav {
namespace {

constexpr int kWindow = 8;
constexpr int kScroll = 41, kOk = 42, kCancel = 43, kAbove = 44, kEntries = 45, kBelow = 46;
constexpr int kShown = 15;  // characters of an entry on screen
constexpr int kClicksToChoose = 5;

enum Focus { kOnList = 0, kOnOk = 1, kOnCancel = 2 };

void DrawEntries(Ui& ui, const Window& w, const std::vector<std::string>& entries, int n, const ListPosition& p) {
  const Attr normal = MakeAttr(w.textFore, w.textBack);  // with the blink bit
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

namespace {

class ListBox {
 public:
  ListBox(Ui& ui, const std::vector<std::string>& entries, int n, const std::function<void()>& redrawStatusLine)
      : ui_(ui),
        redrawStatusLine_(redrawStatusLine),
        entries_(entries),
        n_(std::clamp(n, 0, static_cast<int>(entries.size()))) {}

  int Run(int offset, int background, int foreground, std::string_view title) {
    if (!Open(offset, background, foreground, title)) return 0;  // an offset that puts the box off the screen
    while (result_ < 0) {
      const UiEvent e = WaitForEvent(ui_, {.button = focus_ == kOnList ? 0 : focus_ == kOnOk ? kOk : kCancel});
      bool entryClick = false;
      switch (e.code) {
        case Event::Up:
        case Event::Left:
          if (focus_ == kOnList) ListUp(p_);
          break;
        case Event::Down:
        case Event::Right:
          if (focus_ == kOnList) ListDown(p_, n_);
          break;
        case Event::PgUp: ListPageUp(p_); break;
        case Event::PgDn: ListPageDown(p_, n_); break;
        case Event::Home: ListJump(p_, n_, 1); break;
        case Event::End: ListJump(p_, n_, 10); break;
        case Event::Enter:
        case Event::Space: result_ = focus_ == kOnCancel ? 0 : Chosen(); break;
        case Event::Esc: result_ = 0; break;
        case Event::Tab: MoveFocus(1); break;
        case Event::ShiftTab: MoveFocus(2); break;
        case Event::Button: OnButton(e.button, e.scroll); break;
        case Event::Area: entryClick = OnArea(e.button, e.mouseRow); break;
        default: break;  // F1 and the rest do nothing
      }
      if (!entryClick) clicks_ = 0;
      if (result_ < 0) DrawEntries(ui_, *window_, entries_, n_, p_);
    }
    CloseWindow(ui_, kWindow);
    if (redrawStatusLine_) redrawStatusLine_();
    return result_;
  }

 private:
  bool Open(int offset, int background, int foreground, std::string_view title) {
    if (!OpenWindow(ui_, kWindow,
                    {.rows = {4, 20},
                     .cols = {26 + offset, 54 + offset},
                     .text = {foreground, background},
                     .frame = {foreground, background},
                     .modal = true,
                     .title = title}))
      return false;
    window_ = FindWindow(ui_, kWindow);
    DrawWindowBox(ui_, 1, 6, 14, 24);
    OpenButton(ui_, kScroll, VScrollBar(24, 2, 13));
    OpenButton(ui_, kOk, CommandButton("OK", 16, 6, Look::Default));
    OpenButton(ui_, kCancel, CommandButton("Cancel", 16, 15));
    OpenButton(ui_, kAbove, AreaButton(1, 8, 1, 22));
    OpenButton(ui_, kEntries, AreaButton(2, 7, 13, 23));
    OpenButton(ui_, kBelow, AreaButton(14, 8, 14, 22));
    DrawEntries(ui_, *window_, entries_, n_, p_);
    return true;
  }

  int Chosen() const { return n_ >= 1 ? std::clamp(p_.Marked(), 1, n_) : 0; }

  // Round the list, OK and Cancel.
  void MoveFocus(int by) {
    focus_ = (focus_ + by) % 3;
    MarkDefault(ui_, focus_);
  }

  void OnButton(int b, int scroll) {
    if (b == kOk) result_ = Chosen();
    if (b == kCancel) result_ = 0;
    if (b == kScroll) {
      if (scroll == -1) ListUp(p_);
      else if (scroll == -2) ListDown(p_, n_);
      else ListJump(p_, n_, scroll);
    }
  }

  // True for a click on the entries. Clicks in a row on the marked entry
  // choose it.
  bool OnArea(int b, int mouseRow) {
    if (b == kAbove) ListUp(p_);
    if (b == kBelow) ListDown(p_, n_);
    if (b != kEntries || n_ < 1) return false;
    const int row = std::clamp(mouseRow - window_->row1, 1, kListRows);
    const int target = std::min(row, n_ - p_.top + 1);
    if (p_.top + target - 1 == p_.Marked()) {
      if (++clicks_ > kClicksToChoose) result_ = Chosen();
    } else {
      clicks_ = 0;
      p_.row = target;
    }
    return true;
  }

  Ui& ui_;
  const std::function<void()>& redrawStatusLine_;
  const std::vector<std::string>& entries_;
  const int n_;
  const Window* window_ = nullptr;
  ListPosition p_;
  int focus_ = kOnList;
  int clicks_ = 0;  // clicks in a row on the marked entry
  int result_ = -1;
};

}  // namespace

int PickFromList(Ui& ui, const std::vector<std::string>& entries, int n, int offset, int background,
                 int foreground, std::string_view title, const std::function<void()>& redrawStatusLine) {
  return ListBox(ui, entries, n, redrawStatusLine).Run(offset, background, foreground, title);
}

}  // namespace tav
