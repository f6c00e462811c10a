/*
 * Checks the pieces behind the MUF graph: the frequency-to-row mapping, the polyline built from 25
 * hourly values, the hourly figures taken from the propagation model, and the coordinate, date,
 * range and azimuth texts of the panel.
 */
#include "propagation/mufgraph_calc.h"

#include <gtest/gtest.h>

#include "propagation/model.h"

namespace tav {
namespace {

TEST(GraphY, FrequencyToPixelRow) {
  struct {
    float mhz;
    int y;
  } const cases[] = {
      {0, 170}, {5, 150}, {35, 30}, {50, 30}, {100, 230}, {2.5f, 162}, {3.5f, 154}, {14.49f, 114},
  };
  // 5 MHz lands 20 rows above the 0 MHz row at 170, and 35 and 50 MHz share row 30.
  for (const auto& c : cases) EXPECT_EQ(GraphY(c.mhz), c.y) << c.mhz;
}

TEST(GraphCurve, LeadInThenEveryHour) {
  HourValues v{};
  for (int h = 0; h <= 24; ++h) v[h] = static_cast<float>(h);
  const auto pts = GraphCurve(v);
  // Two lead-in points at the height of hour 24's value, from x 100 to x 105, then a drop to hour
  // 0's value and one point per hour, 14 pixels apart, ending at x 441.
  ASSERT_EQ(pts.size(), 27u);
  EXPECT_EQ(pts[0], (GraphPoint{100, GraphY(24)}));
  EXPECT_EQ(pts[1], (GraphPoint{105, GraphY(24)}));
  EXPECT_EQ(pts[2], (GraphPoint{105, 170}));
  EXPECT_EQ(pts[26], (GraphPoint{441, GraphY(24)}));
  for (int h = 0; h <= 24; ++h) EXPECT_EQ(pts[h + 2].x, 105 + 14 * h);
}

TEST(ComputeGraph, EveryHourFromTheModelTargetFirst) {
  const GraphValues g = ComputeGraph(51.5f, -0.1f, 43.7f, -79.4f, 6, 15, 100);
  for (int h : {0, 12, 24}) {
    const MufLuf r = PredictMufLuf(51.5f, -0.1f, 43.7f, -79.4f, 6, 15, static_cast<float>(h), 100);
    EXPECT_FLOAT_EQ(g.muf[h], r.muf) << h;
    EXPECT_FLOAT_EQ(g.luf[h], r.luf) << h;
  }
  EXPECT_NEAR(g.muf[12], 16.6f, 0.06f);
}

TEST(PanelTexts, DegreesRangeAndAzimuth) {
  EXPECT_EQ(LatitudeText(43.7f), " 43.7\xF8" "N");
  EXPECT_EQ(LatitudeText(-33.87f), " 33.87\xF8" "S");
  EXPECT_EQ(LatitudeText(0), " 0\xF8" "S");
  EXPECT_EQ(LongitudeText(0), " 0\xF8" "E");
  EXPECT_EQ(LongitudeText(-79.4f), " 79.4\xF8" "W");
  EXPECT_EQ(GraphDateText(12, 21), "Dec  21");
  // Toronto to London: about 5700 km to the north-east.
  const GraphRange r = PathRange(43.7f, -79.4f, 51.5f, -0.1f);
  EXPECT_NEAR(r.km, 5700, 60);
  // Miles follow from kilometres divided by 1.609344, within one unit.
  EXPECT_NEAR(static_cast<double>(r.miles), r.km / 1.609344, 1);
  // Half the globe: 20000 km, 12427 miles.
  const GraphRange half = PathRange(0, 0, 0, 180);
  EXPECT_EQ(half.km, 20000);
  EXPECT_EQ(half.miles, 12427);
  EXPECT_NEAR(r.azimuth, 53, 2);
  // Whole degrees 0-360 round the compass.
  for (float lon = -179; lon < 180; lon += 17) {
    // Whatever the target longitude, the azimuth stays a whole number of degrees from 0 to 360.
    const long az = PathRange(10, 0, -20, lon).azimuth;
    EXPECT_GE(az, 0);
    EXPECT_LE(az, 360);
  }
}

}  // namespace
}  // namespace tav
