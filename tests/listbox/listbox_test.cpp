#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "state/statusline.h"
#include "tests/support/harness.h"
#include "ui/slots.h"
#include "ui/listbox.h"
#include "util/basic.h"

namespace tav {
namespace {

using test::Harness;

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back("Entry " + std::to_string(i));
  return v;
}

// Offset 0 puts the interior at rows 4-20, columns 26-54: the entries on
// screen rows 5-16 from column 33, the scroll bar in column 49.
constexpr int kFirstRow = 5, kEntryCol = 33, kScrollCol = 49;

class ListBox : public ::testing::Test {
 protected:
  Harness h;

  int Pick(const std::vector<std::string>& entries, int n) {
    CloseWindow(h.s.ui, 0);  // a box left open by Show
    return PickFromList(h.s.ui, entries, n, 0, 5, 14, "Test");
  }
  // Runs the box until the script ends, to look at it.
  void Show(const std::vector<std::string>& entries, int n) {
    h.RunUntilScriptEnds([&] { Pick(entries, n); });
  }
  std::string Visible(int i) const { return h.plat.Text(kFirstRow + i - 1, kEntryCol, 15); }
  // Visible row (1-12) drawn black on grey, 0 when none.
  int MarkedRow() const {
    for (int i = 1; i <= 12; ++i)
      if (h.plat.Back(kFirstRow + i - 1, kEntryCol) == 7) return i;
    return 0;
  }
  // Position of █ in the scroll bar's track (1-10), 0 when none.
  int Thumb() const {
    for (int p = 1; p <= 10; ++p)
      if (h.plat.Text(kFirstRow + p, kScrollCol, 1) == "█") return p;
    return 0;
  }
  void Keys(const std::vector<std::string>& keys) {
    for (const auto& k : keys) h.plat.Key(k);
  }
};

using key::kDownKey, key::kUpKey, key::kPgDnKey, key::kPgUpKey, key::kHomeKey, key::kEndKey;

TEST_F(ListBox, KeyboardMovesOverFiveAndThirtyEntries) {
  struct Case {
    const char* name;
    int n;
    std::vector<std::string> keys;
    int chosen, firstVisible, markedRow, thumb;
  } cases[] = {
      {"start", 5, {}, 1, 1, 1, 1},
      {"Down on the fifth stays", 5, {kDownKey, kDownKey, kDownKey, kDownKey, kDownKey, kDownKey}, 5, 1, 5, 10},
      {"Page Down marks the last of a short list", 5, {kPgDnKey}, 5, 1, 5, 10},
      {"Up at the top stays", 5, {kUpKey, kUpKey}, 1, 1, 1, 1},
      {"Right and Left move like Down and Up", 5, {key::kRightKey, key::kRightKey, key::kLeftKey}, 2, 1, 2, 4},
      {"Page Down shows 13-24", 30, {kPgDnKey}, 13, 13, 1, 4},
      {"second Page Down shows 19-30", 30, {kPgDnKey, kPgDnKey}, 30, 19, 12, 10},
      {"Page Up back to the top", 30, {kPgDnKey, kPgDnKey, kPgUpKey, kPgUpKey}, 1, 1, 1, 1},
      {"Down past the twelfth scrolls", 30, std::vector<std::string>(12, kDownKey), 13, 2, 12, 4},
      {"Down stops at the last", 30, std::vector<std::string>(40, kDownKey), 30, 19, 12, 10},
      {"End marks the last", 30, {kEndKey}, 30, 19, 12, 10},
      {"Home marks the first", 30, {kEndKey, kHomeKey}, 1, 1, 1, 1},
      {"Up at the top of a scrolled page", 30, {kPgDnKey, kUpKey}, 12, 12, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entries = Numbered(c.n);
    Keys(c.keys);
    Show(entries, c.n);
    EXPECT_EQ(Visible(1), PadTo("Entry " + std::to_string(c.firstVisible), 15));
    EXPECT_EQ(MarkedRow(), c.markedRow);
    EXPECT_EQ(Thumb(), c.thumb);
    Keys(c.keys);
    h.plat.Keys("\r");
    EXPECT_EQ(Pick(entries, c.n), c.chosen);
  }
}

TEST_F(ListBox, ChoosingAndCancelling) {
  const auto entries = Numbered(30);
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int expected;
  } cases[] = {
      {"Enter on the list", {kDownKey, "\r"}, 2},
      {"Space on the list", {kDownKey, kDownKey, " "}, 3},
      {"Esc", {kDownKey, key::kEsc}, 0},
      {"Enter on OK", {kDownKey, "\t", "\r"}, 2},
      {"Enter on Cancel after two Tabs", {kDownKey, "\t", "\t", "\r"}, 0},
      {"Tab round to the list again", {"\t", "\t", "\t", kDownKey, "\r"}, 2},
      {"Shift-Tab to Cancel", {key::kShiftTabKey, " "}, 0},
      {"arrows do nothing on a button", {"\t", kDownKey, "\r"}, 1},
      {"F1 does nothing", {key::F(1), "\r"}, 1},
  };
  for (const Case& c : cases) {
    Keys(c.keys);
    EXPECT_EQ(Pick(entries, 30), c.expected) << c.name;
  }
}

TEST_F(ListBox, DefaultMarkerFollowsTheFocus) {
  Keys({"\t", "\t"});
  Show(Numbered(5), 5);
  // "<" of "< OK >" at interior (16,6), of "< Cancel >" at (16,15).
  EXPECT_EQ(h.plat.Fore(19, 31), 14);
  EXPECT_EQ(h.plat.Fore(19, 40), 15);
}

TEST_F(ListBox, MouseMarksScrollsAndChooses) {
  const auto entries = Numbered(30);
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> clicks;
    int expected;  // after Enter
  } cases[] = {
      {"click on the fourth row marks it", {{kFirstRow + 3, 36}}, 4},
      {"click below the list", {{17, 36}, {17, 36}}, 3},
      {"click above the list", {{17, 36}, {17, 36}, {4, 36}}, 2},
      {"scroll bar down arrow", {{16, kScrollCol}}, 2},
      {"scroll bar up arrow at the top", {{5, kScrollCol}}, 1},
      {"track position 5", {{kFirstRow + 5, kScrollCol}}, 15},
      {"track position 10", {{kFirstRow + 10, kScrollCol}}, 30},
  };
  for (const Case& c : cases) {
    for (auto [r, col] : c.clicks) h.plat.Click(r, col);
    h.plat.Keys("\r");
    EXPECT_EQ(Pick(entries, 30), c.expected) << c.name;
  }
  h.plat.Click(19, 41);  // Cancel
  EXPECT_EQ(Pick(entries, 30), 0);
  h.plat.Key(kDownKey).Click(19, 32);  // OK
  EXPECT_EQ(Pick(entries, 30), 2);
}

