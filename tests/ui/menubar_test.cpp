#include <gtest/gtest.h>

#include "platform/keys.h"
#include "shell/menutable.h"
#include "tests/support/harness.h"
#include "ui/slots.h"
#include "ui/toolkit.h"
#include "util/runerror.h"

namespace tav {
namespace {

using test::Harness;

class MenuBarTest : public ::testing::Test {
 protected:
  MenuBarTest() {
    ScreenSetup(h.s);
  }
  // Polls the bar until the script is used up; returns the pending
  // selection as menu * 100 + item, 0 when none.
  int Run() {
    while (h.plat.Pending() > 0)
      if (std::optional<Input> in = h.plat.PollInput()) MenuHandleInput(ui, *in);
    if (!MenuSelectionPending(ui)) return 0;
    const MenuPick pick = TakeMenuSelection(ui);
    return pick.menu * 100 + pick.item;
  }
  Harness h;
  Ui& ui = h.s.ui;
};

TEST_F(MenuBarTest, ShortcutKeysSelectTheirItems) {
  struct Case {
    std::string key;
    int expected;
  } cases[] = {
      {key::Ctrl('X'), 801}, {key::F(2), 101},      {key::F(1), 0},         {key::CtrlF(1), 201},
      {key::CtrlF(8), 212},  {key::Ctrl('Z'), 402}, {key::Ctrl('S'), 304}, {key::Ctrl('U'), 701},
      {"x", 0},              {key::Ctrl('P'), 604},
  };
  for (const Case& c : cases) {
    h.plat.Key(c.key);
    EXPECT_EQ(Run(), c.expected) << "key " << int(static_cast<unsigned char>(c.key.back()));
  }
}

TEST_F(MenuBarTest, DisabledItemsCannotBeSelected) {
  SetMenuState(ui, 1, 1, 0);
  h.plat.Key(key::F(2));
  EXPECT_EQ(Run(), 0);
  h.plat.Key(key::Alt('L')).Keys("\r");
  EXPECT_EQ(Run(), 0);
  SetMenuState(ui, 1, 1, 1);
  h.plat.Key(key::F(2));
  EXPECT_EQ(Run(), 101);
}

TEST_F(MenuBarTest, MenuOffIgnoresEverything) {
  MenuOff(ui);
  h.plat.Key(key::Ctrl('X')).Key(key::F(10)).Keys("\r");
  EXPECT_EQ(Run(), 0);
}

TEST_F(MenuBarTest, UpOnTheFirstFindItemWrapsToTheLast) {
  h.plat.Key(key::Alt('E'));
  Run();
  EXPECT_EQ(h.plat.Text(4, 6, 25), "│ Frequency          Ctrl");
  EXPECT_EQ(h.plat.Back(4, 8), 0);  // marked item in the selection bar's colours
  h.plat.Key(key::kUpKey).Keys("\r");
  EXPECT_EQ(Run(), 214);
}

TEST_F(MenuBarTest, KeyboardWalk) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int expected;
  } cases[] = {
      {"F10 marks Log, Enter opens, Enter picks", {key::F(10), "\r", "\r"}, 101},
      {"Right moves to Find/Edit, Down twice", {key::F(10), key::kRightKey, key::kDownKey, key::kDownKey, "\r"}, 202},
      {"Left wraps to Help", {key::F(10), key::kLeftKey, "\r", "\r"}, 901},
      {"hot letter of an item", {key::Alt('X'), "a"}, 803},
      {"hot letter of a title in the active bar", {key::F(10), "u", "c"}, 402},
      {"Esc leaves", {key::Alt('F'), key::kEsc, "\r"}, 0},
      {"open pull-down follows Right", {key::Alt('Q'), key::kRightKey, "\r"}, 601},
  };
  for (const Case& c : cases) {
    for (const auto& k : c.keys) h.plat.Key(k);
    EXPECT_EQ(Run(), c.expected) << c.name;
    MenuLeave(ui);
  }
}

TEST_F(MenuBarTest, PullDownRestoresTheScreenUnderIt) {
  const auto before = h.plat.screen.Cells();
  h.plat.Key(key::Alt('U'));
  Run();
  EXPECT_EQ(h.plat.Text(3, 22, 30), "┌────────────────────────────┐");
  EXPECT_EQ(h.plat.Text(5, 22, 30), "│ Calender                   │");
  EXPECT_EQ(h.plat.Text(7, 22, 30), "│ Schedule                   │");
  EXPECT_EQ(h.plat.Text(8, 22, 30), "└────────────────────────────┘");
  EXPECT_EQ(h.plat.Attr(4, 52), MakeAttr(8, 0));  // shadow right
  EXPECT_EQ(h.plat.Attr(9, 24), MakeAttr(8, 0));  // shadow below
  h.plat.Key(key::kEsc);
  Run();
  EXPECT_TRUE(h.plat.screen.Cells() == before);
}

TEST_F(MenuBarTest, MouseSelectsByPressOnTitleAndReleaseOnItem) {
  h.plat.MousePress(2, 35).MouseMove(5, 36).MouseRelease(5, 36);  // Files/Print, item 2
  EXPECT_EQ(Run(), 602);
  const auto before = h.plat.screen.Cells();
  h.plat.MousePress(2, 3).MouseRelease(12, 60);  // released elsewhere: closes
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(h.plat.screen.Cells() == before);
  h.plat.MousePress(2, 3).MouseRelease(2, 3).MousePress(4, 6).MouseRelease(4, 6);  // click title, click item
  EXPECT_EQ(Run(), 101);
}

TEST_F(MenuBarTest, SelectionIsFetchedOnce) {
  h.plat.Key(key::F(2));
  EXPECT_EQ(Run(), 101);  // takes 1, 1
  EXPECT_FALSE(MenuSelectionPending(ui));
  EXPECT_EQ(TakeMenuSelection(ui).menu, 0);
  EXPECT_EQ(TakeMenuSelection(ui).item, 0);
}

TEST_F(MenuBarTest, ShortcutTableKeepsOneEntryPerItem) {
  SetShortcutKey(ui, 1, 1, key::F(3));
  h.plat.Key(key::F(2)).Key(key::F(3));
  EXPECT_EQ(Run(), 101);
  ClearShortcutKey(ui, 1, 1);
  h.plat.Key(key::F(3));
  EXPECT_EQ(Run(), 0);
}

TEST_F(MenuBarTest, TooLongBarEndsTheProgram) {
  for (int m = 10; m <= 15; ++m) SetMenuItem(ui, m, 0, 1, "VeryLongTitle", 1);
  EXPECT_THROW(LayOutMenuBar(ui), FatalExit);
  EXPECT_THROW(SetMenuItem(ui, 1, 1, 3, "x", 1), RunError);
}

}  // namespace
}  // namespace tav
