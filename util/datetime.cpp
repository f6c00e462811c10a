#include "util/datetime.h"

#include <cstdio>

#include "util/basic.h"

namespace tav {
namespace {

int DigitsAt(std::string_view s, size_t pos, size_t len) { return static_cast<int>(Val(s.substr(std::min(pos, s.size()), len))); }

// a \ b and a MOD b with the signs of the classic integer operators.
long FloorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::string SystemDate(const LocalTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return buf;
}

std::string SystemTime(const LocalTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return buf;
}

long SecondsSinceMidnight(const LocalTime& t) { return t.hour * 3600L + t.minute * 60L + t.second; }

MonthLengthTable MakeMonthLengths() {
  const std::string src = "0312831303130313130313031";
  MonthLengthTable t;
  for (int i = 1; i <= 12; ++i) t[i] = src.substr(2 * i - 1, 2);
  return t;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool DayFitsMonth(std::string_view date) {
  const auto number = [&](size_t at) {
    int v = 0;
    for (size_t i = at; i < at + 2 && i < date.size(); ++i)
      if (date[i] >= '0' && date[i] <= '9') v = v * 10 + (date[i] - '0');
    return v;
  };
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int month = number(0), day = number(3);
  if (month < 1 || month > 12) return true;
  // Two-digit years: 19YY and 20YY agree on every leap year but 1900, and
  // "00" in a logbook is 2000.
  const int length = kDays[month - 1] + (month == 2 && IsLeapYear(2000 + number(6)) ? 1 : 0);
  return day <= length;
}

UtcText UtcTextOf(const LocalTime& utc) {
  return {TwoDigits(utc.month) + "-" + TwoDigits(utc.day) + "-" + TwoDigits(((utc.year % 100) + 100) % 100),
          TwoDigits(utc.hour) + ":" + TwoDigits(utc.minute)};
}

std::string OffsetText(int minutes) {
  const int m = minutes < 0 ? -minutes : minutes;
  return std::string(minutes < 0 ? "-" : "+") + std::to_string(m / 60) + ":" + TwoDigits(m % 60);
}

long DayNumber(std::string_view date) {
  long m = DigitsAt(date, 0, 2), d = DigitsAt(date, 3, 2);
  long y = date.size() > 6 ? static_cast<long>(Val(date.substr(6))) : 0;
  if (m < 3) {
    m += 9;
    y -= 1;
  } else {
    m -= 3;
  }
  return FloorDiv(FloorDiv(y, 100) * 146097, 4) + FloorDiv((y % 100) * 1461, 4) + FloorDiv(153 * m + 2, 5) + d +
         1721119;
}

std::string DateFromDayNumber(long n) {
  long t = 4 * n - 6884477;
  long y = FloorDiv(t, 146097) * 100;
  long d = FloorDiv(t % 146097, 4);
  t = 4 * d + 3;
  y += FloorDiv(t, 1461);
  d = FloorDiv(t % 1461, 4) + 1;
  t = 5 * d - 3;
  long m = FloorDiv(t, 153) + 1;
  d = FloorDiv(t % 153, 5) + 1;
  if (m < 11) {
    m += 2;
  } else {
    m -= 10;
    y += 1;
  }
  char buf[72];
  std::snprintf(buf, sizeof buf, "%02ld-%02ld-%04ld", m, d, y);
  return buf;
}

std::string DayName(std::string_view date) {
  static const char* kNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  const long r = ((DayNumber(date) % 7) + 7) % 7;
  return kNames[r];
}

std::string MonthName(std::string_view date) {
  static const char* kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
  if (date.size() != 10) return "?MonthName?";
  const std::string_view mm = date.substr(0, 2);
  for (int i = 1; i <= 12; ++i)
    if (mm == TwoDigits(i)) return kNames[i - 1];
  return "?MonthName?";
}

bool IsValidFileName(std::string_view name) {
  const std::string n = Trim(name);
  if (n.empty()) return false;
  const size_t dot = n.find('.');
  if (dot == std::string::npos) return n.size() <= 8;
  // The one "." starts a three-character extension, at position 9 or earlier.
  const size_t pos = dot + 1;
  return dot == n.size() - 4 && pos <= 9 && n.find('.', dot + 1) == std::string::npos;
}

}  // namespace tav
