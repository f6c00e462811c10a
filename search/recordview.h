#pragma once
// The full, read-only view of the browser's cursor row, laid out like the
// log entry form, with its tag as a check mark.
namespace tav {

struct State;
struct ResultRows;

// Shows the working record (taken from row cursorRow of rows). Tag
// changes are written at once to the row's reception and into the row.
// edited becomes true when the user opened the reception in the log entry
// form.
void ViewRecord(State& s, ResultRows& rows, int cursorRow, bool& edited);

}  // namespace tav
