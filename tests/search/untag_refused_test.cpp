// A store error inside the untag pass: every tag stays as it was, the user
// is told why, and the program goes on.
#include <gtest/gtest.h>

#include "search/untagall.h"
#include "tests/search/search_fixture.h"
#include "tests/store/store_fixture.h"

namespace tav {
namespace {

using namespace test;

class UntagRefused : public SearchTest {};

TEST_F(UntagRefused, TagsStayAsTheyWereAndTheCommandReturns) {
  s.logbook.store.BeginBulk(s.logbook.handle);
  for (int i = 1; i <= 50; ++i) Add(ReceptionOf("Canada", Day(i % 28 + 1), i % 10 == 3 ? "*" : " "));
  s.logbook.store.EndBulk(s.logbook.handle);
  // The logbook refuses to change the record of the second tagged day.
  test::SqliteShell(s.workDir / "Tavorin.Dat",
                       "CREATE TRIGGER refuse BEFORE UPDATE ON Base WHEN old.DATE='" + Day(14) +
                           "' BEGIN SELECT RAISE(ABORT,'disk trouble'); END;");
  const auto tags = [&] {
    std::string t;
    for (const Reception& r : All()) t += r.tag;
    return t;
  };
  const std::string before = tags();
  ASSERT_EQ(std::count(before.begin(), before.end(), '*'), 5);

  h.plat.Key(key::kTab).Keys("\r");  // "YES"
  h.plat.Keys("\r");                 // "OK" on the message
  EXPECT_NO_THROW(UntagAll(s.ui, s.logbook));      // the command returns: the program goes on
  EXPECT_EQ(h.plat.Pending(), 0u);
  EXPECT_EQ(tags(), before);
  // The logbook takes writes again afterwards.
  Add(ReceptionOf("Japan"));
  EXPECT_EQ(All().size(), 51u);

  // What the message says.
  h.plat.Key(key::kTab).Keys("\r");
  h.RunUntilScriptEnds([&] { UntagAll(s.ui, s.logbook); });
  EXPECT_NE(h.plat.Dump().find("UnTag stopped"), std::string::npos) << h.plat.Dump();
  EXPECT_NE(h.plat.Dump().find("Every tag is as it was."), std::string::npos) << h.plat.Dump();
}

}  // namespace
}  // namespace tav
