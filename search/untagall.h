#pragma once
// Clearing the tag of every reception at once.
namespace tav {

struct Ui;
struct LogbookSession;

// Asks first; then clears every "*" with a running count, or says there
// was nothing to clear.
void UntagAll(Ui& ui, LogbookSession& logbook);

}  // namespace tav
