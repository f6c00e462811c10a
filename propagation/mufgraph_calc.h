#pragma once
// Where the MUF graph puts things on its 640 x 200 screen: the frame runs
// from x 100 to 440 and y 20 to 170, a frequency f at y = |170 - 4 CINT(f)|
// (so 50 MHz mirrors to y 30, the height of 35 MHz) and hour h at
// x = 105 + 14 h.
#include <array>
#include <string>
#include <vector>

namespace tav {

struct GraphPoint {
  int x = 0, y = 0;
  bool operator==(const GraphPoint&) const = default;
};

int GraphY(float mhz);
int GraphX(int hour);

// The values of hours 0 to 24.
using HourValues = std::array<float, 25>;

// The curve's pixels in drawing order: a lead-in from (100, y24) to
// (105, y24), then hours 0 to 24.
std::vector<GraphPoint> GraphCurve(const HourValues& values);

// MUF and LUF of every hour for the path from target to user.
struct GraphValues {
  HourValues muf{}, luf{};
};
GraphValues ComputeGraph(float targetLat, float targetLon, float userLat, float userLon, float month, float day,
                         float sunspots);

// Panel texts: " 43.7°N" style coordinates (the number with its leading
// blank, the degree sign, the letter), the range in km and miles, the
// azimuth in whole degrees.
// The range is the great-circle distance: half the globe is 20000 km,
// 12427 miles.
std::string LatitudeText(float latitude);
std::string LongitudeText(float longitude);
struct GraphRange {
  long km = 0, miles = 0, azimuth = 0;
};
GraphRange PathRange(float userLat, float userLon, float targetLat, float targetLon);

// "Dec 21": the month's three letters, a blank and the day (with its
// leading blank as a number).
std::string GraphDateText(int month, int day);

}  // namespace tav
