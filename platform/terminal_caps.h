#pragma once
// Terminal capabilities the backend writes itself, outside curses' screen
// updates: mouse reporting, cursor shape, and the reset at the end.
#include <string>
#include <string_view>

namespace tav::term {

// Mouse reporting with button-event tracking (releases and drags) in the
// SGR form that has no coordinate limit.
inline constexpr std::string_view kMouseOn = "\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l";

// A terminfo string capability without its "$<..>" delays; empty when the
// terminal lacks it. Needs curses to have loaded the terminal's entry.
std::string StringCap(const char* name);

// Writes all of text to the terminal (standard output).
void Emit(std::string_view text);

}  // namespace tav::term
