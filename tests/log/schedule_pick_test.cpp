// F3 in the log form: the broadcasts scheduled near the frequency at the
// form's UTC date and time, and what a pick fills in.
#include <gtest/gtest.h>

#include "files/scheduleload.h"
#include "log/schedulepick.h"
#include "platform/keys.h"
#include "shell/shell.h"
#include "tests/log/log_fixture.h"
#include "tests/support/rigctld.h"
#include "ui/menubar.h"
#include "util/basic.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

// Friday 5 June 2026, 11:30 UTC (07:30 in Toronto).
struct ScheduledProgram {
  ScheduledProgram(bool load = true) : h({2026, 6, 5, 7, 30, 0, 0}) {
    h.WriteProfile();
    if (load) LoadScheduleFile(h.dir.path(), fs::path(TAVORIN_TEST_SOURCE_DIR) / "tests/store/sked/sked-A26.csv");
    Startup(h.s);
    MenuOff(h.s.ui);
  }
  void RunNewEntry() { h.RunUntilScriptEnds([&] { RunCommand(h.s, "NewLogEntry"); }); }
  std::string Field(int f) const { return EditFieldText(h.UiAtEnd(), f); }
  Harness h;
};

TEST(SchedulePick, F3ListsTheExactFrequencyFirstAndEnterFillsTheForm) {
  ScheduledProgram p;
  // A call typed before the pick stays as it is.
  p.h.plat.Keys("9421\r\r\r\r\r\rSV1ABC\r").Key(key::F(3));
  p.RunNewEntry();
  const std::string shown = p.h.plat.Dump();
  const size_t exact = shown.find("9421 1100-1200  Near Greece"), near = shown.find("9420 1100-1200  Voice of Greece");
  ASSERT_NE(exact, std::string::npos) << shown;
  ASSERT_NE(near, std::string::npos) << shown;
  EXPECT_LT(exact, near);
  EXPECT_EQ(shown.find("Deutsche Welle"), std::string::npos);  // 6000 kHz is far off

  ScheduledProgram q;
  q.h.plat.Keys("9421\r\r\r\r\r\rSV1ABC\r").Key(key::F(3)).Key(key::kDownKey).Keys("\r");
  q.RunNewEntry();
  EXPECT_EQ(TrimRight(q.Field(8)), "Voice of Greece");
  EXPECT_EQ(TrimRight(q.Field(9)), "Greek");
  EXPECT_EQ(TrimRight(q.Field(6)), "Greece");
  EXPECT_EQ(TrimRight(q.Field(5)), "AM");
  EXPECT_EQ(TrimRight(q.Field(7)), "SV1ABC");
  EXPECT_EQ(Trim(q.Field(1)), "9421");  // the frequency as typed
}

// F5 in F3's list tunes the receiver to the marked broadcast and the list
// stays for another pick.
TEST(SchedulePick, F5TunesTheReceiverToTheMarkedBroadcast) {
  Rigctld rig;
  ASSERT_EQ(rig.Rigctl({"F", "9421000"}), "");
  rig.Rigctl({"M", "USB", "0"});
  ScheduledProgram p;
  p.h.s.receiver.Use(rig.Address());
  // The form opens on the receiver's 9421 kHz; the second entry is 9420 kHz.
  p.h.plat.Key(key::F(3)).Key(key::kDownKey).Key(key::F(5));
  p.RunNewEntry();
  EXPECT_EQ(rig.Rigctl({"f"}), "9420000");
  EXPECT_EQ(rig.Rigctl({"m"}), "AM");
  EXPECT_NE(p.h.plat.Dump().find("9421 1100-1200  Near Greece"), std::string::npos) << p.h.plat.Dump();
}

TEST(SchedulePick, WithoutAScheduleF3GivesAHint) {
  ScheduledProgram p(false);
  p.h.plat.Keys("9421\r").Key(key::F(3));
  p.RunNewEntry();
  EXPECT_NE(p.h.plat.Dump().find("No broadcast schedule"), std::string::npos) << p.h.plat.Dump();
}

TEST(SchedulePick, NothingNearTheFrequencyAtThatTimeIsSaid) {
  ScheduledProgram p;
  p.h.plat.Keys("9417\r").Key(key::F(3));
  p.RunNewEntry();
  EXPECT_NE(p.h.plat.Dump().find("is scheduled"), std::string::npos) << p.h.plat.Dump();
}

TEST(SchedulePick, TheLogsDateAndTimeTexts) {
  const struct {
    const char *date, *time;
    bool ok;
    int year, month, day, minute;
  } cases[] = {
      {"06-05-26", "11:30", true, 2026, 6, 5, 690},
      {"12-31-99", "23:59", true, 1999, 12, 31, 1439},
      {"01-01-70", "00:00", true, 1970, 1, 1, 0},
      {"13-01-26", "11:30", false, 0, 0, 0, 0},
      {"06-05-26", "24:00", false, 0, 0, 0, 0},
      {"  -  -  ", "11:30", false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto m = MomentOfLogTexts(c.date, c.time);
    ASSERT_EQ(m.has_value(), c.ok) << c.date << " " << c.time;
    if (!m) continue;
    EXPECT_EQ(m->year, c.year);
    EXPECT_EQ(m->month * 100 + m->day, c.month * 100 + c.day);
    EXPECT_EQ(m->minute, c.minute);
  }
}

}  // namespace
}  // namespace tav::test
