#include <gtest/gtest.h>

#include <fstream>

#include "platform/keys.h"
#include "rig/rigaddress.h"
#include "setup/setupform.h"
#include "shell/shell.h"
#include "tests/support/harness.h"
#include "util/basic.h"

namespace tav {
namespace {

using test::Harness;

// Enters from field 1 to reach a field in the form's order.
int EntersTo(int field) {
  const int order[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
  for (int i = 0; i < 13; ++i)
    if (order[i] == field) return i;
  return 0;
}

class SetupFormTest : public ::testing::Test {
 protected:
  SetupFormTest() {
    h.WriteProfile("79.40", "W", -5, 0);
    LoadUserProfile(h.dir.path(), h.s.profile);
  }
  void GoTo(int field) {
    for (int i = 0; i < EntersTo(field); ++i) h.plat.Keys("\r");
  }
  // Replaces a field's text: the masked position fields are erased with
  // Backspace, the others with Home and Ctrl-End.
  void Replace(const std::string& text, bool masked = false) {
    if (masked) {
      h.plat.Keys("\b");
    } else {
      h.plat.Key(key::kHomeKey).Key(key::kCtrlEndKey);
    }
    h.plat.Keys(text);
  }
  void Leave() { h.plat.Key(key::kEsc).Keys("\t\r"); }
  void Run() { UserSetupForm(SetupDeskOf(h.s)); }
  std::string Offset() { return h.plat.Text(18, 58, 6); }
  UserProfile Saved() {
    UserProfile p;
    LoadUserProfile(h.dir.path(), p);
    return p;
  }
  Harness h;
};

TEST_F(SetupFormTest, DrawsTheFormWithTheProfile) {
  h.RunUntilScriptEnds([&] { Run(); });
  EXPECT_EQ(h.plat.Text(2, 30, 18), "══ [ User Setup ] ");
  EXPECT_EQ(h.plat.Text(5, 14, 27), "│Pat Listener             │");
  EXPECT_EQ(h.plat.Text(11, 43, 18), "Longitude:│79.40 │");
  EXPECT_EQ(h.plat.Text(18, 23, 20), "[ ] Daylight Savings");
  EXPECT_EQ(h.plat.Text(15, 3, 38), "Time Zone: │America/Toronto          │");
  EXPECT_EQ(Offset(), "-5:00 ");
  EXPECT_EQ(h.plat.Text(21, 24, 28), "< SAVE >  < EXIT >  < HELP >");
  EXPECT_EQ(h.plat.Fore(5, 15), 15);
  EXPECT_EQ(h.plat.Back(5, 15), 3);
}

TEST_F(SetupFormTest, EnterWalksToSaveWithoutSavingThenSaves) {
  const std::filesystem::path file = h.dir.path() / "UserInfo.Dat";
  std::filesystem::remove(file);
  GoTo(14);
  Replace("vga");
  h.plat.Keys("\r\r\r");  // check box, offset field, SAVE
  h.RunUntilScriptEnds([&] { Run(); });
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(h.plat.Fore(21, 24), 14);  // SAVE is the default button now, marked in yellow

  Harness again;
  again.WriteProfile("79.40", "W", -5, 0);
  LoadUserProfile(again.dir.path(), again.s.profile);
  std::filesystem::remove(again.dir.path() / "UserInfo.Dat");
  for (int i = 0; i < EntersTo(14); ++i) again.plat.Keys("\r");
  again.plat.Key(key::kHomeKey).Key(key::kCtrlEndKey).Keys("vga\r\r\r\r");
  again.RunUntilScriptEnds([&] { UserSetupForm(SetupDeskOf(again.s)); });
  UserProfile p;
  ASSERT_TRUE(LoadUserProfile(again.dir.path(), p));
  EXPECT_EQ(p.video, "VGA");
  EXPECT_EQ(p.version, "1.12  ");
}

TEST_F(SetupFormTest, SaveChecksPositionAndVideo) {
  struct Case {
    const char *lon, *lat, *video;
    bool saved;
    const char* alertLine;
  } cases[] = {
      {"180", "43.7", "VGA", false, "Longitude or Lattitude"},
      {"179.9", "43.7", "VGA", true, nullptr},
      {"79.4", "95", "VGA", true, nullptr},
      {"79.4", "180.5", "VGA", false, "Longitude or Lattitude"},
      {"79.4", "43.7", "vga", true, nullptr},
      {"79.4", "43.7", "AAA", false, "VGA, EGA, or CGA."},
      {"79.4", "43.7", "ega", true, nullptr},
  };
  for (const Case& c : cases) {
    Harness fresh;
    fresh.WriteProfile("1", "W", 0, 0);
    LoadUserProfile(fresh.dir.path(), fresh.s.profile);
    std::filesystem::remove(fresh.dir.path() / "UserInfo.Dat");
    for (int i = 0; i < EntersTo(9); ++i) fresh.plat.Keys("\r");
    fresh.plat.Keys("\b").Keys(c.lon).Keys("\r\r").Keys("\b").Keys(c.lat).Keys("\r\r");
    fresh.plat.Key(key::kHomeKey).Key(key::kCtrlEndKey).Keys(c.video).Keys("\r\r\r\r");
    fresh.RunUntilScriptEnds([&] { UserSetupForm(SetupDeskOf(fresh.s)); });
    EXPECT_EQ(std::filesystem::exists(fresh.dir.path() / "UserInfo.Dat"), c.saved) << c.lon << " " << c.lat << " " << c.video;
    if (c.alertLine) {
      EXPECT_NE(fresh.plat.Dump().find(c.alertLine), std::string::npos) << c.lon << " " << c.lat << " " << c.video;
    } else {
      UserProfile p;
      LoadUserProfile(fresh.dir.path(), p);
      EXPECT_EQ(Trim(p.video), ToUpper(c.video));
    }
  }
}

// The saving notice stays whole for its two seconds: nothing of the form
// is drawn through it while it waits.
TEST_F(SetupFormTest, SavingNoticeStaysWholeWhileItWaits) {
  int whole = 0, broken = 0;
  h.plat.onPresent = [&] {
    if (h.plat.Row(13).find("[ Saving ]") == std::string::npos) return;
    // The zone's line of the form runs under the notice's second line.
    const bool ok = h.plat.Text(15, 9, 25) == "║      to UserFile.     ║";
    (ok ? whole : broken)++;
  };
  GoTo(14);
  Replace("vga");
  h.plat.Keys("\r\r\r\r");  // check box, offset field, SAVE
  h.RunUntilScriptEnds([&] { Run(); });
  h.plat.onPresent = nullptr;
  EXPECT_GT(whole, 0);
  EXPECT_EQ(broken, 0);
  EXPECT_EQ(Saved().video, "VGA");
  EXPECT_EQ(h.plat.Text(15, 3, 38), "Time Zone: │America/Toronto          │");  // drawn again once it closed
}

TEST_F(SetupFormTest, TypedOffsetIsNotSavedAndEscLeavesOnYes) {
  GoTo(14);
  h.plat.Keys("\r\r");   // check box, offset field
  h.plat.Keys("\b\b\b9\r\r");  // type 9 into the offset, then SAVE
  h.plat.Key(key::kEsc).Keys("\r");  // Escape answered NO stays
  h.RunUntilScriptEnds([&] { Run(); });
  EXPECT_EQ(Saved().utcOffset, -5);
  EXPECT_EQ(test::WindowArea(h.UiAtEnd()), (test::Area{3, 3, 21, 76}));  // the form stayed
  Leave();
  Run();
  EXPECT_TRUE(h.s.ui.stack.empty());
}

TEST_F(SetupFormTest, DirectionLettersBecomeCapitals) {
  GoTo(10);
  Replace("e");
  h.plat.Keys("\r\r");
  Replace("s");
  h.plat.Keys("\r\r\r\r\r");  // video, check box, offset, SAVE
  h.RunUntilScriptEnds([&] { Run(); });
  EXPECT_EQ(h.plat.Text(11, 73, 1), "E");
  EXPECT_EQ(Saved().longitudeDir, "E");
  EXPECT_EQ(Saved().latitudeDir, "S");
  EXPECT_EQ(Saved().utcOffset, -5);  // the zone's, wherever the position moves
}

TEST_F(SetupFormTest, MapImagesGoWhenThePositionMoves) {
  struct Case {
    const char *startLat, *startLon, *newLat, *newLon;
    bool deleted;
  } cases[] = {
      {"44", "79", "44", "79", false},
      {"43.7", "79.4", "43.7", "79.4", true},
      {"44", "79", "45", "79", true},  // a new latitude alone moves the map
      {"44", "79", "44", "80", true},
  };
  for (const Case& c : cases) {
    Harness fresh;
    UserProfile p;
    p.latitude = c.startLat;
    p.longitude = c.startLon;
    p.longitudeDir = "W";
    p.latitudeDir = "N";
    p.video = "VGA";
    SaveUserProfile(fresh.dir.path(), p);
    LoadUserProfile(fresh.dir.path(), fresh.s.profile);
    for (const char* name : {"World.VGA", "WorldOc.ega", "Keep.TXT"}) std::ofstream(fresh.dir.path() / name) << "x";
    for (int i = 0; i < EntersTo(9); ++i) fresh.plat.Keys("\r");
    fresh.plat.Keys("\b").Keys(c.newLon).Keys("\r\r").Keys("\b").Keys(c.newLat).Keys("\r\r\r\r\r\r");
    fresh.RunUntilScriptEnds([&] { UserSetupForm(SetupDeskOf(fresh.s)); });
    EXPECT_EQ(!std::filesystem::exists(fresh.dir.path() / "World.VGA"), c.deleted) << c.newLat << " " << c.newLon;
    EXPECT_EQ(!std::filesystem::exists(fresh.dir.path() / "WorldOc.ega"), c.deleted) << c.newLat << " " << c.newLon;
    EXPECT_TRUE(std::filesystem::exists(fresh.dir.path() / "Keep.TXT"));
  }
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// The receiver's address: checked, kept beside the profile, and in force
// at once (nothing listens there: the status line says it is off).
TEST(SetupFormReceiver, TheReceiverAddressIsCheckedKeptAndInForce) {
  const struct {
    const char* typed;
    const char* kept;  // nullptr: refused, nothing saved
  } cases[] = {{"localhost:4532", "localhost:4532"}, {" radio.lan ", "radio.lan"}, {"localhost:99999", nullptr},
               {"a b:1", nullptr}};
  for (const auto& c : cases) {
    test::Harness h;
    h.WriteProfile("79.40", "W", -5, 0);
    LoadUserProfile(h.dir.path(), h.s.profile);
    h.plat.Click(16, 54).Keys(c.typed).Keys("\r\r");  // the field, on to SAVE, SAVE
    h.RunUntilScriptEnds([&] { UserSetupForm(SetupDeskOf(h.s)); });
    EXPECT_EQ(h.plat.Text(16, 44, 9), "Receiver:") << c.typed;
    if (c.kept) {
      EXPECT_EQ(LoadReceiverSetting(h.dir.path()), c.kept) << c.typed;
      EXPECT_EQ(h.s.receiver.StatusText(), "Receiver: off") << c.typed;
    } else {
      EXPECT_NE(h.plat.Dump().find("host:port"), std::string::npos) << c.typed;
      EXPECT_FALSE(std::filesystem::exists(h.dir / kReceiverFile)) << c.typed;
      EXPECT_FALSE(h.s.receiver.Configured()) << c.typed;
    }
  }
}

}  // namespace
}  // namespace tav
