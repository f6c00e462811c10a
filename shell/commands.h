#pragma once
// The commands of the menu table, with the steps the shell takes around
// the forms they run. A form that needs none of these is named in the
// table directly.
#include "propagation/propdialogs.h"
#include "search/finddialogs.h"
#include "shell/logbook_open.h"
#include "shell/menutable.h"
#include "state/state.h"

namespace tav {

// Search: clearing every tag, on the logbook alone.
void UntagAllCommand(State& s);
// Files: the exchange-file export, which browses the tagged receptions
// too.
void TavorinExportCommand(State& s);
// Files: the text export and printing, which browse the tagged receptions
// too; a printer that fails part way gets the error trap's question.
void AsciiExportCommand(State& s);
void PrintCommand(State& s);
// Files: the import dialog, which adds to the logbook from a file of the
// working folder.
void ImportCommand(State& s);

// Log: a blank working record with the current UTC time and date, then the
// log entry form for a new entry.
void NewLogEntry(State& s);

// Find/Edit kinds 1-9: the find dialog, offering again what the user typed
// in its free-entry window the last time.
template <int Kind>
void FindDialogCommand(State& s) {
  FindDialog(DeskOf(s), s.findPace, Kind, s.remembered.findTyped);
}
// Find/Edit kinds 10-13: straight into the browser.
template <int Kind>
void DirectSearchCommand(State& s) {
  RunDirectSearch(DeskOf(s), s.findPace, Kind);
}

void WorldClockCommand(State& s);
void CalendarCommand(State& s);     // the local date, at row 10, column 10
void ScheduleCommand(State& s);
// These forms switch menu processing off; it comes back on afterwards.
void SunriseSunsetCommand(State& s);
void UserSetupCommand(State& s);

// The station address list on its own: an address chosen goes nowhere.
void AddressBaseCommand(State& s);
// The report writer, which chooses in the logbook and the address list and
// prints through the error trap.
void ReportWriterCommand(State& s);

// Exit: stops the clock, closes every file, clears the screen and ends the
// main loop, without a question.
CommandEnd ExitProgram(State& s);
void ShellToCommandInterpreter(State& s);
void ShowAboutBox(State& s);

// What a tool that leaves text mode while it draws (the MUF graph and
// maps, the grey-line map) needs afterwards: the clock tick restarted, the
// bar and the pointer shown, and the logbook closed, to be reopened by the
// shell after the command.
CommandEnd AfterGraphicsTool(State& s);
// "On The Air", whose list leaves text mode for a path's graph.
CommandEnd OnTheAirCommand(State& s);
// The propagation dialogs, on their parts of the State.
template <void (*Tool)(const PropagationDesk&)>
CommandEnd PropagationCommand(State& s) {
  Tool(PropagationDeskOf(s));
  return AfterGraphicsTool(s);
}

}  // namespace tav
