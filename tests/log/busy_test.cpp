// Another program holding the logbook locked while a reception is saved:
// the user sees that the logbook is busy, may wait again or give up, and
// nothing typed is lost; the program does not end.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/log/log_fixture.h"

namespace tav {
namespace {

using test::kSaveButton;

TEST(LockedLogbook, SaveWaitsThenTheUserGivesUpAndKeepsWhatWasTyped) {
  test::StartedProgram p;
  TableStore other;  // a second program on the same file
  other.OpenTable(p.s.workDir / "Tavorin.Dat", "Base", 1, LogRecordLayout());
  other.BeginBulk(1);  // holds the write lock

  p.plat.Keys("9500\r\t\t\t\t\tCBC\t\t\t45444");
  p.plat.Click(kSaveButton.row, kSaveButton.col);
  p.RunNewEntry();
  EXPECT_TRUE(p.ScreenShows("The logbook is still locked by another")) << p.plat.Dump();
  EXPECT_TRUE(p.Records().empty());

  // Give up: back in the form with everything as typed, nothing stored.
  test::StartedProgram q;
  TableStore holder;
  holder.OpenTable(q.s.workDir / "Tavorin.Dat", "Base", 1, LogRecordLayout());
  holder.BeginBulk(1);
  q.plat.Keys("9500\r\t\t\t\t\tCBC\t\t\t45444");
  q.plat.Click(kSaveButton.row, kSaveButton.col);
  q.plat.Key(key::kTab).Keys("\r");  // GIVE UP
  q.RunNewEntry();
  EXPECT_FALSE(q.ScreenShows("still locked")) << q.plat.Dump();
  EXPECT_TRUE(q.ScreenShows("Frequency:")) << q.plat.Dump();  // the form is still open
  EXPECT_EQ(q.Field(1), "     9500");
  EXPECT_EQ(q.Field(7), "CBC");
  EXPECT_EQ(q.Field(10), "45444");
  holder.EndBulk(1);
  EXPECT_TRUE(q.Records().empty());
}

TEST(LockedLogbook, TheWaitShowsThatTheLogbookIsBusyAndEndsWhenItIsFree) {
  test::StartedProgram p;
  TableStore other;
  other.OpenTable(p.s.workDir / "Tavorin.Dat", "Base", 1, LogRecordLayout());
  other.BeginBulk(1);
  // The clock tick lets the other program go after ten seconds of waiting.
  int ticks = 0;
  std::string seen;
  InstallTimer(p.s.ui, 1, [&] {
    if (p.plat.Dump().find("The logbook is busy") != std::string::npos && seen.empty()) seen = p.plat.Dump();
    if (++ticks == 10) other.EndBulk(1);
  });
  StartTimer(p.s.ui);
  p.plat.Keys("9500\r\t\t\t\t\tCBC\t\t\t45444");
  p.plat.Click(kSaveButton.row, kSaveButton.col);
  p.RunNewEntry();
  EXPECT_NE(seen.find("Waiting for it to finish"), std::string::npos) << seen;
  EXPECT_TRUE(p.ScreenShows(" LOG has been saved ")) << p.plat.Dump();
  EXPECT_EQ(p.Records().size(), 1u);
}

}  // namespace
}  // namespace tav
