#pragma once
// Where the sun stands and where day meets night, in map coordinates (x =
// longitude relative to the map centre, the user's longitude; y = latitude;
// degrees). Pure functions for the grey-line map.
#include <vector>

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

// The sun for a date (month, day), the map's UTC hours, the user's standard
// offset (hours) and longitude (degrees east).
SunPos SunPosition(int month, int day, float utcHours, int utcOffset, float userLongitude);

// Two-argument arc tangent of b over a, in radians.
float Atan2(float a, float b);

// Point i (degrees along the terminator, 90 degrees from the sub-solar point).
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

// The dusk line: points 1-364 moved dusk degrees east (to point 179) or
// west (from 180) and dusk degrees north, cut at the map edge.
std::vector<Polyline> DuskLines(const SunPos& sun, float userLongitude, int dusk);

// Seed points of the night hatch: points of the terminator of a shifted
// clock, each tried 2 and 7 degrees of latitude away from the sun's
// hemisphere (sunNorth: the sun of the map's own clock stands north of the
// equator). Points 1, 11 ... 171 (firstHalf) take the terminator of a clock
// set back by the dusk minutes, points 180, 190 ... 360 one set forward, so
// that every seed lies on the night side of the map's terminator.
std::vector<MapXY> NightSeeds(const SunPos& shifted, float userLongitude, bool firstHalf, bool sunNorth);

}  // namespace tav
