#include <gtest/gtest.h>

#include "search/browser.h"
#include "search/untagall.h"
#include "tests/search/search_fixture.h"

namespace tav {
namespace {

using namespace test;

class UntagAllTest : public SearchTest {
 protected:
  void AddFifty(std::initializer_list<int> tagged) {
    s.logbook.store.BeginBulk(s.logbook.handle);
    for (int i = 1; i <= 50; ++i) {
      bool t = false;
      for (int n : tagged) t = t || n == i;
      Add(ReceptionOf(i % 2 ? "Canada" : "Cuba", Day(i % 28 + 1), t ? "*" : " "));
    }
    s.logbook.store.EndBulk(s.logbook.handle);
  }
  int Tagged() {
    int n = 0;
    for (const Reception& r : All())
      if (r.tag == "*") ++n;
    return n;
  }
  // What the window shows on its two rows (interior rows 10-11 from
  // column 8), seen by the clock tick while the command runs.
  void WatchWindow() {
    InstallTimer(s.ui, 1, [&] {
      if (h.plat.Text(10, 9, 8) == "UnTaging") seen = h.plat.Text(10, 9, 22);
      else h.plat.Sleep(1000);  // keeps the tick due until the window shows
    });
    StartTimer(s.ui);
  }
  std::string seen;
};

TEST_F(UntagAllTest, ClearsTheThreeTaggedAmongFifty) {
  AddFifty({3, 17, 50});
  ASSERT_EQ(Tagged(), 3);
  h.plat.Key(key::kTab).Keys("\r");  // "YES"
  UntagAll(s.ui, s.logbook);
  EXPECT_EQ(Tagged(), 0);
  EXPECT_EQ(All().size(), 50u);
  EXPECT_EQ(h.plat.Row(10).find("UnTaging"), std::string::npos);  // the window has closed

  s.logbook.store.SetIndex(s.logbook.handle, "FindTag");
  h.plat.Keys("\r");  // the "Nothing Found" message
  EXPECT_EQ(BrowseResults(DeskOf(s), s.findPace, "*", "", 12, 1).kind, 0);
}

// A pass long enough for the clock tick to see the count part way.
TEST_F(UntagAllTest, CountsAsItClears) {
  s.logbook.store.BeginBulk(s.logbook.handle);
  // The 100 untagged come first in the tag order; at the first breath,
  // after 512 records, 412 tags are cleared.
  for (int i = 0; i < 1000; ++i) Add(ReceptionOf("Canada", Day(i % 28 + 1), i % 10 == 0 ? " " : "*"));
  s.logbook.store.EndBulk(s.logbook.handle);
  WatchWindow();
  h.plat.Sleep(1000);
  h.plat.Key(key::kTab).Keys("\r");
  UntagAll(s.ui, s.logbook);
  EXPECT_EQ(seen, "UnTaging  412  Records");
  EXPECT_EQ(Tagged(), 0);
}

TEST_F(UntagAllTest, NothingToClearIsShownForTwoSeconds) {
  for (bool empty : {false, true}) {
    SearchBook b;
    if (!empty) b.Add(ReceptionOf("Canada"));
    std::string shown;
    // Printed below the count on a window of two rows, the message scrolls
    // the window's text up to its first row.
    InstallTimer(b.s.ui, 1, [&] { shown = b.h.plat.Text(10, 9, 24); });
    StartTimer(b.s.ui);
    const LocalTime before = b.h.plat.Now();
    b.h.plat.Key(key::kTab).Keys("\r");
    UntagAll(b.s.ui, b.s.logbook);
    EXPECT_EQ(shown, " Nothing found to UnTag ") << empty;
    const LocalTime after = b.h.plat.Now();
    EXPECT_GE((after.minute * 60 + after.second) - (before.minute * 60 + before.second), 2) << empty;
  }
}

TEST_F(UntagAllTest, NoOrEscChangesNothing) {
  AddFifty({1, 2});
  for (const std::string& answer : {std::string("\r"), key::kEsc}) {
    h.plat.Key(answer);
    UntagAll(s.ui, s.logbook);
    EXPECT_EQ(Tagged(), 2);
  }
}

}  // namespace
}  // namespace tav
