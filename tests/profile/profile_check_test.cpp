// A profile that cannot be used as it is: found at start-up, reported, and
// the setup form opened on what is valid; the file stays as it is until the
// user saves. A folder that cannot be written: saving says why.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/keys.h"
#include "setup/setupform.h"
#include "shell/shell.h"
#include "tests/support/harness.h"
#include "util/basic.h"

namespace tav {
namespace {

using test::Harness;

UserProfile Good() {
  UserProfile p;
  p.name = "Pat Listener";
  p.longitude = "79.40";
  p.longitudeDir = "W";
  p.latitude = "43.70";
  p.latitudeDir = "N";
  p.utcOffset = -5;
  p.video = "VGA";
  return p;
}

TEST(CheckProfile, FindsAndClearsWhatIsWrong) {
  struct Case {
    const char* name;
    void (*spoil)(UserProfile&);
    const char* problem;  // nullptr: nothing wrong
    int offsetAfter;
  } const cases[] = {
      {"good", [](UserProfile&) {}, nullptr, -5},
      {"offset far out", [](UserProfile& p) { p.utcOffset = -32768; }, "a UTC offset that is not -12 to +14", -5},
      {"offset 15", [](UserProfile& p) { p.utcOffset = 15; }, "a UTC offset that is not -12 to +14", -5},
      {"longitude text", [](UserProfile& p) { p.longitude = "7x.4"; }, "a longitude that is not 0 to 180", -5},
      {"longitude 180", [](UserProfile& p) { p.longitude = "180"; }, "a longitude that is not 0 to 180", -5},
      {"no longitude", [](UserProfile& p) { p.longitude = ""; }, "no longitude", -5},
      {"latitude 95", [](UserProfile& p) { p.latitude = "95"; }, "a latitude that is not 0 to 90", -5},
      {"direction", [](UserProfile& p) { p.latitudeDir = "Q"; }, "a latitude direction that is not N or S", -5},
      {"daylight mark", [](UserProfile& p) { p.daylight = 7; }, "a daylight saving mark that is neither on nor off", -5},
      {"offset and longitude", [](UserProfile& p) { p.utcOffset = 300, p.longitude = "abc"; },
       "a longitude that is not 0 to 180", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserProfile p = Good();
    c.spoil(p);
    const auto problems = CheckProfile(p);
    if (!c.problem) {
      EXPECT_TRUE(problems.empty());
    } else {
      EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end());
    }
    EXPECT_EQ(p.utcOffset, c.offsetAfter);
    EXPECT_EQ(p.name, "Pat Listener");  // what is valid stays
    EXPECT_TRUE(CheckProfile(p).empty() || Trim(p.longitude).empty() || Trim(p.latitude).empty() ||
                Trim(p.latitudeDir).empty());
  }
}

std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Start-up with a profile of each kind of damage: the alert, then the setup
// form on what was valid; leaving it changes nothing in the file.
TEST(ProfileAtStartUp, DamageIsReportedAndTheSetupFormOpens) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  std::string far = std::string(210, ' ') + "\x00\x80" + std::string(20, ' ');
  std::string garbage;
  for (int i = 0; i < 232; ++i) garbage += static_cast<char>((i * 73 + 11) % 256);
  const Case cases[] = {
      {"empty file", "", "no longitude"},
      {"garbage", garbage, "UTC offset"},
      {"offset -32768", far, "UTC offset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    std::ofstream(h.dir.path() / "UserInfo.Dat", std::ios::binary) << c.bytes;
    h.RunUntilScriptEnds([&] { Startup(h.s); });
    EXPECT_NE(h.plat.Dump().find("The profile UserInfo.Dat cannot be"), std::string::npos) << h.plat.Dump();
    EXPECT_NE(h.plat.Dump().find(c.says), std::string::npos) << h.plat.Dump();
    // While the alert is open the clock runs on the cleared offset.
    EXPECT_EQ(h.plat.Row(25).find("UTC--"), std::string::npos) << h.plat.Row(25);
    if (std::string(c.name) == "garbage") {
      EXPECT_NE(h.plat.Dump().find("neither on nor off"), std::string::npos) << h.plat.Dump();
    }

    Harness run;
    std::ofstream(run.dir.path() / "UserInfo.Dat", std::ios::binary) << c.bytes;
    run.plat.Keys("\r");  // OK on the alert
    run.RunUntilScriptEnds([&] { Startup(run.s); });
    EXPECT_NE(run.plat.Dump().find("[ User Setup ]"), std::string::npos) << run.plat.Dump();

    Harness left;
    std::ofstream(left.dir.path() / "UserInfo.Dat", std::ios::binary) << c.bytes;
    left.plat.Keys("\r").Key(key::kEsc).Keys("\t\r");  // OK, then leave the form without saving
    left.RunUntilScriptEnds([&] { RunTavorin(left.s); });
    EXPECT_EQ(Bytes(left.dir.path() / "UserInfo.Dat"), c.bytes);
    EXPECT_NE(left.plat.Row(25).find("UTC-23:0"), std::string::npos) << left.plat.Row(25);
    EXPECT_EQ(left.plat.Row(25).find("UTC-3"), std::string::npos) << left.plat.Row(25);
  }
}

TEST(ProfileAtStartUp, AGoodProfileStartsWithoutAQuestion) {
  Harness h;
  h.WriteProfile();
  h.RunUntilScriptEnds([&] { RunTavorin(h.s); });
  EXPECT_EQ(h.plat.Dump().find("cannot be"), std::string::npos) << h.plat.Dump();
  EXPECT_EQ(h.plat.Text(1, 34, 7), "Tavorin");
}

// A folder where nothing can be written (as /sys is, even for root):
// SAVE says why, the form stays whole and leaves the desktop whole.
TEST(SetupInAFolderThatCannotBeWritten, SaveSaysWhyAndTheScreenStaysWhole) {
  HeadlessPlatform plat;
  State s(plat, "/sys");
  s.profile = Good();
  for (int i = 0; i < 12; ++i) plat.Keys("\r");  // on to the video field
  plat.Keys("\r\r\r\r");                           // check box, offset, SAVE
  try {
    UserSetupForm(SetupDeskOf(s));
    FAIL() << "the form ended";
  } catch (const ScriptExhausted&) {
  }
  const std::string screen = plat.Dump();
  EXPECT_NE(screen.find("The profile could not be saved:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("permission denied"), std::string::npos) << screen;

  HeadlessPlatform plat2;
  State s2(plat2, "/sys");
  s2.profile = Good();
  plat2.screen.Clear(MakeAttr(15, 1));
  for (int i = 0; i < 12; ++i) plat2.Keys("\r");
  plat2.Keys("\r\r\r\r").Keys("\r");  // SAVE, OK on the message
  plat2.Key(key::kEsc).Keys("\t\r");  // leave
  UserSetupForm(SetupDeskOf(s2));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(plat2.Row(r).find("User Setup"), std::string::npos) << r;
}

}  // namespace
}  // namespace tav
