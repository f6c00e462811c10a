#pragma once
// The log entry form: one reception of the working record in nineteen
// fields, entered new or edited.
#include <filesystem>

#include "log/logbookwrite.h"
#include "store/tablestore.h"

namespace tav {

struct State;
struct Ui;
struct Clock;
struct LogbookSession;
struct Reception;
class Receiver;
class LogFormFields;

// What the log form works with: the screen, the UTC texts of the clock,
// the logbook with its working reception, the receiver, and the working
// folder (the pick lists, the schedule, and where a reception that could
// not be saved is kept).
struct LogDesk {
  Ui& ui;
  Clock& clock;
  LogbookSession& logbook;
  Receiver& receiver;
  const std::filesystem::path& workDir;

  LogbookWriter Writer() const { return {ui, logbook, workDir}; }
};
LogDesk DeskOf(State& s);

// A new entry starts from the working record as the caller prepared it and
// is inserted on SAVE, after which the form starts over for the next
// reception. EXIT and Esc, confirmed, close it without saving.
void LogEntryForm(const LogDesk& desk);
// The reception of row edited, which the caller put in the working record:
// SAVE updates that row (whatever record a list's cursor stands on) or
// saves the reception as a new copy, and closes the form.
void LogEntryForm(const LogDesk& desk, RowId edited);

// Field texts into the working record: FREQUENCY right-aligned, the others
// cut or padded to their columns. BAND and TAG are left as they are.
void CopyFormToRecord(const LogFormFields& fields, Reception& work);

}  // namespace tav
