#include <gtest/gtest.h>

#include "util/datetime.h"

namespace tav {
namespace {

TEST(UtcTextOf, LogbookDateAndTime) {
  EXPECT_EQ(UtcTextOf({1994, 12, 21, 23, 5, 59, 999}).time, "23:05");
  EXPECT_EQ(UtcTextOf({1994, 12, 21, 23, 5, 59, 999}).date, "12-21-94");
  EXPECT_EQ(UtcTextOf({2000, 1, 1, 0, 0, 0, 0}).date, "01-01-00");
  EXPECT_EQ(UtcTextOf({2026, 2, 28, 7, 9, 0, 0}).date, "02-28-26");
}

TEST(OffsetText, HoursAndMinutesWithTheirSign) {
  const std::pair<int, const char*> cases[] = {{330, "+5:30"}, {-210, "-3:30"}, {0, "+0:00"},
                                               {825, "+13:45"}, {-300, "-5:00"}, {-30, "-0:30"}};
  for (const auto& [minutes, text] : cases) EXPECT_EQ(OffsetText(minutes), text) << minutes;
}

TEST(DayNumber, RoundTripsEveryDayFrom1900To2100) {
  const long first = DayNumber("01-01-1900");
  const long last = DayNumber("12-31-2100");
  EXPECT_EQ(DayNumber("01-01-2000"), 2451545);
  EXPECT_EQ(DateFromDayNumber(2451545), "01-01-2000");
  int year = 1900, month = 1, day = 1;
  for (long n = first; n <= last; ++n) {
    char expected[40];
    std::snprintf(expected, sizeof expected, "%02d-%02d-%04d", month, day, year);
    ASSERT_EQ(DateFromDayNumber(n), expected) << n;
    ASSERT_EQ(DayNumber(expected), n) << expected;
    const int len = month == 2 ? (IsLeapYear(year) ? 29 : 28) : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
    if (++day > len) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  EXPECT_EQ(last - first + 1, 73414);
}

TEST(Names, DaysAndMonths) {
  EXPECT_EQ(DayName("01-01-2000"), "Saturday");
  EXPECT_EQ(DayName("12-21-1994"), "Wednesday");
  EXPECT_EQ(DayName("12-12-2026"), "Saturday");
  EXPECT_EQ(DayName("03-01-1900"), "Thursday");
  EXPECT_EQ(MonthName("01-15-1995"), "January");
  EXPECT_EQ(MonthName("12-21-1994"), "December");
  EXPECT_EQ(MonthName("1-1-95"), "?MonthName?");
  EXPECT_EQ(MonthName("13-01-1995"), "?MonthName?");
}

TEST(IsValidFileName, Table) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"EXPORT.ASC", true},     {"LOGBOOK", true},   {"EXPORT.TX", false}, {"TOOLONGNAME.TXT", false},
      {"   ", false},           {"", false},         {"ABCDEFGH", true},   {"ABCDEFGHI", false},
      {"ABCDEFGH.TXT", true},   {" A.B ", false},    {"A.TXT", true},      {"  REPORT.DOC  ", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidFileName(c.name), c.valid) << '"' << c.name << '"';
}

TEST(MonthLengths, FromTheTable) {
  const auto t = MakeMonthLengths();
  EXPECT_EQ(t[1], "31");
  EXPECT_EQ(t[2], "28");
  EXPECT_EQ(t[4], "30");
  EXPECT_EQ(t[12], "31");
}

}  // namespace
}  // namespace tav
