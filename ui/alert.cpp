#include <algorithm>

#include "ui/toolkit.h"

namespace tav {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

int FreeWindow(const Ui& ui) {
  for (int h = 1; h <= kMaxWindows; ++h)
    if (!ui.windows[h].open) return h;
  return 0;
}

int FreeButton(const Ui& ui, int after) {
  for (int h = after + 1; h <= kMaxButtons; ++h)
    if (!ui.buttons[h].open) return h;
  return 0;
}

}  // namespace

int ShowAlert(Ui& ui, int style, std::string_view text, int row1, int col1, int row2, int col2,
              std::string_view button1, std::string_view button2, std::string_view button3, int fore, int back,
              std::string_view title) {
  if (!(row1 > 1 && row2 < 26 && col1 > 0 && col2 < 81)) return 0;
  std::vector<std::string> labels{std::string(button1), std::string(button2), std::string(button3)};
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

  const int win = FreeWindow(ui);
  if (win == 0) return 0;
  OpenWindow(ui, win, row1, col1, row2, col2, fore, back, fore, back, 15, false, false, false, true, 1, title);
  if (!ui.windows[win].open) return 0;
  DrawWindowLine(ui, height - 1);

  // Lines are separated by "|"; a final "|" is implied.
  SetPrintPosition(ui, 1, 1);
  for (size_t start = 0; start < text.size();) {
    size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) bar = text.size();
    PrintInWindow(ui, style, text.substr(start, bar - start));
    start = bar + 1;
  }

  const int n = static_cast<int>(labels.size());
  int total = 4 * n;
  for (const auto& l : labels) total += static_cast<int>(l.size());
  const int gap = (width - total) / (n + 1);
  std::vector<int> cols{gap + 1};
  if (n > 1) cols.push_back(static_cast<int>(labels[0].size()) + 2 * gap + 5);
  if (n > 2) cols.push_back(static_cast<int>(labels[0].size() + labels[1].size()) + 3 * gap + 9);
  std::vector<int> handles;
  int h = 0;
  for (int i = 0; i < n; ++i) {
    h = FreeButton(ui, h);
    handles.push_back(h);
    OpenButton(ui, h, i == 0 ? 2 : 1, labels[i], height, cols[i], 0, 0, btn::kCommand);
  }

  int focus = 0, result = -1;
  auto moveFocus = [&](int to) {
    SetButtonState(ui, handles[focus], 1);
    focus = (to + n) % n;
    SetButtonState(ui, handles[focus], 2);
  };
  while (result < 0) {
    WaitForEvent(ui, handles[focus], 0, 1);
    switch (LastEvent(ui, 0)) {
      case ev::kButton: {
        const int b = LastEvent(ui, 1);
        for (int i = 0; i < n; ++i)
          if (handles[i] == b) result = i + 1;
        break;
      }
      case ev::kEnter:
      case ev::kSpace:
        result = focus + 1;
        break;
      case ev::kTab:
      case ev::kRight:
        moveFocus(focus + 1);
        break;
      case ev::kShiftTab:
      case ev::kLeft:
        moveFocus(focus - 1);
        break;
      case ev::kEsc:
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
