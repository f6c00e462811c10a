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

}  // namespace

void PixelFrame::NoteText(PixelText t) {
  const PixelRect box = TextBox(t);
  std::erase_if(texts, [&](const PixelText& old) { return Overlap(TextBox(old), box); });
  if (!t.text.empty()) texts.push_back(std::move(t));
}

}  // namespace tav
