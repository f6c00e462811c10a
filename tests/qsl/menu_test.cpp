#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/keys.h"
#include "shell/shell.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

// Both QSL items run their forms from the menu bar and give the desktop
// back when the forms close.
TEST(QslMenu, AddressBaseByItsShortcutAndWriteReportFromTheMenu) {
  test::Harness h;
  h.WriteProfile();
  h.plat.Key(key::Ctrl('D'));
  h.RunUntilScriptEnds([&] { RunTavorin(h.s); });
  EXPECT_NE(h.plat.Dump().find(" QSL Address's "), std::string::npos) << h.plat.Dump();
  EXPECT_EQ(h.plat.Text(21, 49, 5), "[0/0]");

  test::Harness o;
  o.WriteProfile();
  o.plat.Key(key::Alt('Q')).Keys("w");
  o.RunUntilScriptEnds([&] { RunTavorin(o.s); });
  EXPECT_NE(o.plat.Dump().find("Report Writer"), std::string::npos) << o.plat.Dump();

  test::Harness w;
  w.WriteProfile();
  w.plat.Key(key::Alt('Q')).Keys("w");
  w.plat.Key(key::kEsc);  // leave the writer
  w.plat.Key(key::Alt('Q')).Keys("d").Key(key::kEsc);  // Address Base: its letter is "d"
  w.RunUntilScriptEnds([&] { RunTavorin(w.s); });
  EXPECT_EQ(w.plat.Dump().find("Report Writer"), std::string::npos);
  EXPECT_EQ(w.plat.Text(1, 34, 7), "Tavorin");
  EXPECT_TRUE(FileExists(w.dir.path(), "ADDRESS.DAT"));  // the address base was opened
}

}  // namespace
}  // namespace tav
