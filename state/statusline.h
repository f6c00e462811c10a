#pragma once
// The status line on row 25: the keys to leave with, local and UTC time and
// the local date. The shell draws it with the desktop and the clock tick
// every second; it stays above every window.
#include "state/state.h"

namespace tav {

// UtcTimeText and UtcDateText for the moment given.
void RefreshUtcTexts(Clock& clock, const ZoneTime& now);
// Recomputes the UTC texts and writes the whole line.
void DrawStatusLine(Ui& ui, Clock& clock);

}  // namespace tav
