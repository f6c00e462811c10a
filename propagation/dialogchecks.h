#pragma once
// The value checks of the propagation dialogs, apart from the screen. The
// Enter checks compare texts as texts (so "9" is above "13"); the checks a
// field gets on F1 read the numbers.
#include <string_view>

namespace tav {

// Flux in the band the sunspot conversion was fitted for (65-245).
bool FluxInRange(std::string_view text);
// Month below "13" as text.
bool DateOkOnEnter(std::string_view date);
// "hh:mm" from 00:00 to 23:59, two digits each.
bool TimeOkOnEnter(std::string_view time);
// A whole number of degrees, 1-50.
bool ResolutionOkOnEnter(std::string_view text);
// The grey-line map's redraw interval: a whole number of minutes, 1-60
// (blanks around it allowed).
bool UpdateOk(std::string_view text);
// The dusk line's depth, 0-18 degrees (blanks around it allowed).
bool DuskInRange(std::string_view text);
// "EGA" or "VGA", any case, blanks trimmed.
bool VideoOk(std::string_view text);

// On F1: "mm-dd-..." with month below "13" and day below "32" as texts.
bool DateOkOnLeave(std::string_view date);
// Hour below 24, minutes below 60, both written with two digits.
bool TimeOkOnLeave(std::string_view time);
// Above 0 and below 100.
bool ResolutionOkOnLeave(std::string_view text);

// The sunspot number of field 1: the text's value, or with the solar flux
// chosen, the sunspot number of the flux rounded to a whole number.
float AcceptedSunspots(std::string_view text, bool flux);
// Hours and minutes of "hh:mm" as hours.
float UtcHourOf(std::string_view time);

}  // namespace tav
