/*
 * Tests the month calendar in two layers. The first layer is CalendarText, which lays out one
 * month as a '|'-separated table of day cells starting on Sunday. The second is the Calendar form,
 * driven through the shell command or called directly with queued keys. The form first offers the
 * harness clock's month in MM-YYYY form. Entering a month opens a box holding that month's table
 * and an OK button. Leaving by OK or Escape must consume every queued key and leave the screen
 * exactly as it was.
 */
#include "suntime/calendar.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "shell/shell.h"
#include "tests/support/harness.h"
#include "util/basic.h"

namespace tav {
namespace {

using test::Harness;

// Every cell is four characters wide: a space and a three-letter name in the header, or two blanks
// and a two-digit day in the body. Each '|' ends a row.
constexpr const char* kWeekdays = " Sun Mon Tue Wed Thu Fri Sat|";

TEST(CalendarText, WeeksStartOnSunday) {
  // The leading blanks encode the weekday of the 1st. February 1, 1994 is a Tuesday, so the Sun
  // and Mon cells stay empty: 8 blanks plus "  01" gives 10 blanks before 01. January 1, 2000 is a
  // Saturday, so six empty cells give 24 blanks, plus two, before 01. Only a full last row is
  // closed with '|'.
  struct {
    const char* month;
    std::string text;
  } const cases[] = {
      {"02-1994", std::string("        February, 1994|") + kWeekdays +
                      "          01  02  03  04  05|"
                      "  06  07  08  09  10  11  12|"
                      "  13  14  15  16  17  18  19|"
                      "  20  21  22  23  24  25  26|"
                      "  27  28"},
      {"01-2000", std::string("         January, 2000|") + kWeekdays +
                      "                          01|"
                      "  02  03  04  05  06  07  08|"
                      "  09  10  11  12  13  14  15|"
                      "  16  17  18  19  20  21  22|"
                      "  23  24  25  26  27  28  29|"
                      "  30  31"},
      // The last day is a Saturday: its line is closed too.
      {"12-1994", std::string("        December, 1994|") + kWeekdays +
                      "                  01  02  03|"
                      "  04  05  06  07  08  09  10|"
                      "  11  12  13  14  15  16  17|"
                      "  18  19  20  21  22  23  24|"
                      "  25  26  27  28  29  30  31|"},
      // February of a leap year has its 29th.
      {"02-2024", std::string("        February, 2024|") + kWeekdays +
                      "                  01  02  03|"
                      "  04  05  06  07  08  09  10|"
                      "  11  12  13  14  15  16  17|"
                      "  18  19  20  21  22  23  24|"
                      "  25  26  27  28  29"},
      // Not a month: the numbers are taken as they stand (month 13 of 1994
      // counts as January 1995), and the table still ends.
      {"13-1994", std::string("       ?MonthName?, 1994|") + kWeekdays +
                      "  01  02  03  04  05  06  07|"
                      "  08  09  10  11  12  13  14|"
                      "  15  16  17  18  19  20  21|"
                      "  22  23  24  25  26  27  28|"
                      "  29  30  31"},
  };
  // The month text is streamed so that a failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(CalendarText(c.month), c.text) << c.month;
}

// Interior rows 7-16 of the month box, without trailing blanks.
std::vector<std::string> BoxLines(const Harness& h) {
  std::vector<std::string> lines;
  // The window starts at column 16 and is 30 wide, the width of the box's separator line.
  // TrimRight lets short rows match the expected strings without padding.
  for (int r = 7; r <= 16; ++r) lines.push_back(TrimRight(h.plat.Text(r, 16, 30)));
  return lines;
}

TEST(CalendarForm, StartsWithTheLocalMonthBesideItsLabel) {
  Harness h;
  MenuOff(h.s.ui);
  // With no keys queued, the form is still showing when the script ends, so its first state can be
  // read.
  h.RunUntilScriptEnds([&] { RunCommand(h.s, "Calendar"); });
  EXPECT_EQ(h.plat.Text(9, 29, 23), "╔═══ Calendar Date ═══╗");
  EXPECT_EQ(h.plat.Text(10, 29, 23), "║        ┌───────┐    ║");
  EXPECT_EQ(h.plat.Text(11, 29, 23), "║   Date:│12-1994│    ║");
  EXPECT_EQ(h.plat.Text(12, 29, 23), "║        └───────┘    ║");
  EXPECT_EQ(h.plat.Attr(11, 39), MakeAttr(0, 10));
  EXPECT_EQ(h.plat.Attr(9, 29), MakeAttr(14, 10));
}

// Backspace clears the offered month before "021994" is typed, and Enter submits it. The result
// box then stays up because no key is left to press OK.
TEST(CalendarForm, TypedMonthShownInTheBox) {
  Harness h;
  MenuOff(h.s.ui);
  const std::string before = h.plat.Dump();
  h.plat.Key(key::kBackspace).Keys("021994\r");
  h.RunUntilScriptEnds([&] { RunCommand(h.s, "Calendar"); });
  const std::vector<std::string> box = {
      "        February, 1994",       " Sun Mon Tue Wed Thu Fri Sat", "          01  02  03  04  05",
      "  06  07  08  09  10  11  12", "  13  14  15  16  17  18  19", "  20  21  22  23  24  25  26",
      "  27  28",                     "",
      "──────────────────────────────", "            < OK >"};
  EXPECT_EQ(BoxLines(h), box);
  EXPECT_EQ(h.plat.Attr(7, 24), MakeAttr(15, 5));

  // OK closes the box and the tool ends.
  h.plat.Key(key::kBackspace).Keys("021994\r\r");
  RunCommand(h.s, "Calendar");
  EXPECT_EQ(h.plat.Pending(), 0u);
  EXPECT_EQ(h.plat.Dump(), before);
}

TEST(CalendarForm, EscapeLeavesWithoutABox) {
  Harness h;
  MenuOff(h.s.ui);
  const std::string before = h.plat.Dump();
  // F1 is queued ahead of Esc. The form must consume both keys, and Esc must still close it before
  // any box is drawn.
  h.plat.Key(key::F(1)).Key(key::kEsc);
  CalendarForm(h.s.ui, "12-21-1994", 10, 10);
  EXPECT_EQ(h.plat.Pending(), 0u);
  EXPECT_EQ(h.plat.Dump(), before);
}

}  // namespace
}  // namespace tav
