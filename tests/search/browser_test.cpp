#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "search/browser.h"
#include "search/finddialogs.h"
#include "search/searchkind.h"
#include "tests/search/browse_fixture.h"

namespace tav {
namespace {

using namespace test;

TEST(Browser, FirstPageOfACountrySearch) {
  Browse b(3, {});
  EXPECT_EQ(b.Heading(1, 30), "   Country    │     Call      ");
  EXPECT_EQ(b.BrowserRow(1, 1, 30), "Canada        │C01            ");
  EXPECT_EQ(b.BrowserRow(4, 1, 30), "Japan         │J01            ");
  EXPECT_EQ(b.BrowserRow(5, 1, 30), "              │               ");
  EXPECT_EQ(b.Total(), "Total:[1/4]");
  EXPECT_EQ(b.CursorRow(), 1);
  EXPECT_EQ(b.h.plat.Text(6, 6, 2), "┌─");
  EXPECT_EQ(b.h.plat.Text(20, 8, 10), "< Exit >  ");
  EXPECT_EQ(b.h.plat.Fore(20, 28), 15);  // "View" has the focus: its "<" in the highlight colour
  EXPECT_EQ(b.h.plat.Fore(20, 18), 1);
}

struct MoveCase {
  const char* name;
  int canada;  // matches are canada + 1
  Keys keys;
  int cursorRow;
  const char* total;
  const char* calls;
};

// After the moves, Space tags the record under the cursor: the position
// has followed the cursor.
TEST(Browser, MovingThroughTheMatches) {
  const MoveCase cases[] = {
      {"5 matches: Down stops on row 5", 4, Repeat(kDown, 6), 5, "Total:[5/5]", "C01 C02 C03 C04 J01"},
      {"5 matches: Page Down", 4, {kPgDn}, 5, "Total:[5/5]", "C01 C02 C03 C04 J01"},
      {"20 matches: Down from row 8 scrolls", 19, Repeat(kDown, 8), 8, "Total:[9/20]",
       "C02 C03 C04 C05 C06 C07 C08 C09"},
      {"20 matches: Page Down", 19, {kPgDn}, 8, "Total:[9/20]", "C02 C03 C04 C05 C06 C07 C08 C09"},
      {"Page Up on the first page", 19, Repeat(kDown, 5) + Keys{kPgUp}, 6, "Total:[6/20]",
       "C01 C02 C03 C04 C05 C06 C07 C08"},
      {"Page Up from a later page", 19, Repeat(kDown, 12) + Keys{kPgUp}, 1, "Total:[5/20]",
       "C05 C06 C07 C08 C09 C10 C11 C12"},
      {"to the end and no further", 19, {kPgDn, kPgDn, kPgDn, kDown}, 8, "Total:[20/20]",
       "C13 C14 C15 C16 C17 C18 C19 J01"},
      {"back to the start past the other countries", 19, Keys{kPgDn, kPgDn, kPgDn} + Repeat(kUp, 19), 1,
       "Total:[1/20]", "C01 C02 C03 C04 C05 C06 C07 C08"},
      {"up from the end of the list", 19, Keys{kPgDn, kPgDn, kPgDn} + Repeat(kUp, 8), 1, "Total:[12/20]",
       "C12 C13 C14 C15 C16 C17 C18 C19"},
  };
  for (const MoveCase& c : cases) {
    Browse b(c.canada, c.keys + Keys{" "});
    EXPECT_EQ(b.CursorRow(), c.cursorRow) << c.name;
    EXPECT_EQ(b.Total(), c.total) << c.name;
    EXPECT_EQ(b.Calls(), c.calls) << c.name;
    EXPECT_EQ(b.TaggedCalls(), b.CallOn(c.cursorRow)) << c.name;
  }
}

// The list shows before the count is done; the keys move through it
// while the count goes on between them, and the counter fills in.
TEST(Browser, CountFillsInBetweenKeys) {
  struct Case {
    const char* name;
    Keys keys;
    const char* whileCounting;
    const char* counted;
  };
  const Case cases[] = {
      {"moving on meanwhile", Repeat(kDown, 9), "Total:[10/10...]", "Total:[10/31]"},
      {"the end of the list reached by keys is the count", {kPgDn, kPgDn, kPgDn, kPgDn, kDown}, "Total:[31/31]",
       "Total:[31/31]"},
  };
  for (const Case& c : cases) {
    SearchBook b;
    AddCanada(b, 30);
    b.s.findPace = {.beforeShowing = 1, .slice = 1};
    b.h.plat.Keys("an\r");
    for (const std::string& k : c.keys) b.h.plat.Key(k);
    std::string during;
    b.h.plat.onScriptEnd = [&] {
      if (!during.empty()) return;
      during = b.Total();
      b.h.plat.Advance(100);  // time for the count
    };
    FreeEntryMemory memory;
    b.h.RunUntilScriptEnds([&] { FindDialog(DeskOf(b.s), b.s.findPace, kind::kCountry, memory); });
    EXPECT_EQ(during, c.whileCounting) << c.name;
    EXPECT_EQ(b.Total(), c.counted) << c.name;
  }
}

TEST(Browser, ScrollBarsWithTheMouse) {
  // The vertical bar: column 74, arrows on rows 7 and 16, positions 1-8 on
  // rows 8-15. The horizontal bar: row 17, arrows at columns 7 and 73,
  // positions 1-65 on columns 8-72.
  const Keys twoDown = {Click(16, 74), Click(16, 74)};
  const Keys pageDown = twoDown + Keys{Click(15, 74)};
  const Keys oneUp = pageDown + Keys{Click(7, 74)};
  struct Case {
    const char* name;
    Keys keys;
    const char* total;
  } cases[] = {
      {"down arrow twice", twoDown, "Total:[3/20]"},
      {"position 8: a page down", pageDown, "Total:[11/20]"},
      {"up arrow", oneUp, "Total:[10/20]"},
      {"position 3 above the bar at 4: one up", oneUp + Keys{Click(10, 74)}, "Total:[9/20]"},
      {"position 6 below the bar at 4: one down", oneUp + Keys{Click(13, 74)}, "Total:[11/20]"},
      {"position 1: a page up", oneUp + Keys{Click(8, 74)}, "Total:[2/20]"},
  };
  for (const Case& c : cases) {
    Browse b(19, c.keys);
    EXPECT_EQ(b.Total(), c.total) << c.name;
  }
  Browse b(19, oneUp);
  EXPECT_EQ(b.h.plat.Text(11, 74, 1), "█");  // nearest(8 * 10 / 20) = 4

  Browse start(1, {Click(17, 8)});
  EXPECT_EQ(start.Heading(1, 12), "T│  Freq   │");
  EXPECT_EQ(start.h.plat.Text(17, 8, 1), "█");
  Browse right(1, {Click(17, 8), Click(17, 73)});
  EXPECT_EQ(right.Heading(1, 11), "│  Freq   │");
  Browse middle(1, {Click(17, 40)});  // position 33: nearest(32 * 381 / 64) = 190
  EXPECT_EQ(middle.Heading(1, 3), "   ");
  EXPECT_EQ(middle.Heading(4, 1), "│");  // character 193
}

TEST(Browser, SidewaysToTheEndsOfTheLine) {
  const std::string comment6 = std::string(17, ' ') + "Comment  #6" + std::string(22, ' ');
  Browse end(2, {key::kEndKey, key::kRightKey});
  EXPECT_EQ(end.Heading(), std::string(16, ' ') + "│" + comment6);
  EXPECT_EQ(end.h.plat.Text(17, 72, 2), "█→");  // the bar at its last position
  Browse left(2, {key::kEndKey, key::kLeftKey});
  EXPECT_EQ(left.Heading(17, 2), " │");
  Browse home(2, {key::kEndKey, key::kHomeKey, key::kLeftKey});
  EXPECT_EQ(home.Heading(1, 30), "T│  Freq   │ Bnd │STime│ETime│");
  EXPECT_EQ(home.BrowserRow(1, 1, 30), " │     9500│31   │12:00│12:30│");
  EXPECT_EQ(home.h.plat.Text(17, 8, 1), "█");
}

class BrowserTest : public test::SearchTest {
 protected:
  FreeEntryMemory typed;
};

TEST_F(BrowserTest, CommentsSearchStartsAtTheFirstCommentLine) {
  Reception r = ReceptionOf("Canada");
  r.comment1 = "weak signal";
  r.comment5 = "deep fades at the top of the hour";
  Add(r);
  Add(ReceptionOf("Cuba"));
  h.plat.Keys("FADE\r");
  h.RunUntilScriptEnds([&] { FindDialog(DeskOf(s), s.findPace, kind::kComments, typed); });
  EXPECT_EQ(Heading(1, 51), std::string(17, ' ') + "Comment  #1" + std::string(22, ' ') + "│");
  EXPECT_EQ(BrowserRow(1, 1, 12), "weak signal ");
  EXPECT_EQ(Total(), "Total:[1/1]");
}

TEST(Browser, SpaceTagsAndUntagsAtOnceInACountrySearch) {
  Browse once(3, {kDown, " ", key::kHomeKey});
  EXPECT_EQ(once.BrowserRow(2, 1, 1), "*");
  EXPECT_EQ(once.BrowserRow(1, 1, 1), " ");
  EXPECT_EQ(once.TaggedCalls(), "C02");
  // Then "Tag" by Enter once the focus is on it (View, Tab to Tag).
  Browse twice(3, {kDown, " ", key::kHomeKey, key::kTab, "\r"});
  EXPECT_EQ(twice.BrowserRow(2, 1, 1), " ");
  EXPECT_EQ(twice.TaggedCalls(), "");
}

// Both tag lists over ten untagged receptions U01-U10 and ten tagged ones
// T01-T10 on days 1-10. The tag leads the index they walk, so a tag changed
// in either list moves its record to the other half of the index, among
// records of the other list.
struct TagLists : test::SearchBook {
  TagLists(int kind, const Keys& keys) {
    for (int d = 1; d <= 10; ++d) {
      Reception u = ReceptionOf("Canada", Day(d));
      u.call = "U" + Two(d);
      Add(u);
      Reception t = ReceptionOf("Cuba", Day(d), "*");
      t.call = "T" + Two(d);
      Add(t);
    }
    for (const std::string& k : keys) h.plat.Key(k);
    h.RunUntilScriptEnds([&] { RunDirectSearch(DeskOf(s), s.findPace, kind); });
  }
  // Each row as its T column and call ("*U02"); the view starts at the T
  // column.
  std::string Rows() const {
    std::string out;
    for (int r = 1; r <= 8; ++r) out += (r > 1 ? " " : "") + BrowserRow(r, 1, 1) + BrowserRow(r, 65, 3);
    return out;
  }
  // What differs in the logbook from how it was made: the calls whose tag
  // changed, "-" and the call of a record that is gone.
  std::string Changed() {
    std::map<std::string, std::string> tags;
    for (const Reception& r : All("FindStatCall")) tags[r.call.substr(0, 3)] = r.tag;
    std::string out;
    for (const char* list : {"U", "T"}) {
      for (int d = 1; d <= 10; ++d) {
        const std::string call = list + Two(d);
        const auto it = tags.find(call);
        const std::string made = *list == 'T' ? "*" : " ";
        if (it == tags.end()) out += " -" + call;
        else if (it->second != made) out += " " + call;
      }
    }
    return out.empty() ? out : out.substr(1);
  }
};

// A row whose tag was changed in a tag list stays listed, with its new
// mark, until the next search, wherever the cursor goes; and whatever is
// done on a row is done to that row's own record.
TEST(Browser, TagChangesInATagListKeepTheirRows) {
  const std::string untaggedPage = " U01 *U02  U03  U04  U05  U06  U07  U08";
  const Keys tagLast = {kPgDn, kPgDn, " "};
  const Keys deleteRow = {key::kTab, key::kTab, "\r", key::kTab, "\r"};
  struct Case {
    const char* name;
    int kind;
    Keys keys;
    const char* rows;
    int cursorRow;
    const char* total;
    const char* changed;
  } cases[] = {
      {"tagged, down and back up", kind::kUntagged, {kDown, " ", kDown, kUp}, untaggedPage.c_str(), 2,
       "Total:[2/10]", "U02"},
      {"back on it, Space untags it", kind::kUntagged, {kDown, " ", kDown, kUp, " "},
       " U01  U02  U03  U04  U05  U06  U07  U08", 2, "Total:[2/10]", ""},
      {"a row further down is its own", kind::kUntagged, {kDown, " ", kDown, " ", kDown, kDown, kUp, kUp, kUp},
       " U01 *U02 *U03  U04  U05  U06  U07  U08", 2, "Total:[2/10]", "U02 U03"},
      {"paged out of sight and back", kind::kUntagged, {kDown, " ", kPgDn, kPgUp},
       "*U02  U03  U04  U05  U06  U07  U08  U09", 1, "Total:[2/10]", "U02"},
      {"two side by side, to the end and back", kind::kUntagged,
       {" ", kDown, " ", kPgDn, kPgDn, kPgUp, kPgUp}, "*U01 *U02  U03  U04  U05  U06  U07  U08", 1,
       "Total:[1/10]", "U01 U02"},
      {"the last row, left at the bottom and reached again", kind::kUntagged,
       tagLast + Keys{kPgUp, kPgUp, kPgDn, kDown}, " U03  U04  U05  U06  U07  U08  U09 *U10", 8, "Total:[10/10]",
       "U10"},
      {"then Space acts on it", kind::kUntagged, tagLast + Keys{kPgUp, kPgUp, kPgDn, kDown, " "},
       " U03  U04  U05  U06  U07  U08  U09  U10", 8, "Total:[10/10]", ""},
      {"untagged, paged out of sight and back", kind::kTagged, {kDown, " ", kPgDn, kPgUp},
       " T02 *T03 *T04 *T05 *T06 *T07 *T08 *T09", 1, "Total:[2/10]", "T02"},
      {"untagged and tagged again out of order", kind::kTagged, {kDown, " ", kDown, " ", kUp, " ", kPgDn, kUp, kPgUp, kPgUp},
       "*T01 *T02  T03 *T04 *T05 *T06 *T07 *T08", 1, "Total:[1/10]", "T03"},
      {"deleting the row back under the cursor", kind::kUntagged, Keys{kDown, " ", kDown, kUp} + deleteRow,
       " U01  U03  U04  U05  U06  U07  U08  U09", 1, "Total:[1/9]", "-U02"},
  };
  for (const Case& c : cases) {
    TagLists b(c.kind, c.keys);
    EXPECT_EQ(b.Rows(), c.rows) << c.name;
    EXPECT_EQ(b.CursorRow(), c.cursorRow) << c.name;
    EXPECT_EQ(b.Total(), c.total) << c.name;
    EXPECT_EQ(b.Changed(), c.changed) << c.name;
  }
}

// The record view opened on a row that came back into the page shows that
// row's record and changes its tag.
TEST(Browser, ViewingARowThatCameBackInATagList) {
  TagLists b(kind::kUntagged, {kDown, " ", kPgDn, kPgUp, "\r"});
  EXPECT_EQ(b.h.plat.Text(8, 68, 3), "U02");  // the call in the view
  EXPECT_EQ(b.h.plat.Text(21, 30, 3), "[X]");
  TagLists untag(kind::kUntagged, {kDown, " ", kPgDn, kPgUp, "\r", " ", key::kEsc});
  EXPECT_EQ(untag.Changed(), "");
  EXPECT_EQ(untag.Rows(), " U02  U03  U04  U05  U06  U07  U08  U09");
}

}  // namespace
}  // namespace tav
