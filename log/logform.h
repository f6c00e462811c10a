#pragma once
// The log entry form: one reception of the working record in nineteen
// fields, entered new or edited.
#include "store/tablestore.h"

namespace tav {

struct State;
struct Reception;
class LogFormFields;

// A new entry starts from the working record as the caller prepared it and
// is inserted on SAVE, after which the form starts over for the next
// reception. EXIT and Esc, confirmed, close it without saving.
void LogEntryForm(State& s);
// The reception of row edited, which the caller put in the working record:
// SAVE updates that row (whatever record a list's cursor stands on) or
// saves the reception as a new copy, and closes the form.
void LogEntryForm(State& s, RowId edited);

// Field texts into the working record: FREQUENCY right-aligned, the others
// cut or padded to their columns. BAND and TAG are left as they are.
void CopyFormToRecord(const LogFormFields& fields, Reception& work);

}  // namespace tav
