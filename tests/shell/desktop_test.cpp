#include <gtest/gtest.h>

#include "platform/keys.h"
#include "shell/desktop.h"
#include "shell/shell.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using test::Harness;

TEST(Desktop, StartUpDrawsTheWholeDesktop) {
  Harness h;
  h.WriteProfile();
  Startup(h.s);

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

  struct {
    int row, col, fore, back;
  } colours[] = {
      {1, 34, 14, 1},  {1, 76, 14, 1},  {2, 3, 4, 7},   {2, 4, 0, 7},   {2, 13, 4, 7},  {3, 1, 15, 1},
      {12, 30, 15, 1}, {11, 13, 7, 1},  {24, 80, 15, 1}, {25, 10, 0, 7}, {25, 18, 4, 7}, {25, 28, 4, 7},
      {25, 41, 1, 7},  {25, 47, 0, 7},  {25, 56, 1, 7},  {25, 60, 0, 7},
  };
  for (const auto& c : colours) {
    EXPECT_EQ(h.plat.Fore(c.row, c.col), c.fore) << "row " << c.row << " col " << c.col;
    EXPECT_EQ(h.plat.Back(c.row, c.col), c.back) << "row " << c.row << " col " << c.col;
  }
}

TEST(Desktop, ClockFieldsFollowTheFakeClock) {
  Harness h({1994, 12, 21, 18, 59, 59, 0});
  h.WriteProfile();
  Startup(h.s);
  EXPECT_EQ(h.plat.Text(25, 41, 24), "Local-18:59:59 UTC-23:59");
  const std::string before = h.plat.Row(25);

  h.plat.Advance(1000);
  h.RunUntilScriptEnds([&] { MainLoop(h.s); });
  // At the top of the local hour both times change in the same second.
  EXPECT_EQ(h.plat.Text(25, 41, 24), "Local-19:00:00 UTC-00:00");
  // Only the two clock fields were rewritten.
  const std::string after = h.plat.Row(25);
  EXPECT_EQ(after.substr(0, 46), before.substr(0, 46));
  EXPECT_EQ(after.substr(64), before.substr(64));
}

// The status-line clock goes on in the setup form, whether it is opened
// from the menu or by the first start.
TEST(Desktop, ClockTicksWhileTheSetupFormIsOpen) {
  Harness menu;
  menu.WriteProfile();
  Startup(menu.s);
  menu.plat.Advance(2000);
  menu.RunUntilScriptEnds([&] { RunCommand(menu.s, "UserSetup"); });
  EXPECT_TRUE(menu.plat.Dump().find("[ User Setup ]") != std::string::npos);
  EXPECT_EQ(menu.plat.Text(25, 41, 14), "Local-18:05:11");

  Harness first;
  first.plat.Keys("\r");  // OK to the new user's greeting
  first.plat.Advance(2000);
  first.RunUntilScriptEnds([&] { Startup(first.s); });
  EXPECT_TRUE(first.plat.Dump().find("[ User Setup ]") != std::string::npos);
  EXPECT_EQ(first.plat.Text(25, 41, 14), "Local-18:05:11");
}

TEST(Desktop, DaylightSavingShiftsUtc) {
  Harness h;
  h.WriteProfile("79.40", "w", -5, -1);
  Startup(h.s);
  EXPECT_EQ(h.s.clock.utcOffset, -4);
  EXPECT_EQ(h.plat.Text(25, 56, 9), "UTC-22:05");
}

}  // namespace
}  // namespace tav
