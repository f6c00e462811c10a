#pragma once
// The Find/Edit menu: the find dialogs of kinds 1-9, the searches of kinds
// 10-13 that need no key.
#include <string>

#include "log/logform.h"

namespace tav {

struct FindPace;
struct FreeEntryMemory;

// Asks for the key of kind 1-9, then browses the matches. Esc leaves the
// logbook position and the working record as they were; after a search the
// working record is left blank. memory holds what was last typed in the
// free-entry windows of the Country and Language lists.
void FindDialog(const LogDesk& desk, const FindPace& pace, int kind, FreeEntryMemory& memory);

// Kinds 10-13: the search with its fixed key, straight into the browser;
// the working record is left blank.
void RunDirectSearch(const LogDesk& desk, const FindPace& pace, int kind);

}  // namespace tav
