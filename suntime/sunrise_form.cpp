/*
 * Runs the sunrise/sunset tool: a date dialog, then an alert box whose text SunResultText builds
 * from the date, the location and SunriseSunset's result. SunriseSunsetForm reads the date from a
 * masked edit field. It turns the profile's latitude and longitude texts into signed degrees, with
 * south and east negative, and asks StandardMinutesOn for the zone's standard offset on that date.
 * The text then shows each event's time in standard and in daylight time, or a polar-day or
 * polar-night notice.
 */
#include "suntime/sunrise_form.h"

#include <cmath>
#include <cstdio>

#include "suntime/sun.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

// An empty view instead of an exception when pos is at or past the end of a short date text.
std::string_view Slice(std::string_view s, size_t pos, size_t len) {
  return pos < s.size() ? s.substr(pos, len) : std::string_view{};
}

// Shortest plain decimal: no leading blank, no trailing zeros (43.70 gives
// "43.7"). Profile values have at most five decimals.
std::string PlainNumber(double v) {
  char buf[64];
  // Six decimals cover the profile's five before trimming: 43.70 prints "43.700000", and the
  // zeros, then the bare ".", come off; 12 ends as "12".
  std::snprintf(buf, sizeof buf, "%.6f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A small negative value prints as "-0.000000" and would trim to "-0", so it is shown as "0".
  if (s == "-0") s = "0";
  return s;
}

// Month and day: a "0" in front of 9 or less.
std::string DatePart(double n) { return (n <= 9 ? "0" : "") + PlainNumber(n); }

// Each event gets one line in standard time and one in daylight time, the daylight hour being one
// later on the clock.
std::string EventLines(const SunTimes& t) {
  return " Sunrise :" + StandardTimeText(t.rise) + "     Local Standard Time |" + "          " +
         DaylightTimeText(t.rise) + "     Daylight Savings Time||" + "Sunset :" + StandardTimeText(t.set) +
         "     Local Standard Time|" + "          " + DaylightTimeText(t.set) + "     Daylight Savings Time|";
}

// Polar day and night have no times to show; the box says so instead.
std::string NoCrossingLines(SunState state) {
  // Reached only for a state that is not normal, so any state other than polar day reads as polar
  // night.
  if (state == SunState::kAlwaysUp)
    return "Sunrise : none      Sunset : none||The sun stays above the horizon|all day (polar day).|";
  return "Sunrise : none      Sunset : none||The sun stays below the horizon|all day (polar night).|";
}

}  // namespace

std::string SunResultText(std::string_view date, double latitude, double longitude, int offsetMinutes) {
  // The year is shown by its last two digits through a "0" prefix: 2024 gives "02024" and then
  // "24"; year 5 gives "05".
  const double month = Val(Slice(date, 0, 2)), day = Val(Slice(date, 3, 2)), year = Val(Slice(date, 6, 4));
  const std::string yearText = "0" + PlainNumber(year);
  std::string text = "DATE: " + DatePart(month) + "-" + DatePart(day) + "-" + yearText.substr(yearText.size() - 2) +
                     "||";
  // Signs become letters: latitude 0 shows as N, and longitude 0 shows as E, because only a
  // positive longitude counts as west.
  text += "Latitude :" + PlainNumber(std::fabs(latitude)) + (latitude >= 0 ? "N" : "S") +
          "   Longitude :" + PlainNumber(std::fabs(longitude)) + (longitude > 0 ? "W" : "E") + "||";
  const SunTimes t = SunriseSunset(month, day, year, latitude, longitude, offsetMinutes);
  text += t.state == SunState::kNormal ? EventLines(t) : NoCrossingLines(t.state);
  return text;
}

int StandardMinutesOn(const TimeZone& zone, std::string_view date, Instant today) {
  const double month = Val(Slice(date, 0, 2)), day = Val(Slice(date, 3, 2)), year = Val(Slice(date, 6, 4));
  // Out-of-range fields fall back to today's standard offset; this check lets any day up to 31
  // through, whatever the month.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999) return zone.At(today).StandardMinutes();
  // Noon of the day: clear of the night-time hours when clocks change.
  const LocalTime noon{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), 12, 0, 0, 0};
  // FromLocal turns local noon into an instant, and At gives the zone's state at that instant.
  return zone.At(zone.FromLocal(noon)).StandardMinutes();
}

void SunriseSunsetForm(Ui& ui, const UserProfile& profile) {
  std::string date;
  {
    // The braces end the dialog's lifetime before the alert is shown.
    Dialog<bool> d(ui, {.rows = {10, 12}, .cols = {20, 40}, .text = {14, 5}, .frame = {14, 5}, .highlight = 14,
                          .border = Border::Double, .title = "SunRise/Set"});
    d.Print(2, 3, "Date:");
    d.Draw({1, 8, 3, 19});
    const EditField day = d.AddField({.text = SystemDate(ui.plat.Now()), .row = 2, .col = 9, .colors = {14, 5},
                                      .visible = 11, .maxLen = 10, .allowed = DigitCharacters(), .mask = "##-##-####"});
    // Only Enter in the field stores the date and ends the dialog with true; any other end returns
    // without an alert.
    day.OnEnter([&] {
      date = day.Text();
      d.End(true);
    });
    if (!d.Execute()) return;
  }

  const UserProfile& p = profile;
  double latitude = Val(p.latitude), longitude = Val(p.longitude);
  // Only the first letter is compared, in upper case, so "s" or "South" flips the sign; an empty
  // direction leaves the value positive.
  if (ToUpper(p.latitudeDir.substr(0, 1)) == "S") latitude = -latitude;
  if (ToUpper(p.longitudeDir.substr(0, 1)) == "E") longitude = -longitude;
  // The offset is the standard one on the typed date, not on today's date.
  ShowAlert(ui, {.style = PrintMode::Centre,
                 .text = SunResultText(date, latitude, longitude,
                                       StandardMinutesOn(ui.plat.Zone(), date, ui.plat.Clock())),
                 .rows = {7, 18},
                 .cols = {16, 65},
                 .colors = {14, 5}});
}

}  // namespace tav
