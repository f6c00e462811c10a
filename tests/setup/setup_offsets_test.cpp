// The setup form and the offset in force: what it shows on opening, what
// leaving without SAVE leaves behind, Tab out of the longitude, and a
// focused button that can be told from the others.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "setup/setupform.h"
#include "shell/shell.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using test::Harness;

struct OpenSetup {
  explicit OpenSetup(int daylight = 0) {
    h.WriteProfile("79.40", "W", -5, daylight);
    LoadUserProfile(h.dir.path(), h.s.profile);
    h.s.clock.utcOffset = EffectiveOffset(h.s.profile);
  }
  // Enter from the name field to the longitude (field 9).
  void ToLongitude() {
    for (int i = 0; i < 8; ++i) h.plat.Keys("\r");
  }
  std::string Offset() { return h.plat.Text(18, 58, 3); }
  Harness h;
};

TEST(SetupOffsets, DaylightSavingShowsTheOffsetPlusOneOnOpening) {
  OpenSetup on(-1);
  on.h.RunUntilScriptEnds([&] { UserSetupForm(on.h.s); });
  EXPECT_EQ(on.Offset(), "-4 ");
  EXPECT_EQ(on.h.s.clock.utcOffset, -4);

  OpenSetup off(0);
  off.h.RunUntilScriptEnds([&] { UserSetupForm(off.h.s); });
  EXPECT_EQ(off.Offset(), "-5 ");
}

TEST(SetupOffsets, LeavingWithoutSaveRestoresWhatWasInForce) {
  struct Case {
    const char* name;
    void (*keys)(OpenSetup&);
  } const cases[] = {
      {"longitude changed, Esc", [](OpenSetup& f) { f.ToLongitude(); f.h.plat.Keys("\b15\r"); f.h.plat.Key(key::kEsc).Keys("\t\r"); }},
      {"daylight switched, Esc",
       [](OpenSetup& f) {
         for (int i = 0; i < 13; ++i) f.h.plat.Keys("\r");  // on to the check box
         f.h.plat.Keys(" ");
         f.h.plat.Key(key::kEsc).Keys("\t\r");
       }},
      {"longitude changed, EXIT", [](OpenSetup& f) {
         f.ToLongitude();
         f.h.plat.Keys("\b15\r");
         for (int i = 0; i < 7; ++i) f.h.plat.Keys("\t");  // on to EXIT
         f.h.plat.Keys("\r\t\r");                           // EXIT, YES
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenSetup f;
    c.keys(f);
    UserSetupForm(f.h.s);
    EXPECT_EQ(f.h.plat.Pending(), 0u);
    EXPECT_EQ(f.h.s.clock.utcOffset, -5);
    EXPECT_EQ(f.h.s.profile.utcOffset, -5);
    EXPECT_EQ(f.h.s.profile.daylight, 0);
    EXPECT_EQ(f.h.s.profile.longitude, "79.40 ");
  }
}

TEST(SetupOffsets, TabOutOfTheLongitudeUpdatesTheOffset) {
  OpenSetup f;
  f.ToLongitude();
  f.h.plat.Keys("\b15\t");
  f.h.RunUntilScriptEnds([&] { UserSetupForm(f.h.s); });
  EXPECT_EQ(f.Offset(), "-1 ");  // 15 W
  EXPECT_EQ(f.h.s.clock.utcOffset, -1);
}

TEST(SetupOffsets, TheFocusedButtonStandsOut) {
  OpenSetup f;
  for (int i = 0; i < 15; ++i) f.h.plat.Keys("\r");  // through the fields to SAVE
  f.h.RunUntilScriptEnds([&] { UserSetupForm(f.h.s); });
  ASSERT_EQ(f.h.plat.Text(21, 24, 28), "< SAVE >  < EXIT >  < HELP >");
  EXPECT_NE(f.h.plat.Fore(21, 24), f.h.plat.Fore(21, 34));  // SAVE's mark against EXIT's
  EXPECT_NE(f.h.plat.Fore(21, 24), f.h.plat.Fore(21, 26));  // against its own white text
}

}  // namespace
}  // namespace tav
