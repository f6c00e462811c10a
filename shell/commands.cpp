// What the shell does around the forms of the menu table.
#include "shell/commands.h"

#include "files/filesforms.h"
#include "files/scheduleload.h"
#include "log/logform.h"
#include "propagation/onair.h"
#include "search/untagall.h"
#include "qsl/addresslist.h"
#include "qsl/reportwriter.h"
#include "setup/setupform.h"
#include "shell/desktop.h"
#include "shell/menutable.h"
#include "suntime/calendar.h"
#include "suntime/sunrise_form.h"
#include "suntime/worldclock.h"

namespace tav {

// The working record starts blank, with its start and end times and its date taken from the
// clock's UTC values; the log form then edits that record.
void NewLogEntry(State& s) {
  s.logbook.work = Reception::Blank();
  s.logbook.work.startTime = s.logbook.work.endTime = s.clock.utcTime;
  s.logbook.work.date = s.clock.utcDate;
  LogEntryForm(DeskOf(s));
}

void UntagAllCommand(State& s) { UntagAll(s.ui, s.logbook); }

void TavorinExportCommand(State& s) { TavorinExportDialog(DeskOf(s), s.findPace); }

void AsciiExportCommand(State& s) { AsciiExportDialog(DeskOf(s), s.findPace, s.versionText); }

void PrintCommand(State& s) { PrintDialog(DeskOf(s), s.findPace, s.versionText, s.errorTrap); }

void ImportCommand(State& s) { ImportDialog(s.ui, s.logbook, s.workDir); }

void WorldClockCommand(State& s) { WorldTimeClock(s.ui, s.clock, s.workDir); }

void CalendarCommand(State& s) { CalendarForm(s.ui, SystemDate(s.plat.Now()), 10, 10); }

void ScheduleCommand(State& s) { ScheduleDialog(s.ui, s.workDir); }

void SunriseSunsetCommand(State& s) {
  SunriseSunsetForm(s.ui, s.profile);
  // Run after the form closes, to bring the menu back on screen.
  MenuOn(s.ui);
}

void UserSetupCommand(State& s) {
  UserSetupForm(SetupDeskOf(s));
  MenuOn(s.ui);
}

void AddressBaseCommand(State& s) { StationAddressList(s.ui, s.logbook.store, s.workDir); }

void ReportWriterCommand(State& s) { ReportWriter(DeskOf(s), s.findPace, s.profile, s.errorTrap); }

// Stops the timer and hides the mouse before closing every table, then clears the screen and
// leaves the cursor visible at the top-left corner. Exit tells the caller to end the program.
CommandEnd ExitProgram(State& s) {
  StopTimer(s.ui);
  HideMouse(s.ui);
  s.logbook.store.CloseAll();
  ClearScreen(s.ui, MakeAttr(15, 0));
  s.plat.cursorVisible = true;
  s.plat.cursorRow = s.plat.cursorCol = 1;
  return CommandEnd::Exit;
}

// After the interactive shell returns, the mouse is shown again and ScreenSetup redraws the
// program's screen from scratch.
void ShellToCommandInterpreter(State& s) {
  HideMouse(s.ui);
  ClearScreen(s.ui, MakeAttr(15, 0));
  s.plat.RunInteractiveShell("Shelling to DOS from Tavorin. Enter 'EXIT' to Return to Tavorin");
  ShowMouse(s.ui);
  ScreenSetup(s);
}

void ShowAboutBox(State& s) {
  ShowAlert(s.ui, {.style = PrintMode::Centre,
                   .text = "About Tavorin||Compiled on " + s.buildDateText + "|Version " + s.versionText + "|",
                   .rows = {7, 14},
                   .cols = {25, 61},
                   .buttons = {"OK"},
                   .colors = {0, 3}});
}

CommandEnd OnTheAirCommand(State& s) {
  OnTheAir(PicturesOf(s), DeskOf(s));
  return AfterGraphicsTool(s);
}

// Restores the clock tick, menu bar and mouse after a graphics tool, then closes the logbook;
// ReopenLogbook tells the caller to open it again.
CommandEnd AfterGraphicsTool(State& s) {
  InstallClockTick(s);
  ShowMenuBar(s.ui);
  ShowMouse(s.ui);
  CloseLogbook(s);
  return CommandEnd::ReopenLogbook;
}

}  // namespace tav
