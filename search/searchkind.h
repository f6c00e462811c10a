#pragma once
// The thirteen search kinds of the Find/Edit menu and the rule by which a
// reception matches one of them.
#include <string>
#include <string_view>

#include "store/finder.h"
#include "store/logbook.h"

namespace tav {

struct LogbookSession;

inline constexpr int kSearchKinds = 13;

namespace kind {
enum : int {
  kFrequency = 1, kDate, kTime, kMode, kCountry, kLanguage, kStationId, kStationCall, kComments,
  kReportSent, kReportRecv, kTagged, kUntagged,
};
}

struct SearchKindInfo {
  const char* index;    // made current before the search
  LogCol column;        // compared column (the first one for Time and Comments)
  int startColumn;      // first character of the browser's table line shown
  const char* fixedKey; // the key of the kinds without a dialog, else null
};

// Kinds 1-13; anything else throws RunError 5.
const SearchKindInfo& SearchKindAt(int kind);

// A search prepared for comparing many records: the key without blanks
// and in capitals, computed once.
struct SearchTerms {
  int kind = 0;
  std::string key, key2;
  std::string foldedKey;
};
SearchTerms MakeSearchTerms(int kind, std::string_view key, std::string_view key2);

// The key as the comparisons see it: no leading or trailing blanks, the
// letters a-z in capitals.
std::string FoldKey(std::string_view text);
// Whether text, without its surrounding blanks and with a-z in capitals,
// holds foldedKey anywhere.
bool FoldedContains(std::string_view text, std::string_view foldedKey);

bool RecordMatches(const Reception& r, const SearchTerms& t);
// Whether the working record matches the search.
bool MatchesSearch(const Reception& work, int kind, std::string_view key, std::string_view key2);

// The search in the form the store plans a find with: the verdict of each
// value of the kind's index's first column, the test of a row, and the
// text of a comment search.
FindRule FindRuleFor(const SearchTerms& t);

// Whether the record at the logbook's current position matches, reading
// only the compared columns (from the index where it holds them). The
// working record is not touched.
bool PositionMatches(LogbookSession& logbook, const SearchTerms& t);

}  // namespace tav
