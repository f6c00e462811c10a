// The folder of the last run: remembered in the state folder, and offered
// by the first-start greeting of a folder without a logbook.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/keys.h"
#include "shell/lastfolder.h"
#include "shell/shell.h"
#include "tests/support/harness.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

std::string Screen(const HeadlessPlatform& p) {
  std::string all;
  for (int r = 1; r <= 25; ++r) all += p.Row(r) + "\n";
  return all;
}

// A start in the usual folder, with its profile: the logbook is made there
// and the folder remembered.
struct UsualFolder {
  TempDir state;
  Harness usual;
  UsualFolder() {
    usual.s.stateDir = state.path();
    usual.WriteProfile();
    Startup(usual.s);
  }
};

TEST(LastFolder, AFolderWithALogbookIsRememberedAndOfferedElsewhere) {
  UsualFolder u;
  EXPECT_EQ(RememberedFolder(u.state.path()), u.usual.dir.path());

  Harness shown;
  shown.s.stateDir = u.state.path();
  shown.RunUntilScriptEnds([&] { Startup(shown.s); });
  const std::string screen = Screen(shown.plat);
  EXPECT_NE(screen.find("Your Logbook Is Elsewhere"), std::string::npos) << screen;
  EXPECT_NE(screen.find(shown.dir.path().string()), std::string::npos) << screen;
  EXPECT_NE(screen.find(u.usual.dir.path().string()), std::string::npos) << screen;
  EXPECT_EQ(screen.find("New User"), std::string::npos) << screen;

  // OPEN IT: the usual logbook and profile, nothing made here.
  Harness took;
  took.s.stateDir = u.state.path();
  took.plat.Keys("\r");
  Startup(took.s);
  EXPECT_EQ(took.s.workDir, u.usual.dir.path());
  EXPECT_TRUE(fs::is_empty(took.dir.path()));
  EXPECT_EQ(took.s.profile.name.rfind("Pat Listener ", 0), 0u) << took.s.profile.name;
  EXPECT_TRUE(took.s.logbook.store.IsOpen(took.s.logbook.handle));
}

TEST(LastFolder, ANewLogbookHereWhenTheUserSaysSo) {
  UsualFolder u;
  Harness fresh;
  fresh.s.stateDir = u.state.path();
  fresh.plat.Key(key::kRightKey).Keys("\r");  // NEW HERE
  fresh.plat.Keys("\r");                      // OK on the New User greeting
  fresh.plat.Key(key::kEsc).Keys("\t\r");     // leave the setup form
  Startup(fresh.s);
  EXPECT_EQ(fresh.s.workDir, fresh.dir.path());
  EXPECT_TRUE(fs::exists(fresh.dir / "Tavorin.Dat"));
  EXPECT_EQ(RememberedFolder(u.state.path()), fresh.dir.path());
}

// Nothing to offer: the remembered folder is gone or has no logbook any
// more. The greeting is the usual one.
TEST(LastFolder, NoOfferWithoutALogbookElsewhere) {
  TempDir state, emptied;
  for (const fs::path& last : {fs::path("/no/such/folder"), emptied.path()}) {
    Harness h;
    h.s.stateDir = state.path();
    RememberFolder(state.path(), last);
    ASSERT_EQ(RememberedFolder(state.path()), last);
    h.RunUntilScriptEnds([&] { Startup(h.s); });
    EXPECT_NE(h.plat.Row(7).find("New User"), std::string::npos) << last;
  }
}

}  // namespace
}  // namespace tav::test
