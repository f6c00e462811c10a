/*
 * Builds a month calendar as text and shows it. CalendarForm asks for a month in MM-YYYY form, and
 * CalendarText lays it out as lines split by "|": a centred heading, then the weekday names, then
 * the days in four-character columns under them.
 */
#include "suntime/calendar.h"

#include <cstdio>

#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

constexpr std::string_view kWeekdays = " Sun Mon Tue Wed Thu Fri Sat";

// Unlike substr, this gives an empty view instead of throwing when pos is past the end, so short
// input yields empty fields.
std::string_view Slice(std::string_view s, size_t pos, size_t len = std::string_view::npos) {
  return pos < s.size() ? s.substr(pos, len) : std::string_view{};
}

}  // namespace

std::string CalendarText(std::string_view monthText) {
  const std::string first =
      std::string(Slice(monthText, 0, 3)) + "01-" + std::string(Slice(monthText, 3, 4));
  const std::string month = MonthName(first);
  const long year = Cint(Val(Slice(first, 6)));
  std::string text = std::string(12 - month.size() / 2, ' ') + month + "," + NumText(year) + "|";
  text += std::string(kWeekdays) + "|";

  // Column of the first: where its weekday's name stands in the heading.
  const size_t at = kWeekdays.find(DayName(first).substr(0, 3));
  // Each name takes four characters after one leading blank, so "Sun" at 1 gives column 0 and
  // "Sat" at 25 gives (25+1)/4 = 6.
  int weekday = static_cast<int>((at + 1) / 4);
  text += std::string(4 * weekday, ' ');

  const int monthNumber = static_cast<int>(Val(Slice(first, 0, 2)));
  char rebuilt[32];
  std::snprintf(rebuilt, sizeof rebuilt, "%02d-01-%04ld", monthNumber, year);
  long n = DayNumber(rebuilt);
  int day = 1, days = 0;
  // Each pass reads the day of month of the next day number; the loop ends when that wraps back to
  // 1, or after 31 days at most.
  do {
    text += "  " + TwoDigits(day);
    if (weekday == 6) text += "|";
    weekday = (weekday + 1) % 7;
    ++n;
    day = static_cast<int>(Val(DateFromDayNumber(n).substr(3, 2)));
  } while (day != 1 && ++days < 31);
  return text;
}

void CalendarForm(Ui& ui, std::string_view date, int row, int col) {
  std::string text;
  {
    Dialog<bool> d(ui, {.rows = {row, row + 2}, .cols = {col + 20, col + 40}, .text = {0, 10}, .frame = {14, 10},
                          .highlight = 0, .border = Border::Double, .title = "Calendar Date"});
    // Printed on the last row, the label scrolls the interior up one row and
    // so stands beside the field.
    d.Print(3, 2, "  Date:");
    d.Draw({1, 9, 3, 17});
    // Keeps only the month and year of the date given, so "03-15-2024" becomes "03-2024".
    const std::string initial =
        std::string(Slice(date, 0, 3)) + std::string(date.size() > 4 ? date.substr(date.size() - 4) : date);
    const EditField month = d.AddField({.text = initial, .row = 2, .col = 10, .colors = {0, 10}, .visible = 8,
                                        .maxLen = 7, .allowed = "-" + DigitCharacters(), .mask = "##-####@MM-YYYY"});
    month.OnEnter([&] {
      text = month.Text();
      d.End(true);
    });
    if (!d.Execute()) return;
  }
  ShowAlert(ui, {.text = CalendarText(text), .rows = {7, 16}, .cols = {16, 45}, .colors = {15, 5}});
}

}  // namespace tav
