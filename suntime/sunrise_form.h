#pragma once
// The sunrise/sunset tool: a date form, then one alert box with the date,
// the user's location and both events in standard and daylight time.
#include <string>
#include <string_view>

#include "profile/userprofile.h"
#include "ui/toolkit.h"

namespace tav {

// The alert box's text for a "MM-DD-YYYY" date; latitude north positive,
// longitude WEST positive, offset the standard-time UTC offset in minutes.
std::string SunResultText(std::string_view date, double latitude, double longitude, int offsetMinutes);

// The zone's standard offset in minutes on a "MM-DD-YYYY" date; today's
// when the text is not a date.
int StandardMinutesOn(const TimeZone& zone, std::string_view date, Instant today);

// Runs the tool for the profile's location in the clock's zone.
void SunriseSunsetForm(Ui& ui, const UserProfile& profile);

}  // namespace tav
