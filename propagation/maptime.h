#pragma once
// The clock of the grey-line map's pointer: the local time at a clicked
// longitude, with the daylight-saving hour by hemisphere, and the "hh:mm"
// texts of the read-outs.
#include <string>

namespace tav {

struct MonthWindow {
  int first, last;  // months, inclusive
};
// The pointer time counts summer time in April-September in the north.
inline constexpr MonthWindow kPointerMonths{4, 9};

// 1 when daylight saving is on and the place keeps summer time in that
// month: north of 25 degrees inside the window, south of -25 outside it.
int DstHour(double latitude, int month, MonthWindow window, bool daylightSaving);

// Hours brought into 0 <= h < 24.
double WrapDay(double hours);

// Local time at a longitude (east positive) of the map: the UTC clock moved
// by the longitude, plus the summer hour of that latitude (April-September).
double PointerTimeHours(double utcHours, double longitude, double latitude, int month, bool daylightSaving);

// "hh:mm" of an hour value: the whole hours, then the fraction in minutes
// rounded to the nearest (so 59.5 minutes or more shows as 60).
std::string HourMinuteText(double hours);

}  // namespace tav
