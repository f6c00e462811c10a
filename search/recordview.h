#pragma once
// The full, read-only view of the browser's cursor row, laid out like the
// log entry form, with its tag as a check mark.
namespace tav {

struct LogbookWriter;
struct ResultRows;

enum class RecordViewEnd { Left, Edit };

// Shows the working record (taken from row cursorRow of rows). Tag
// changes are written at once to the row's reception and into the row.
// Edit: the user asked to open the reception in the log entry form.
RecordViewEnd ViewRecord(const LogbookWriter& book, ResultRows& rows, int cursorRow);

}  // namespace tav
