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

// How a browse ended: kind is 0 when nothing was found or the user left;
// in the selection mode an unchanged kind means a reception was chosen: it
// is in the working record, and chosen is its row. startColumn is the first
// character of the table line shown as the user last scrolled it.
struct BrowseEnd {
  int kind = 0;
  int startColumn = 1;
  std::optional<RowId> chosen;
};

// Runs the search of kind and browses its matches, on a cursor of its own,
// starting with the table line shown from startColumn.
BrowseEnd BrowseResults(const LogDesk& desk, const FindPace& pace, const std::string& key, const std::string& key2,
                        int kind, int startColumn);

}  // namespace tav
