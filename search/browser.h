#pragma once
// The results browser: the matches of a search as a table of eight rows
// that scrolls down the matches and sideways along the table line, with
// tagging, viewing, editing and deleting; in its selection mode (second key
// "REPORT") it chooses a reception for the report writer.
#include <optional>
#include <string>

#include "log/logform.h"
#include "store/tablestore.h"

namespace tav {

struct FindPace;

// Runs the search of kind and browses its matches, on a cursor of its own.
// kind comes back 0 when nothing was found or the user left; in the
// selection mode an unchanged kind means a reception was chosen: it is in
// the working record, and its row is returned. startColumn is the first
// character of the table line shown; the browser writes the user's
// sideways scrolling back to it.
std::optional<RowId> BrowseResults(const LogDesk& desk, const FindPace& pace, const std::string& key,
                                   const std::string& key2, int& kind, int& startColumn);

}  // namespace tav
