#include <algorithm>

#include "ui/dialog.h"

namespace tav {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The buttons' texts: none gives "OK", and a text after an empty one is
// dropped.
std::vector<std::string> Labels(const AlertSpec& a) {
  std::vector<std::string> labels = {std::string(a.buttons[0]), std::string(a.buttons[1]), std::string(a.buttons[2])};
  if (labels[0].empty()) return {"OK"};
  if (labels[1].empty()) labels.resize(1);
  else if (labels[2].empty()) labels.resize(2);
  return labels;
}

}  // namespace

int ShowAlert(Ui& ui, const AlertSpec& a) {
  const int row1 = a.rows.first, row2 = a.rows.last, col1 = a.cols.first, col2 = a.cols.last;
  if (!(row1 > 1 && row2 < 26 && col1 > 0 && col2 < 81)) return 0;
  const std::vector<std::string> labels = Labels(a);
  const int n = static_cast<int>(labels.size());
  const int width = col2 - col1 + 1, height = row2 - row1 + 1;
  // Nothing is shown when the box is too small for its buttons.
  int need = 3;
  for (const auto& l : labels) need += static_cast<int>(l.size()) + 7;
  if (width < need || height <= 2) return 0;

  Dialog<int> d(ui, {.rows = a.rows, .cols = a.cols, .text = a.colors, .frame = a.colors, .modal = true,
                     .title = a.title});
  if (!d.IsOpen()) return 0;
  d.Line(height - 1);
  // Lines are separated by "|"; a final "|" is implied.
  d.MoveTo(1, 1);
  const std::string_view text = a.text;
  for (size_t start = 0; start < text.size();) {
    size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) bar = text.size();
    d.Print(text.substr(start, bar - start), a.style);
    start = bar + 1;
  }
  // Evenly spaced on the last row; the first has the focus.
  int total = 4 * n;
  for (const auto& l : labels) total += static_cast<int>(l.size());
  const int gap = (width - total) / (n + 1);
  std::vector<int> cols{gap + 1};
  if (n > 1) cols.push_back(static_cast<int>(labels[0].size()) + 2 * gap + 5);
  if (n > 2) cols.push_back(static_cast<int>(labels[0].size() + labels[1].size()) + 3 * gap + 9);
  for (int i = 0; i < n; ++i)
    d.AddButton(labels[static_cast<size_t>(i)], height, cols[static_cast<size_t>(i)], i + 1,
                i == 0 ? Look::Default : Look::Normal);
  d.OnKey(Event::Right, [&d] { d.FocusNext(); });
  d.OnKey(Event::Left, [&d] { d.FocusPrevious(); });
  // Esc chooses the button that says "Cancel", or none.
  int cancel = 0;
  for (int i = 0; i < n; ++i)
    if (Upper(labels[static_cast<size_t>(i)]) == "CANCEL") cancel = i + 1;
  d.OnKey(Event::Esc, [&d, cancel] { d.End(cancel); });
  return d.Execute();
}

}  // namespace tav
