// Text on the graphics screen: the four modes, the two fonts, upward text,
// the advance and the edges.
#include <gtest/gtest.h>

#include <string>

#include "graphics/text.h"

namespace tav {
namespace {

GraphicsScreen Screen(GraphicsMode mode = GraphicsMode::Vga480, int fill = 0) {
  GraphicsScreen g;
  SetGraphicsMode(g, mode);
  ClearScreen(g, fill);
  return g;
}

std::string Row(const GraphicsScreen& g, int y, int x1, int x2) {
  std::string s;
  for (int x = x1; x <= x2; ++x) s += "0123456789abcdef"[g.frame.At(x, y)];
  return s;
}

TEST(GraphicsText, FontsAreTheCodePage437Shapes) {
  // A few shapes that tell the tables apart from a wrong code page.
  EXPECT_EQ(Glyph8x8(0xDB)[0], 0xFF) << "full block";
  EXPECT_EQ(Glyph8x8(0xDB)[7], 0xFF);
  EXPECT_EQ(Glyph8x14(0xDB)[13], 0xFF);
  EXPECT_EQ(Glyph8x8(' ')[3], 0);
  EXPECT_EQ(Glyph8x8(0xC4)[3] | Glyph8x8(0xC4)[4], 0xFF) << "single horizontal line";
  EXPECT_EQ(Glyph8x8(0xB3)[0], Glyph8x8(0xB3)[7]) << "single vertical line";
  EXPECT_NE(Glyph8x8(0xB3)[0], 0);
  EXPECT_NE(Glyph8x8(0xE3)[0] | Glyph8x8(0xE3)[2], 0) << "pi";
  EXPECT_NE(Glyph8x8(0x01)[0], 0) << "smiling face";
  EXPECT_NE(std::string(reinterpret_cast<const char*>(Glyph8x8(0xF8)), 8),
            std::string(reinterpret_cast<const char*>(Glyph8x8(0xB0)), 8));
}

TEST(GraphicsText, ModesPaintTheCellOrTheGlyphInSwappedColours) {
  // "A" in the 8x8 font: row 0 is ..###..., row 7 empty.
  struct Case {
    int mode;
    std::string row0, row7;  // x 10..17 over a screen of colour 1
  } cases[] = {
      {1, "77444777", "77777777"},  {2, "11444111", "11111111"},  {-1, "44777444", "44444444"},
      {-2, "11777111", "11111111"}, {5, "11444111", "11111111"},  {-9, "11777111", "11111111"},
  };
  for (const Case& c : cases) {
    GraphicsScreen g = Screen(GraphicsMode::Graph200, 1);
    SetTextColour(g, 0x74);
    DrawText(g, "A", 10, 20, c.mode);
    EXPECT_EQ(Row(g, 20, 10, 17), c.row0) << "mode " << c.mode;
    EXPECT_EQ(Row(g, 27, 10, 17), c.row7) << "mode " << c.mode;
    EXPECT_EQ(g.frame.At(10, 28), 1) << "the cell is 8 rows";
  }
}

TEST(GraphicsText, TallGlyphsOnlyForHorizontalTextOnTallScreensBelowCode128) {
  // "A" in 8x14 has its bar on row 8 and legs down to row 11.
  GraphicsScreen vga = Screen(GraphicsMode::Vga480, 1);
  SelectFont8x14(vga);
  SetTextColour(vga, 0x0E);
  DrawText(vga, "A\xDB", 0, 0, 1);
  EXPECT_EQ(Row(vga, 8, 0, 7), "eeeeeee0");
  EXPECT_EQ(Row(vga, 11, 0, 7), "ee000ee0");
  EXPECT_EQ(Row(vga, 13, 0, 7), "00000000") << "the cell is 14 rows";
  EXPECT_EQ(vga.frame.At(0, 14), 1);
  EXPECT_EQ(Row(vga, 7, 8, 15), "eeeeeeee") << "code 219 from the 8x8 table";
  EXPECT_EQ(Row(vga, 8, 8, 15), "11111111");
  // The same on the 200-line screen is the 8x8 "A".
  GraphicsScreen cga = Screen(GraphicsMode::Graph200, 1);
  SelectFont8x14(cga);
  SetTextColour(cga, 0x0E);
  DrawText(cga, "A", 0, 0, 1);
  EXPECT_EQ(Row(cga, 3, 0, 7), "eeeeeee0");
  EXPECT_EQ(Row(cga, 8, 0, 7), "11111111");
}

// Read-outs stay readable on coarse displays: each text drawn is kept as
// characters, a later text over it replaces it, and a cleared screen has none.
TEST(GraphicsText, TextsAreKeptAsCharactersUntilOverwrittenOrCleared) {
  GraphicsScreen g = Screen(GraphicsMode::Vga480);
  SetTextColour(g, 0x1E);
  DrawText(g, "MUF 12.3", 100, 40, 1);
  DrawTextUp(g, "MHz", 20, 150, 2);
  ASSERT_EQ(g.frame.texts.size(), 2u);
  EXPECT_EQ(g.frame.texts[0].text, "MUF 12.3");
  EXPECT_EQ(g.frame.texts[0].x, 100);
  EXPECT_EQ(g.frame.texts[0].fore, 14);
  EXPECT_FALSE(g.frame.texts[0].up);
  EXPECT_TRUE(g.frame.texts[1].up);
  DrawText(g, "MUF 14.0", 100, 40, 1);
  ASSERT_EQ(g.frame.texts.size(), 2u);
  EXPECT_EQ(g.frame.texts[1].text, "MUF 14.0") << "the new read-out replaces the old";
  ClearScreen(g, 0);
  EXPECT_TRUE(g.frame.texts.empty());
}

TEST(GraphicsText, AdvanceAndEdges) {
  GraphicsScreen g = Screen(GraphicsMode::Graph200);
  SetTextColour(g, 0x0F);
  SetCharAdvance(g, 7);
  SetCharAdvance(g, 0);  // leaves it
  DrawText(g, "\xDB\xDB", 0, 0, 2);
  EXPECT_EQ(Row(g, 0, 0, 15), "fffffffffffffff0") << "the second starts 7 on";
  SelectFont8x8(g);
  EXPECT_EQ(g.charAdvance, 8);

  GraphicsScreen e = Screen(GraphicsMode::Graph200);
  SetTextColour(e, 0x0F);
  DrawText(e, "\xDB\xDB\xDB", 628, 0, 2);  // the third would start at 644
  EXPECT_EQ(Row(e, 0, 628, 639), "ffffffffffff");
  DrawText(e, "\xDB", 640, 10, 1);
  DrawText(e, "\xDB", -1, 10, 1);
  DrawText(e, "\xDB", 0, 200, 1);
  DrawText(e, "\xDB", 10, -3, 1);
  for (int x = 0; x < 640; ++x) ASSERT_EQ(e.frame.At(x, 10), 0) << x;
  EXPECT_EQ(e.frame.At(10, 0), 0) << "a start above the screen draws nothing";
  DrawText(e, "\xDB", 0, 196, 1);  // cut at the bottom
  EXPECT_EQ(e.frame.At(0, 199), 15);
}

TEST(GraphicsText, UpwardTextTurnsEachGlyphAQuarterLeft) {
  // "L": a stroke down columns 1-2 and a foot on row 6. Turned, the stroke
  // lies along the bottom (rows y-1, y-2) and the foot stands at x+6.
  GraphicsScreen g = Screen(GraphicsMode::Graph200);
  SetTextColour(g, 0x0C);
  DrawTextUp(g, "L", 30, 60, 2);
  EXPECT_EQ(Row(g, 59, 30, 37), "ccccccc0");
  EXPECT_EQ(Row(g, 60, 30, 37), "c00000c0") << "glyph column 0: rows 0 and 6";
  EXPECT_EQ(Row(g, 54, 30, 37), "0000ccc0") << "glyph column 6: the serif and the foot";
  EXPECT_EQ(Row(g, 53, 30, 37), "00000000");
  EXPECT_EQ(g.frame.At(30, 61), 0) << "nothing below the start";
  // The next character one advance higher; mode 1 paints its whole cell.
  GraphicsScreen h = Screen(GraphicsMode::Graph200);
  SetTextColour(h, 0x20);
  SetCharAdvance(h, 10);
  DrawTextUp(h, "  ", 30, 60, 1);
  EXPECT_EQ(h.frame.At(30, 60), 2);
  EXPECT_EQ(h.frame.At(37, 53), 2);
  EXPECT_EQ(h.frame.At(30, 52), 0) << "the gap between the advances";
  EXPECT_EQ(h.frame.At(30, 50), 2);
  EXPECT_EQ(h.frame.At(30, 43), 2);
}

}  // namespace
}  // namespace tav
