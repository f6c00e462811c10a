#include <gtest/gtest.h>

#include "search/browser.h"
#include "search/resultrows.h"
#include "search/startsearch.h"
#include "shell/desktop.h"
#include "tests/search/browse_fixture.h"

namespace tav {
namespace {

using namespace test;

const std::string kTab = key::kTab, kShiftTab = key::kShiftTabKey, kEsc = key::kEsc;

// Focus starts on "View": Tab, Tab reaches "Delete"; in the question Tab
// moves from "NO" to "YES".
TEST(BrowserDelete, AnsweredYesSearchesAgainWithOneMatchFewer) {
  Browse b(2, {kDown, kTab, kTab, "\r", kTab, "\r"});
  EXPECT_EQ(b.Calls(), "C01 J01");
  EXPECT_EQ(b.Total(), "Total:[1/2]");
  EXPECT_EQ(b.CursorRow(), 1);
  EXPECT_EQ(b.All().size(), 5u);  // two from Canada, three from Cuba, one from Japan, less C02
  EXPECT_GE(b.h.plat.beeps, 1);
  EXPECT_EQ(b.h.plat.Fore(20, 47), 15);  // the focus stays on "Delete"

  Browse no(2, {kDown, kTab, kTab, "\r", "\r"});
  EXPECT_EQ(no.Calls(), "C01 C02 J01");
  EXPECT_EQ(no.Total(), "Total:[2/3]");
  EXPECT_EQ(no.All().size(), 6u);
}

TEST_F(SearchTest, DeletingTheLastMatchEndsTheBrowser) {
  Add(ReceptionOf("Japan"));
  Add(ReceptionOf("Cuba"));
  s.logbook.store.SetIndex(s.logbook.handle, "FindCountry");
  const int kind = kind::kCountry, column = 50;
  h.plat.Key(kTab).Key(kTab).Keys("\r").Key(kTab).Keys("\r");
  h.RunUntilScriptEnds([&] { BrowseResults(DeskOf(s), s.findPace, "japan", "", kind, column); });
  EXPECT_NE(h.plat.Dump().find("Nothing found in your search"), std::string::npos);

  SearchBook again;
  again.Add(ReceptionOf("Japan"));
  again.s.logbook.store.SetIndex(again.s.logbook.handle, "FindCountry");
  again.h.plat.Key(kTab).Key(kTab).Keys("\r").Key(kTab).Keys("\r").Keys("\r");
  EXPECT_EQ(BrowseResults(DeskOf(again.s), again.s.findPace, "japan", "", kind, column).kind, 0);
  EXPECT_EQ(again.All().size(), 0u);
  EXPECT_FALSE(again.BrowserOpen());
}

// The tagged list of one record whose call is 12 characters long.
struct TaggedView : SearchBook {
  // With the desktop's clock running, as in the program, when asked.
  explicit TaggedView(const Keys& keys, bool clock = false) {
    if (clock) {
      DrawStatusLine(s.ui, s.clock);
      InstallClockTick(s);
    }
    Reception r = ReceptionOf("Canada", Day(1), "*");
    r.call = "ABCDEFGHIJKL";
    r.comment2 = "second comment line";
    Add(r);
    for (const std::string& k : keys) {
      int ms = 0;
      if (std::sscanf(k.c_str(), "wait:%d", &ms) == 1) h.plat.Advance(ms);
      else h.plat.Key(k);
    }
    h.RunUntilScriptEnds([&] { RunDirectSearch(DeskOf(s), s.findPace, kind::kTagged); });
  }
  // The view's window: interior rows 4-23, columns 2-79.
  std::string At(int row, int col, int len) const { return h.plat.Text(row + 3, col + 1, len); }
  std::string Tag() { return All().at(0).tag; }
};

TEST(RecordView, ShowsTheRecordAndItsTag) {
  TaggedView v({"\r"});  // "View" has the focus
  EXPECT_EQ(v.At(18, 23, 9), "TAGed:[X]");
  EXPECT_EQ(v.At(5, 67, 9), "ABCDEFGH│");  // the first 8 characters of the call
  EXPECT_EQ(v.At(2, 12, 9), "     9500");
  EXPECT_EQ(v.At(12, 12, 19), "second comment line");
  EXPECT_EQ(v.At(11, 49, 8), "Sent:│N│");
  EXPECT_EQ(v.At(20, 8, 6), "< OK >");
  EXPECT_EQ(v.At(0, 35, 9), " Tavorin ");
}

TEST(RecordView, TagToggleWritesThroughToTheLogbookAndTheBrowser) {
  TaggedView cleared({"\r", " "});
  EXPECT_EQ(cleared.At(18, 29, 3), "[ ]");
  EXPECT_EQ(cleared.Tag(), " ");

  TaggedView back({"\r", " ", kEsc});
  EXPECT_TRUE(back.BrowserOpen());
  EXPECT_EQ(back.BrowserRow(1, 1, 2), " │");  // the T column, shown from character 1
  EXPECT_EQ(back.Total(), "Total:[1/1]");

  // "Tag" by Enter: OK, Tab to Edit, Tab to Tag.
  TaggedView twice({"\r", " ", kTab, kTab, "\r"});
  EXPECT_EQ(twice.At(18, 29, 3), "[X]");
  EXPECT_EQ(twice.Tag(), "*");
}

// The view's shadow falls on the status line, which stays above it; after
// a night in the view the browser is shown under the status line of the
// new day.
TEST(RecordView, LeavesTheStatusLineCurrent) {
  TaggedView v({"\r", "wait:" + std::to_string(6 * 3600 * 1000), kEsc}, true);
  EXPECT_TRUE(v.BrowserOpen());
  EXPECT_EQ(v.h.plat.Text(25, 41, 14), "Local-00:05:09");
  EXPECT_NE(v.h.plat.Row(25).find("Thu Dec 22 94"), std::string::npos) << v.h.plat.Row(25);
}

// Editing opens the log entry form on the row: the frequency 9500 becomes
// 9510 and SAVE is clicked; the question's answer decides.
struct EditCase {
  const char* name;
  Keys answer;
  std::vector<std::string> frequencies;  // of the Canada receptions, in date order
  const char* total;
};

TEST(BrowserEdit, SaveAnswersUpdateNewOrCancel) {
  const Keys editFirstRow = {kShiftTab, "\r", key::kBackspace, key::kBackspace, key::kBackspace, key::kBackspace,
                             "9", "5", "1", "0", Click(23, 15)};
  const EditCase cases[] = {
      {"UPDATE", {"\r"}, {"     9510", "     9500"}, "Total:[1/3]"},
      {"NEW", {kTab, "\r"}, {"     9500", "     9510", "     9500"}, "Total:[1/4]"},
      {"CANCEL, then Esc", {kTab, kTab, "\r", kEsc, kTab, "\r"}, {"     9500", "     9500"}, "Total:[1/3]"},
  };
  for (const EditCase& c : cases) {
    Browse b(2, editFirstRow + c.answer);
    std::vector<std::string> freqs;
    for (const Reception& r : b.All("FindCountry"))
      if (r.country.rfind("Canada", 0) == 0) freqs.push_back(r.frequency);
    EXPECT_EQ(freqs, c.frequencies) << c.name;
    EXPECT_TRUE(b.BrowserOpen()) << c.name;
    EXPECT_EQ(b.Total(), c.total) << c.name;
    EXPECT_EQ(b.CursorRow(), 1) << c.name;
  }
  // The same from the record view: View, Tab to Edit.
  Browse viewed(2, Keys{"\r", kTab, "\r"} + Keys(editFirstRow.begin() + 2, editFirstRow.end()) + Keys{"\r"});
  EXPECT_EQ(viewed.ByCall("C01").frequency, "     9510");
  EXPECT_EQ(viewed.Total(), "Total:[1/3]");
}

struct Selecting : SearchBook {
  Selecting() {
    for (int d = 1; d <= 3; ++d) {
      Reception r = ReceptionOf("Canada", Day(d));
      r.call = "C" + Two(d);
      Add(r);
    }
    Reception sent = ReceptionOf("Cuba", Day(2));
    sent.reportSent = "Y";
    Add(sent);
    s.logbook.store.SetIndex(s.logbook.handle, "FindRS");
    s.logbook.store.MoveFirst(s.logbook.handle);
  }
  int kind = kind::kReportSent;
  int column = 1;
  // The row chosen; kind and column as the browser left them.
  std::optional<RowId> Browse() {
    const BrowseEnd end = BrowseResults(DeskOf(s), s.findPace, "N", "report", kind, column);
    kind = end.kind;
    column = end.startColumn;
    return end.chosen;
  }
};

TEST(BrowserSelection, ReportChoosesTheRowAndReturnsIt) {
  Selecting sel;
  sel.h.plat.Key(kDown).Keys("\r");  // "Report" has the focus
  const std::optional<RowId> chosen = sel.Browse();
  EXPECT_EQ(sel.kind, kind::kReportSent);
  EXPECT_EQ(sel.s.logbook.work.call.substr(0, 3), "C02");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(sel.s.logbook.Book().Read(*chosen), sel.s.logbook.work);
  EXPECT_FALSE(sel.BrowserOpen());
}

TEST(BrowserSelection, ExitAndEscChooseNothing) {
  Selecting esc;
  esc.h.plat.Key(kEsc);
  EXPECT_FALSE(esc.Browse());
  EXPECT_EQ(esc.kind, 0);

  Selecting exitYes;
  exitYes.h.plat.Key(kShiftTab).Keys("\r").Key(kTab).Keys("\r");
  exitYes.Browse();
  EXPECT_EQ(exitYes.kind, 0);

  Selecting exitNo;
  exitNo.h.plat.Key(kShiftTab).Keys("\r\r");
  exitNo.h.RunUntilScriptEnds([&] { exitNo.Browse(); });
  EXPECT_TRUE(exitNo.BrowserOpen());
  EXPECT_EQ(exitNo.h.plat.Text(20, 6, 30), "< Exit >  < Report >  < View >");
  EXPECT_EQ(exitNo.Total(), "Total:[1/3]");
}

TEST_F(SearchTest, EveryKindOnAnEmptyLogbookFindsNothing) {
  for (int kind = 1; kind <= kSearchKinds; ++kind) {
    s.logbook.store.SetIndex(s.logbook.handle, SearchKindAt(kind).index);
    const int column = SearchKindAt(kind).startColumn;
    h.RunUntilScriptEnds([&] { BrowseResults(DeskOf(s), s.findPace, "x", "", kind, column); });
    EXPECT_NE(h.plat.Row(7).find("Nothing Found"), std::string::npos) << kind;
    h.plat.Keys("\r");
    EXPECT_EQ(BrowseResults(DeskOf(s), s.findPace, "x", "", kind, column).kind, 0) << kind;
  }
}

// The search window shows the count once it is known; the first page
// holds the first matches in the order of the index.
TEST_F(SearchTest, SearchWindowShowsTheCount) {
  s.logbook.store.BeginBulk(s.logbook.handle);
  for (int i = 0; i < 600; ++i) {
    Reception r = ReceptionOf("Canada");
    r.comment1 = "r" + std::string(i < 100 ? "0" : "") + (i < 10 ? "0" : "") + std::to_string(i);
    if (i % 2 == 0) r.comment2 = "fades";
    Add(r);
  }
  s.logbook.store.EndBulk(s.logbook.handle);
  s.logbook.store.SetIndex(s.logbook.handle, "FindStatComment");
  std::string seen;
  Attr attr = 0;
  InstallTimer(s.ui, 1, [&] {
    if (seen.empty()) seen = h.plat.Text(10, 9, 20), attr = h.plat.Attr(10, 9);
  });
  StartTimer(s.ui);
  h.plat.Sleep(1000);  // the tick is due at the window's breath
  ResultRows rows;
  int kind = kind::kComments;
  const FoundList found = StartSearch(s.ui, s.logbook, s.findPace, s.logbook.handle, kind, "FADE", "", rows);
  EXPECT_TRUE(found.Counted());
  EXPECT_EQ(found.Count(), 300);
  EXPECT_EQ(found.rows, 8);
  EXPECT_EQ(seen, "Searching...   300  ");
  EXPECT_EQ(attr, MakeAttr(20, 10));  // blinking red on light green
  EXPECT_EQ(kind, kind::kComments);
  EXPECT_EQ(rows[1][10], "r000" + std::string(46, ' '));
  EXPECT_EQ(rows[8][10], "r014" + std::string(46, ' '));
  Record first;
  s.logbook.store.Retrieve(s.logbook.handle, first);
  EXPECT_EQ(first[Col(LogCol::Comment1)].substr(0, 4), "r000");  // left on the first record
}

}  // namespace
}  // namespace tav
