#include "state/statusline.h"

#include <string>

#include "util/basic.h"

namespace tav {

void RefreshUtcTexts(Clock& clock, const ZoneTime& now) {
  const UtcText u = UtcTextOf(now.utc);
  clock.utcTime = u.time;
  clock.utcDate = u.date;
}

void DrawStatusLine(Ui& ui, Clock& clock, std::string_view receiver) {
  const ZoneTime now = ui.plat.ZonedNow();
  RefreshUtcTexts(clock, now);
  const std::string date = SystemDate(now.local);
  // The receiver takes the blanks before the keys; the times stay put.
  const int keys = receiver.empty() ? 10 : 17;
  const std::string lead = receiver.empty() ? std::string(9, ' ') : PadTo(std::string(receiver.substr(0, 15)), 16);
  const std::string line = lead + "<Ctrl-X>Exit <Esc>Abort" + std::string(static_cast<size_t>(41 - keys - 23), ' ') +
                           "Local-" +
                           SystemTime(now.local) + " UTC-" + clock.utcTime + "   " + DayName(date).substr(0, 3) + " " +
                           MonthName(date).substr(0, 3) + " " + date.substr(3, 2) + " " + date.substr(8, 2);
  HideMouse(ui);
  PutStatus(ui, 1, PadTo(line, 80), MakeAttr(0, 7));
  PutStatus(ui, keys + 8, "Exit", MakeAttr(4, 7));
  PutStatus(ui, keys + 18, "Abort", MakeAttr(4, 7));
  PutStatus(ui, 41, "Local", MakeAttr(1, 7));
  PutStatus(ui, 56, "UTC", MakeAttr(1, 7));
  ShowMouse(ui);
}

void DrawStatusLine(State& s) { DrawStatusLine(s.ui, s.clock, s.receiver.StatusText()); }

}  // namespace tav
