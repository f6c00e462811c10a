#include "suntime/sun.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(SunDayNumber, MonthCorrections) {
  struct {
    double month, day, year, n;
  } const cases[] = {
      {1, 1, 1995, 1},     {2, 28, 1995, 59}, {2, 29, 1996, 60},
      {3, 1, 1995, 60},    {3, 1, 1996, 61},  {3, 1, 2000, 61},
      {12, 21, 1994, 355}, {12, 31, 1995, 365}, {12, 31, 1996, 366},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SunDayNumber(c.month, c.day, c.year), c.n) << c.month << "-" << c.day << "-" << c.year;
}

struct SunCase {
  const char* date;
  double lat, lonWest;
  int offset;  // minutes
  const char *rise, *set, *riseDst, *setDst;
};

TEST(SunriseSunset, TimesAsShown) {
  const SunCase cases[] = {
      // Toronto at the winter solstice.
      {"12-21-1994", 43.7, 79.4, -300, "07:48", "16:43", "08:48", "17:43"},
      // A zone half an hour off whole hours: the same moments half an hour later.
      {"12-21-1994", 43.7, 79.4, -270, "08:18", "17:13", "09:18", "18:13"},
      // East longitudes: Tokyo in June, Sydney in December.
      {"06-21-2024", 35.7, -139.7, 540, "04:26", "19:00", "05:26", "20:00"},
      {"12-21-2024", -33.9, -151.2, 600, "04:41", "19:06", "05:41", "20:06"},
      // Sunrise at 12:59.6 UTC: the minutes round to 60 and carry into the hour.
      {"12-21-1994", 43.7, 82.30, -300, "08:00", "16:55", "09:00", "17:55"},
      {"12-21-1994", 43.7, 82.20, -300, "07:59", "16:55", "08:59", "17:55"},
      // An offset far from the longitude: both hours are shown on the clock.
      {"12-21-1994", 43.7, 79.4, 660, "23:48", "08:43", "00:48", "09:43"},
      {"12-21-1994", 43.7, 79.4, -840, "22:48", "07:43", "23:48", "08:43"},
      // Just south of the polar circle in June the sun rises again shortly
      // before midnight, hour -1 as computed.
      {"06-01-2024", 66.9, -22.4, 60, "23:53", "23:11", "00:53", "00:11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date << " " << c.lat << " " << c.lonWest);
    const SunTimes r = SunriseSunset(c.date, c.lat, c.lonWest, c.offset);
    ASSERT_EQ(r.state, SunState::kNormal);
    EXPECT_EQ(StandardTimeText(r.rise), c.rise);
    EXPECT_EQ(StandardTimeText(r.set), c.set);
    EXPECT_EQ(DaylightTimeText(r.rise), c.riseDst);
    EXPECT_EQ(DaylightTimeText(r.set), c.setDst);
  }
}

TEST(SunriseSunset, NoCrossingIsAState) {
  struct {
    const char* date;
    double lat;
    SunState state;
  } const cases[] = {
      {"06-21-2024", 69.6, SunState::kAlwaysUp},    {"12-21-2024", 69.6, SunState::kAlwaysDown},
      {"06-21-2024", -78.0, SunState::kAlwaysDown}, {"12-21-2024", -78.0, SunState::kAlwaysUp},
      {"06-21-2024", 90, SunState::kAlwaysUp},      {"12-21-2024", 90, SunState::kAlwaysDown},
      {"06-21-2024", -90, SunState::kAlwaysDown},   {"12-21-2024", -90, SunState::kAlwaysUp},
      {"03-01-2024", 69.6, SunState::kNormal},
  };
  for (const auto& c : cases) {
    const SunTimes r = SunriseSunset(c.date, c.lat, -18.9, 60);
    EXPECT_EQ(r.state, c.state) << c.date << " " << c.lat;
    if (r.state != SunState::kNormal) {
      EXPECT_EQ(r.rise.hour, 0);
      EXPECT_EQ(r.set.minute, 0);
    }
  }
}

TEST(SunriseSunset, ImpossibleOrEmptyDateStillGivesTimes) {
  for (const char* date : {"13-45-1994", "", "1", "00-00-0000", "xx-yy-zzzz"}) {
    const SunTimes r = SunriseSunset(date, 43.7, 79.4, -300);
    EXPECT_EQ(r.state, SunState::kNormal) << date;
    EXPECT_GE(r.rise.minute, 0);
    EXPECT_LE(r.rise.minute, 59);
    EXPECT_LE(r.set.minute, 59);
  }
  // The date text is read from its positions, as the numbers would be.
  const SunTimes byText = SunriseSunset("07-04-2030", 43.7, 79.4, -300);
  const SunTimes byNumbers = SunriseSunset(7, 4, 2030, 43.7, 79.4, -300);
  EXPECT_EQ(StandardTimeText(byText.rise), StandardTimeText(byNumbers.rise));
  EXPECT_EQ(StandardTimeText(byText.set), StandardTimeText(byNumbers.set));
}

TEST(SunTexts, TwoDigitsAndClockHours) {
  const std::pair<int, const char*> two[] = {{7, "07"}, {0, "00"}, {12, "12"},
                                             {-1, "-1"}, {1994, "94"}, {2005, "05"}};
  for (const auto& [n, text] : two) EXPECT_EQ(TwoDigitText(n), text) << n;
  // Standard hour as computed, then as shown, then its daylight-saving hour.
  const int hours[][3] = {{7, 7, 8}, {22, 22, 23}, {23, 23, 0}, {24, 0, 1},
                          {-1, 23, 0}, {-2, 22, 23}, {49, 1, 2}, {-25, 23, 0}};
  for (const auto& h : hours) {
    EXPECT_EQ(ClockHour(h[0]), h[1]) << h[0];
    EXPECT_EQ(DaylightHour(h[0]), h[2]) << h[0];
  }
}

}  // namespace
}  // namespace tav
