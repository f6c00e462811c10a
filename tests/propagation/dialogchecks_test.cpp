/*
 * Tests the propagation dialogs' field checks on their own, without windows. Most fields have two
 * checks: one when Enter leaves the field and one on F1 for the whole dialog, and the cases show
 * where they differ. The file also covers turning a sunspot or flux entry into the value used, and
 * an hh:mm time into a fractional UTC hour.
 */
#include "propagation/dialogchecks.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(DialogChecks, DateMonthComparedAsText) {
  struct {
    const char* date;
    bool enter, leave;
  } const cases[] = {
      {"12-21-1994", true, true},
      {"13-01-1994", false, false},  // month 13 refused by both
      {"00-00-1994", true, true},    // month and day 00 pass both
      {"12-32-1994", true, false},   // the day is only looked at on F1
      {"12/21/1994", true, false},
      {"1 -21-1994", true, true},
  };
  // The Enter check looks only at the month as text, so "1 " and "00" pass. The F1 check also
  // rejects day 32 and slashes in place of dashes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(DateOkOnEnter(c.date), c.enter);
    EXPECT_EQ(DateOkOnLeave(c.date), c.leave);
  }
}

TEST(DialogChecks, TimeOnEnterAndOnLeave) {
  struct {
    const char* time;
    bool enter, leave;
  } const cases[] = {
      {"12:30", true, true},   {"24:00", false, false}, {"00:15", true, true},  // the midnight hour
      {"00:00", true, true},   {"23:59", true, true},   {"23:60", false, false},
      {"12:5", false, false},  // one-digit minutes
      {"1230", false, false},  {"1 :30", false, true},
  };
  // Both checks want two-digit hours 00 to 23 and minutes 00 to 59. Only the F1 check lets a
  // blank-padded "1 " hour through.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(TimeOkOnEnter(c.time), c.enter);
    EXPECT_EQ(TimeOkOnLeave(c.time), c.leave);
  }
}

TEST(DialogChecks, ResolutionVideoAndFlux) {
  EXPECT_FALSE(ResolutionOkOnEnter("0"));
  EXPECT_FALSE(ResolutionOkOnLeave("0"));
  EXPECT_FALSE(ResolutionOkOnEnter("60"));  // refused on Enter
  EXPECT_TRUE(ResolutionOkOnLeave("60"));   // but passes F1
  EXPECT_TRUE(ResolutionOkOnEnter("50"));
  // On Enter the resolution must be 1 to 50; F1 accepts 60. UpdateOk takes whole numbers 1 to 60
  // with blanks or leading zeros. Flux must exceed 64 after rounding and stay at most 245. Dusk
  // allows 0 to 18 or blank.
  EXPECT_FALSE(ResolutionOkOnEnter("51"));
  EXPECT_TRUE(ResolutionOkOnEnter("1"));
  EXPECT_FALSE(ResolutionOkOnEnter(""));
  EXPECT_FALSE(ResolutionOkOnEnter("00"));
  for (const char* ok : {"1", "5", "60", " 15 ", "060"}) EXPECT_TRUE(UpdateOk(ok)) << ok;
  for (const char* bad : {"0", ".", "0.1", "1.5", "61", "", "  "}) EXPECT_FALSE(UpdateOk(bad)) << bad;
  EXPECT_TRUE(VideoOk(" vga"));
  EXPECT_TRUE(VideoOk("EGA"));
  EXPECT_FALSE(VideoOk("VEG"));
  EXPECT_FALSE(FluxInRange("64"));
  EXPECT_FALSE(FluxInRange("64.5"));  // halves go to the even neighbour, 64
  EXPECT_TRUE(FluxInRange("64.6"));
  EXPECT_TRUE(FluxInRange("245"));
  EXPECT_FALSE(FluxInRange("246"));
  for (const char* ok : {"0", "6", "18", "018", " 12 ", ""}) EXPECT_TRUE(DuskInRange(ok)) << ok;
  for (const char* bad : {"19", "999", "99"}) EXPECT_FALSE(DuskInRange(bad)) << bad;
}

TEST(DialogChecks, SunspotsAndHour) {
  // With the flag set, 150 is taken as solar flux and becomes 105 sunspots; without it, the text
  // is used as the number.
  EXPECT_FLOAT_EQ(AcceptedSunspots("150", true), 105);
  EXPECT_FLOAT_EQ(AcceptedSunspots("150", false), 150);
  EXPECT_FLOAT_EQ(AcceptedSunspots("32.5", false), 32.5f);
  // 18:45 gives 18 + 45/60 = 18.75.
  EXPECT_FLOAT_EQ(UtcHourOf("18:45"), 18.75f);
  EXPECT_FLOAT_EQ(UtcHourOf("00:15"), 0.25f);
}

}  // namespace
}  // namespace tav
