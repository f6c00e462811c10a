#include <gtest/gtest.h>

#include "util/datetime.h"

namespace tav {
namespace {

TEST(UtcNow, Cases) {
  struct Case {
    const char *date, *time;
    int offset;
    const char *utcDate, *utcTime;
  } cases[] = {
      {"02-28-1995", "20:30:00", -5, "03-01-95", "01:30"},
      {"12-31-1999", "21:00:00", -5, "01-01-00", "02:00"},
      {"03-04-1995", "22:00:00", -5, "03-05-95", "03:00"},
      {"07-04-1995", "13:45:10", 0, "07-04-95", "13:45"},
      {"12-21-1994", "18:05:09", -5, "12-21-94", "23:05"},
      // East of Greenwich after local midnight: the hour wraps, the date steps back.
      {"03-01-1995", "00:30:00", 2, "02-28-95", "22:30"},
      {"03-01-1996", "01:15:00", 3, "02-29-96", "22:15"},
      {"01-01-2000", "05:00:00", 9, "12-31-99", "20:00"},
      {"05-01-2000", "02:00:00", 3, "04-30-00", "23:00"},
      // The next day knows leap years.
      {"02-28-1996", "20:30:00", -5, "02-29-96", "01:30"},
      {"02-28-2000", "23:00:00", -1, "02-29-00", "00:00"},
      {"02-28-1900", "23:00:00", -1, "03-01-00", "00:00"},
      {"02-29-1996", "22:00:00", -4, "03-01-96", "02:00"},
  };
  for (const Case& c : cases) {
    const UtcText u = UtcNow(c.date, c.time, c.offset);
    EXPECT_EQ(u.date, c.utcDate) << c.date << " " << c.time << " offset " << c.offset;
    EXPECT_EQ(u.time, c.utcTime) << c.date << " " << c.time << " offset " << c.offset;
  }
}

TEST(DayNumber, RoundTripsEveryDayFrom1900To2100) {
  const long first = DayNumber("01-01-1900");
  const long last = DayNumber("12-31-2100");
  EXPECT_EQ(DayNumber("01-01-2000"), 2451545);
  EXPECT_EQ(DateFromDayNumber(2451545), "01-01-2000");
  int year = 1900, month = 1, day = 1;
  for (long n = first; n <= last; ++n) {
    char expected[16];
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
