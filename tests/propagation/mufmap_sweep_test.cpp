#include "propagation/mufmap_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tav {
namespace {

// Records what the sweep asks of the screen; MapLon centres the map on the
// user as the world map does.
struct FakeScreen {
  float centre = 0;
  int cancelAfter = -1;  // cells before ESC counts as pressed; -1 never
  int asked = 0;
  struct Op {
    char kind;  // 'M' move, 'L' line
    float x, y;
    int colour;
  };
  std::vector<Op> ops;
  bool Cancelled() { return cancelAfter >= 0 && asked++ >= cancelAfter; }
  float MapLon(float lon) {
    float x = lon - centre;
    if (x > 180) x -= 360;
    if (x < -180) x += 360;
    return x;
  }
  void MoveTo(float x, float y) { ops.push_back({'M', x, y, 0}); }
  void LineTo(float x, float y, int c) { ops.push_back({'L', x, y, c}); }
};

TEST(FreqColour, Bands) {
  const int expected[] = {15, 6, 6, 6, 6, 10, 10, 10, 10, 9, 9, 9, 9, 11, 11, 11, 11,
                          13, 13, 13, 13, 5, 5, 5, 5, 12, 12, 12, 12, 4, 4};
  for (int mhz = 0; mhz <= 30; ++mhz) EXPECT_EQ(FreqColour(mhz), expected[mhz]) << mhz;
  EXPECT_EQ(FreqColour(-1), 4);
  EXPECT_EQ(FreqColour(100), 4);
}

TEST(MufMapGrid, RowsOwnHemisphereFirstAndColumns) {
  const auto north = MufMapRows(false), south = MufMapRows(true);
  ASSERT_EQ(north.size(), 91u);
  EXPECT_EQ(north.front(), 90);
  EXPECT_EQ(north.back(), -90);
  EXPECT_EQ(south.front(), -90);
  EXPECT_EQ(south[1], -88);
  EXPECT_EQ(MufMapColumns(1).size(), 370u);
  EXPECT_EQ(MufMapColumns(50), (std::vector<int>{-179, -129, -79, -29, 21, 71, 121, 171}));
  EXPECT_EQ(PatternStyle(1), 0xFFFF);
  EXPECT_EQ(PatternStyle(4), 0xAAAA);
}

TEST(SweepMufRow, UserOnGreenwichNeverWraps) {
  FakeScreen screen;
  MufMapInputs in{51.5f, 0.0f, 6, 15, 12, 100, 10};
  MufExtremes ex;
  ASSERT_TRUE(SweepMufRow(40, in, MufMapColumns(10), ex, screen));
  EXPECT_EQ(screen.ops.front().kind, 'M');
  EXPECT_FLOAT_EQ(screen.ops.front().x, -180);
  int moves = 0;
  for (const auto& op : screen.ops) moves += op.kind == 'M';
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(screen.ops.size(), 1 + MufMapColumns(10).size());
}

TEST(SweepMufRow, RowPastTheRightEdgeCarriesOnFromTheLeftOnce) {
  // Resolution 50 from 79.4 W: -179 is x 99.6, 71 is x 150.4, 121 wraps to
  // x -159.6 and 171 to x -109.6.
  FakeScreen screen;
  screen.centre = -79.4f;
  MufMapInputs in{43.7f, -79.4f, 12, 21, 18, 50, 50};
  MufExtremes ex;
  ASSERT_TRUE(SweepMufRow(0, in, MufMapColumns(50), ex, screen));
  std::vector<char> kinds;
  for (const auto& op : screen.ops) kinds.push_back(op.kind);
  // move, 5 cells (-179..21), 71, then the edge: line to 180, move to -180,
  // line to 121's x, then 171.
  ASSERT_EQ(kinds, (std::vector<char>{'M', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'M', 'L', 'L'}));
  EXPECT_FLOAT_EQ(screen.ops[7].x, 180);
  EXPECT_EQ(screen.ops[7].colour, screen.ops[9].colour);  // the edge piece has the colour of the cell beyond
  EXPECT_FLOAT_EQ(screen.ops[8].x, -180);
  EXPECT_NEAR(screen.ops[9].x, -159.6f, 0.01f);
  EXPECT_NEAR(screen.ops[10].x, -109.6f, 0.01f);
}

TEST(SweepMufRow, EachSegmentHasTheColourOfItsRightHandCell) {
  FakeScreen screen;
  MufMapInputs in{43.7f, 0.0f, 6, 15, 0, 150, 30};
  MufExtremes ex;
  SweepMufRow(20, in, MufMapColumns(30), ex, screen);
  size_t k = 1;
  for (int lon : MufMapColumns(30)) {
    const MufLuf r = PredictMufLuf(20, static_cast<float>(lon), 43.7f, 0.0f, 6, 15, 0, 150);
    EXPECT_EQ(screen.ops[k++].colour, FreqColour(static_cast<int>(std::floor(r.muf)))) << lon;
  }
}

TEST(SweepMufRow, ExtremesAreOverTheWholeMapNotTheUser) {
  MufMapInputs in{-33.9f, 151.2f, 3, 10, 6, 80, 20};
  MufExtremes ex;
  FakeScreen screen;
  screen.centre = 151.2f;
  float high = 0, low = 99;
  for (int lat : MufMapRows(true)) {
    SweepMufRow(lat, in, MufMapColumns(20), ex, screen);
    for (int lon : MufMapColumns(20)) {
      const MufLuf r = PredictMufLuf(static_cast<float>(lat), static_cast<float>(lon), in.userLat, in.userLon,
                                     3, 10, 6, 80);
      high = std::max(high, r.muf);
      low = std::min(low, r.luf);
    }
  }
  EXPECT_FLOAT_EQ(ex.highestMuf, high);
  EXPECT_FLOAT_EQ(ex.lowestLuf, low);
  EXPECT_GT(high, 30);  // somewhere a short path far from the user
}

TEST(SweepMufRow, EscapeStopsBeforeTheNextCell) {
  FakeScreen screen;
  screen.cancelAfter = 4;  // the row check, then three cells
  MufMapInputs in{43.7f, 0.0f, 6, 15, 12, 100, 10};
  MufExtremes ex;
  EXPECT_FALSE(SweepMufRow(10, in, MufMapColumns(10), ex, screen));
  EXPECT_EQ(screen.ops.size(), 1u + 3u);
}

TEST(MufReadout, CutToTwoDecimals) {
  EXPECT_EQ(MufReadout(2.349f, 31.999f), " 2.34/ 31.99 Mhz    ");
  EXPECT_EQ(MufReadout(0, 100), " 0/ 100 Mhz    ");
}

}  // namespace
}  // namespace tav
