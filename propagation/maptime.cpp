/*
 * Turns a UTC hour and a map longitude into local clock hours, adding a summer hour by hemisphere,
 * and writes hour values as "hh:mm".
 */
#include "propagation/maptime.h"

#include <cmath>

#include "util/basic.h"

namespace tav {
namespace {

std::string LeadingZero(long n) { return n >= 0 && n <= 9 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

int DstHour(double latitude, int month, MonthWindow window, bool daylightSaving) {
  if (!daylightSaving) return 0;
  const bool inside = month >= window.first && month <= window.last;
  if (latitude >= 25 && inside) return 1;
  // The south keeps its summer hour in the months outside the northern window: with
  // April-September, March adds one hour and April none. Between -25 and 25 degrees no hour is
  // ever added.
  if (latitude <= -25 && !inside) return 1;
  return 0;
}

double WrapDay(double hours) {
  // fmod keeps the sign of its argument, so -3 stays -3 here and the next line makes it 21.
  hours = std::fmod(hours, 24.0);
  if (hours < 0) hours += 24.0;
  return hours;
}

double PointerTimeHours(double utcHours, double longitude, double latitude, int month, bool daylightSaving) {
  return WrapDay(utcHours + longitude / 15 + DstHour(latitude, month, kPointerMonths, daylightSaving));
}

std::string HourMinuteText(double hours) {
  const long h = static_cast<long>(std::floor(hours));
  const long m = Cint((hours - static_cast<double>(h)) * 60.0);
  return LeadingZero(h) + ":" + LeadingZero(m);
}

}  // namespace tav
