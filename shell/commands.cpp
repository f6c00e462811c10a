// The dispatch table: what each (menu, item) pair runs, with what the shell
// does around it.
#include "log/logform.h"
#include "profile/setupform.h"
#include "search/finddialogs.h"
#include "shell/desktop.h"
#include "shell/shell.h"
#include "suntime/calendar.h"
#include "suntime/sunrise_form.h"
#include "suntime/worldclock.h"

namespace tav {

void RunCommand(State& s, int menu, int item) {
  switch (menu) {
    case 1:  // Log
      if (item == 1) {
        FieldsToRecord(s.logFields, s.work);  // a blank record, BAND " 0"
        s.work[LogCol::StartTime] = s.work[LogCol::EndTime] = s.utcTimeText;
        s.work[LogCol::Date] = s.utcDateText;
        LogEntryForm(s, false);
      }
      break;
    case 2:  // Find/Edit
      RunFindCommand(s, item, s.findTyped);
      break;
    case 3:  // MUF
      break;
    case 4:  // Util
      if (item == 1) {
        s.worldClockShown = true;
        WorldTimeClock(s);
        s.worldClockShown = false;
      }
      if (item == 2) CalendarForm(s, SystemDate(s.plat.Now()), 10, 10);
      if (item == 3) {
        SunriseSunsetForm(s);
        MenuOn(s.ui);
      }
      break;
    case 5:  // QSL
      break;
    case 6:  // Files/Print
      break;
    case 7:  // SetUp
      if (item == 1) {
        UserSetupForm(s);
        MenuOn(s.ui);
      }
      break;
    case 8:  // Exit
      if (item == 1) ExitProgram(s);
      if (item == 2) ShellToCommandInterpreter(s);
      if (item == 3) ShowAboutBox(s);
      break;
    default:
      break;  // Help and anything else only redraw
  }
}

}  // namespace tav
