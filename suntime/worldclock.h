#pragma once
// The world time clock: the local time of up to 96 places from TIMLST.ARR,
// 48 to a page in three columns, with a summer and a winter offset each.
#include <filesystem>
#include <string>
#include <vector>

#include "state/state.h"  // Clock

namespace tav {

constexpr int kMaxWorldPlaces = 96;

struct WorldPlace {
  std::string name;
  double summer = 0, winter = 0;  // hours added to UTC
};

// The places of a list file: a count (cut to 96) and that many name,
// summer and winter offset triples. A missing file throws RunError 53, a
// short one RunError 62.
std::vector<WorldPlace> ReadWorldPlaces(const std::filesystem::path& file);

// "HH:MM" of a place at the given UTC hour and minute; a fraction of the
// offset (a half or three quarters of an hour) counts in whole minutes.
std::string PlaceTimeText(double offset, int utcHour, int minute);

// Runs the clock until the user leaves it; the clock tick redraws its
// names and times at each minute's first second while its window is the
// current one.
void WorldTimeClock(Ui& ui, Clock& clock, const std::filesystem::path& workDir);

}  // namespace tav
