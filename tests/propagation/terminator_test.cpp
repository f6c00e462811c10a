#include "propagation/terminator.h"

#include "propagation/maptime.h"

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

TEST(Terminator, EveryPointLiesNinetyDegreesFromTheSun) {
  struct {
    int month, day;
    float utc;
    int offset;
    float userLon;
  } const cases[] = {
      {6, 21, 12, 0, 0}, {12, 21, 3.5f, -5, -79.4f}, {3, 21, 18, 9, 139.7f}, {9, 10, 0, 1, 2.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.month << "-" << c.day << " " << c.utc << " UTC, centre " << c.userLon);
    const SunPos sun = SunPosition(c.month, c.day, c.utc, c.offset, c.userLon);
    MapXY sub;
    sub.y = sun.declination / kDeg;
    sub.x = std::remainder(sun.longitude / kDeg - c.userLon, 360.0);
    for (int i = 1; i <= 363; i += 7) {
      const MapXY p = TerminatorPoint(sun, i, c.userLon);
      EXPECT_LE(std::fabs(p.x), 180.0f) << i;
      EXPECT_NEAR(AngleBetween(p, sub), 90.0, 0.05) << "point " << i;
    }
  }
}

TEST(SunPosition, SeasonAndNoon) {
  // Midsummer: the sun near 18.6 degrees north (amplitude 0.3245 rad);
  // at local noon on the user's meridian it stands near the map centre.
  const SunPos june = SunPosition(6, 21, 12, 0, 0);
  EXPECT_NEAR(june.declination / kDeg, 18.6, 0.1);
  const MapXY sub = SubSolarPoint(june, 0);
  EXPECT_NEAR(sub.x, 0, 1.5);
  EXPECT_NEAR(SunPosition(12, 21, 12, 0, 0).declination / kDeg, -18.6, 0.1);
  // Six hours later it has moved 90 degrees west.
  EXPECT_NEAR(SubSolarPoint(SunPosition(6, 21, 18, 0, 0), 0).x, -90, 1.5);
}

TEST(SubSolarPoint, KeptTwoDegreesFromTheEdge) {
  // The sun opposite the map centre: user at 0, local midnight.
  for (float utc : {23.9f, 0.0f, 0.1f}) {
    const MapXY p = SubSolarPoint(SunPosition(3, 21, utc, 0, 0), 0);
    EXPECT_LE(std::fabs(p.x), 178.0f) << utc;
    EXPECT_GE(std::fabs(p.x), 170.0f) << utc;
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
  const SunPos sun = SunPosition(3, 21, 6, 0, 0);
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

TEST(DuskLines, ShiftedEastThenWestAndNorth) {
  const SunPos sun = SunPosition(12, 21, 15, 0, 0);
  const auto plain = TerminatorLines(sun, 0);
  const auto dusk = DuskLines(sun, 0, 6);
  const MapXY t = TerminatorPoint(sun, 50, 0);
  const MapXY u = TerminatorPoint(sun, 250, 0);
  bool sawEast = false, sawWest = false;
  for (const auto& piece : dusk)
    for (const MapXY& p : piece) {
      sawEast |= std::fabs(p.x - (t.x + 6)) < 1e-3f && std::fabs(p.y - (t.y + 6)) < 1e-3f;
      sawWest |= std::fabs(p.x - (u.x - 6)) < 1e-3f && std::fabs(p.y - (u.y + 6)) < 1e-3f;
    }
  EXPECT_TRUE(sawEast);
  EXPECT_TRUE(sawWest);
  EXPECT_FALSE(plain.empty());
}

TEST(NightSeeds, EverySeedLiesInTheNight) {
  // Seeds on the day side would hatch the sunlit oceans.
  for (int month : {1, 3, 4, 6, 9, 12})
    for (int hour = 0; hour < 24; hour += 5)
      for (float centre : {0.0f, -79.4f, 151.2f}) {
        SCOPED_TRACE(testing::Message() << "month " << month << " hour " << hour << " centre " << centre);
        const SunPos sun = SunPosition(month, 21, static_cast<float>(hour), 0, centre);
        MapXY sub;
        sub.y = sun.declination / kDeg;
        sub.x = std::remainder(sun.longitude / kDeg - centre, 360.0);
        for (bool firstHalf : {true, false}) {
          const ClockTime shifted = ShiftClock({hour, 0}, 6, !firstHalf);
          const SunPos s = SunPosition(month, 21, static_cast<float>(shifted.Hours()), 0, centre);
          const auto seeds = NightSeeds(s, centre, firstHalf, sun.declination > 0);
          EXPECT_EQ(seeds.size(), firstHalf ? 36u : 38u);
          for (const MapXY& p : seeds) EXPECT_GT(AngleBetween(p, sub), 90.0) << p.x << "," << p.y;
        }
      }
}

}  // namespace
}  // namespace tav
