#pragma once
// Dates and times as the forms and the logbook keep them: the local system
// date "MM-DD-YYYY" and time "HH:MM:SS", the logbook's UTC date "MM-DD-YY"
// and time "HH:MM".
#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tav {

std::string SystemDate(const LocalTime& t);  // MM-DD-YYYY
std::string SystemTime(const LocalTime& t);  // HH:MM:SS
long SecondsSinceMidnight(const LocalTime& t);

using MonthLengthTable = std::array<std::string, 13>;  // index 1..12, "31", "28", ...
MonthLengthTable MakeMonthLengths();
bool IsLeapYear(int year);
// Whether the day of an "MM-DD-YY" date exists in its month: no 04-31, and
// 02-29 only in a leap year. A month outside 1-12 is left to the other
// checks (true).
bool DayFitsMonth(std::string_view date);

struct UtcText {
  std::string date;  // MM-DD-YY
  std::string time;  // HH:MM
};
// The logbook's texts of a UTC date and time.
UtcText UtcTextOf(const LocalTime& utc);

// An offset from UTC in minutes as hours and minutes: "+5:30", "-3:30",
// "+0:00".
std::string OffsetText(int minutes);

long DayNumber(std::string_view date);
std::string DateFromDayNumber(long n);
std::string DayName(std::string_view date);
std::string MonthName(std::string_view date);

bool IsValidFileName(std::string_view name);

}  // namespace tav
