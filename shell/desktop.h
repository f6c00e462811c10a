#pragma once
#include "state/state.h"
#include "state/statusline.h"

namespace tav {

// Title bar, frame, banner and status line (rows 1 and 3-25).
void DrawDesktop(State& s);
// The one-second tick: local and UTC time on the status line (a window that
// shows the time follows it: TimerFollower).
void ClockTick(State& s);
void InstallClockTick(State& s);

}  // namespace tav
