/*
 * Tests the sunrise/sunset tool end to end through the form. The form opens showing the harness
 * clock's date as MM-DD-YYYY. On Enter it shows a result box computed from the profile's latitude
 * and longitude text and direction letters, with times in the clock zone's standard time plus one
 * hour for daylight saving. When the sun never crosses the horizon, the box shows "none" and an
 * explanation instead. Enter on OK or Escape must end the tool with every key consumed and the
 * screen unchanged. Leaving through the shell command turns menu processing back on.
 */
#include "suntime/sunrise_form.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "shell/shell.h"
#include "tests/support/harness.h"
#include "util/basic.h"

namespace tav {
namespace {

using test::Harness;

// Values are kept as the text the profile stores. Direction letters may be lower case, and the box
// shows them upper case.
struct Place {
  const char *lat, *latDir, *lon, *lonDir;
  const char* zone;  // the clock's, whose standard time the box shows
};

// A state as the dispatch leaves it for a command (menu processing off),
// with the profile's place.
void UsePlace(Harness& h, const Place& p) {
  MenuOff(h.s.ui);
  // Only the profile fields are set here. The clock zone comes from whatever the Harness was built
  // with.
  h.s.profile.latitude = p.lat;
  h.s.profile.latitudeDir = p.latDir;
  h.s.profile.longitude = p.lon;
  h.s.profile.longitudeDir = p.lonDir;
}

const Place kToronto{"43.70", "N", "79.40", "W", "America/Toronto"};

TEST(SunriseForm, OpensWithTodaysDateInItsBox) {
  Harness h;
  UsePlace(h, kToronto);
  h.RunUntilScriptEnds([&] { SunriseSunsetForm(h.s.ui, h.s.profile); });
  // The form sits at row 9, column 19, 23 columns wide. Its date field holds ten characters,
  // MM-DD-YYYY.
  EXPECT_EQ(h.plat.Text(9, 19, 23), "╔════ SunRise/Set ════╗");
  EXPECT_EQ(h.plat.Text(10, 19, 23), "║       ┌──────────┐  ║");
  EXPECT_EQ(h.plat.Text(11, 19, 23), "║  Date:│12-21-1994│  ║");
  EXPECT_EQ(h.plat.Text(12, 19, 23), "║       └──────────┘  ║");
  // Column 28 is the first character of the date field. Its colours are checked separately from
  // the frame.
  EXPECT_EQ(h.plat.Fore(11, 28), 14);
  EXPECT_EQ(h.plat.Back(11, 28), 5);
}

TEST(SunriseForm, ResultBoxForTheDateAndTheProfilesPlace) {
  struct Case {
    const char* name;
    Place place;
    std::string keys;  // after the form opens with 12-21-1994
    std::vector<std::string> lines;
  } const cases[] = {
      {"worked example, today's date as offered", kToronto, "",
       {"DATE: 12-21-94", "", "Latitude :43.7N   Longitude :79.4W", "",
        "Sunrise :07:48     Local Standard Time", "08:48     Daylight Savings Time", "",
        "Sunset :16:43     Local Standard Time", "17:43     Daylight Savings Time", ""}},
      {"date typed, south and east in small letters", {"33.90", "s", "151.20", "e", "Australia/Sydney"},
       key::kBackspace + "12212024",
       {"DATE: 12-21-24", "", "Latitude :33.9S   Longitude :151.2E", "",
        "Sunrise :04:41     Local Standard Time", "05:41     Daylight Savings Time", "",
        "Sunset :19:06     Local Standard Time", "20:06     Daylight Savings Time", ""}},
      // The model's times for London (a minute off the almanac's 03:43).
      {"longitude 0 shows E", {"51.50", "N", "0", "W", "Europe/London"}, key::kBackspace + "06212005",
       {"DATE: 06-21-05", "", "Latitude :51.5N   Longitude :0E", "",
        "Sunrise :03:42     Local Standard Time", "04:42     Daylight Savings Time", "",
        "Sunset :20:21     Local Standard Time", "21:21     Daylight Savings Time", ""}},
      // Sunrise shortly before midnight: the standard time is on the clock too.
      {"near the polar circle", {"66.90", "N", "22.40", "E", "Europe/Stockholm"}, key::kBackspace + "06012024",
       {"DATE: 06-01-24", "", "Latitude :66.9N   Longitude :22.4E", "",
        "Sunrise :23:53     Local Standard Time", "00:53     Daylight Savings Time", "",
        "Sunset :23:11     Local Standard Time", "00:11     Daylight Savings Time", ""}},
      {"polar day", {"69.65", "N", "18.96", "E", "Europe/Oslo"}, key::kBackspace + "06212024",
       {"DATE: 06-21-24", "", "Latitude :69.65N   Longitude :18.96E", "", "Sunrise : none      Sunset : none", "",
        "The sun stays above the horizon", "all day (polar day).", "", ""}},
      {"polar night", {"69.65", "N", "18.96", "E", "Europe/Oslo"}, key::kBackspace + "12212024",
       {"DATE: 12-21-24", "", "Latitude :69.65N   Longitude :18.96E", "", "Sunrise : none      Sunset : none", "",
        "The sun stays below the horizon", "all day (polar night).", "", ""}},
      {"north pole in June", {"90", "N", "0", "E", "UTC"}, key::kBackspace + "06212024",
       {"DATE: 06-21-24", "", "Latitude :90N   Longitude :0E", "", "Sunrise : none      Sunset : none", "",
        "The sun stays above the horizon", "all day (polar day).", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own harness at 18:05:09 on 1994-12-21 in the place's zone. The form
    // therefore always offers 12-21-1994, and the zone decides the standard-time offset.
    Harness fresh({1994, 12, 21, 18, 5, 9, 0}, c.place.zone);
    UsePlace(fresh, c.place);
    const std::string before = fresh.plat.Dump();

    // The trailing Enter submits the date. No key is left for OK, so the result box is still on
    // screen for the checks.
    fresh.plat.Keys(c.keys + "\r");
    fresh.RunUntilScriptEnds([&] { SunriseSunsetForm(fresh.s.ui, fresh.s.profile); });
    // Interior rows 7-16 of the box, each without the blanks that centre it.
    std::vector<std::string> lines;
    // Trim, not TrimRight, is used because each line is centred in a 50-column window starting at
    // column 16.
    for (int r = 7; r <= 16; ++r) lines.push_back(Trim(fresh.plat.Text(r, 16, 50)));
    EXPECT_EQ(lines, c.lines) << fresh.plat.Dump();
    EXPECT_EQ(fresh.plat.Fore(7, 30), 14);
    EXPECT_EQ(fresh.plat.Back(7, 30), 5);
    // Row 18 holds the OK button below the ten checked rows.
    EXPECT_NE(fresh.plat.Row(18).find("< OK >"), std::string::npos);

    // The box closes with Enter and the tool ends, leaving the screen as it was.
    fresh.plat.Keys(c.keys + "\r\r");
    SunriseSunsetForm(fresh.s.ui, fresh.s.profile);
    EXPECT_EQ(fresh.plat.Pending(), 0u);
    EXPECT_EQ(fresh.plat.Dump(), before);
  }
}

TEST(SunriseForm, EscapeLeavesWithoutABoxAndTheMenuIsOnAgain) {
  Harness h;
  UsePlace(h, kToronto);
  const std::string before = h.plat.Dump();
  h.plat.Key(key::kEsc);
  RunCommand(h.s, "SunriseSunset");
  EXPECT_EQ(h.plat.Pending(), 0u);
  EXPECT_EQ(h.plat.Dump(), before);
  // UsePlace switched menu processing off as the dispatch does. Leaving through RunCommand must
  // switch it back on.
  EXPECT_TRUE(h.s.ui.menu.on);
}

}  // namespace
}  // namespace tav
