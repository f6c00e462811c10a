#include "platform/terminal_colors.h"

namespace tav {
namespace {

// The PC numbers blue 1 and red 4 the other way round from the terminal.
constexpr int kPcToTerminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// With 8 colours there are exactly 64 combinations for 63 definable pairs:
// white on black is pair 0, and black on black takes its slot 7.
int EightPair(int back, int fore) {
  const int index = back * 8 + fore;
  return index == 7 ? 0 : index == 0 ? 7 : index;
}

}  // namespace

ColorMode ChooseColorMode(bool hasColors, int colors, int pairs) {
  if (!hasColors || colors < 8) return ColorMode::None;
  if (colors >= 16 && pairs >= 257) return ColorMode::Sixteen;
  return pairs >= 64 ? ColorMode::Eight : ColorMode::None;
}

int TerminalColor(int pcColor) { return kPcToTerminal[pcColor & 7] + (pcColor & 8); }

CellStyle StyleFor(Attr attr, ColorMode mode) {
  const int fore = AttrFore(attr);
  const int back = AttrBack(attr);
  CellStyle s;
  s.blink = AttrBlink(attr);
  switch (mode) {
    case ColorMode::Sixteen:
      s.pair = back * 16 + fore + 1;
      break;
    case ColorMode::Eight:
      s.pair = EightPair(back & 7, fore & 7);
      s.bold = fore >= 8;
      break;
    case ColorMode::None:
      // As on a monochrome adapter: a light grey background is reverse
      // video, a bright foreground is bold.
      s.reverse = (back & 7) == 7;
      s.bold = fore >= 8;
      break;
  }
  return s;
}

std::vector<PairDef> PairsFor(ColorMode mode) {
  std::vector<PairDef> out;
  if (mode == ColorMode::Sixteen) {
    for (int back = 0; back < 16; ++back)
      for (int fore = 0; fore < 16; ++fore) out.push_back({back * 16 + fore + 1, TerminalColor(fore), TerminalColor(back)});
  } else if (mode == ColorMode::Eight) {
    for (int back = 0; back < 8; ++back)
      for (int fore = 0; fore < 8; ++fore)
        if (const int p = EightPair(back, fore); p != 0) out.push_back({p, TerminalColor(fore), TerminalColor(back)});
  }
  return out;
}

}  // namespace tav
