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
      {-34.6, 1, kPointerMonths, true, 1},   // southern summer
      {-34.6, 7, kPointerMonths, true, 0},
      {43.7, 7, kPointerMonths, true, 1},
      {43.7, 1, kPointerMonths, true, 0},
      {43.7, 4, kPointerMonths, true, 1},    // April-September
      {43.7, 10, kPointerMonths, true, 0},
      {-34.6, 10, kPointerMonths, true, 1},
      {25.0, 5, kPointerMonths, true, 1},
      {-25.0, 12, kPointerMonths, true, 1},
      {24.9, 7, kPointerMonths, true, 0},    // the tropics keep no summer time
      {-24.9, 1, kPointerMonths, true, 0},
      {43.7, 7, kPointerMonths, false, 0},   // switch off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat << " month " << c.month << " on " << c.on);
    EXPECT_EQ(DstHour(c.lat, c.month, c.window, c.on), c.expected);
  }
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
