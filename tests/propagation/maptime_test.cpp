#include "propagation/maptime.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(DstHour, SummerTimeByHemisphereAndWindow) {
  struct {
    double lat;
    int month;
    MonthWindow window;
    bool on;
    int expected;
  } const cases[] = {
      {-34.6, 1, kMapTimeMonths, true, 1},   // southern summer
      {-34.6, 7, kMapTimeMonths, true, 0},
      {43.7, 7, kMapTimeMonths, true, 1},
      {43.7, 1, kMapTimeMonths, true, 0},
      {43.7, 4, kMapTimeMonths, true, 0},    // April is outside May-October
      {43.7, 4, kPointerMonths, true, 1},    // but inside April-September
      {-34.6, 10, kPointerMonths, true, 1},
      {25.0, 5, kMapTimeMonths, true, 1},
      {-25.0, 12, kMapTimeMonths, true, 1},
      {24.9, 7, kMapTimeMonths, true, 0},    // the tropics keep no summer time
      {-24.9, 1, kMapTimeMonths, true, 0},
      {43.7, 7, kMapTimeMonths, false, 0},   // switch off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat << " month " << c.month << " on " << c.on);
    EXPECT_EQ(DstHour(c.lat, c.month, c.window, c.on), c.expected);
  }
}

TEST(ShiftClock, DuskMinutesForwardAndBack) {
  struct {
    ClockTime t;
    int dusk;
    bool forward;
    int hour, minute;
  } const cases[] = {
      {{12, 58}, 6, true, 13, 4},
      {{12, 58}, 6, false, 12, 52},
      {{0, 3}, 6, false, 23, 57},  // same date, the hour wraps
      {{23, 58}, 6, true, 0, 4},
      {{13, 6}, 6, false, 13, 0},
      {{10, 0}, 90, true, 11, 30},
      {{10, 0}, 90, false, 8, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t.hour << ":" << c.t.minute << (c.forward ? " + " : " - ") << c.dusk);
    const ClockTime r = ShiftClock(c.t, c.dusk, c.forward);
    EXPECT_EQ(r.hour, c.hour);
    EXPECT_EQ(r.minute, c.minute);
  }
}

TEST(MapUtcHours, OffsetAndSummerHourTakenOffWithinTheDay) {
  EXPECT_DOUBLE_EQ(MapUtcHours({20, 30}, 43.7, 7, true, -5), 0.5);   // 20:30 EDT is 00:30 UTC
  EXPECT_DOUBLE_EQ(MapUtcHours({20, 30}, 43.7, 1, true, -5), 1.5);
  EXPECT_DOUBLE_EQ(MapUtcHours({0, 30}, 35.7, 1, false, 9), 15.5);  // Tokyo: the day before
}

TEST(PointerTimeHours, LongitudeAndSummerHourOfThePlace) {
  EXPECT_DOUBLE_EQ(PointerTimeHours(12, 90, 0, 7, true), 18);      // no summer time at the equator
  EXPECT_DOUBLE_EQ(PointerTimeHours(12, 90, 50, 7, true), 19);
  EXPECT_DOUBLE_EQ(PointerTimeHours(12, 90, 50, 10, true), 18);    // October is outside April-September
  EXPECT_DOUBLE_EQ(PointerTimeHours(2, -75, -35, 1, true), 22);    // the day before, southern summer
  EXPECT_DOUBLE_EQ(PointerTimeHours(23.5, 15, 50, 7, false), 0.5);
}

TEST(HourMinuteText, TwoDigitsAndRoundedMinutes) {
  EXPECT_EQ(HourMinuteText(0.05), "00:03");
  EXPECT_EQ(HourMinuteText(13.5), "13:30");
  EXPECT_EQ(HourMinuteText(9.0 + 59.6 / 60), "09:60");  // the fraction is rounded on its own
}

}  // namespace
}  // namespace tav
