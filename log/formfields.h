#pragma once
// Where the log entry form keeps its nineteen fields: position, lengths,
// allowed characters and the logbook column each one shows.
#include <string>
#include <string_view>

#include "store/logbook.h"

namespace tav {

struct State;
struct Ui;

enum class Allowed { Frequency, Time, Date, All, Digits, YesNo };

struct LogFieldPlace {
  int row, col;  // interior of the form's window
  int visible, maxLen;
  Allowed allowed;
  const char* mask;
  LogCol column;
};

inline constexpr int kLogFormFields = 19;
inline constexpr int kLogFormWindow = 1;

// Fields 1-19 in handle order.
const LogFieldPlace& LogFieldAt(int handle);
std::string AllowedCharacters(const State& s, Allowed a);
// Width of a logbook column.
int ColumnWidth(LogCol c);

// Opens field handle of the form with text and repaints the box edge the
// field covers: "│" in yellow, or the ↓ mark beside a pick-list field.
void OpenLogField(State& s, int handle, std::string_view text, std::string_view mask);
void OpenLogField(State& s, int handle, std::string_view text);
void RepaintFieldEdge(Ui& ui, int handle);
// The ↓ mark (red on blue) at an interior position of the form.
void DrawPickMark(Ui& ui, int row, int col);

// A text right-aligned in width characters (leading blanks added).
std::string RightAlign(std::string_view text, size_t width);

}  // namespace tav
