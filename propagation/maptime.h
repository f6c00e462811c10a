#pragma once
// The clock of the grey-line map: the daylight-saving hour by hemisphere,
// the UTC time of the map, the clock shifted for the night hatch, and the
// "hh:mm" texts of its read-outs.
#include <string>

namespace tav {

struct MonthWindow {
  int first, last;  // months, inclusive
};
// The map derives its UTC time with May-October, the pointer time with
// April-September.
inline constexpr MonthWindow kMapTimeMonths{5, 10}, kPointerMonths{4, 9};

// 1 when daylight saving is on and the place keeps summer time in that
// month: north of 25 degrees inside the window, south of -25 outside it.
int DstHour(double latitude, int month, MonthWindow window, bool daylightSaving);

struct ClockTime {
  int hour = 0;
  int minute = 0;
  double Hours() const { return hour + minute / 60.0; }
};

// The clock moved by dusk minutes, forward or backward; the hour wraps
// round the day and the date stays (00:03 back 6 is 23:57).
ClockTime ShiftClock(ClockTime t, int dusk, bool forward);

// Hours brought into 0 <= h < 24.
double WrapDay(double hours);

// UTC hours of the map for the user's local clock: the daylight-saving
// hour of the user's latitude and the standard offset taken off.
double MapUtcHours(ClockTime clock, double userLatitude, int month, bool daylightSaving, int utcOffset);

// Local time at a longitude (east positive) of the map: the UTC clock moved
// by the longitude, plus the summer hour of that latitude (April-September).
double PointerTimeHours(double utcHours, double longitude, double latitude, int month, bool daylightSaving);

// "hh:mm" of an hour value: the whole hours, then the fraction in minutes
// rounded to the nearest (so 59.5 minutes or more shows as 60).
std::string HourMinuteText(double hours);

}  // namespace tav
