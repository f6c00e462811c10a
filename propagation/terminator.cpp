#include "propagation/terminator.h"

#include <cmath>

#include "propagation/model.h"

namespace tav {
namespace {

const float kPi = 4.0f * std::atan(1.0f);
const float kHalfPi = 2.0f * std::atan(1.0f);

float Sgn(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

// Longitude relative to the map centre, into -180..180.
float WrapMapLon(float lon) {
  if (std::fabs(lon) > 180.0f) lon -= 360.0f * Sgn(lon);
  return lon;
}

}  // namespace

SunPos SunPosition(int month, int day, float utcHours, int utcOffset, float userLongitude) {
  SunPos s;
  const float y = (static_cast<float>(month - 1) * 30.4f + 10.0f + static_cast<float>(day)) * 0.0172f;
  s.declination = -0.3245f * std::cos(y);
  float standard = utcHours + static_cast<float>(utcOffset);
  if (standard < 0) standard += 24.0f;
  if (standard >= 24.0f) standard -= 24.0f;
  const float noon = 12.0f + 0.13f * std::sin(y) + 0.156f * std::sin(2.0f * y);
  s.longitude = -(standard - noon) * 2.0f * kPi / 24.0f + userLongitude * kPi / 180.0f;
  s.cosDecl = std::cos(s.declination);
  s.sinDecl = std::sin(s.declination);
  s.cosLon = std::cos(s.longitude);
  s.sinLon = std::sin(s.longitude);
  return s;
}

float Atan2(float a, float b) {
  if (std::fabs(a) < 0.00001f) return Sgn(b) * kHalfPi;
  if (std::fabs(b) < 0.00001f) return (1.0f - Sgn(a)) * kHalfPi;
  if (b >= 0 && a > 0) return std::atan(b / a);
  if (b >= 0) return kHalfPi - std::atan(a / b);
  if (a > 0) return std::atan(b / a);
  return -kHalfPi - std::atan(a / b);
}

MapXY TerminatorPoint(const SunPos& s, int i, float userLongitude) {
  const float rad = static_cast<float>(i) * kPi / 180.0f;
  const float ci = std::cos(rad), si = std::sin(rad);
  const float px = -(s.sinDecl * s.cosLon * ci + s.sinLon * si);
  const float py = -(s.sinDecl * s.sinLon * ci - s.cosLon * si);
  const float pz = s.cosDecl * ci;
  MapXY p;
  p.y = ArcSin(pz) * 180.0f / kPi;
  p.x = WrapMapLon(Atan2(px, py) * 180.0f / kPi - userLongitude);
  return p;
}

MapXY SubSolarPoint(const SunPos& s, float userLongitude) {
  MapXY p;
  p.y = s.declination * 180.0f / kPi;
  float x = WrapMapLon(Atan2(s.cosDecl * s.cosLon, s.cosDecl * s.sinLon) * 180.0f / kPi - userLongitude);
  if (x > 178.0f) x = 178.0f;
  if (x < -178.0f) x = -178.0f;
  p.x = x;
  return p;
}

void EdgeSplitter::Add(MapXY p) {
  current_.push_back(p);
  if (current_.size() < 2) return;
  const MapXY prev = current_[current_.size() - 2];
  if (std::fabs(p.x - prev.x) <= 60.0f) return;
  current_.back().x = Sgn(prev.x) * 185.0f;
  done_.push_back(std::move(current_));
  current_ = {MapXY{Sgn(p.x) * 185.0f, p.y}, p};
}

std::vector<Polyline> EdgeSplitter::Finish() {
  if (!current_.empty()) done_.push_back(std::move(current_));
  current_.clear();
  return std::move(done_);
}

std::vector<Polyline> TerminatorLines(const SunPos& sun, float userLongitude) {
  EdgeSplitter line;
  for (int i = 1; i <= 363; ++i) line.Add(TerminatorPoint(sun, i, userLongitude));
  return line.Finish();
}

std::vector<Polyline> DuskLines(const SunPos& sun, float userLongitude, int dusk) {
  EdgeSplitter line;
  for (int i = 1; i <= 364; ++i) {
    MapXY p = TerminatorPoint(sun, i, userLongitude);
    p.x += static_cast<float>(i < 180 ? dusk : -dusk);
    p.y += static_cast<float>(dusk);
    line.Add(p);
  }
  return line.Finish();
}

std::vector<MapXY> NightSeeds(const SunPos& shifted, float userLongitude, bool firstHalf, bool sunNorth) {
  const float near = sunNorth ? -2.0f : 2.0f, far = sunNorth ? -7.0f : 7.0f;
  std::vector<MapXY> seeds;
  const int first = firstHalf ? 1 : 180, last = firstHalf ? 180 : 363;
  for (int i = first; i <= last; i += 10) {
    const MapXY p = TerminatorPoint(shifted, i, userLongitude);
    seeds.push_back({p.x, p.y + near});
    seeds.push_back({p.x, p.y + far});
  }
  return seeds;
}

}  // namespace tav