TEST_F(ListBox, MoreThanFiveClicksOnTheMarkedEntryChooseIt) {
  const auto entries = Numbered(30);
  for (int i = 0; i < 6; ++i) h.plat.Click(kFirstRow + 2, 36);  // marks, then five more
  Show(entries, 30);
  EXPECT_EQ(MarkedRow(), 3);
  for (int i = 0; i < 7; ++i) h.plat.Click(kFirstRow + 2, 36);
  EXPECT_EQ(Pick(entries, 30), 3);
  // A key between the clicks starts the count again.
  for (int i = 0; i < 4; ++i) h.plat.Click(kFirstRow + 2, 36);
  h.plat.Key(key::F(1));
  for (int i = 0; i < 4; ++i) h.plat.Click(kFirstRow + 2, 36);
  Show(entries, 30);
  EXPECT_EQ(MarkedRow(), 3);
}

TEST_F(ListBox, ClickBelowTheLastEntryMarksTheLast) {
  h.plat.Click(kFirstRow + 9, 36).Keys("\r");
  EXPECT_EQ(Pick(Numbered(4), 4), 4);
}

TEST_F(ListBox, EmptyAndShortListsChooseNothingBeyondTheEntries) {
  const std::vector<std::string> none;
  Keys({kDownKey, kPgDnKey, kEndKey, kHomeKey, kUpKey, "\r"});
  EXPECT_EQ(Pick(none, 0), 0);
  h.plat.Click(kFirstRow + 1, 36).Click(kFirstRow + 10, kScrollCol).Keys(" ");
  EXPECT_EQ(Pick(none, 0), 0);
  // A count larger than the entries given is cut to them.
  Keys({kEndKey, "\r"});
  EXPECT_EQ(Pick(Numbered(3), 10), 3);
}

// A window underneath may hold the box's handle and its button handles (the
// results browser keeps scroll bars and buttons at 41-48): after the box it
// still has them, and the screen is as before.
TEST_F(ListBox, AWindowUnderneathKeepsItsHandleAndButtons) {
  Ui& ui = h.s.ui;
  OpenWindow(ui, 8,
             {.rows = {6, 20}, .cols = {5, 75}, .text = {1, 3}, .frame = {1, 3}, .modal = true, .title = "Underneath"});
  OpenButton(ui, 41, VScrollBar(70, 2, 11, 3));
  OpenButton(ui, 43, CommandButton("Exit", 15, 4));
  const auto before = h.plat.screen.Cells();
  h.plat.Key(key::kDownKey).Keys("\r");
  EXPECT_EQ(PickFromList(h.s.ui, Numbered(5), 5, 0, 5, 14, "Test"), 2);
  EXPECT_EQ(ui.stack, std::vector<int>{8});
  EXPECT_EQ(ScrollPosition(ui, 41), 3);
  EXPECT_EQ(ButtonState(ui, 43), Look::Normal);
  EXPECT_EQ(ButtonState(ui, 42), Look::Closed);  // the box's OK is gone
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_TRUE(h.plat.screen.At(r, c) == before[static_cast<size_t>((r - 1) * 80 + c - 1)]) << r << "," << c;
  h.plat.Click(20, 9);  // "< Exit >" of the window underneath
  const UiEvent e = WaitForEvent(ui);
  EXPECT_EQ(e.code, Event::Button);
  EXPECT_EQ(e.button, 43);
}

