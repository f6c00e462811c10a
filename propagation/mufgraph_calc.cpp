/*
 * Turns the propagation model's hourly MUF and LUF into the graph's pixel points and builds the
 * texts of its side panel. ComputeGraph calls PredictMufLuf once for each hour from 0 to 24 and
 * fills two 25-value arrays. GraphCurve maps one of those arrays to pixels through GraphX and
 * GraphY. The panel texts are built with RealText and NumText and keep those functions' number
 * formatting.
 */
#include "propagation/mufgraph_calc.h"

#include <cmath>
#include <cstdlib>

#include "propagation/model.h"
#include "propagation/readout.h"
#include "util/basic.h"

namespace tav {

// The frequency is made whole by Cint before it is scaled, so the curve moves in 4-pixel steps. If
// Cint gives 14, y is |170 - 56| = 114.
int GraphY(float mhz) { return std::abs(170 - 4 * static_cast<int>(Cint(mhz))); }

// Hour 0 sits at x 105 and hour 24 at 105 + 336 = 441.
int GraphX(int hour) { return 105 + 14 * hour; }

std::vector<GraphPoint> GraphCurve(const HourValues& values) {
  std::vector<GraphPoint> points;
  // Two lead-in points plus 25 hourly points make the 27 reserved.
  points.reserve(27);
  // The lead-in uses hour 24's height, so the curve enters the frame at the level where it ends.
  const int last = GraphY(values[24]);
  points.push_back({100, last});
  points.push_back({105, last});
  for (int h = 0; h <= 24; ++h) points.push_back({GraphX(h), GraphY(values[h])});
  return points;
}

GraphValues ComputeGraph(float targetLat, float targetLon, float userLat, float userLon, float month, float day,
                         float sunspots) {
  GraphValues g;
  // Hour 24 is a model call of its own with the hour passed as a float, not a reuse of hour 0.
  for (int h = 0; h <= 24; ++h) {
    const MufLuf r =
        PredictMufLuf(targetLat, targetLon, userLat, userLon, month, day, static_cast<float>(h), sunspots);
    g.muf[h] = r.muf;
    g.luf[h] = r.luf;
  }
  return g;
}

std::string LatitudeText(float latitude) {
  // Latitude 0 reads S because the test is strictly greater, while LongitudeText's >= sends
  // longitude 0 to E.
  return RealText(std::fabs(latitude)) + "\xF8" + (latitude > 0 ? "N" : "S");
}

std::string LongitudeText(float longitude) {
  return RealText(std::fabs(longitude)) + "\xF8" + (longitude >= 0 ? "E" : "W");
}

GraphRange PathRange(float userLat, float userLon, float targetLat, float targetLon) {
  const RangeAz r = RangeAzimuth(userLat, userLon, targetLat, targetLon);
  // The model's range unit is the statute mile (half the globe is 12427.38
  // of them, 20000 km); kilometres are miles times 1.609344.
  return {Cint(r.range * 1.609344f), Cint(r.range), Cint(r.azimuth)};
}

std::string GraphDateText(int month, int day) {
  static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  // A month outside 1 to 12 gives an empty name, so the text starts with the blank. Month 3 takes
  // the three letters at offset 6.
  std::string name = month >= 1 && month <= 12 ? std::string(kMonths + 3 * (month - 1), 3) : std::string();
  return name + " " + NumText(day);
}

}  // namespace tav
