#include "ui/helpers.h"

#include <chrono>

#include "ui/slots.h"
#include "util/datetime.h"

namespace tav {

void WaitSeconds(Ui& ui, int n) {
  // Measured on the UTC clock rather than seconds since midnight, so a wait
  // begun just before midnight, or as the clocks change, still ends.
  using std::chrono::seconds;
  const Instant target = std::chrono::floor<seconds>(ui.plat.Clock()) + seconds{n};
  while (true) {
    CheckTimer(ui);
    const Instant now = ui.plat.Clock();
    if (now >= target) break;
    ui.plat.Present(true);
    ui.plat.Sleep(static_cast<int>(1000 - now.time_since_epoch().count() % 1000));
  }
}

void PrintAt(Ui& ui, int row, int col, PrintMode mode, std::string_view text) {
  SetPrintPosition(ui, row, col);
  PrintInWindow(ui, mode, text);
}

}  // namespace tav