// A blinking text colour (16-31) keeps its blink bit on the entries that
// are not marked.
TEST_F(ListBox, BlinkingTextColourBlinks) {
  h.RunUntilScriptEnds([&] { PickFromList(h.s.ui, {"One", "Two"}, 2, 0, 5, 30, "Blink"); });
  EXPECT_EQ(h.plat.Text(6, 33, 3), "Two");
  EXPECT_TRUE(AttrBlink(h.plat.Attr(6, 33)));
  EXPECT_EQ(AttrFore(h.plat.Attr(6, 33)), 14);
  EXPECT_FALSE(AttrBlink(h.plat.Attr(5, 33)));  // the mark
}

TEST_F(ListBox, BoxGeometryTitleAndLongEntries) {
  const std::vector<std::string> entries = {"Congo, The Democratic Republic of the", "Chad"};
  h.plat.screen.Clear(MakeAttr(15, 1));
  DrawStatusLine(h.s.ui, h.s.clock);
  const auto before = h.plat.screen.Cells();
  h.RunUntilScriptEnds([&] { PickFromList(h.s.ui, entries, 2, -22, 5, 14, "Country"); });
  // Offset -22: interior columns 4-32, frame from column 3.
  EXPECT_EQ(h.plat.Text(3, 3, 31), "┌────────── Country ──────────┐");
  EXPECT_EQ(h.plat.Text(4, 3, 31), "│     ┌─────────────────┐     │");
  EXPECT_EQ(h.plat.Text(5, 3, 31), "│     │ Congo, The Demo ↑     │");
  EXPECT_EQ(h.plat.Text(6, 3, 31), "│     │ Chad            █     │");
  EXPECT_EQ(h.plat.Text(17, 3, 31), "│     └─────────────────┘     │");
  EXPECT_EQ(h.plat.Text(19, 3, 31), "│     < OK >   < Cancel >     │");
  EXPECT_EQ(h.plat.Attr(5, 11), MakeAttr(0, 7));  // the mark
  EXPECT_EQ(h.plat.Attr(6, 11), MakeAttr(14, 5));
  EXPECT_EQ(h.plat.Attr(3, 3), MakeAttr(14, 5));
  h.plat.Key(key::kEsc);
  PickFromList(h.s.ui, entries, 2, -22, 5, 14, "Country");
  // The box is gone; the status line is there.
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_TRUE(h.plat.screen.At(r, c) == before[static_cast<size_t>((r - 1) * 80 + c - 1)]) << r << "," << c;
  EXPECT_NE(h.plat.Row(25).find("Local-"), std::string::npos);
}

// Typing finds an entry: the first that starts with what was typed, in any
// letter case, blanks too; a pause of a second starts over. Only the list
// takes typing.
TEST_F(ListBox, TypingMarksTheFirstEntryStartingWithIt) {
  const std::vector<std::string> places = {"Abu Dhabi, UAE", "Accra, Ghana",   "Lima, Peru",     "London, Ontario",
                                           "London, United Kingdom", "Lusaka, Zambia", "Luanda, Angola"};
  struct Case {
    const char* what;
    std::string typed, afterPause;
    int chosen;
  } const cases[] = {
      {"one letter", "l", "", 3},
      {"letters in a row", "LON", "", 4},
      {"a blank goes on finding", "london, u", "", 5},
      {"a pause starts over", "lo", "lu", 6},
      {"no entry starts so: the mark stays", "lox", "", 4},
      {"two letters", "ac", "", 2},
      {"the focus on OK: typing does nothing", "\tl", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.plat.Keys(c.typed);
    if (!c.afterPause.empty()) h.plat.Advance(1100).Keys(c.afterPause);
    h.plat.Keys("\r");
    EXPECT_EQ(Pick(places, 7), c.chosen);
  }
  // Far down a long list: scrolled to show it, and shown whole below.
  std::vector<std::string> many = Numbered(300);
  many[249] = "Entry 250 with a long name of its own";
  h.plat.Keys("entry 25");
  Show(many, 300);
  EXPECT_EQ(Visible(MarkedRow()), "Entry 25       ");
  h.plat.Advance(1100).Keys("entry 250");
  Show(many, 300);
  EXPECT_EQ(Visible(MarkedRow()), "Entry 250 with ");
  // Interior row 15, columns 2-28, under the list's frame.
  EXPECT_EQ(h.plat.Text(18, 27, 27), "Entry 250 with a long name ");
}
}  // namespace
}  // namespace tav
