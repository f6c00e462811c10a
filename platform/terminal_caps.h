#pragma once
// Terminal capabilities the backend writes itself, outside curses' screen
// updates: mouse reporting, cursor shape, and the reset at the end.
#include <string>
#include <string_view>

namespace tav::term {

// Mouse reporting with button-event tracking (releases and drags) in the
// SGR form that has no coordinate limit.
inline constexpr std::string_view kMouseOn = "\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view kMouseOff = "\x1b[?1016l\x1b[?1003l\x1b[?1006l\x1b[?1002l";
// While a picture is shown: every movement (for the pointer mark), and
// positions in pixels where the terminal has that mode (1016). kMouseOff
// leaves them too.
inline constexpr std::string_view kMouseAnyMotion = "\x1b[?1003h";
inline constexpr std::string_view kMousePixels = "\x1b[?1016h";
inline constexpr std::string_view kMouseGraphicsOff = "\x1b[?1016l\x1b[?1003l";

// A terminfo string capability without its "$<..>" delays; empty when the
// terminal lacks it. Needs curses to have loaded the terminal's entry.
std::string StringCap(const char* name);

// Writes all of text to the terminal (standard output).
void Emit(std::string_view text);

}  // namespace tav::term
