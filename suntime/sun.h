#pragma once
// Sunrise and sunset for a date and place from a low-precision solar model
// (sun's centre 90 degrees 50 minutes from the zenith). Pure functions.
#include <string>
#include <string_view>

namespace tav {

enum class SunState {
  kNormal,      // the sun rises and sets
  kAlwaysUp,    // polar day: it does not set
  kAlwaysDown,  // polar night: it does not rise
};

struct SunEvent {
  int hour = 0;    // local standard hour, not wrapped into 0-23
  int minute = 0;  // 0-59
};

struct SunTimes {
  SunState state = SunState::kNormal;  // rise and set are 0:00 unless normal
  SunEvent rise;
  SunEvent set;
};

// Day of the year as the model counts it (03-01 is 60, or 61 when the year
// is divisible by 4).
double SunDayNumber(double month, double day, double year);

// date is "MM-DD-YYYY" (month, day and year read from their positions);
// latitude north positive, longitude WEST positive, offset in minutes
// added to UTC (a zone's standard offset, or its offset of the moment).
SunTimes SunriseSunset(std::string_view date, double latitude, double longitude, int offsetMinutes);
SunTimes SunriseSunset(double month, double day, double year, double latitude, double longitude,
                       int offsetMinutes);

// An event's hour as the clock shows it, 0-23: an offset far from the
// longitude, or a sunrise just before midnight near the polar circle, can
// put the computed hour at 24 or below 0.
int ClockHour(int hour);

// The daylight-saving hour shown beside a standard hour: one later, on the
// clock (so 23 gives 0 and -2 gives 23).
int DaylightHour(int standardHour);

// Last two characters of "0" and the number's digits: 7 gives "07", -1 "-1".
std::string TwoDigitText(int n);

// "HH:MM" texts for the result lines, hours on the clock.
std::string StandardTimeText(const SunEvent& e);
std::string DaylightTimeText(const SunEvent& e);

}  // namespace tav
