#include "log/decor.h"

#include <string>

#include "ui/toolkit.h"

namespace tav {
namespace {

constexpr int kLogoRow = 19, kLogoCol = 51, kLogoWidth = 26;
constexpr unsigned char kBlock = 0xDB;
constexpr unsigned char kLetter = 26;  // light green on blue
constexpr unsigned char kShade = 22;   // brown on blue

// "#" is a letter cell.
const char* const kLogo[] = {
    "### ### # # ### ##  # #  #",
    " #  # # # # # # # # # ## #",
    " #  ### # # # # ##  # # ##",
    " #  # # # # # # # # # #  #",
    " #  # #  #  ### # # # #  #",
};

}  // namespace

void PrintOnTopFrame(Ui& ui, int col, std::string_view text) {
  const int win = CurrentWindow(ui);
  if (win == 0) return;
  const Window& w = ui.windows[win];
  HideMouse(ui);
  PutText(ui, w.row1 - 1, w.col1 + col - 1, text, MakeAttr(w.textFore, w.textBack));
  ShowMouse(ui);
}

void DrawLogFormLogo(Ui& ui) {
  HideMouse(ui);
  for (int r = 0; r < 5; ++r) {
    const std::string line = kLogo[r];
    for (int c = 0; c < kLogoWidth; ++c) {
      const bool lit = line[c] == '#';
      const bool shaded = !lit && c > 0 && line[c - 1] == '#';
      if (lit || shaded) ui.plat.screen.Put(kLogoRow + r, kLogoCol + c, kBlock, lit ? kLetter : kShade);
    }
  }
  ShowMouse(ui);
}

}  // namespace tav
