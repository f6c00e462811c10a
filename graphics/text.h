#pragma once
// Text on the graphics screen in the PC's 8x8 and 8x14 glyphs (code page
// 437). Positions are screen pixels: (x, y) is the top left pixel of the
// first character. Text is clipped to the screen, not to the viewport.
#include <string_view>

#include "graphics/screen.h"

namespace tav {

// Both choose the glyph set and set the advance to 8 pixels.
void SelectFont8x8(GraphicsScreen& g);
void SelectFont8x14(GraphicsScreen& g);
// Pixels from one character to the next; 0 leaves it as it is.
void SetCharAdvance(GraphicsScreen& g, int n);
// Low nibble foreground, high nibble background (0x74: red on light grey).
void SetTextColour(GraphicsScreen& g, int c);

// Mode 1 paints the whole cell (glyph in the foreground, the rest in the
// background), mode 2 only the glyph pixels; -1 and -2 swap the colours;
// beyond +-2 counts as +-2. Characters that would start right of the
// screen are not drawn; nothing is drawn when (x, y) is off the screen.
// The 8x14 glyphs serve codes 0-127 of horizontal text on screens taller
// than 200 lines; codes 128-255 and everything else use the 8x8 glyphs.
void DrawText(GraphicsScreen& g, std::string_view text, int x, int y, int mode);
// The text runs upward from (x, y), each glyph turned a quarter left:
// (x, y) is the bottom left pixel of the first turned glyph.
void DrawTextUp(GraphicsScreen& g, std::string_view text, int x, int y, int mode);

// The glyph rows of a character (8 or 14 rows, top bit leftmost).
const unsigned char* Glyph8x8(unsigned char ch);
const unsigned char* Glyph8x14(unsigned char ch);

}  // namespace tav
