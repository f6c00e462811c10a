#include "graphics/text.h"

#include <algorithm>
#include <string>

namespace tav {

namespace {
#include "graphics/fontdata.inc"

struct Colours {
  int glyph, cell;
  bool paintCell;
};

Colours ModeColours(const GraphicsScreen& g, int mode) {
  const int fore = g.textColour & 15, back = (g.textColour >> 4) & 15;
  mode = std::clamp(mode, -2, 2);
  if (mode == 0) mode = 1;
  const bool swap = mode < 0;
  return {swap ? back : fore, swap ? fore : back, mode == 1 || mode == -1};
}

bool OnScreen(const GraphicsScreen& g, int x, int y) {
  return x >= 0 && y >= 0 && x < g.frame.width && y < g.frame.height;
}

}  // namespace

const unsigned char* Glyph8x8(unsigned char ch) { return kGlyphs8x8[ch]; }
const unsigned char* Glyph8x14(unsigned char ch) { return kGlyphs8x14[ch]; }

void SelectFont8x8(GraphicsScreen& g) {
  g.font8x14 = false;
  g.charAdvance = 8;
}

void SelectFont8x14(GraphicsScreen& g) {
  g.font8x14 = true;
  g.charAdvance = 8;
}

void SetCharAdvance(GraphicsScreen& g, int n) {
  if (n != 0) g.charAdvance = n;
}

void SetTextColour(GraphicsScreen& g, int c) { g.textColour = c & 0xFF; }

void DrawText(GraphicsScreen& g, std::string_view text, int x, int y, int mode) {
  if (!OnScreen(g, x, y)) return;
  const Colours col = ModeColours(g, mode);
  const bool tall = g.font8x14 && g.frame.height > 200;
  for (size_t i = 0; i < text.size(); ++i) {
    const int cx = x + static_cast<int>(i) * g.charAdvance;
    if (cx >= g.frame.width || cx < 0) break;
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    const bool use14 = tall && ch < 128;
    const unsigned char* rows = use14 ? Glyph8x14(ch) : Glyph8x8(ch);
    const int height = use14 ? 14 : 8;
    for (int r = 0; r < height; ++r)
      for (int b = 0; b < 8; ++b) {
        const bool on = rows[r] >> (7 - b) & 1;
        if (on)
          PutScreenPixel(g, cx + b, y + r, col.glyph);
        else if (col.paintCell)
          PutScreenPixel(g, cx + b, y + r, col.cell);
      }
  }
  // Kept as characters too, for displays too coarse to show the glyphs.
  g.frame.NoteText({.x = x, .y = y, .text = std::string(text), .fore = col.glyph & 15,
                    .back = col.paintCell ? (col.cell & 15) : -1, .advance = g.charAdvance,
                    .charHeight = tall ? 14 : 8});
}

void DrawTextUp(GraphicsScreen& g, std::string_view text, int x, int y, int mode) {
  if (!OnScreen(g, x, y)) return;
  const Colours col = ModeColours(g, mode);
  for (size_t i = 0; i < text.size(); ++i) {
    const int cy = y - static_cast<int>(i) * g.charAdvance;
    if (cy < 0 || cy >= g.frame.height) break;
    const unsigned char* rows = Glyph8x8(static_cast<unsigned char>(text[i]));
    // Glyph row r becomes column x + r; glyph column b becomes row cy - b.
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b) {
        const bool on = rows[r] >> (7 - b) & 1;
        if (on)
          PutScreenPixel(g, x + r, cy - b, col.glyph);
        else if (col.paintCell)
          PutScreenPixel(g, x + r, cy - b, col.cell);
      }
  }
  g.frame.NoteText({.x = x, .y = y, .text = std::string(text), .fore = col.glyph & 15,
                    .back = col.paintCell ? (col.cell & 15) : -1, .advance = g.charAdvance, .charHeight = 8,
                    .up = true});
}

}  // namespace tav
