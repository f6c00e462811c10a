// The setup form and the clock's zone: what it shows of the zone, what it
// saves into the profile's offset and daylight fields, a daylight box that
// is not the user's to set, and a focused button that can be told from the
// others.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "setup/setupform.h"
#include "shell/shell.h"
#include "tests/support/harness.h"
#include "util/basic.h"

namespace tav {
namespace {

using test::Harness;

struct OpenSetup {
  explicit OpenSetup(const char* zone = "America/Toronto", LocalTime utc = {1994, 12, 21, 23, 5, 9, 0})
      : h({}, zone) {
    h.plat.SetUtc(utc);
    h.WriteProfile("79.40", "W", -5, 0);
    LoadUserProfile(h.dir.path(), h.s.profile);
  }
  std::string Zone() { return h.plat.Text(15, 15, 25); }
  std::string Offset() { return h.plat.Text(18, 58, 6); }
  std::string Daylight() { return h.plat.Text(18, 23, 3); }
  // Enter through every field and the check box to SAVE, then SAVE.
  void Save() { h.plat.Keys(std::string(15, '\r')).Keys("\r").Advance(2000); }
  UserProfile Saved() {
    UserProfile p;
    LoadUserProfile(h.dir.path(), p);
    return p;
  }
  Harness h;
};

TEST(SetupZone, ShowsAndSavesTheZonesOffsetAndDaylightTime) {
  struct Case {
    const char* zone;
    LocalTime utc;
    const char *offset, *daylight;
    int savedOffset, savedDaylight;
  } const cases[] = {
      {"Europe/Madrid", {2026, 7, 1, 12, 0, 0, 0}, "+2:00 ", "[X]", 1, -1},
      {"Europe/Madrid", {2026, 1, 15, 12, 0, 0, 0}, "+1:00 ", "[ ]", 1, 0},
      {"Asia/Shanghai", {2026, 6, 21, 12, 0, 0, 0}, "+8:00 ", "[ ]", 8, 0},
      {"Asia/Kolkata", {2026, 1, 15, 12, 0, 0, 0}, "+5:30 ", "[ ]", 6, 0},
      {"America/St_Johns", {2026, 7, 1, 12, 0, 0, 0}, "-2:30 ", "[X]", -4, -1},
      {"Australia/Eucla", {2026, 1, 15, 12, 0, 0, 0}, "+8:45 ", "[ ]", 9, 0},
      {"Pacific/Chatham", {2026, 1, 15, 12, 0, 0, 0}, "+13:45", "[X]", 13, -1},
      {"America/Toronto", {2026, 7, 1, 12, 0, 0, 0}, "-4:00 ", "[X]", -5, -1},
      {"UTC", {2026, 7, 1, 12, 0, 0, 0}, "+0:00 ", "[ ]", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    OpenSetup f(c.zone, c.utc);
    f.Save();
    f.h.RunUntilScriptEnds([&] { UserSetupForm(SetupDeskOf(f.h.s)); });
    EXPECT_EQ(f.Zone(), PadTo(c.zone, 25));
    EXPECT_EQ(f.Offset(), c.offset);
    EXPECT_EQ(f.Daylight(), c.daylight);
    // The file keeps the standard offset in whole hours (halves to the
    // even hour) and the daylight mark, as older versions read them.
    EXPECT_EQ(f.Saved().utcOffset, c.savedOffset);
    EXPECT_EQ(f.Saved().daylight, c.savedDaylight);
  }
}

TEST(SetupZone, TheDaylightBoxFollowsTheZoneOnly) {
  OpenSetup f("Europe/Madrid", {2026, 7, 1, 12, 0, 0, 0});
  f.h.plat.Keys(std::string(13, '\r')).Keys(" ");  // Space on the check box
  f.h.plat.Click(18, 24);
  f.h.RunUntilScriptEnds([&] { UserSetupForm(SetupDeskOf(f.h.s)); });
  EXPECT_EQ(f.Daylight(), "[X]");
  EXPECT_EQ(f.h.plat.beeps, 2);
}

TEST(SetupZone, LeavingWithoutSaveKeepsTheProfile) {
  OpenSetup f;
  for (int i = 0; i < 9; ++i) f.h.plat.Keys("\r");  // on to the longitude direction
  f.h.plat.Key(key::kHomeKey).Key(key::kCtrlEndKey).Keys("e\r").Key(key::kEsc).Keys("\t\r");
  UserSetupForm(SetupDeskOf(f.h.s));
  EXPECT_EQ(f.h.plat.Pending(), 0u);
  EXPECT_EQ(f.h.s.profile.longitudeDir, "W");
  EXPECT_EQ(f.Saved().longitudeDir, "W");
}

TEST(SetupZone, TheFocusedButtonStandsOut) {
  OpenSetup f;
  for (int i = 0; i < 15; ++i) f.h.plat.Keys("\r");  // through the fields to SAVE
  f.h.RunUntilScriptEnds([&] { UserSetupForm(SetupDeskOf(f.h.s)); });
  ASSERT_EQ(f.h.plat.Text(21, 24, 28), "< SAVE >  < EXIT >  < HELP >");
  EXPECT_NE(f.h.plat.Fore(21, 24), f.h.plat.Fore(21, 34));  // SAVE's mark against EXIT's
  EXPECT_NE(f.h.plat.Fore(21, 24), f.h.plat.Fore(21, 26));  // against its own white text
}

}  // namespace
}  // namespace tav
