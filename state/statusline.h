#pragma once
// The status line on row 25: the keys to leave with, local and UTC time and
// the local date. The shell draws it with the desktop and the clock tick
// every second; it stays above every window.
#include <string_view>

#include "state/state.h"

namespace tav {

// UtcTimeText and UtcDateText for the moment given.
void RefreshUtcTexts(Clock& clock, const ZoneTime& now);
// Recomputes the UTC texts and writes the whole line. With a receiver set
// up, its state (receiver's StatusText) leads the line.
void DrawStatusLine(Ui& ui, Clock& clock, std::string_view receiver = {});
// The line with the receiver's state as last seen.
void DrawStatusLine(State& s);

}  // namespace tav
