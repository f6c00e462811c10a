#include "ui/helpers.h"

#include "ui/slots.h"
#include "util/datetime.h"

namespace tav {

void WaitSeconds(Ui& ui, int n) {
  // Measured on the running clock rather than seconds since midnight, so a
  // wait begun just before midnight still ends.
  const LocalTime start = ui.plat.Now();
  const LocalTime startWhole{start.year, start.month, start.day, start.hour, start.minute, start.second, 0};
  const long long target = DayNumber(SystemDate(startWhole)) * 86400LL + SecondsSinceMidnight(startWhole) + n;
  while (true) {
    CheckTimer(ui);
    const LocalTime now = ui.plat.Now();
    const long long at = DayNumber(SystemDate(now)) * 86400LL + SecondsSinceMidnight(now);
    if (at >= target) break;
    ui.plat.Present(true);
    ui.plat.Sleep(1000 - now.millisecond);
  }
}

void PrintAt(Ui& ui, int row, int col, PrintMode mode, std::string_view text) {
  SetPrintPosition(ui, row, col);
  PrintInWindow(ui, mode, text);
}

}  // namespace tav
