#include "propagation/model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tav {
namespace {

// London to Toronto, both ways round.
constexpr float kLonLat = 51.5f, kLonLon = -0.1f, kTorLat = 43.7f, kTorLon = -79.4f;

struct WorkedCase {
  float month, ssn, hour;
  float muf, luf;  // luf < 0: not checked
};

TEST(PredictMufLuf, LondonTorontoFigures) {
  const WorkedCase cases[] = {
      {6, 100, 0, 14.5f, 8.9f},
      {6, 100, 12, 16.6f, 16.6f},
      {12, 10, 0, 5.3f, -1},
      {12, 10, 12, 9.7f, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "month " << c.month << " hour " << c.hour);
    const MufLuf r = PredictMufLuf(kLonLat, kLonLon, kTorLat, kTorLon, c.month, 15, c.hour, c.ssn);
    EXPECT_EQ(r.hops, 3);
    EXPECT_NEAR(r.muf, c.muf, 0.06f);
    if (c.luf >= 0) {
      EXPECT_NEAR(r.luf, c.luf, 0.06f);
    }
    // The end points may come in either order.
    const MufLuf back = PredictMufLuf(kTorLat, kTorLon, kLonLat, kLonLon, c.month, 15, c.hour, c.ssn);
    EXPECT_EQ(back.hops, r.hops);
    EXPECT_NEAR(back.muf, r.muf, 1e-3f);
    EXPECT_NEAR(back.luf, r.luf, 1e-3f);
  }
}

TEST(PredictMufLuf, HopCounts) {
  struct {
    float lat1, lon1, lat2, lon2;
    int hops;
  } const cases[] = {
      {0, 0, 0, 10, 1},       // 1111 km
      {0, 0, 0, 23, 1},       // 2555 km, just under one hop
      {0, 0, 0, 25, 2},       // 2777 km
      {0, 0, 0, 179.9f, 8},   // nearly half the globe
      {30, 20, -30, -160, 8}, // antipodes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat1 << "," << c.lon1 << " to " << c.lat2 << "," << c.lon2);
    EXPECT_EQ(PredictMufLuf(c.lat1, c.lon1, c.lat2, c.lon2, 3, 21, 12, 50).hops, c.hops);
  }
}

TEST(PredictMufLuf, ZeroLengthPathIsDefined) {
  const MufLuf r = PredictMufLuf(10, 20, 10, 20, 6, 15, 12, 100);
  EXPECT_EQ(r.hops, 1);
  EXPECT_EQ(r.muf, 100.0f);
  EXPECT_EQ(r.luf, 0.0f);
}

// Paths hugging the equator: the control points are the same, only the
// hemisphere signs of the end points differ.
TEST(PredictMufLuf, OppositeHemispheresRaiseMuf) {
  const float e = 1e-4f;
  const MufLuf north = PredictMufLuf(e, 0, e, 20, 3, 21, 14, 80);
  const MufLuf across = PredictMufLuf(e, 0, -e, 20, 3, 21, 14, 80);
  const MufLuf onEquator = PredictMufLuf(0, 0, e, 20, 3, 21, 14, 80);
  EXPECT_NEAR(across.muf / north.muf, 1.2f, 1e-3f);
  EXPECT_NEAR(onEquator.muf / north.muf, 1.1f, 1e-3f);
  EXPECT_NEAR(across.luf, north.luf, 1e-3f);
}

TEST(PredictMufLuf, PolarNightUsesNoIonisation) {
  // One hop near the north pole in December: noon sun far below the horizon.
  const float lat = 85, lon1 = 0, lon2 = 30, ssn = 100;
  const MufLuf noon = PredictMufLuf(lat, lon1, lat, lon2, 12, 15, 12, ssn);
  ASSERT_EQ(noon.hops, 1);

  const double rad = M_PI / 180;
  const double D = std::acos(std::sin(lat * rad) * std::sin(lat * rad) +
                             std::cos(lat * rad) * std::cos(lat * rad) * std::cos((lon2 - lon1) * rad));
  const double s = std::sin(2.5 * D);
  const double kh = 1 + 2.5 * std::sqrt(s) * s;
  // fc = 0: (S/250 + 1) * sqrt(6), day-length factor with dayLen 0, 20 % off
  // for a control point poleward of 45 degrees, hop-length factor.
  const double expected = (ssn / 250 + 1) * std::sqrt(6.0) * (1 - 0.1 * std::exp(-8.0)) * 0.8 * kh;
  EXPECT_NEAR(noon.muf, expected, 1e-3 * expected);

  // Nothing changes over the day: no ionisation, LUF from the fixed figure.
  for (float hour : {0.0f, 6.0f, 18.0f, 24.0f}) {
    const MufLuf r = PredictMufLuf(lat, lon1, lat, lon2, 12, 15, hour, ssn);
    EXPECT_FLOAT_EQ(r.muf, noon.muf) << hour;
    EXPECT_FLOAT_EQ(r.luf, noon.luf) << hour;
  }
  // In June the same path is in daylight and carries more.
  EXPECT_GT(PredictMufLuf(lat, lon1, lat, lon2, 6, 15, 12, ssn).muf, noon.muf);
}

TEST(PredictMufLuf, NoSunspotsStillGivesMuf) {
  const MufLuf r = PredictMufLuf(kLonLat, kLonLon, kTorLat, kTorLon, 12, 15, 4, 0);
  EXPECT_GT(r.muf, 0.0f);
  EXPECT_LT(r.muf, PredictMufLuf(kLonLat, kLonLon, kTorLat, kTorLon, 12, 15, 4, 100).muf);
}

// Every path of a coarse world grid, poles and antipodes included, from a
// mid-latitude user and from a user at the pole.
TEST(PredictMufLuf, ResultsStayInRangeEverywhere) {
  const float users[][2] = {{43.7f, -79.4f}, {90, 0}, {-33.9f, 151.2f}};
  for (const auto& u : users) {
    for (float lat = -90; lat <= 90; lat += 15) {
      for (float lon = -180; lon <= 180; lon += 30) {
        for (float hour = 0; hour <= 24; hour += 6) {
          for (float month : {1.0f, 4.0f, 7.0f, 10.0f}) {
            const MufLuf r = PredictMufLuf(lat, lon, u[0], u[1], month, 15, hour, 150);
            ASSERT_TRUE(std::isfinite(r.muf) && std::isfinite(r.luf))
                << lat << "," << lon << " h" << hour << " m" << month;
            ASSERT_GT(r.muf, 0.0f);
            ASSERT_LE(r.muf, 100.0f);
            ASSERT_GE(r.luf, 0.0f);
            ASSERT_GE(r.hops, 1);
            ASSERT_LE(r.hops, 8);
          }
        }
      }
    }
  }
}

// Near-antipodal and near-polar paths, where single precision lost whole
// MHz: the figures of the formulas evaluated exactly, and the same figures
// whichever end is given first.
TEST(PredictMufLuf, NearAntipodalAndPolarPathsKeepTheirPrecision) {
  const MufLuf r = PredictMufLuf(-85.07f, 65.36f, 84.99f, -114.43f, 3, 11, 17, 86);
  EXPECT_NEAR(r.muf, 20.23f, 0.01f);
  EXPECT_NEAR(r.luf, 16.30f, 0.01f);

  struct {
    float lat1, lon1, lat2, lon2;
  } const paths[] = {
      {-85.07f, 65.36f, 84.99f, -114.43f},
      {30.2f, 20.1f, -29.9f, -159.8f},   // 0.3 degrees short of the antipode
      {89.5f, 0, -10, 100},              // an end near the pole
      {-88.2f, -45, 87.9f, 120},
      {45.3f, -75.7f, -44.8f, 104.9f},
  };
  for (const auto& p : paths) {
    for (float hour : {0.0f, 5.5f, 12.0f, 17.0f, 23.0f}) {
      SCOPED_TRACE(testing::Message() << p.lat1 << "," << p.lon1 << " to " << p.lat2 << "," << p.lon2 << " h" << hour);
      const MufLuf there = PredictMufLuf(p.lat1, p.lon1, p.lat2, p.lon2, 3, 11, hour, 86);
      const MufLuf back = PredictMufLuf(p.lat2, p.lon2, p.lat1, p.lon1, 3, 11, hour, 86);
      EXPECT_EQ(there.hops, back.hops);
      EXPECT_NEAR(there.muf, back.muf, 0.005f);
      EXPECT_NEAR(there.luf, back.luf, 0.005f);
    }
  }
}

TEST(SunspotsFromFlux, FluxTable) {
  const int table[][2] = {{65, 0}, {100, 47}, {150, 105}, {200, 157}, {245, 200}};
  for (const auto& row : table) EXPECT_EQ(SunspotsFromFlux(row[0]), row[1]) << row[0];
}

TEST(RangeAzimuth, Cases) {
  struct {
    const char* name;
    float uLat, uLon, tLat, tLon;
    float range, azimuth;
  } const cases[] = {
      {"due east", 0, 0, 0, 10, 690.4f, 90},
      {"due west", 0, 0, 0, -10, 690.4f, 270},
      {"identical", 10, 20, 10, 20, 0, 0},
      {"identical across the date line", 10, 180, 10, -180, 0, 0},
      {"antipodal", 30, 20, -30, -160, 12427.38f, -1},
      {"London to Toronto", kLonLat, kLonLon, kTorLat, kTorLon, 3546.8f, 294.59f},
      {"Toronto to London", kTorLat, kTorLon, kLonLat, kLonLon, 3546.8f, 51.54f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RangeAz r = RangeAzimuth(c.uLat, c.uLon, c.tLat, c.tLon);
    EXPECT_NEAR(r.range, c.range, 0.1f);
    if (c.azimuth >= 0) {
      EXPECT_NEAR(r.azimuth, c.azimuth, 0.01f);
    }
    EXPECT_GE(r.azimuth, 0.0f);
    EXPECT_LE(r.azimuth, 360.0f);
  }
}

// Half the globe to the hundredth of a unit, wherever the two ends lie.
TEST(RangeAzimuth, ExactAntipodeIsHalfTheGlobe) {
  const float ends[][2] = {{30, 20}, {0, 0}, {45.5f, -79.25f}, {-89.5f, 12}, {0.25f, 179.5f}};
  for (const auto& e : ends) {
    const float lon = e[1] > 0 ? e[1] - 180 : e[1] + 180;
    EXPECT_NEAR(RangeAzimuth(e[0], e[1], -e[0], lon).range, 12427.38f, 0.005f) << e[0] << "," << e[1];
  }
}

TEST(RangeAzimuth, EastBelowWestAbove180) {
  for (float lat : {-60.0f, 0.0f, 45.0f}) {
    EXPECT_LT(RangeAzimuth(lat, 10, lat + 5, 40).azimuth, 180.0f) << lat;
    EXPECT_GT(RangeAzimuth(lat, 10, lat + 5, -20).azimuth, 180.0f) << lat;
  }
}

TEST(ArcSinArcCos, ClampNearTheEnds) {
  const float halfPi = 2 * std::atan(1.0f);
  EXPECT_EQ(ArcSin(0.9999995f), halfPi);
  EXPECT_EQ(ArcSin(-1.5f), -halfPi);
  EXPECT_EQ(ArcCos(1.0f), 0.0f);
  EXPECT_NEAR(ArcSin(0.5f), 0.5235988f, 1e-6f);
  EXPECT_NEAR(ArcCos(0.5f), 1.0471976f, 1e-6f);
  EXPECT_NEAR(ArcCos(-0.99999f), std::acos(-0.99999f), 1e-5f);
}

}  // namespace
}  // namespace tav
