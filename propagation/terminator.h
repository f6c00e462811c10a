#pragma once
// Where the sun stands and where day meets night, in map coordinates (x =
// longitude relative to the map centre, the user's longitude; y = latitude;
// degrees). Pure functions for the grey-line map.
#include <vector>

#include "platform/timezone.h"

namespace tav {

struct MapXY {
  float x = 0, y = 0;
};
using Polyline = std::vector<MapXY>;

struct SunPos {
  float declination = 0;  // radians, north positive
  float longitude = 0;    // sub-solar longitude, radians, absolute, east positive
  float cosDecl = 1, sinDecl = 0, cosLon = 1, sinLon = 0;
};

// The sub-solar point at an instant, from NOAA's solar position
// algorithm (the sun's apparent longitude, the obliquity, the equation of
// time), within a hundredth of a degree of the almanacs for this century.
SunPos SunPosition(Instant t);

// The sun's height above the horizon, in degrees, at a latitude and an
// absolute longitude (east positive).
double SolarElevation(const SunPos& sun, double latitude, double longitude);

// Two-argument arc tangent of b over a, in radians.
float Atan2(float a, float b);

// Point i (degrees of bearing from the sub-solar point) of the circle
// `distance` degrees from it; the terminator is the circle of 90.
MapXY CirclePoint(const SunPos& sun, int i, float userLongitude, float distance);
MapXY TerminatorPoint(const SunPos& sun, int i, float userLongitude);

// The sub-solar point on the map: latitude, and map longitude kept at
// least 2 degrees from either edge.
MapXY SubSolarPoint(const SunPos& sun, float userLongitude);

// Collects a line point by point and cuts it where it jumps across the map
// edge (more than 60 degrees from the last point): the part before ends at
// x = +-185 on the side it leaves, the next starts at +-185 on the side it
// enters, so both reach the edge.
class EdgeSplitter {
 public:
  void Add(MapXY p);
  // The pieces, the unfinished one last.
  std::vector<Polyline> Finish();

 private:
  std::vector<Polyline> done_;
  Polyline current_;
};

// The terminator, points 1-363, cut at the map edge.
std::vector<Polyline> TerminatorLines(const SunPos& sun, float userLongitude);

// The dusk line: where the sun stands dusk degrees below the horizon (6
// civil, 12 nautical, 18 astronomical twilight), points 1-364 of the
// circle 90 + dusk degrees from the sub-solar point, cut at the map edge.
std::vector<Polyline> DuskLines(const SunPos& sun, float userLongitude, int dusk);

}  // namespace tav
