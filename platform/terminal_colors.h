#pragma once
// How a cell's colours (platform.h: foreground, background, blink) are
// shown on a terminal: with 16 colours, with 8 colours and bold for the
// bright ones, or without colour at all.
#include <vector>

#include "platform/platform.h"

namespace tav {

enum class ColorMode { None, Eight, Sixteen };

// Sixteen needs 16 colours and 256 colour pairs beside the default pair 0.
ColorMode ChooseColorMode(bool hasColors, int colors, int pairs);

// The terminal's colour number (curses order: black, red, green, yellow,
// blue, magenta, cyan, white, then the bright ones) for a PC colour 0-15.
int TerminalColor(int pcColor);

struct CellStyle {
  int pair = 0;
  bool bold = false, blink = false, reverse = false;
  bool operator==(const CellStyle&) const = default;
};

CellStyle StyleFor(Attr attr, ColorMode mode);

struct PairDef {
  int pair, fore, back;  // terminal colour numbers
};

// The colour pairs a mode needs defined (pair 0, white on black, is the
// terminal's own).
std::vector<PairDef> PairsFor(ColorMode mode);

}  // namespace tav
