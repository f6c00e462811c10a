#include "log/decor.h"

#include <string>


namespace tav {
namespace {

constexpr int kLogoRow = 19, kLogoCol = 51, kLogoWidth = 26;
constexpr unsigned char kBlock = 0xDB;
constexpr unsigned char kGreen = 26;   // light green on blue
constexpr unsigned char kBrown = 22;   // brown on blue

// "#" is a letter cell; the letters start at these columns and take the
// two colours in turn.
constexpr int kLetterStarts[] = {0, 4, 8, 12, 16, 20, 22};
const char* const kLogo[] = {
    "### ### # # ### ##  # #  #",
    " #  # # # # # # # # # ## #",
    " #  ### # # # # ##  # # ##",
    " #  # # # # # # # # # #  #",
    " #  # #  #  ### # # # #  #",
};

}  // namespace

void PrintOnTopFrame(Window& w, int col, std::string_view text) {
  const Colors c = w.TextColors();
  w.Put(0, col, text, MakeAttr(c.fore, c.back));
}

void DrawLogFormLogo(Window& w) {
  for (int r = 0; r < 5; ++r) {
    const std::string line = kLogo[r];
    for (int c = 0; c < kLogoWidth; ++c) {
      if (line[c] != '#') continue;
      int letter = 0;
      for (int start : kLetterStarts)
        if (c >= start) ++letter;
      w.Put(kLogoRow + r - w.Top() + 1, kLogoCol + c - w.Left() + 1, std::string(1, static_cast<char>(kBlock)),
            letter % 2 ? kGreen : kBrown);
    }
  }
}

}  // namespace tav
