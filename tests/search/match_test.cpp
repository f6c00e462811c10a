/*
 * Checks that a search kind, a key and an optional second key judge a reception the same way on
 * two paths. MatchesSearch judges the working record in memory. PositionMatches judges the record
 * the store holds under that kind's index. Each table row builds a reception, runs both checks and
 * then deletes the stored record again. A second test expects kinds 0 and 14 to match nothing.
 */
#include <gtest/gtest.h>

#include "search/searchkind.h"
#include "tests/search/search_fixture.h"

namespace tav {
namespace {

using test::ReceptionOf;

// One table row, checked once in memory and once in the store, with the same expected result for
// both.
struct MatchCase {
  int kind;
  const char* key;
  // Only the kTime rows fill this, as the end of the range; every other row leaves it empty.
  const char* key2;
  // Applied in order over the fixture's defaults, so a row changes only the columns it names (mode
  // stays "AM", call "CKZN" and so on).
  std::vector<std::pair<LogCol, std::string>> columns;
  // Expected result. It shows, for example, that "am" is found inside "sam", that "fade" is not
  // found in "fading", and that "A B" does not find "AB".
  bool matches;
};

// Every kind: letter case and blanks ignored, the key found anywhere in the
// column, the time range rule, untagged meaning "not *".
const MatchCase kCases[] = {
    {kind::kFrequency, "95", "", {{LogCol::Frequency, "     9500"}}, true},
    {kind::kFrequency, "95", "", {{LogCol::Frequency, "    11950"}}, true},
    {kind::kFrequency, "9500", "", {{LogCol::Frequency, "    19500"}}, true},
    {kind::kFrequency, "9500", "", {{LogCol::Frequency, "     9050"}}, false},
    {kind::kDate, "12-20-94", "", {{LogCol::Date, "12-20-94"}}, true},
    {kind::kDate, "01-05-95", "", {{LogCol::Date, "12-20-94"}}, false},
    {kind::kTime, "12:00", "13:00", {{LogCol::StartTime, "12:15"}, {LogCol::EndTime, "12:45"}}, true},
    {kind::kTime, "12:00", "13:00", {{LogCol::StartTime, "12:00"}, {LogCol::EndTime, "14:00"}}, true},
    {kind::kTime, "12:00", "13:00", {{LogCol::StartTime, "11:50"}, {LogCol::EndTime, "12:30"}}, false},
    {kind::kTime, "12:00", "13:00", {{LogCol::StartTime, "12:30"}, {LogCol::EndTime, "13:00"}}, true},
    {kind::kTime, "12:00", "13:00", {{LogCol::StartTime, "12:30"}, {LogCol::EndTime, "13:01"}}, false},
    {kind::kTime, "06:00", "07:00", {{LogCol::StartTime, "23:21"}, {LogCol::EndTime, "00:06"}}, false},
    {kind::kTime, "23:00", "01:00", {{LogCol::StartTime, "23:30"}, {LogCol::EndTime, "00:30"}}, true},
    // A range past midnight holds the receptions on either side of it.
    {kind::kTime, "23:00", "01:00", {{LogCol::StartTime, "23:10"}, {LogCol::EndTime, "23:50"}}, true},
    {kind::kTime, "23:00", "01:00", {{LogCol::StartTime, "00:00"}, {LogCol::EndTime, "01:00"}}, true},
    {kind::kTime, "23:00", "01:00", {{LogCol::StartTime, "22:00"}, {LogCol::EndTime, "00:30"}}, false},
    {kind::kTime, "23:00", "01:00", {{LogCol::StartTime, "00:30"}, {LogCol::EndTime, "01:30"}}, false},
    // An hour alone ("12" gives "12:") is compared as text.
    {kind::kTime, "11:", "13:", {{LogCol::StartTime, "12:40"}, {LogCol::EndTime, "12:50"}}, true},
    {kind::kTime, "11:", "13:", {{LogCol::StartTime, "12:40"}, {LogCol::EndTime, "13:10"}}, false},
    {kind::kMode, "usb", "", {{LogCol::Mode, "USB"}}, true},
    {kind::kMode, " am ", "", {{LogCol::Mode, "sam"}}, true},
    {kind::kMode, "am", "", {{LogCol::Mode, "FM"}}, false},
    {kind::kCountry, "can", "", {{LogCol::Country, "Canada"}}, true},
    {kind::kCountry, "united", "", {{LogCol::Country, "United Kingdom"}}, true},
    {kind::kCountry, "united", "", {{LogCol::Country, "United States"}}, true},
    {kind::kCountry, "canada", "", {{LogCol::Country, "Cuba"}}, false},
    {kind::kCountry, "A B", "", {{LogCol::Country, "AB"}}, false},
    {kind::kLanguage, "ENG", "", {{LogCol::Language, "English"}}, true},
    {kind::kStationId, "voice", "", {{LogCol::StationId, "Voice of America"}}, true},
    {kind::kStationCall, "none", "", {{LogCol::Call, "None"}}, true},
    {kind::kStationCall, "CKZN", "", {{LogCol::Call, "CKZU"}}, false},
    {kind::kComments, "fade", "", {{LogCol::Comment1, "clear"}, {LogCol::Comment4, "deep FADES"}}, true},
    {kind::kComments, "fade", "", {{LogCol::Comment6, "fading"}}, false},
    {kind::kComments, "fade", "", {{LogCol::Comment6, "fade"}}, true},
    {kind::kReportSent, "Y", "", {{LogCol::ReportSent, "y"}}, true},
    {kind::kReportSent, "Y", "", {{LogCol::ReportSent, "N"}}, false},
    {kind::kReportRecv, "Y", "", {{LogCol::ReportRecv, "Y"}}, true},
    {kind::kReportRecv, "Y", "", {{LogCol::ReportRecv, "n"}}, false},
    {kind::kTagged, "*", "", {{LogCol::Tag, "*"}}, true},
    {kind::kTagged, "*", "", {{LogCol::Tag, " "}}, false},
    {kind::kUntagged, " ", "", {{LogCol::Tag, " "}}, true},
    {kind::kUntagged, " ", "", {{LogCol::Tag, "x"}}, true},
    {kind::kUntagged, " ", "", {{LogCol::Tag, "*"}}, false},
};

class Match : public test::SearchTest {};

// The working record and the record read column by column from the store
// must be judged alike.
TEST_F(Match, EveryKindInMemoryAndInTheStore) {
  // The logbook starts empty, and each pass deletes what it added, so the store check sees only
  // this row's record.
  for (const MatchCase& c : kCases) {
    Reception r = ReceptionOf("Nowhere");
    for (const auto& [column, text] : c.columns) r[column] = text;
    // Label for failure output, e.g. "kind N key 'usb'"; the store check adds " (store)".
    const std::string what = "kind " + std::to_string(c.kind) + " key '" + c.key + "'";

    // The in-memory path reads s.logbook.work, so the record is placed there first.
    s.logbook.work = r;
    EXPECT_EQ(MatchesSearch(s.logbook.work, c.kind, c.key, c.key2), c.matches) << what;

    Add(r);
    // The store is positioned by the kind's own index, so PositionMatches reads this record in the
    // order that kind searches.
    s.logbook.store.SetIndex(s.logbook.handle, SearchKindAt(c.kind).index);
    // MakeSearchTerms gets the same key and key2 as the in-memory call, so both paths judge
    // identical input.
    EXPECT_EQ(PositionMatches(s.logbook, MakeSearchTerms(c.kind, c.key, c.key2)), c.matches) << what << " (store)";
    // Deleting the record at the handle keeps the next row from finding this one.
    s.logbook.store.Delete(s.logbook.handle);
  }
}

// Kinds outside the menu give false even for a record with real values and empty keys.
TEST_F(Match, KindsOutsideTheMenuMatchNothing) {
  s.logbook.work = ReceptionOf("Canada");
  EXPECT_FALSE(MatchesSearch(s.logbook.work, 0, "", ""));
  EXPECT_FALSE(MatchesSearch(s.logbook.work, 14, "", ""));
}

}  // namespace
}  // namespace tav
