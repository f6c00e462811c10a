#include "ui/listbox.h"

#include <algorithm>
#include <array>

#include "ui/dialog.h"
#include "util/basic.h"

namespace tav {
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
  ListShow(p, n, t <= 1 ? 1 : t >= 10 ? n : static_cast<int>(Cint(static_cast<double>(n) * t / 10)));
}

void ListShow(ListPosition& p, int n, int u) {
  if (n < 1) return;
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

int PickFromList(Ui& ui, const std::vector<std::string>& entries, int n, int offset, int background,
                 int foreground, std::string_view title) {
  Dialog<int> d(ui, {.rows = {4, 20}, .cols = {26 + offset, 54 + offset}, .text = {foreground, background},
                     .frame = {foreground, background}, .modal = true, .title = title});
  if (!d.IsOpen()) return 0;  // an offset that puts the box off the screen
  n = std::clamp(n, 0, static_cast<int>(entries.size()));
  // Under the list, the marked entry whole: the list shows 15 characters.
  const ListBox list = d.AddList({.row = 1, .col = 6, .wholeRow = 15, .wholeCol = 2, .wholeWidth = 27},
                                 {entries.begin(), entries.begin() + n});
  const Button ok = d.AddButton("OK", 16, 6, Look::Default);
  d.AddButton("Cancel", 16, 15, 0);
  d.SetDefault(ok);
  const auto choose = [&] { d.End(list.Marked()); };
  list.OnChoose(choose);
  ok.OnPress(choose);
  return d.Execute();
}

}  // namespace tav
