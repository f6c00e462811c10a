/*
 * Starts the program on a fake platform and checks the 80×25 screen. It checks the full desktop
 * text and chosen colours, and that the title bar survives a command that cleared the screen. It
 * checks the status-line clock fields as the fake clock advances through MainLoop, including while
 * the setup form is open. It also checks local time and date from the zone against UTC, and
 * Toronto across both daylight-saving changes. Harness takes either a start time or a zone;
 * WriteProfile writes the profile Startup reads, and its absence gives the first-start path.
 */
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "shell/desktop.h"
#include "shell/shell.h"
#include "tests/support/harness.h"
#include "ui/toolkit.h"

namespace tav {
namespace {

using test::Harness;

// The expected status line puts local 18:05:09 and UTC 23:05 five hours apart, with the local date
// Wed Dec 21 94.
TEST(Desktop, StartUpDrawsTheWholeDesktop) {
  Harness h;
  h.WriteProfile();
  Startup(h.s);

  // Rows 1 to 25 from the top, each exactly 80 columns wide.
  const test::Screen expected = {
      "                                 Tavorin                                  1.12  ",
      "  Log  Find/Edit  MUF  Util  QSL  Files/Print  SetUp  Exit  Help                ",
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║           ████████┐ █████┐ ██┐   ██┐ ██████┐ ██████┐ ██┐███┐   ██┐           ║",
      "║           └──██┌──┘██┌──██┐██│   ██│██┌───██┐██┌──██┐██│████┐  ██│           ║",
      "║              ██│   ███████│██│   ██│██│   ██│██████┌┘██│██┌██┐ ██│           ║",
      "║              ██│   ██┌──██│└██┐ ██┌┘██│   ██│██┌──██┐██│██│└██┐██│           ║",
      "║              ██│   ██│  ██│ └████┌┘ └██████┌┘██│  ██│██│██│ └████│           ║",
      "║              └─┘   └─┘  └─┘  └───┘   └─────┘ └─┘  └─┘└─┘└─┘  └───┘           ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "╚══════════════════════════════════════════════════════════════════════════════╝",
      "         <Ctrl-X>Exit <Esc>Abort        Local-18:05:09 UTC-23:05   Wed Dec 21 94",
  };
  EXPECT_TRUE(test::ScreenIs(h.plat, expected));

  // Row and column count from 1 as on screen. For example {2,3,4,7} expects row 2, column 3 to
  // have foreground 4 on background 7.
  struct {
    int row, col, fore, back;
  } colours[] = {
      {1, 34, 14, 1},  {1, 76, 14, 1},  {2, 3, 4, 7},   {2, 4, 0, 7},   {2, 13, 4, 7},  {3, 1, 15, 1},
      {12, 30, 15, 1}, {11, 13, 7, 1},  {24, 80, 15, 1}, {25, 10, 0, 7}, {25, 18, 4, 7}, {25, 28, 4, 7},
      {25, 41, 1, 7},  {25, 47, 0, 7},  {25, 56, 1, 7},  {25, 60, 0, 7},
  };
  // Each failure names its row and column so a wrong cell can be found at once.
  for (const auto& c : colours) {
    EXPECT_EQ(h.plat.Fore(c.row, c.col), c.fore) << "row " << c.row << " col " << c.col;
    EXPECT_EQ(h.plat.Back(c.row, c.col), c.back) << "row " << c.row << " col " << c.col;
  }
}

// A command that gave the screen to a tool (every picture clears it in
// its own colours) leaves the title bar blue to the last column.
TEST(Desktop, TitleBarWholeAfterACommandThatClearedTheScreen) {
  Harness h;
  h.WriteProfile();
  Startup(h.s);
  // Three different clearing attributes; in each pass the title bar must come back regardless of
  // what the screen was cleared to.
  for (const Attr cleared : {MakeAttr(14, 0), MakeAttr(0, 0), MakeAttr(7, 0)}) {
    ClearScreen(h.s.ui, cleared);
    // Ending a command on the desktop must redraw row 1, including the version text and the blanks
    // after it.
    AfterCommand(h.s, CommandEnd::Desktop);
    // Columns 75 to 80 hold "1.12" and two trailing blanks, the end of the bar most likely to be
    // left uncovered.
    for (int col = 75; col <= 80; ++col) EXPECT_EQ(h.plat.Back(1, col), 1) << "column " << col;
  }
}

TEST(Desktop, ClockFieldsFollowTheFakeClock) {
  // One second before the local hour: local 18:59:59 and UTC 23:59:59.
  Harness h({1994, 12, 21, 18, 59, 59, 0});
  h.WriteProfile();
  Startup(h.s);
  EXPECT_EQ(h.plat.Text(25, 41, 24), "Local-18:59:59 UTC-23:59");
  const std::string before = h.plat.Row(25);

  h.plat.Advance(1000);
  // One tick after Advance(1000) gives local 19:00:00 and UTC 00:00, so both fields change in the
  // same second.
  h.RunUntilScriptEnds([&] { MainLoop(h.s); });
  // At the top of the local hour both times change in the same second.
  EXPECT_EQ(h.plat.Text(25, 41, 24), "Local-19:00:00 UTC-00:00");
  // Only the two clock fields were rewritten.
  const std::string after = h.plat.Row(25);
  // Columns 1 to 46 end with "Local-", and column 65 onward is the date. Only columns 47 to 64,
  // "hh:mm:ss UTC-hh:mm", may differ.
  EXPECT_EQ(after.substr(0, 46), before.substr(0, 46));
  EXPECT_EQ(after.substr(64), before.substr(64));
}

// The status-line clock goes on in the setup form, whether it is opened
// from the menu or by the first start.
TEST(Desktop, ClockTicksWhileTheSetupFormIsOpen) {
  Harness menu;
  menu.WriteProfile();
  Startup(menu.s);
  // From the start time 18:05:09, two seconds later the clock must read 18:05:11 while the form is
  // open.
  menu.plat.Advance(2000);
  menu.RunUntilScriptEnds([&] { RunCommand(menu.s, "UserSetup"); });
  EXPECT_TRUE(menu.plat.Dump().find("[ User Setup ]") != std::string::npos);
  EXPECT_EQ(menu.plat.Text(25, 41, 14), "Local-18:05:11");

  Harness first;
  // No profile is written here, so Startup greets a new user and then opens the setup form itself.
  first.plat.Keys("\r");  // OK to the new user's greeting
  first.plat.Advance(2000);
  first.RunUntilScriptEnds([&] { Startup(first.s); });
  EXPECT_TRUE(first.plat.Dump().find("[ User Setup ]") != std::string::npos);
  EXPECT_EQ(first.plat.Text(25, 41, 14), "Local-18:05:11");
}

// Local time from the zone, UTC from the clock, whatever offset and
// daylight mark an older profile holds (here the one its longitude gave):
// the status line and the texts a new reception takes, with the date a day
// ahead of UTC's or behind it.
TEST(Desktop, StatusLineKeepsTheZonesTimeAndTheRealUtc) {
  // The profile's offset and daylight mark deliberately disagree with the zone. The local time and
  // local date must still come from the zone, and utcTime and utcDate from the clock. For example,
  // Asia/Kolkata at 20:00 UTC on Jan 15 gives local 01:30 on Fri Jan 16 while the profile says 5.
  // Pacific/Chatham at 10:30 UTC gives 00:15 the next day although its profile says -12.
  struct Case {
    const char* zone;
    LocalTime utc;
    const char *lon, *lonDir;
    int profileOffset, profileDaylight;
    const char *local, *utcTime, *utcDate, *localDate;
  } const cases[] = {
      {"Europe/Madrid", {2026, 1, 15, 23, 30, 0, 0}, "3.70", "W", 0, 0, "00:30:00", "23:30", "01-15-26", "Fri Jan 16 26"},
      {"Europe/Madrid", {2026, 7, 1, 12, 0, 0, 0}, "3.70", "W", 0, -1, "14:00:00", "12:00", "07-01-26", "Wed Jul 01 26"},
      {"Asia/Shanghai", {2026, 6, 21, 16, 10, 0, 0}, "87.60", "E", 6, 0, "00:10:00", "16:10", "06-21-26", "Mon Jun 22 26"},
      {"Asia/Kolkata", {2026, 1, 15, 20, 0, 0, 0}, "77.20", "E", 5, 0, "01:30:00", "20:00", "01-15-26", "Fri Jan 16 26"},
      {"America/St_Johns", {2026, 1, 16, 2, 0, 0, 0}, "52.70", "W", -4, 0, "22:30:00", "02:00", "01-16-26", "Thu Jan 15 26"},
      {"Australia/Eucla", {2026, 1, 15, 15, 30, 0, 0}, "128.9", "E", 9, 0, "00:15:00", "15:30", "01-15-26", "Fri Jan 16 26"},
      {"Pacific/Chatham", {2026, 1, 15, 10, 30, 0, 0}, "176.5", "W", -12, 0, "00:15:00", "10:30", "01-15-26", "Fri Jan 16 26"},
      {"America/Toronto", {2026, 7, 1, 3, 59, 0, 0}, "79.40", "W", -5, 0, "23:59:00", "03:59", "07-01-26", "Tue Jun 30 26"},
      {"UTC", {2026, 12, 31, 23, 59, 59, 0}, "0.00", "E", 0, 0, "23:59:59", "23:59", "12-31-26", "Thu Dec 31 26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    Harness h({}, c.zone);
    h.plat.SetUtc(c.utc);
    h.WriteProfile(c.lon, c.lonDir, c.profileOffset, c.profileDaylight);
    Startup(h.s);
    EXPECT_EQ(h.plat.Text(25, 41, 24), std::string("Local-") + c.local + " UTC-" + c.utcTime);
    // Columns 68 to 80 show the local date as day, month, day number and two-digit year.
    EXPECT_EQ(h.plat.Text(25, 68, 13), c.localDate);
    EXPECT_EQ(h.s.clock.utcTime, c.utcTime);
    // The clock keeps the UTC date as mm-dd-yy. In the Toronto case it stays 07-01-26 while the
    // local date is Tue Jun 30.
    EXPECT_EQ(h.s.clock.utcDate, c.utcDate);
  }
}

// The harness time is shown as local Toronto time. In March, 01:59:59 (UTC 06:59) steps one second
// to 03:00:00 (UTC 07:00). In November, 01:59:59 (UTC 05:59) steps to 01:00:00 (UTC 06:00), so the
// local hour repeats while UTC runs straight on.
TEST(Desktop, TorontoClockAcrossBothDaylightSavingChanges) {
  struct {
    LocalTime start;
    const char *before, *after;
  } const cases[] = {
      {{2026, 3, 8, 1, 59, 59, 0}, "Local-01:59:59 UTC-06:59", "Local-03:00:00 UTC-07:00"},
      {{2026, 11, 1, 1, 59, 59, 0}, "Local-01:59:59 UTC-05:59", "Local-01:00:00 UTC-06:00"},
  };
  for (const auto& c : cases) {
    Harness h(c.start);
    h.WriteProfile();
    Startup(h.s);
    EXPECT_EQ(h.plat.Text(25, 41, 24), c.before);
    h.plat.Advance(1000);
    h.RunUntilScriptEnds([&] { MainLoop(h.s); });
    EXPECT_EQ(h.plat.Text(25, 41, 24), c.after);
  }
}

}  // namespace
}  // namespace tav
