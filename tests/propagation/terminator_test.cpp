#include "propagation/terminator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tav {
namespace {

constexpr double kDeg = 3.14159265358979 / 180;

// Great-circle angle in degrees between two map points (same map centre).
double AngleBetween(MapXY a, MapXY b) {
  const double c = std::sin(a.y * kDeg) * std::sin(b.y * kDeg) +
                   std::cos(a.y * kDeg) * std::cos(b.y * kDeg) * std::cos((a.x - b.x) * kDeg);
  return std::acos(std::max(-1.0, std::min(1.0, c))) / kDeg;
}

Instant Utc(int y, int mo, int d, int h, int mi) { return InstantOfUtc({y, mo, d, h, mi, 0, 0}); }

// The sub-solar point as map coordinates for a map centred at `centre`.
MapXY SunOnMap(const SunPos& sun, double centre) {
  MapXY sub;
  sub.y = static_cast<float>(sun.declination / kDeg);
  sub.x = static_cast<float>(std::remainder(sun.longitude / kDeg - centre, 360.0));
  return sub;
}

double Dms(double d, double m, double s) { return d < 0 ? d - m / 60 - s / 3600 : d + m / 60 + s / 3600; }

// Published values of the sun's declination and Greenwich hour angle (the
// sub-solar longitude is minus the GHA): the surveyors' sun ephemerides of
// 1999 and 2013 at 0h UT, the Nautical Almanac of 1997, the solstice of
// June 1999 (23 26' 21" at 19:49 UT) and the Almanac's January 2011
// declination.
TEST(SunPosition, AgreesWithTheAlmanacs) {
  struct Case {
    Instant at;
    double declination;
    double gha;  // < 0: not published with it
  } const cases[] = {
      {Utc(1999, 1, 1, 0, 0), Dms(-23, 3, 9.3), Dms(179, 12, 41.8)},
      {Utc(1999, 1, 15, 0, 0), Dms(-21, 14, 29.8), Dms(177, 43, 33.5)},
      {Utc(1999, 8, 1, 0, 0), Dms(18, 10, 51.9), Dms(178, 24, 39.3)},
      {Utc(1999, 8, 15, 0, 0), Dms(14, 15, 22.8), Dms(178, 50, 23.6)},
      {Utc(1999, 9, 2, 0, 0), Dms(8, 9, 32.3), Dms(180, 0, 48.8)},
      {Utc(1999, 9, 21, 0, 0), Dms(0, 57, 52.8), Dms(181, 39, 14.4)},
      {Utc(2013, 1, 21, 0, 0), Dms(-19, 54, 32.2), Dms(177, 11, 28.8)},
      {Utc(1997, 12, 3, 5, 0), Dms(-22, 6.0, 0), Dms(257, 34.0, 0)},
      {Utc(1999, 6, 21, 19, 49), Dms(23, 26, 21), -1},
      {Utc(2011, 1, 13, 12, 0), Dms(-21, 29.2, 0), -1},
  };
  for (const Case& c : cases) {
    const LocalTime t = UtcCalendar(c.at);
    SCOPED_TRACE(testing::Message() << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute);
    const SunPos sun = SunPosition(c.at);
    EXPECT_NEAR(sun.declination / kDeg, c.declination, 0.05);
    if (c.gha >= 0) {
      EXPECT_NEAR(std::remainder(sun.longitude / kDeg + c.gha, 360.0), 0, 0.05);
    }
  }
}

TEST(SunPosition, TheSameSunForEveryListener) {
  // Listeners in Toronto, Madrid, Urumqi and Sydney see one sun at one
  // moment: only the map's centre moves.
  const SunPos sun = SunPosition(Utc(2026, 6, 21, 16, 0));
  for (double centre : {-79.4, -3.7, 87.6, 151.2}) {
    const MapXY p = SubSolarPoint(sun, static_cast<float>(centre));
    EXPECT_NEAR(std::remainder(p.x + centre, 360.0), sun.longitude / kDeg, 1e-3) << centre;
    EXPECT_NEAR(p.y, 23.44, 0.02);
  }
  // The polar night begins at the polar circle: the terminator of the
  // December solstice reaches 66.56 degrees and no further.
  const SunPos december = SunPosition(Utc(2026, 12, 21, 20, 50));
  float north = -90;
  for (int i = 1; i <= 363; ++i) north = std::max(north, TerminatorPoint(december, i, 0).y);
  EXPECT_NEAR(north, 66.56, 0.05);
}

TEST(Terminator, EveryPointLiesNinetyDegreesFromTheSunAndOnTheHorizon) {
  struct {
    Instant at;
    float centre;
  } const cases[] = {
      {Utc(2026, 6, 21, 12, 0), 0}, {Utc(2026, 12, 21, 3, 30), -79.4f}, {Utc(2026, 3, 21, 18, 0), 139.7f},
      {Utc(2026, 9, 10, 0, 0), 2.3f},
  };
  for (const auto& c : cases) {
    const SunPos sun = SunPosition(c.at);
    const MapXY sub = SunOnMap(sun, c.centre);
    for (int i = 1; i <= 363; i += 7) {
      const MapXY p = TerminatorPoint(sun, i, c.centre);
      EXPECT_LE(std::fabs(p.x), 180.0f) << i;
      EXPECT_NEAR(AngleBetween(p, sub), 90.0, 0.05) << "point " << i;
      EXPECT_NEAR(SolarElevation(sun, p.y, p.x + c.centre), 0.0, 0.05) << "point " << i;
    }
    EXPECT_NEAR(SolarElevation(sun, sub.y, sub.x + c.centre), 90.0, 0.05);
  }
}

TEST(SubSolarPoint, KeptTwoDegreesFromTheEdge) {
  // The sun opposite the map centre: Greenwich's midnight, map centred on 0.
  for (const Instant at : {Utc(2026, 3, 20, 23, 54), Utc(2026, 3, 21, 0, 7), Utc(2026, 3, 21, 0, 20)}) {
    const MapXY p = SubSolarPoint(SunPosition(at), 0);
    EXPECT_LE(std::fabs(p.x), 178.0f);
    EXPECT_GE(std::fabs(p.x), 170.0f);
  }
}

TEST(EdgeSplitter, LineCrossingTheEdgeEndsAndStartsThere) {
  EdgeSplitter s;
  for (MapXY p : {MapXY{170, 10}, MapXY{178, 12}, MapXY{-176, 14}, MapXY{-170, 16}}) s.Add(p);
  const auto pieces = s.Finish();
  ASSERT_EQ(pieces.size(), 2u);
  ASSERT_EQ(pieces[0].size(), 3u);
  EXPECT_FLOAT_EQ(pieces[0][2].x, 185);  // left the map on the right
  EXPECT_FLOAT_EQ(pieces[0][2].y, 14);
  ASSERT_EQ(pieces[1].size(), 3u);
  EXPECT_FLOAT_EQ(pieces[1][0].x, -185);  // came in on the left
  EXPECT_FLOAT_EQ(pieces[1][1].x, -176);
  EXPECT_FLOAT_EQ(pieces[1][2].x, -170);
}

TEST(TerminatorLines, EquinoxTerminatorIsCutAtTheEdges) {
  // Near the equinox the terminator is almost a pair of meridians; from a
  // centre of 0 at 06 UTC they lie near 0 and 180, so the line meets the
  // map edge and is cut there.
  const SunPos sun = SunPosition(Utc(2026, 3, 20, 6, 0));
  const auto pieces = TerminatorLines(sun, 0);
  ASSERT_GE(pieces.size(), 2u);
  size_t points = 0;
  for (size_t n = 0; n < pieces.size(); ++n) {
    const auto& piece = pieces[n];
    points += piece.size();
    // Within a piece no step jumps across the map; a cut piece ends on an
    // edge and the next one starts on an edge.
    for (size_t k = 1; k < piece.size(); ++k) {
      if (std::fabs(piece[k].x) == 185 || std::fabs(piece[k - 1].x) == 185) continue;
      EXPECT_LE(std::fabs(piece[k].x - piece[k - 1].x), 60.0f);
    }
    if (n + 1 < pieces.size()) {
      EXPECT_EQ(std::fabs(piece.back().x), 185);
      EXPECT_EQ(std::fabs(pieces[n + 1].front().x), 185);
    }
  }
  EXPECT_EQ(points, 363u + 2 * (pieces.size() - 1));  // each cut adds an edge point to both sides
}

TEST(DuskLines, WhereTheSunStandsDuskDegreesBelowTheHorizon) {
  for (int dusk : {0, 6, 12, 18}) {
    for (const Instant at : {Utc(2026, 12, 21, 15, 0), Utc(2026, 6, 21, 16, 0), Utc(2026, 3, 20, 9, 0)}) {
      const SunPos sun = SunPosition(at);
      size_t points = 0;
      for (const auto& piece : DuskLines(sun, -79.4f, dusk))
        for (const MapXY& p : piece) {
          if (std::fabs(p.x) == 185) continue;  // where a piece meets the map edge
          ++points;
          EXPECT_NEAR(SolarElevation(sun, p.y, p.x - 79.4), -dusk, 0.05) << p.x << "," << p.y;
        }
      EXPECT_EQ(points, 364u) << dusk;
    }
  }
}

}  // namespace
}  // namespace tav
