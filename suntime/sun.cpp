/*
 * Computes sunrise and sunset for a date and place from a low-precision solar model, and formats
 * the results as clock texts. SunriseSunset turns the date into the model's day number through
 * SunDayNumber, then runs SunEventAt twice: from base hour 6 for the rise and from 18 for the set.
 * Each run finds the sun's longitude, right ascension and declination, then the hour angle at
 * which its centre reaches the fixed zenith distance. If either run finds no crossing, that run's
 * state becomes the day's state and both events are zeroed. The text helpers wrap hours into 0-23
 * and pad numbers to two digits; no state is shared.
 */
#include "suntime/sun.h"

#include <cmath>

#include "util/basic.h"

namespace tav {
namespace {

// The model's constants carry single-precision accuracy only; these are their
// exact single-precision values, worked in double precision.
constexpr double kRad = 0.01745329424738884;  // pi/180
constexpr double k0_4 = 0.40000009536743164;
constexpr double k1_8 = 1.7999999523162842;
constexpr double kMeanMotion = 0.9856001138687134;
constexpr double kMeanOffset = 3.2890000343322754;
constexpr double kCentre1 = 1.9160000085830688;
constexpr double kCentre2 = 0.020000049844384193;
constexpr double kPerihelion = 282.6340026855469;
constexpr double kCosObliquity = 0.9174600839614868;
constexpr double kSinObliquity = 0.3978200852870941;
constexpr double kCosZenith = -0.01454005017876625;  // cos(90 deg 50 min)
constexpr double kSidereal = 0.06571005284786224;
constexpr double kTimeOffset = 6.622000217437744;

// Gives an empty view instead of throwing when pos is at or past the end, so a short date text
// never throws here.
std::string_view Part(std::string_view s, size_t pos, size_t len) {
  return pos < s.size() ? s.substr(pos, len) : std::string_view{};
}

// One event; base hour 6 for sunrise, 18 for sunset.
SunState SunEventAt(double n, double latitude, double longitude, int offsetMinutes, double base,
                    SunEvent& out) {
  // The day number plus the event's rough UT as a fraction of a day, with west longitude positive:
  // longitude 75 and base 6 give n + 11/24.
  const double t = n + (longitude / 15 + base) / 24;
  const double m = kMeanMotion * t - kMeanOffset;
  double l = m + kCentre1 * std::sin(m * kRad) + kCentre2 * std::sin(2 * m * kRad) + kPerihelion;
  if (l > 360) l -= 360;
  // atan yields 0-90 degrees, so ra is moved into l's quadrant: l = 100 gives quadrant 2 and ra =
  // 180 - ra.
  const double quadrant = std::floor(l / 90) + 1;
  double ra = std::fabs(std::atan(kCosObliquity * std::tan(l * kRad))) / kRad;
  if (quadrant == 2) ra = 180 - ra;
  else if (quadrant == 3) ra = ra + 180;
  else if (quadrant == 4) ra = 360 - ra;
  const double sinDec = kSinObliquity * std::sin(l * kRad);
  // The cosine comes from the sine; it is never negative because a declination lies within 90
  // degrees.
  const double cosDec = std::sqrt(1 - sinDec * sinDec);

  double h;  // hour angle, degrees
  // At a pole cos(latitude) is zero and the hour-angle formula below would divide by it, so the
  // pole is decided from the declination alone.
  if (std::fabs(latitude) >= 90) {
    // At a pole the sun's height is its declination all day.
    const double height = latitude > 0 ? sinDec : -sinDec;
    return height > kCosZenith ? SunState::kAlwaysUp : SunState::kAlwaysDown;
  }
  const double cosH =
      (kCosZenith - std::sin(latitude * kRad) * sinDec) / (std::cos(latitude * kRad) * cosDec);
  // Outside -1..1 the sun never reaches the zenith distance that day: above 1 it stays down, below
  // -1 it stays up.
  if (cosH > 1) return SunState::kAlwaysDown;
  if (cosH < -1) return SunState::kAlwaysUp;
  if (cosH == 0) {
    h = 90;
  } else {
    // atan of sin/cos gives -90..90; adding 180 for a negative cosH makes h equal acos(cosH): -0.5
    // gives atan(0.866/-0.5) = -60, then 120.
    h = std::atan(std::sqrt(1 - cosH * cosH) / cosH) / kRad;
    if (cosH < 0) h += 180;
  }

  // A rising uses 360 - h so that the sun stands east of the meridian.
  const double hourAngle = base < 12 ? 360 - h : h;
  double time = hourAngle / 15 + ra / 15 - kSidereal * t - kTimeOffset;
  if (time < 0) time += 24;
  if (time > 24) time -= 24;
  // Adding the longitude back converts local mean time to UT; this is not wrapped, so the hour can
  // fall outside 0-23.
  const double ut = longitude / 15 + time;

  // UT to the nearest minute, then the zone's offset in whole minutes.
  const long utMinutes = static_cast<long>(std::floor(ut)) * 60 +
                         static_cast<long>(std::floor((ut - std::floor(ut)) * 60 + 0.5));
  const long local = utMinutes + offsetMinutes;
  // Floor division keeps the minute within 0-59 for a negative total: local = -30 gives hour -((30
  // + 59) / 60) = -1 and minute 30.
  out.hour = static_cast<int>(local >= 0 ? local / 60 : -((-local + 59) / 60));
  out.minute = static_cast<int>(local - out.hour * 60L);
  return SunState::kNormal;
}

}  // namespace

double SunDayNumber(double month, double day, double year) {
  // Every month counts as 31 days; from March on, 0.4 per month plus 1.8 is taken off and the
  // result rounded: 12-31-2023 gives 372 - 4.8 - 1.8 = 365.4, then 365.
  double n = (month - 1) * 31 + day;
  if (month > 2) {
    n = n - k0_4 * month - k1_8;
    // The leap day is added whenever the year divides by 4.
    if (std::fmod(year, 4) == 0) n += 1;
    n = std::floor(n + 0.5);
  }
  return n;
}

SunTimes SunriseSunset(double month, double day, double year, double latitude, double longitude,
                       int offsetMinutes) {
  const double n = SunDayNumber(month, day, year);
  SunTimes out;
  const SunState rise = SunEventAt(n, latitude, longitude, offsetMinutes, 6, out.rise);
  const SunState set = SunEventAt(n, latitude, longitude, offsetMinutes, 18, out.set);
  // Near the polar circles one of the two may just miss; then neither time
  // means much and the whole day is reported as without a crossing.
  if (rise != SunState::kNormal || set != SunState::kNormal) {
    // When both events miss, the rise's state is the one reported.
    out.state = rise != SunState::kNormal ? rise : set;
    out.rise = {};
    out.set = {};
  }
  return out;
}

// The fields are read by position: month from characters 0-1, day from 3-4, year from 6-9.
SunTimes SunriseSunset(std::string_view date, double latitude, double longitude, int offsetMinutes) {
  return SunriseSunset(Val(Part(date, 0, 2)), Val(Part(date, 3, 2)),
                       Val(Part(date, 6, 4)), latitude, longitude, offsetMinutes);
}

// C++ % keeps the sign of a negative hour, so 24 is added before a second %: -1 gives -1, then 23.
int ClockHour(int hour) { return ((hour % 24) + 24) % 24; }

int DaylightHour(int standardHour) { return ClockHour(standardHour + 1); }

std::string TwoDigitText(int n) {
  // 7 gives "07"; 12 gives "012", then "12"; a three-digit number keeps only its last two digits.
  const std::string s = "0" + std::to_string(n);
  return s.substr(s.size() - 2);
}

std::string StandardTimeText(const SunEvent& e) {
  return TwoDigitText(ClockHour(e.hour)) + ":" + TwoDigitText(e.minute);
}

std::string DaylightTimeText(const SunEvent& e) {
  return TwoDigitText(DaylightHour(e.hour)) + ":" + TwoDigitText(e.minute);
}

}  // namespace tav
