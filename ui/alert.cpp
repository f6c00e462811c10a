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

namespace {

class Alert {
 public:
  Alert(Ui& ui, const AlertSpec& a) : ui_(ui), a_(a) {}

  int Run() {
    if (!Open()) return 0;
    while (result_ < 0) {
      const UiEvent e = WaitForEvent(ui_, {.button = focus_});
      switch (e.code) {
        case Event::Button:
          if (e.button >= 1 && e.button <= Count()) result_ = e.button;
          break;
        case Event::Enter:
        case Event::Space: result_ = focus_; break;
        case Event::Tab:
        case Event::Right: MoveFocus(focus_ + 1); break;
        case Event::ShiftTab:
        case Event::Left: MoveFocus(focus_ - 1); break;
        case Event::Esc: result_ = CancelButton(); break;
        default: break;
      }
    }
    CloseWindow(ui_, window_);
    return result_;
  }

 private:
  int Count() const { return static_cast<int>(labels_.size()); }

  // False when the box lies outside the screen or is too small for its
  // buttons: nothing is shown then.
  bool Open() {
    const int row1 = a_.rows.first, row2 = a_.rows.last, col1 = a_.cols.first, col2 = a_.cols.last;
    if (!(row1 > 1 && row2 < 26 && col1 > 0 && col2 < 81)) return false;
    labels_ = {std::string(a_.buttons[0]), std::string(a_.buttons[1]), std::string(a_.buttons[2])};
    if (labels_[0].empty()) {
      labels_ = {"OK"};
    } else if (labels_[1].empty()) {
      labels_.resize(1);
    } else if (labels_[2].empty()) {
      labels_.resize(2);
    }
    const int width = col2 - col1 + 1, height = row2 - row1 + 1;
    int need = 3;
    for (const auto& l : labels_) need += static_cast<int>(l.size()) + 7;
    if (width < need || height <= 2) return false;

    window_ = FirstFreeWindow(ui_);
    if (window_ == 0) return false;
    if (!OpenWindow(ui_, window_,
                    {.rows = a_.rows, .cols = a_.cols, .text = a_.colors, .frame = a_.colors, .modal = true,
                     .title = a_.title}))
      return false;
    DrawWindowLine(ui_, height - 1);
    PrintLines();
    OpenButtons(width, height);
    return true;
  }

  // Lines are separated by "|"; a final "|" is implied.
  void PrintLines() {
    SetPrintPosition(ui_, 1, 1);
    const std::string_view text = a_.text;
    for (size_t start = 0; start < text.size();) {
      size_t bar = text.find('|', start);
      if (bar == std::string_view::npos) bar = text.size();
      PrintInWindow(ui_, a_.style, text.substr(start, bar - start));
      start = bar + 1;
    }
  }

  // Evenly spaced on the last row; the first is the default.
  void OpenButtons(int width, int height) {
    const int n = Count();
    int total = 4 * n;
    for (const auto& l : labels_) total += static_cast<int>(l.size());
    const int gap = (width - total) / (n + 1);
    std::vector<int> cols{gap + 1};
    if (n > 1) cols.push_back(static_cast<int>(labels_[0].size()) + 2 * gap + 5);
    if (n > 2) cols.push_back(static_cast<int>(labels_[0].size() + labels_[1].size()) + 3 * gap + 9);
    for (int i = 0; i < n; ++i)
      OpenButton(ui_, i + 1, CommandButton(labels_[i], height, cols[i], i == 0 ? Look::Default : Look::Normal));
  }

  void MoveFocus(int to) {
    SetButtonState(ui_, focus_, Look::Normal);
    focus_ = (to - 1 + Count()) % Count() + 1;
    SetButtonState(ui_, focus_, Look::Default);
  }

  // Esc chooses the button that says "Cancel", or none.
  int CancelButton() const {
    int r = 0;
    for (int i = 0; i < Count(); ++i)
      if (Upper(labels_[i]) == "CANCEL") r = i + 1;
    return r;
  }

  Ui& ui_;
  const AlertSpec& a_;
  std::vector<std::string> labels_;
  int window_ = 0;
  int focus_ = 1;
  int result_ = -1;
};

}  // namespace

int ShowAlert(Ui& ui, const AlertSpec& a) { return Alert(ui, a).Run(); }

}  // namespace tav
