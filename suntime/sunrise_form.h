#pragma once
// The sunrise/sunset tool: a date form, then one alert box with the date,
// the user's location and both events in standard and daylight time.
#include <string>
#include <string_view>

#include "profile/userprofile.h"
#include "ui/toolkit.h"

namespace tav {

// The alert box's text for a "MM-DD-YYYY" date; latitude north positive,
// longitude WEST positive, offset the standard-time UTC offset in hours.
std::string SunResultText(std::string_view date, double latitude, double longitude, int offset);

// Runs the tool for the profile's location and UTC offset.
void SunriseSunsetForm(Ui& ui, const UserProfile& profile);

}  // namespace tav
