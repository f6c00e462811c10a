#pragma once
// The log entry form: one reception of the working record in nineteen
// fields, entered new or edited.
namespace tav {

struct State;

// A new entry (editing false) starts from the working record as the caller
// prepared it and is inserted on SAVE, after which the form starts over for
// the next reception. An edited record (editing true, the logbook's
// current position on it) is updated or saved as a new copy on SAVE, which
// closes the form. EXIT and Esc, confirmed, close it without saving.
void LogEntryForm(State& s, bool editing);

// Field texts into the working record: FREQUENCY right-aligned, the others
// cut or padded to their columns. BAND and TAG are left as they are.
class LogFormFields;
void CopyFormToRecord(State& s, const LogFormFields& fields);

}  // namespace tav
