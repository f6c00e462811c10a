#pragma once
// "On The Air": every broadcast of the loaded schedule on the air at this
// UTC minute, by frequency, each marked with what the propagation model
// says of the path from its transmitter to the listener; narrowed by what
// is typed, refreshed as the minute turns, logged or graphed with a key.
#include <string_view>
#include <vector>

#include "log/schedulepick.h"
#include "propagation/model.h"

namespace tav {

struct PictureDesk;
struct LogDesk;

// The menu's command: the pictures for a path's graph, the log form's desk
// for logging a broadcast (and F5's tuning).
void OnTheAir(const PictureDesk& pictures, const LogDesk& desk);
// The same with keys of its own for the broadcast under the cursor.
void OnTheAir(const PictureDesk& pictures, const LogDesk& desk, const std::vector<ScheduleKey>& keys);

enum class PathState { Open, AboveMuf, BelowLuf, Unknown };
// Open when LUF < f < MUF.
PathState PathStateOf(double khz, const MufLuf& path);

// Whether every word typed matches the broadcast: a band ("31", "31m"),
// or a part of its station, language names, target, country or site,
// letter case ignored.
bool MatchesOnAirFilter(const ScheduleLine& l, const ScheduleCodes& codes, std::string_view filter);

}  // namespace tav
