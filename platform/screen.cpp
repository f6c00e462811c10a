#include "platform/platform.h"

namespace tav {

std::string ScreenBuffer::Text(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len && c <= kScreenCols; ++c) out.push_back(static_cast<char>(At(row, c).ch));
  return out;
}

}  // namespace tav

namespace tav {
namespace {

PixelRect TextBox(const PixelText& t) {
  const int len = static_cast<int>(t.text.size()) * t.advance;
  if (t.up) return {t.x, t.y - len + 1, t.x + t.charHeight - 1, t.y};
  return {t.x, t.y, t.x + len - 1, t.y + t.charHeight - 1};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return !a.Empty() && !b.Empty() && a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

// Whether most of a character's box lies under another: its centre does.
bool CentreIn(const PixelRect& ch, const PixelRect& box) {
  const int cx2 = ch.x1 + ch.x2, cy2 = ch.y1 + ch.y2;  // doubled, to stay whole
  return cx2 >= 2 * box.x1 && cx2 <= 2 * box.x2 && cy2 >= 2 * box.y1 && cy2 <= 2 * box.y2;
}

// The characters of old that box does not cover, as texts of their own: a
// text drawn over part of another leaves the rest of it on the picture (a
// character only clipped at its edge stays readable, and stays).
void KeepUncovered(const PixelText& old, const PixelRect& box, std::vector<PixelText>& out) {
  PixelText run = old;
  run.text.clear();
  const int n = static_cast<int>(old.text.size());
  for (int i = 0; i <= n; ++i) {
    PixelText one = old;
    one.text = i < n ? old.text.substr(static_cast<size_t>(i), 1) : std::string();
    if (old.up) {
      one.y = old.y - i * old.advance;
    } else {
      one.x = old.x + i * old.advance;
    }
    if (i < n && !CentreIn(TextBox(one), box)) {
      if (run.text.empty()) run.x = one.x, run.y = one.y;
      run.text += one.text;
    } else if (!run.text.empty()) {
      out.push_back(run);
      run.text.clear();
    }
  }
}

}  // namespace

void PixelFrame::NoteText(PixelText t) {
  const PixelRect box = TextBox(t);
  std::vector<PixelText> kept;
  kept.reserve(texts.size() + 1);
  for (const PixelText& old : texts) {
    if (Overlap(TextBox(old), box)) {
      KeepUncovered(old, box, kept);
    } else {
      kept.push_back(old);
    }
  }
  if (!t.text.empty()) kept.push_back(std::move(t));
  texts = std::move(kept);
}

}  // namespace tav
