#pragma once
// The calendar: a month typed as "MM-YYYY" shown as a table of weeks,
// Sunday first, in an alert box.
#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace tav {

// The alert box's text for a month text "MM-YYYY": the heading, the weekday
// names and one line of seven four-character cells per week.
std::string CalendarText(std::string_view monthText);

// The form at the reference row and column, starting with the month of
// date ("MM-DD-YYYY").
void CalendarForm(Ui& ui, std::string_view date, int row, int col);

}  // namespace tav
