#include <algorithm>

#include "ui/toolkit.h"

namespace tav {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The alert opens on the first free window handle; its buttons are its own
// 1 to 3, whatever the windows beneath use.
int FirstFreeWindow(const Ui& ui) {
  for (int h = 1; h <= kMaxWindows; ++h)
    if (!ui.windows[h].open) return h;
  return 0;
}

}  // namespace

int ShowAlert(Ui& ui, const AlertSpec& a) {
  const int row1 = a.rows.first, row2 = a.rows.last, col1 = a.cols.first, col2 = a.cols.last;
  if (!(row1 > 1 && row2 < 26 && col1 > 0 && col2 < 81)) return 0;
  std::vector<std::string> labels{std::string(a.buttons[0]), std::string(a.buttons[1]), std::string(a.buttons[2])};
  if (labels[0].empty()) {
    labels = {"OK"};
  } else if (labels[1].empty()) {
    labels.resize(1);
  } else if (labels[2].empty()) {
    labels.resize(2);
  }
  const int width = col2 - col1 + 1, height = row2 - row1 + 1;
  int need = 3;
  for (const auto& l : labels) need += static_cast<int>(l.size()) + 7;
  if (width < need || height <= 2) return 0;

  const int win = FirstFreeWindow(ui);
  if (win == 0) return 0;
  if (!OpenWindow(ui, win, {.rows = a.rows, .cols = a.cols, .text = a.colors, .frame = a.colors, .modal = true,
                            .title = a.title}))
    return 0;
  DrawWindowLine(ui, height - 1);

  // Lines are separated by "|"; a final "|" is implied.
  SetPrintPosition(ui, 1, 1);
  const std::string_view text = a.text;
  for (size_t start = 0; start < text.size();) {
    size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) bar = text.size();
    PrintInWindow(ui, a.style, text.substr(start, bar - start));
    start = bar + 1;
  }

  const int n = static_cast<int>(labels.size());
  int total = 4 * n;
  for (const auto& l : labels) total += static_cast<int>(l.size());
  const int gap = (width - total) / (n + 1);
  std::vector<int> cols{gap + 1};
  if (n > 1) cols.push_back(static_cast<int>(labels[0].size()) + 2 * gap + 5);
  if (n > 2) cols.push_back(static_cast<int>(labels[0].size() + labels[1].size()) + 3 * gap + 9);
  for (int i = 0; i < n; ++i)
    OpenButton(ui, i + 1, CommandButton(labels[i], height, cols[i], i == 0 ? Look::Default : Look::Normal));

  int focus = 1, result = -1;
  auto moveFocus = [&](int to) {
    SetButtonState(ui, focus, Look::Normal);
    focus = (to - 1 + n) % n + 1;
    SetButtonState(ui, focus, Look::Default);
  };
  while (result < 0) {
    const UiEvent e = WaitForEvent(ui, {.button = focus});
    switch (e.code) {
      case Event::Button:
        if (e.button >= 1 && e.button <= n) result = e.button;
        break;
      case Event::Enter:
      case Event::Space:
        result = focus;
        break;
      case Event::Tab:
      case Event::Right:
        moveFocus(focus + 1);
        break;
      case Event::ShiftTab:
      case Event::Left:
        moveFocus(focus - 1);
        break;
      case Event::Esc:
        result = 0;
        for (int i = 0; i < n; ++i)
          if (Upper(labels[i]) == "CANCEL") result = i + 1;
        break;
      default:
        break;
    }
  }
  CloseWindow(ui, win);
  return result;
}

}  // namespace tav
