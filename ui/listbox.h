#pragma once
// The common pick-list box: a modal window with up to twelve visible
// entries, a scroll bar and "OK" / "Cancel".
#include <string>
#include <string_view>
#include <vector>

namespace tav {

struct Ui;

// Where the mark stands: top is the number of the first visible entry, row
// the mark's place among the twelve visible rows (both from 1).
struct ListPosition {
  int top = 1;
  int row = 1;
  int Marked() const { return top + row - 1; }
};

inline constexpr int kListRows = 12;

// The moves of the list box over n entries.
void ListUp(ListPosition& p);
void ListDown(ListPosition& p, int n);
void ListPageUp(ListPosition& p);
void ListPageDown(ListPosition& p, int n);
// Jump to scroll-bar position t (1-10).
void ListJump(ListPosition& p, int n, int t);
// Mark entry u (1..n), scrolling as little as will show it.
void ListShow(ListPosition& p, int n, int u);
// Scroll-bar position (1-10) for the marked entry.
int ListScrollPosition(const ListPosition& p, int n);

// Shows entries 1..n (n is cut to the entries given) in the box at columns
// 26 + offset to 54 + offset, in foreground on background, and returns the
// number of the chosen entry, or 0 when cancelled or when there is nothing
// to choose.
int PickFromList(Ui& ui, const std::vector<std::string>& entries, int n, int offset, int background,
                 int foreground, std::string_view title);

}  // namespace tav
