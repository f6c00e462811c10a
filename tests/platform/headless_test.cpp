/*
 * Checks the scripted headless platform and its date arithmetic. Builder calls such as Advance,
 * Keys, Key and the mouse items queue script items, which PollInput and WaitInput consume in
 * order. A fake clock moves only through waits and Sleep. Waiting with nothing left in the script
 * raises ScriptExhausted, and its message includes a screen dump.
 */
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"

namespace tav {
namespace {

std::string Show(const LocalTime& t) {
  char buf[40];
  // The 40-byte buffer is more than the 23 characters an in-range time needs, and snprintf
  // truncates rather than writing past it.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millisecond);
  return buf;
}

TEST(Headless, WaitingWithAnEmptyScriptThrowsWithTheScreen) {
  HeadlessPlatform p;
  p.screen.Put(3, 1, 'Q', 0x07);
  EXPECT_FALSE(p.PollInput().has_value());  // polling alone never throws
  try {
    p.WaitInput(1000);
    FAIL() << "no ScriptExhausted";
  } catch (const ScriptExhausted& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("script is used up"), std::string::npos) << what;
    // The character Put placed must begin a line of the dump, so the dump shows the screen's
    // contents and not just the message.
    EXPECT_NE(what.find("\nQ"), std::string::npos) << "screen dump: " << what;
  }
}

TEST(Headless, FakeClockMovesOnlyWhileWaiting) {
  HeadlessPlatform p({1994, 12, 21, 18, 5, 9, 0});
  p.Advance(500).Keys("a");
  EXPECT_FALSE(p.PollInput().has_value());  // the pause comes first
  EXPECT_EQ(Show(p.Now()), "1994-12-21 18:05:09.000");
  p.WaitInput(200);
  EXPECT_EQ(Show(p.Now()), "1994-12-21 18:05:09.200");
  // The clock stands at .200 and the queued pause has 300 ms left, so the wait stops at .500
  // instead of running the full 1000 ms.
  p.WaitInput(1000);  // ends with the pause, not the full second
  EXPECT_EQ(Show(p.Now()), "1994-12-21 18:05:09.500");
  p.WaitInput(1000);  // input pending: no time passes
  EXPECT_EQ(Show(p.Now()), "1994-12-21 18:05:09.500");
  auto in = p.PollInput();
  ASSERT_TRUE(in.has_value());
  EXPECT_EQ(in->key, "a");
  // Sleep moves the clock directly: .500 plus 1500 ms gives 11.000.
  p.Sleep(1500);
  EXPECT_EQ(Show(p.Now()), "1994-12-21 18:05:11.000");
  EXPECT_EQ(p.Pending(), 0u);
}

TEST(Headless, InsertKeyFlipsTheLockAndMouseItemsSetTheState) {
  HeadlessPlatform p;
  p.Key(key::kInsKey).Key(key::kInsKey).Key(key::kInsKey).MousePress(4, 10).MouseMove(5, 12).MouseRelease(5, 12);
  for (bool want : {true, false, true}) {
    ASSERT_TRUE(p.PollInput().has_value());
    EXPECT_EQ(p.insertLock, want);
  }
  p.PollInput();
  // Cell items also fill x and y at 8 by 16 pixels a cell: column 10 gives (10-1)*8 = 72 and row 4
  // gives (4-1)*16 = 48.
  EXPECT_EQ(p.mouse, (MouseState{4, 10, 72, 48, true, false}));
  p.PollInput();
  EXPECT_EQ(p.mouse, (MouseState{5, 12, 88, 64, true, false}));  // dragging keeps the button
  p.PollInput();
  EXPECT_EQ(p.mouse, (MouseState{5, 12, 88, 64, false, false}));
  // On a picture: picture pixels as given.
  p.MouseAt(317, 269, true).MouseAt(632, 457);
  p.PollInput();
  EXPECT_EQ(p.mouse.x, 317);
  EXPECT_EQ(p.mouse.y, 269);
  EXPECT_TRUE(p.mouse.left);
  p.PollInput();
  EXPECT_EQ(p.mouse, (MouseState{24, 80, 632, 457, false, false}));
}

TEST(Headless, AddMillisecondsAcrossDayMonthYearAndLeapDays) {
  struct Case { LocalTime from; long long ms; const char* want; };
  const Case cases[] = {
      {{1994, 12, 31, 23, 59, 59, 999}, 1, "1995-01-01 00:00:00.000"},
      {{1994, 1, 31, 23, 0, 0, 0}, 3600000, "1994-02-01 00:00:00.000"},
      {{1996, 2, 28, 23, 59, 59, 500}, 500, "1996-02-29 00:00:00.000"},
      {{1995, 2, 28, 12, 0, 0, 0}, 86400000, "1995-03-01 12:00:00.000"},
      {{2000, 2, 28, 0, 0, 0, 0}, 86400000, "2000-02-29 00:00:00.000"},
      {{1900, 2, 28, 0, 0, 0, 0}, 86400000, "1900-03-01 00:00:00.000"},
      {{1995, 3, 1, 0, 0, 0, 0}, -1, "1995-02-28 23:59:59.999"},
      {{1994, 12, 21, 18, 5, 9, 0}, 0, "1994-12-21 18:05:09.000"},
  };
  // The negative case goes back across a month end, and the zero case must return the time
  // unchanged.
  for (const Case& c : cases) EXPECT_EQ(Show(AddMilliseconds(c.from, c.ms)), c.want) << Show(c.from) << " + " << c.ms;
}

}  // namespace
}  // namespace tav
