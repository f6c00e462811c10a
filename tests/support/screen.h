#pragma once
// Expected screens as text: rows of UTF-8 glyphs compared with what the
// headless screen shows, with a row-by-row difference on failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"

namespace tav::test {

// Expected rows, top to bottom, as UTF-8 glyphs.
using Screen = std::vector<std::string>;

// The part of the screen compared: rows from `row` on, each `width` cells
// from column `col`.
struct ScreenArea {
  int row = 1;
  int col = 1;
  int width = kScreenCols;
};

// Glyphs (code points) in a UTF-8 text.
inline int GlyphCount(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// Byte offset of glyph number `glyph` (0-based) in a UTF-8 text.
inline size_t GlyphOffset(const std::string& text, int glyph) {
  size_t i = 0;
  for (int g = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && g++ == glyph) break;
  return i;
}

// The screen shows `rows` in the area. An expected row shorter than the
// area is that text followed by blanks. Use with a named Screen so that a
// failure prints the difference, not the table:
//   const test::Screen expected = {"row 3", "row 4"};
//   EXPECT_TRUE(test::ScreenIs(h.plat, expected, {.row = 3}));
inline ::testing::AssertionResult ScreenIs(const HeadlessPlatform& plat, const Screen& rows, ScreenArea area = {}) {
  std::string diff;
  int wrong = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = area.row + static_cast<int>(i);
    std::string want = rows[i];
    const int glyphs = GlyphCount(want);
    if (glyphs < area.width) want += std::string(static_cast<size_t>(area.width - glyphs), ' ');
    const std::string got = plat.Text(r, area.col, area.width);
    if (got == want) continue;
    ++wrong;
    int col = 0;  // first glyph that differs
    while (GlyphOffset(got, col) < got.size() &&
           got.compare(GlyphOffset(got, col), GlyphOffset(got, col + 1) - GlyphOffset(got, col), want,
                       GlyphOffset(want, col), GlyphOffset(want, col + 1) - GlyphOffset(want, col)) == 0)
      ++col;
    diff += "row " + std::to_string(r) + ", column " + std::to_string(area.col + col) + ":\n  expected |" + want +
            "|\n  actual   |" + got + "|\n            " + std::string(static_cast<size_t>(col), ' ') + "^\n";
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " of " << rows.size() << " rows differ\n" << diff;
}

// The rows the screen shows in the area, as ScreenIs expects them.
inline Screen ScreenRows(const HeadlessPlatform& plat, int rows, ScreenArea area = {}) {
  Screen out;
  for (int r = 0; r < rows; ++r) out.push_back(plat.Text(area.row + r, area.col, area.width));
  return out;
}

}  // namespace tav::test
