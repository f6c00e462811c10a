#include "state/statusline.h"

#include <string>

#include "util/basic.h"

namespace tav {

void RefreshUtcTexts(Clock& clock, const ZoneTime& now) {
  const UtcText u = UtcTextOf(now.utc);
  clock.utcTime = u.time;
  clock.utcDate = u.date;
}

void DrawStatusLine(Ui& ui, Clock& clock) {
  const ZoneTime now = ui.plat.ZonedNow();
  RefreshUtcTexts(clock, now);
  const std::string date = SystemDate(now.local);
  const std::string line = std::string(9, ' ') + "<Ctrl-X>Exit <Esc>Abort" + std::string(8, ' ') + "Local-" +
                           SystemTime(now.local) + " UTC-" + clock.utcTime + "   " + DayName(date).substr(0, 3) + " " +
                           MonthName(date).substr(0, 3) + " " + date.substr(3, 2) + " " + date.substr(8, 2);
  HideMouse(ui);
  PutStatus(ui, 1, PadTo(line, 80), MakeAttr(0, 7));
  PutStatus(ui, 18, "Exit", MakeAttr(4, 7));
  PutStatus(ui, 28, "Abort", MakeAttr(4, 7));
  PutStatus(ui, 41, "Local", MakeAttr(1, 7));
  PutStatus(ui, 56, "UTC", MakeAttr(1, 7));
  ShowMouse(ui);
}

}  // namespace tav
