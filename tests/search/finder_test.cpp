#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "search/searchkind.h"
#include "store/finder.h"
#include "tests/search/search_fixture.h"

namespace tav {
namespace {

using namespace test;

// A logbook that can say which rows match by reading every one.
struct ScannedBook : SearchBook {
  // The bookmarks of the matches, by a full read of the kind's index, and
  // those of every row when asked.
  std::vector<Bookmark> Scan(const SearchTerms& t, std::vector<Bookmark>* every = nullptr) {
    std::vector<Bookmark> out;
    const int h = s.logbook.handle;
    s.logbook.store.SetIndex(h, SearchKindAt(t.kind).index);
    Record r;
    for (s.logbook.store.MoveFirst(h); !s.logbook.store.AtEnd(h); s.logbook.store.MoveNext(h)) {
      s.logbook.store.Retrieve(h, r);
      if (RecordMatches(Reception::FromRecord(r), t)) out.push_back(s.logbook.store.GetBookmark(h));
      if (every) every->push_back(s.logbook.store.GetBookmark(h));
    }
    return out;
  }
};

// Runs of like values (longer than the finder reads before it seeks past
// a value), times round midnight, comments on every line and one with a
// letter outside a-z in both cases; and enough receptions without comment
// lines that a comment text in a later line is rare.
struct Mixed : ScannedBook {
  Mixed() {
    const char* countries[] = {"Canada", "Cuba", "Japan", "Albania"};
    const char* starts[] = {"23:50", "00:05", "12:00", "1200 ", "06:30"};
    const char* ends[] = {"00:10", "00:20", "12:30", "13:00", "06:40"};
    s.logbook.store.BeginBulk(s.logbook.handle);
    for (int i = 0; i < 160; ++i) {
      Reception r = ReceptionOf(countries[(i / 13) % 4], Day(1 + i % 28), i % 7 == 0 ? "*" : " ");
      r.frequency = i % 3 ? "     9500" : "    15325";
      r.startTime = starts[i % 5];
      r.endTime = ends[(i / 5) % 5];
      r.mode = i % 4 ? "AM" : "USB";
      r.call = "C" + std::to_string(i % 11);
      r.reportSent = i % 5 ? "N" : "Y";
      r.reportRecv = i % 6 ? "N" : "Y";
      if (i % 9 == 0) r[static_cast<LogCol>(Col(LogCol::Comment1) + i % 6)] = "weak signal, deep fade";
      if (i % 17 == 0) r.comment1 = "fade out";
      if (i % 23 == 0) r.comment4 = i % 2 ? "K\x99LN" : "K\x94ln";  // capital and small o-umlaut
      if (i % 40 == 7) r.comment6 = "long path";
      if (i % 31 == 3) r.comment3 = "50% path_x";
      Add(r);
    }
    for (int i = 0; i < 200; ++i) Add(ReceptionOf("Chile", Day(1 + i % 20)));
    s.logbook.store.EndBulk(s.logbook.handle);
  }
};

// Row numbers, to show a difference readably.
std::vector<long long> Ids(const std::vector<Bookmark>& marks) {
  std::vector<long long> ids;
  for (const Bookmark& b : marks) ids.push_back(b.id);
  return ids;
}

struct Case {
  int kind;
  std::string key, key2;
};

// Every kind, with keys that skip whole runs, take whole runs, look at
// each row, use the text index (exactly, or as a first sieve) or not.
const Case kCases[] = {
    {kind::kFrequency, "15325", ""},  {kind::kDate, "01-03", ""},        {kind::kTime, "23:45", "00:15"},
    {kind::kTime, "00:00", "12:40"},  {kind::kTime, "12", "13"},          {kind::kMode, "usb", ""},
    {kind::kCountry, "an", ""},       {kind::kCountry, "zz", ""},         {kind::kLanguage, "engl", ""},
    {kind::kStationId, "canada", ""}, {kind::kStationCall, "c1", ""},     {kind::kComments, "FADE", ""},
    {kind::kComments, "al,", ""},     {kind::kComments, "\x94ln", ""},    {kind::kComments, "de", ""},
    {kind::kComments, "G PA", ""},    {kind::kComments, "\x94l", ""},     {kind::kComments, "0%", ""},
    {kind::kComments, "H_", ""},      {kind::kComments, "%", ""},
    {kind::kComments, "nowhere", ""}, {kind::kReportSent, "Y", ""},       {kind::kReportRecv, "Y", ""},
    {kind::kTagged, "*", ""},         {kind::kUntagged, " ", ""},
};

TEST(Finder, WalksAndCountsWhatAFullReadFinds) {
  Mixed book;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.kind) + " '" + c.key + "' '" + c.key2 + "'");
    const SearchTerms t = MakeSearchTerms(c.kind, c.key, c.key2);
    std::vector<Bookmark> rows;
    const std::vector<Bookmark> want = book.Scan(t, &rows);

