/*
 * Tests the search dialogs: each case queues keys or clicks on the platform, runs a dialog or menu
 * command until that script is used up, then reads the screen, the counter, the logbook position
 * or the free-entry memory. FindDialog checks the typed key on Enter and either opens the browser,
 * reports that nothing was found, or shows a refusal and stays open. A FreeEntryMemory passed to
 * the dialog carries free-typed values from one run to the next.
 */
#include <gtest/gtest.h>

#include "search/finddialogs.h"
#include "search/searchkind.h"
#include "tests/search/search_fixture.h"

namespace tav {
namespace {

using namespace test;

const std::string kTab = key::kTab, kEsc = key::kEsc, kDown = key::kDownKey, kEnd = key::kEndKey,
                  kUp = key::kUpKey;

// One check: the keys typed into a dialog of one kind, whether Enter should start a search, and
// the text expected on screen when it refuses.
struct CheckCase {
  int kind;
  std::vector<std::string> keys;  // typed before Enter
  bool accepted;
  const char* refusal;  // the message of a refused key
};

// A key that passes its check starts the search (here it finds nothing); a
// refused one shows its message and keeps the dialog open.
TEST(FindDialogs, KeysAreCheckedOnEnter) {
  // Frequencies 9 to 29999 pass. Dates are read as month, day, two-digit year, so 022995 is
  // refused but 022996 is accepted because 1996 has a 29 February.
  const CheckCase cases[] = {
      {kind::kFrequency, {"8"}, false, "Invalid"},
      {kind::kFrequency, {"9"}, true, nullptr},
      {kind::kFrequency, {"29999"}, true, nullptr},
      {kind::kFrequency, {"30000"}, false, "Invalid"},
      {kind::kFrequency, {}, false, "Invalid"},
      {kind::kDate, {"122094"}, true, nullptr},
      {kind::kDate, {"132094"}, false, "Invalid"},
      {kind::kDate, {"123294"}, false, "Invalid"},
      {kind::kDate, {"12"}, false, "Invalid"},
      {kind::kDate, {"023095"}, false, "Invalid"},
      {kind::kDate, {"043195"}, false, "Invalid"},
      {kind::kDate, {"022995"}, false, "Invalid"},
      {kind::kDate, {"022996"}, true, nullptr},
      {kind::kTime, {"1200", kTab, "1300"}, true, nullptr},
      {kind::kTime, {"2400", kTab, "1300"}, false, "Invalid"},
      {kind::kTime, {"1260", kTab, "1300"}, false, "Invalid"},
      {kind::kTime, {"1200", kTab, "2500"}, false, "Invalid"},
      {kind::kTime, {"1200"}, false, "Invalid"},  // no end time
      {kind::kMode, {}, false, "Missing String"},
      {kind::kCountry, {"   "}, false, "Missing String"},
      {kind::kLanguage, {"eng"}, true, nullptr},
      {kind::kStationId, {" "}, false, "Invalid"},
      {kind::kStationCall, {"ck"}, true, nullptr},
      {kind::kComments, {}, false, "Invalid"},
  };
  for (const CheckCase& c : cases) {
    // A fresh logbook per case, so a dialog left open by a refused key cannot affect the next
    // case.
    SearchBook b;
    // The single record matches none of the keys, so an accepted key ends either in the "Nothing
    // found" message or in the browser, and the check below counts both as a search.
    b.Add(ReceptionOf("Nowhere"));
    for (const std::string& k : c.keys) b.h.plat.Keys(k);
    b.h.plat.Keys("\r");
    FreeEntryMemory memory;
    b.h.RunUntilScriptEnds([&] { FindDialog(DeskOf(b.s), b.s.findPace, c.kind, memory); });
    const std::string screen = b.h.plat.Dump();
    const std::string what = "kind " + std::to_string(c.kind) + " " + (c.keys.empty() ? "" : c.keys[0]);
    const bool searched = screen.find("Nothing found in your search") != std::string::npos || b.BrowserOpen();
    EXPECT_EQ(searched, c.accepted) << what;
    if (c.refusal) {
      EXPECT_NE(screen.find(c.refusal), std::string::npos) << what;
    }
  }
}

// The masked fields end in "@" once full; the keys are the dates and times
// themselves.
TEST_F(SearchTest, DateAndTimeDialogsSearchWhatWasTyped) {
  // Only the starts 12:00 and 12:15 fall in 12:00-13:00; 11:50 stays out though it ends at 12:30,
  // so the time search gives two matches on this date.
  const std::pair<const char*, const char*> times[] = {{"12:15", "12:45"}, {"12:00", "14:00"}, {"11:50", "12:30"}};
  for (const auto& [start, end] : times) {
    Reception r = ReceptionOf(std::string("Canada ") + start, "12-20-94");
    r.startTime = start;
    r.endTime = end;
    Add(r);
  }
  Reception morning = ReceptionOf("Cuba", "01-05-95");
  morning.startTime = "08:00";
  Add(morning);
  FreeEntryMemory memory;
  h.plat.Keys("1200\t1300\r");
  h.RunUntilScriptEnds([&] { FindDialog(DeskOf(s), s.findPace, kind::kTime, memory); });
  EXPECT_EQ(Total(), "Total:[1/2]");
  EXPECT_EQ(BrowserRow(1, 1, 11), "12:00│14:00");  // shown from the STime column, in time order
  EXPECT_EQ(BrowserRow(2, 1, 11), "12:15│12:45");
  h.plat.Keys("122094\r");
  h.RunUntilScriptEnds([&] { FindDialog(DeskOf(s), s.findPace, kind::kDate, memory); });
  // The date search on 122094 finds all three Canada receptions but not the Cuba one from
  // 01-05-95.
  EXPECT_EQ(Total(), "Total:[1/3]");
}

TEST_F(SearchTest, FrequencyDialogTakesDigitsOnly) {
  // Only the digits 9, 5 and 0 get into the field; "a" and "." are each refused with a beep, which
  // gives the two beeps checked below.
  h.plat.Keys("9a5.0");
  h.RunUntilScriptEnds([&] {
    FreeEntryMemory memory;
    FindDialog(DeskOf(s), s.findPace, kind::kFrequency, memory);
  });
  // Window interior rows 10-16, columns 30-53.
  // The last label, on the last row, scrolls the labels up a row: the
  // first one comes to stand beside the field.
  EXPECT_EQ(h.plat.Text(9, 29, 26), "╔════════ Search ════════╗");
  EXPECT_EQ(h.plat.Text(11, 31, 15), "Frequency:│950 ");
  EXPECT_EQ(h.plat.Text(15, 31, 16), "search for.(Khz)");
  EXPECT_EQ(h.plat.beeps, 2);
}

TEST_F(SearchTest, EscLeavesThePositionAndTheWorkingRecord) {
  for (int d = 1; d <= 3; ++d) Add(ReceptionOf("Canada", Day(d)));
  // Moves the logbook onto the day-2 record along FindDate, the position each cancelled dialog
  // must leave alone.
  s.logbook.store.SetIndex(s.logbook.handle, "FindDate");
  s.logbook.store.MoveNext(s.logbook.handle);
  Reception work = ReceptionOf("Somewhere");
  work.comment3 = "being edited";
  // Walks every kind from kFrequency to kComments, typing "12" and then Esc, which closes the
  // dialog without a search.
  for (int kind = kind::kFrequency; kind <= kind::kComments; ++kind) {
    s.logbook.work = work;
    h.plat.Keys("12").Key(kEsc);
    FreeEntryMemory memory;
    FindDialog(DeskOf(s), s.findPace, kind, memory);
    EXPECT_EQ(s.logbook.work, work) << kind;
    Record here;
    s.logbook.store.Retrieve(s.logbook.handle, here);
    EXPECT_EQ(here[Col(LogCol::Date)], Day(2)) << kind;
  }
  // Reaching day 3 on the next move shows that both the index and the position survived all the
  // dialogs.
  s.logbook.store.MoveNext(s.logbook.handle);  // still along FindDate
  Record next;
  s.logbook.store.Retrieve(s.logbook.handle, next);
  EXPECT_EQ(next[Col(LogCol::Date)], Day(3));
}

// The country dialog (interior rows 10-14, columns 20-45) and its list.
class CountryDialog : public SearchTest {
 protected:
  // The keys are queued before the dialog runs; memory is a member, so several Runs in one test
  // share what the free-entry window remembers.
  void Run(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) h.plat.Key(k);
    h.RunUntilScriptEnds([&] { FindDialog(DeskOf(s), s.findPace, kind::kCountry, memory); });
  }
  // The 14-column country field on row 11, read back after a pick or a free entry.
  std::string Field() const { return h.plat.Text(11, 30, 14); }
  FreeEntryMemory memory;
};

TEST_F(CountryDialog, MarksBesideTheField) {
  Run({"x"});
  EXPECT_EQ(h.plat.Text(11, 29, 1), "↓");
  EXPECT_EQ(h.plat.Text(11, 44, 1), "↓");
  EXPECT_EQ(h.plat.Fore(11, 44), 4);
  EXPECT_EQ(h.plat.Back(11, 44), 10);
}

// Down opens the country list built from the logbook; Afghanistan is its first entry, so Down and
// Enter pick it and a second Enter searches for it.
TEST_F(CountryDialog, PickedCountryFillsTheFieldAndIsSearched) {
  Add(ReceptionOf("Afghanistan"));
  Add(ReceptionOf("Canada"));
  Run({kDown});
  EXPECT_NE(h.plat.Dump().find("Country"), std::string::npos);
  EXPECT_NE(h.plat.Dump().find("Afghanistan"), std::string::npos);
  Run({kDown, "\r"});
  EXPECT_EQ(Field(), "Afghanistan   ");
  EXPECT_EQ(h.plat.Back(11, 30), 2);  // a picked value shows on green
  Run({kDown, "\r", "\r"});
  EXPECT_EQ(Total(), "Total:[1/1]");
  EXPECT_EQ(BrowserRow(1, 1, 11), "Afghanistan");
}

// Enter on the separator reopens the list rather than filling the field, and Esc from it leaves
// the typed "a" as it was.
TEST_F(CountryDialog, TheSeparatorAsksAgainAndCancelKeepsTheField) {
  // End marks the last entry; two up is the separator.
  Run({"a", kDown, kEnd, kUp, kUp, "\r", kEsc});
  EXPECT_EQ(Field(), "a             ");
  Run({"a", kDown, kEnd, kUp, kUp, "\r"});
  EXPECT_NE(h.plat.Dump().find("Cancel"), std::string::npos);  // the list again
}

// After "Atlantis" is typed in the free-entry window, memory.country holds it, and the window
// opened again shows it prefilled in its field.
TEST_F(CountryDialog, TheLastEntryOpensTheFreeEntryWindowWhichRemembers) {
  Run({kDown, kEnd, "\r"});
  // Window 5: interior rows 13-15, columns 36-61.
  EXPECT_EQ(h.plat.Text(12, 35, 28), "╔════════ Country ═════════╗");
  EXPECT_EQ(h.plat.Text(14, 37, 8), "Country:");
  Run({kDown, kEnd, "\r", "A", "t", "l", "a", "n", "t", "i", "s", "\r"});
  EXPECT_EQ(Field(), "Atlantis      ");
  EXPECT_EQ(memory.country, "Atlantis");
  Run({kDown, kEnd, "\r"});
  EXPECT_EQ(h.plat.Text(14, 46, 8), "Atlantis");
}

TEST_F(SearchTest, ModeAndLanguageLists) {
  FreeEntryMemory memory;
  // Mode: one click on the field opens the list (offset 22: columns 48-76).
  h.plat.Click(11, 28);
  h.RunUntilScriptEnds([&] { FindDialog(DeskOf(s), s.findPace, kind::kMode, memory); });
  EXPECT_NE(h.plat.Row(3).find("Mode"), std::string::npos);
  // Language: the 21st entry opens the "Language" window at rows 15-17.
  h.plat.Key(kDown).Key(kEnd).Keys("\r");
  h.RunUntilScriptEnds([&] { FindDialog(DeskOf(s), s.findPace, kind::kLanguage, memory); });
  EXPECT_EQ(h.plat.Text(14, 36, 30), "╔═════════ Language ═════════╗");
}

// The Cuba reception alone has a report sent, and neither is tagged, so ViewUntagged lists both
// and ViewTagged finds nothing.
TEST_F(SearchTest, MenuItemsRunTheirSearches) {
  Add(ReceptionOf("Canada"));
  Reception sent = ReceptionOf("Cuba");
  sent.reportSent = "y";
  Add(sent);
  struct Case {
    const char* command;
    const char* keys;
    const char* total;
  } cases[] = {{"FindCountry", "can\r", "Total:[1/1]"}, {"FindReportSent", "", "Total:[1/1]"},
               {"ViewUntagged", "", "Total:[1/2]"}};
  for (const Case& c : cases) {
    h.plat.Keys(c.keys);
    h.RunUntilScriptEnds([&] { RunCommand(s, c.command); });
    EXPECT_EQ(Total(), c.total) << c.command;
  }
  h.RunUntilScriptEnds([&] { RunCommand(s, "ViewTagged"); });
  EXPECT_NE(h.plat.Dump().find("Nothing found in your search"), std::string::npos);
  // UntagAll asks for confirmation first; the test only checks that the question appears.
  h.RunUntilScriptEnds([&] { RunCommand(s, "UntagAll"); });
  EXPECT_NE(h.plat.Dump().find("Are you Sure you Want to UNTage"), std::string::npos);
}

}  // namespace
}  // namespace tav
