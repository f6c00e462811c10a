#include "ui/console.h"

#include <string>

#include "ui/slots.h"

namespace tav {

Console::Console(Ui& ui, Attr attr) : ui_(ui), attr_(attr) { ClearScreen(ui, attr); }

void Console::Line(std::string_view text) {
  ScreenBuffer& screen = ui_.plat.screen;
  if (row_ > kScreenRows) {
    for (int r = 1; r < kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c) screen.At(r, c) = screen.At(r + 1, c);
    FillCells(ui_, kScreenRows, 1, kScreenCols, ' ', attr_);
    row_ = kScreenRows;
  }
  PutText(ui_, row_++, 1, text.substr(0, kScreenCols), attr_);
  ui_.plat.Present(true);
}

}  // namespace tav
