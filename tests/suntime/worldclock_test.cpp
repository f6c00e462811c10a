/*
 * Tests the world clock. PlaceTimeText turns a UTC hour and minute plus a fractional offset in
 * hours into a wrapped time of day. The WorldClock command reads TIMLST.ARR: a count line, then
 * one quoted name with a summer and a winter offset per place. It looks in the working directory
 * before the shipped list. Places fill pages of three 16-row columns, so 48 per page and at most
 * 96 in all. Further tests cover the Summer/Winter check boxes, the Tab order around the one page
 * button shown, the shell's clock tick redrawing once a minute, the Escape question, and a short
 * file failing with an input error.
 */
#include "suntime/worldclock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/keys.h"
#include "shell/desktop.h"
#include "shell/shell.h"
#include "tests/support/harness.h"
#include "util/basic.h"
#include "util/runerror.h"

namespace tav {
namespace {

using test::Harness;

// Each case adds the offset to UTC and wraps into 00:00-23:59. For example, {5.75, 10, 40} adds 5
// hours 45 minutes to 10:40, giving 16:25. {-3.5, 3, 30} lands exactly on 00:00. {30, 10, 5}
// reaches 40:05, which wraps to 16:05.
TEST(PlaceTime, HalfHoursQuarterHoursAndMidnight) {
  struct {
    double offset;
    int utcHour, minute;
    const char* shown;
  } const cases[] = {
      {5.5, 10, 40, "16:10"},  {5.5, 10, 10, "15:40"},  {-3.5, 2, 45, "23:15"},
      // Kathmandu, Eucla, the Chatham Islands: three quarters of an hour.
      {5.75, 10, 40, "16:25"}, {5.75, 10, 10, "15:55"}, {8.75, 22, 30, "07:15"}, {12.75, 23, 20, "12:05"},
      {-3.25, 10, 0, "06:45"},
      {-10, 10, 7, "00:07"},   {14, 10, 7, "00:07"},    {0, 0, 0, "00:00"},     {-3.5, 3, 30, "00:00"},
      {-0.5, 0, 20, "23:50"},  {9.5, 14, 30, "00:00"},  {-12, 23, 59, "11:59"}, {0, 23, 5, "23:05"},
      {30, 10, 5, "16:05"},    {-30, 2, 5, "20:05"},  // beyond a day: still a time of day
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceTimeText(c.offset, c.utcHour, c.minute), c.shown)
        << "offset " << c.offset << " at UTC " << c.utcHour << ":" << c.minute;
}

// "CityNN" places with summer offset NN mod 12 and winter one hour less.
std::string NumberedPlaces(int count, int entries) {
  // The count line is written separately from the entries, so tests can declare more places than
  // they list. For i = 1 the summer offset is 1 and the winter offset is 0. City12 gets 0 and -1,
  // and City20 gets 8, showing 18:05 at 10:05 UTC.
  std::string out = std::to_string(count) + "\n";
  for (int i = 1; i <= entries; ++i)
    out += "\"City" + TwoDigits(i) + "\"," + std::to_string(i % 12) + "," + std::to_string(i % 12 - 1) + "\n";
  return out;
}

// 10:05:30 UTC is used, so a place's summer time is 10:05 plus its offset.
constexpr LocalTime kMorning{2024, 6, 21, 10, 5, 30, 0};  // in UTC

// A state as the dispatch leaves it for a command, with a TIMLST.ARR in the
// working directory (read before the shipped one).
std::unique_ptr<Harness> ClockHarness(const std::string& places, LocalTime start = kMorning,
                                      std::string_view zone = "UTC") {
  auto h = std::make_unique<Harness>(start, zone);
  MenuOff(h->s.ui);
  // The status line is drawn first so the tests can check that the clock's window leaves it
  // visible.
  DrawStatusLine(h->s.ui, h->s.clock);  // the clock opens over the desktop's status line
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before any clock reads it.
  std::ofstream(h->dir.path() / "TIMLST.ARR") << places;
  return h;
}

void RunClock(Harness& h) {
  h.RunUntilScriptEnds([&] { RunCommand(h.s, "WorldClock"); });
}

// An interior row of the clock's window (screen row row + 3), without
// trailing blanks.
std::string Line(const Harness& h, int row) { return TrimRight(h.plat.Text(row + 3, 2, 78)); }

// The command buttons shown in the default state.
std::string DefaultButton(const Harness& h) {
  std::string out;
  // These are the columns of each button's '<' on row 23.
  const std::pair<int, const char*> buttons[] = {{6, "Exit"}, {16, "Help"}, {55, "P. Up"}, {65, "P. Down"}};
  for (const auto& [col, name] : buttons)
    if (h.plat.Text(23, col, 1) == "<" && h.plat.Fore(23, col) == 15) out += name;
  return out;
}

TEST(WorldClock, TwentyPlacesFillColumnOneAndFourRowsOfColumnTwo) {
  std::string places = NumberedPlaces(20, 20);
  // The long name shows that names are cut to the 17 characters left of the colon and
  // right-aligned in that field.
  places.replace(places.find("City02"), 6, "A Very Long Place Name");
  auto h = ClockHarness(places);
  RunClock(*h);
  EXPECT_NE(h->plat.Row(3).find("═ WorldTime Clock ═"), std::string::npos);
  EXPECT_EQ(Line(*h, 1), "");
  EXPECT_EQ(Line(*h, 2), "           City01: 11:05              City17: 15:05");
  EXPECT_EQ(Line(*h, 3), "A Very Long Place: 12:05              City18: 16:05");
  EXPECT_EQ(Line(*h, 5), "           City04: 14:05              City20: 18:05");
  EXPECT_EQ(Line(*h, 6), "           City05: 15:05");
  EXPECT_EQ(Line(*h, 17), "           City16: 14:05");
  EXPECT_EQ(Line(*h, 18), "");
  EXPECT_EQ(h->plat.Text(22, 1, 3), "╠══");
  EXPECT_EQ(Line(*h, 20), "    < Exit >  < Help >    [X] Summer   [ ] Winter              < P. Down >");
  EXPECT_EQ(DefaultButton(*h), "P. Down");
  // Names in the window's colours, times in brown.
  EXPECT_EQ(h->plat.Fore(5, 13), 0);
  EXPECT_EQ(h->plat.Back(5, 13), 2);
  EXPECT_EQ(h->plat.Fore(5, 21), 6);
  EXPECT_EQ(h->plat.Back(5, 25), 2);
  // The status line stays over the window's shadow.
  EXPECT_NE(h->plat.Row(25).find("Local-10:05:30 UTC-10:05"), std::string::npos);
  EXPECT_EQ(h->plat.Back(25, 10), 7);

  // Enter presses the default P. Down. Twenty places all fit on page 1, so page 2 is 18 blank
  // rows.
  h->plat.Keys("\r");  // P. Down: page 2 is empty
  RunClock(*h);
  const test::Screen empty(18);
  EXPECT_TRUE(test::ScreenIs(h->plat, empty, {.row = 4, .col = 2, .width = 78}));
  EXPECT_EQ(Line(*h, 20), "    < Exit >  < Help >    [X] Summer   [ ] Winter    < P. Up >");
}

TEST(WorldClock, ACountAboveNinetySixShowsNinetySix) {
  for (int entries : {96, 100}) {
    SCOPED_TRACE(entries);
    // A count of 120 with only 96 entries raises no error, unlike the short file below, because no
    // more than 96 places are read. City49 leads page 2, and City96 shows 10:05 since 96 mod 12 is
    // 0.
    auto h = ClockHarness(NumberedPlaces(120, entries));
    h->plat.Keys("\r");  // P. Down
    RunClock(*h);
    EXPECT_EQ(Line(*h, 2), "           City49: 11:05              City65: 15:05           City81: 19:05");
    EXPECT_EQ(Line(*h, 17), "           City64: 14:05              City80: 18:05           City96: 10:05");
    EXPECT_EQ(h->plat.Dump().find("City97"), std::string::npos);
  }
}

// The places that come with the program, at UTC 10:05: half-hour and
// three-quarter-hour zones show their own minutes.
TEST(WorldClock, ShippedPlacesAtTheirOwnMinutes) {
  struct {
    const char* keys;
    std::vector<std::string> shown;
  } const cases[] = {
      {"", {"Adelaide: 19:35", "Chatham Islands: 22:50", "Eucla: 18:50", "Colombo: 15:35", "Accra: 10:05"}},
      {"\r", {"Kathmandu: 15:50", "New Delhi: 15:35", "St. John's: 07:35", "Yangon: 16:35"}},
  };
  for (const auto& c : cases) {
    // No TIMLST.ARR is written, so the shipped list is the one read.
    Harness h(kMorning, "UTC");
    MenuOff(h.s.ui);
    h.plat.Keys(c.keys);
    RunClock(h);
    const std::string screen = h.plat.Dump();
    for (const std::string& place : c.shown) EXPECT_NE(screen.find(place), std::string::npos) << place << screen;
  }
}

// On row 23, column 28 is the Summer box and column 41 the Winter box. They act as a pair:
// clicking the box already set changes nothing. City01 shows 11:05 in summer (offset 1) and 10:05
// in winter (offset 0).
TEST(WorldClock, SeasonBoxesSwitchTheOffsets) {
  struct {
    const char* name;
    std::vector<int> clickCols;  // clicks on the button row
    const char* boxes;
    const char* time;
  } const cases[] = {
      {"summer at start", {}, "[X] Summer   [ ] Winter", "11:05"},
      {"winter", {41}, "[ ] Summer   [X] Winter", "10:05"},
      {"winter twice", {41, 41}, "[ ] Summer   [X] Winter", "10:05"},
      {"winter and back", {41, 28}, "[X] Summer   [ ] Winter", "11:05"},
      {"summer while on", {28}, "[X] Summer   [ ] Winter", "11:05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = ClockHarness(NumberedPlaces(2, 2));
    for (int col : c.clickCols) h->plat.Click(23, col);
    RunClock(*h);
    EXPECT_EQ(h->plat.Text(23, 28, 23), c.boxes);
    EXPECT_EQ(Line(*h, 2), std::string("           City01: ") + c.time);
  }
}

// Focus positions as the case comments number them: 1 Exit, 2 Help, 3 and 4 the check boxes, 5 P.
// Up, 6 P. Down. Sixty places need two pages. Only one of 5 and 6 is shown at a time, and Tab and
// Shift+Tab skip the hidden one in both directions.
TEST(WorldClock, TabSkipsTheMissingPageButton) {
  const std::string tab = key::kTab, back = key::kShiftTabKey, enter = key::kEnter;
  struct {
    std::vector<std::string> keys;
    const char* focused;  // command button in the default state ("" for a check box)
    const char* page;     // the page button shown
  } const cases[] = {
      {{}, "P. Down", "P. Down"},
      {{tab}, "Exit", "P. Down"},
      {{tab, tab, tab}, "", "P. Down"},
      {{tab, tab, tab, tab, tab}, "P. Down", "P. Down"},        // 1, 2, 3, 4, 6
      {{back}, "", "P. Down"},                                  // 6 to 4
      {{back, back, back, back, back}, "P. Down", "P. Down"},  // 4, 3, 2, 1, 6
      {{enter}, "P. Up", "P. Up"},
      {{enter, tab}, "Exit", "P. Up"},          // 5 to 1
      {{enter, tab, back}, "P. Up", "P. Up"},  // 1 back to 5
      {{enter, back}, "", "P. Up"},             // 5 to 4
      {{enter, enter}, "P. Down", "P. Down"},
      {{" "}, "P. Up", "P. Up"},  // Space presses too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("keys " + testing::PrintToString(c.keys));
    auto h = ClockHarness(NumberedPlaces(60, 60));
    for (const std::string& k : c.keys) h->plat.Key(k);
    RunClock(*h);
    const std::string row = h->plat.Row(23);
    const bool up = row.find("P. Up") != std::string::npos, down = row.find("P. Down") != std::string::npos;
    // Exactly one page button may be on the row.
    EXPECT_NE(up, down) << row;
    EXPECT_EQ(up ? "P. Up" : "P. Down", std::string(c.page));
    EXPECT_EQ(DefaultButton(*h), c.focused);
  }
}

TEST(WorldClock, PageChangedWithTheMouseLeavesOneDefaultButton) {
  auto h = ClockHarness(NumberedPlaces(60, 60));
  // Enter moves to page 2 and Tab then moves focus to Exit. The click on P. Up must still leave
  // only P. Down marked as default on page 1.
  h->plat.Keys("\r\t");   // page 2, focus on Exit
  h->plat.Click(23, 57);  // P. Up
  RunClock(*h);
  EXPECT_EQ(DefaultButton(*h), "P. Down");
  EXPECT_EQ(Line(*h, 2), "           City01: 11:05              City17: 15:05           City33: 19:05");
}

// The harness clock is local to Kolkata, UTC+5:30, so 15:40 local is 10:10 UTC. London at offset 0
// shows 10:10 and Delhi at 5.5 shows 15:40.
TEST(WorldClock, PlacesFollowTheUtcClockWhereverTheListenerIs) {
  // In Kolkata the clock's minutes are UTC's plus 30: 15:40 there is 10:10 UTC.
  auto h = ClockHarness("2\n\"London\",0,0\n\"Delhi\",5.5,5.5\n", {2026, 1, 15, 15, 40, 0, 0}, "Asia/Kolkata");
  RunClock(*h);
  EXPECT_EQ(h->plat.Text(5, 21, 5), "10:10");
  EXPECT_EQ(h->plat.Text(6, 21, 5), "15:40");
}

// 18:05:09 in Toronto: UTC 23:05; one place at offset 0, and the shell's
// clock tick running.
std::unique_ptr<Harness> TickingClock() {
  // In December Toronto is UTC-5, so 18:05:09 local is 23:05:09 UTC.
  auto h = ClockHarness("1\n\"Here\",0,0\n", LocalTime{1994, 12, 21, 18, 5, 9, 0}, "America/Toronto");
  InstallClockTick(h->s);
  return h;
}

// Redraws follow the shell's local second, not its minute change. At 18:06:00 the window still
// shows 23:05, and the new minute appears only once 18:06:01 is reached.
TEST(WorldClockTick, RedrawsAtSecondOneOnly) {
  struct {
    int ms;
    const char* local;
    const char* shown;
  } const cases[] = {
      {50'000, "18:05:59", "23:05"},
      {51'000, "18:06:00", "23:05"},
      {52'000, "18:06:01", "23:06"},
      {52'000 + 58'000, "18:06:59", "23:06"},
      {52'000 + 59'000, "18:07:00", "23:06"},
      {52'000 + 60'000, "18:07:01", "23:07"},
  };
  for (const auto& c : cases) {
    auto h = TickingClock();
    h->plat.Advance(c.ms);
    RunClock(*h);
    EXPECT_EQ(h->plat.Text(25, 47, 8), c.local);
    EXPECT_EQ(h->plat.Text(5, 21, 5), c.shown) << "at " << c.local;
    // The tick's follower stays installed while the clock keeps running.
    EXPECT_TRUE(h->UiAtEnd().timer.follower);
  }
}

TEST(WorldClockTick, NoRedrawOverAQuestion) {
  auto h = TickingClock();
  // Esc opens a question mentioning ESCAPE on row 7. While it is open, ticks past 18:06:01 must
  // not redraw the times underneath.
  h->plat.Key(key::kEsc).Advance(52'000);  // past 18:06:01 while the question is open
  RunClock(*h);
  EXPECT_NE(h->plat.Row(7).find("ESCAPE"), std::string::npos);
  EXPECT_EQ(h->plat.Text(5, 21, 5), "23:05");

  h = TickingClock();
  // Enter answers NO. The clock comes back and is redrawn with the current minute, 23:06.
  h->plat.Key(key::kEsc).Advance(52'000).Keys("\r");  // NO: back to the clock, redrawn
  RunClock(*h);
  EXPECT_EQ(h->plat.Row(7).find("ESCAPE"), std::string::npos);
  EXPECT_EQ(h->plat.Text(5, 21, 5), "23:06");
}

TEST(WorldClockTick, YesToEscapeOrExitEndsTheClock) {
  // The first run uses Esc, and the second uses Tab to Exit then Enter. Each is followed by Tab
  // and Enter to answer the question with YES. Afterwards the follower is removed, no window
  // remains on the stack, and the screen is restored.
  for (const std::string& keys : {key::kEsc + "\t\r", std::string("\t\r\t\r")}) {
    SCOPED_TRACE(testing::PrintToString(keys));
    auto h = TickingClock();
    const std::string before = h->plat.Dump();
    h->plat.Keys(keys);
    RunCommand(h->s, "WorldClock");
    EXPECT_EQ(h->plat.Pending(), 0u);
    EXPECT_FALSE(h->s.ui.timer.follower);
    EXPECT_TRUE(h->s.ui.stack.empty());
    EXPECT_EQ(h->plat.Dump(), before);
  }
}

TEST(WorldClockFile, FewerPlacesThanTheCountIsAnInputError) {
  // The count promises three places but only two follow. Reading past the end must raise
  // kInputPastEnd and leave no window on the UI stack.
  auto h = ClockHarness("3\n\"One\",1,1\n\"Two\",2,2\n");
  try {
    WorldTimeClock(h->s.ui, h->s.clock, h->s.workDir);
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), err::kInputPastEnd);
  }
  EXPECT_TRUE(h->s.ui.stack.empty());
}

}  // namespace
}  // namespace tav
