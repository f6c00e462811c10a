#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "shell/menutable.h"
#include "shell/shell.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using test::Harness;

TEST(MenuTable, EveryItemHasItsOwnCommandName) {
  std::set<std::string_view> names;
  for (const MenuEntry& e : MenuTable()) {
    if (e.item == 0) continue;
    EXPECT_FALSE(e.name.empty()) << e.text;
    EXPECT_TRUE(names.insert(e.name).second) << e.name << " names two items";
    EXPECT_EQ(MenuItemAt(e.menu, e.item), &e) << e.name;
  }
  EXPECT_EQ(MenuItemAt(9, 2), nullptr);
  EXPECT_EQ(MenuItemAt(1, 0), nullptr);
  EXPECT_THROW(MenuItemNamed("NoSuchCommand"), std::out_of_range);
}

// The shortcut key of an item, taken by the menu bar and dispatched by the
// main loop, shows the same screen as running its command by name.
TEST(MenuTable, ShortcutKeysRunTheCommandOfTheirName) {
  for (const MenuEntry& e : MenuTable()) {
    if (e.shortcut.empty() || e.name == "Exit") continue;
    SCOPED_TRACE(std::string(e.name));
    Harness byKey;
    byKey.WriteProfile();
    Startup(byKey.s);
    byKey.plat.Key(e.shortcut);
    byKey.RunUntilScriptEnds([&] { MainLoop(byKey.s); });

    Harness byName;
    byName.WriteProfile();
    Startup(byName.s);
    if (e.run) {
      byName.RunUntilScriptEnds([&] { RunCommand(byName.s, e.name); });
    } else {
      RunCommand(byName.s, e.name);  // not built yet: back on the desktop
    }
    std::vector<std::string> expected = test::ScreenRows(byName.plat, kScreenRows);
    expected[1] = byKey.plat.Row(2);  // the key's way blanks the menu bar
    EXPECT_TRUE(test::ScreenIs(byKey.plat, expected));
  }
}

}  // namespace
}  // namespace tav