    Finder f(book.s.logbook.store, book.s.logbook.handle, FindRuleFor(t));
    std::vector<Bookmark> forward;
    for (auto at = f.First(); at; at = f.After(*at)) forward.push_back(*at);
    EXPECT_EQ(Ids(forward), Ids(want));
    EXPECT_EQ(forward, want);
    // From any row, a match or not (a row kept in the list after a change).
    for (const Bookmark& b : rows) {
      const auto next = std::upper_bound(want.begin(), want.end(), b);
      const auto previous = std::lower_bound(want.begin(), want.end(), b);
      const auto after = f.After(b), before = f.Before(b);
      EXPECT_EQ(after ? after->id : 0, next == want.end() ? 0 : next->id) << "after " << b.id;
      EXPECT_EQ(before ? before->id : 0, previous == want.begin() ? 0 : std::prev(previous)->id) << "before " << b.id;
    }

    // Counted a little at a time, as between keys.
    while (!f.CountOn(3)) {
    }
    EXPECT_TRUE(f.Counted());
    EXPECT_EQ(f.Count(), static_cast<long long>(want.size()));
  }
}

// First comment lines all unlike each other, more of them after the last
// that holds the text than the walk passes over before it lists every match
// instead; found in the same order whatever the key's length.
TEST(Finder, ACommentSearchOverFirstLinesAllUnlikeFindsWhatAFullReadFinds) {
  ScannedBook book;
  book.s.logbook.store.BeginBulk(book.s.logbook.handle);
  for (int i = 0; i < 5000; ++i) {
    Reception r = ReceptionOf("Chile", Day(1 + i % 28));
    r.comment1 = "line " + std::to_string(i);
    if (i < 2) r.comment1 += " zqx";
    if (i % 1000 == 3) r.comment2 = "ZQX";
    book.Add(r);
  }
  book.s.logbook.store.EndBulk(book.s.logbook.handle);
  for (const char* key : {"zqx", "zq"}) {
    SCOPED_TRACE(key);
    const SearchTerms t = MakeSearchTerms(kind::kComments, key, "");
    const std::vector<Bookmark> want = book.Scan(t);
    ASSERT_EQ(want.size(), 7u);
    Finder f(book.s.logbook.store, book.s.logbook.handle, FindRuleFor(t));
    std::vector<Bookmark> forward;
    for (auto at = f.First(); at; at = f.After(*at)) forward.push_back(*at);
    EXPECT_EQ(Ids(forward), Ids(want));
    const auto last = f.Before(want.back());
    EXPECT_EQ(last ? last->id : 0, want[want.size() - 2].id);
    while (!f.CountOn(100)) {
    }
    EXPECT_EQ(f.Count(), 7);
  }
}

// The count goes on over the file as it was when the search began; the
// list may be written to meanwhile without waiting for it.
TEST(Finder, CountGoesOnWhileTheLogbookIsWritten) {
  Mixed book;
  const SearchTerms t = MakeSearchTerms(kind::kCountry, "an", "");
  const long long before = static_cast<long long>(book.Scan(t).size());
  Finder f(book.s.logbook.store, book.s.logbook.handle, FindRuleFor(t));
  EXPECT_FALSE(f.CountOn(5));
  book.s.logbook.store.SetBusyTimeout(0);
  book.Add(ReceptionOf("Canada"));
  book.s.logbook.store.MoveFirst(book.s.logbook.handle);
  book.s.logbook.store.Delete(book.s.logbook.handle);
  while (!f.CountOn(5)) {
  }
  EXPECT_EQ(f.Count(), before);
  EXPECT_EQ(book.All().size(), 360u);
}

}  // namespace
}  // namespace tav
