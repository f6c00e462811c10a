#include "propagation/terminator.h"

#include <algorithm>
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

SunPos SunPosition(Instant t) {
  constexpr double kRad = 3.14159265358979323846 / 180;
  const double jd = static_cast<double>(t.time_since_epoch().count()) / 86400000.0 + 2440587.5;
  const double jc = (jd - 2451545.0) / 36525.0;  // Julian centuries from J2000.0
  const double meanLon = std::fmod(280.46646 + jc * (36000.76983 + jc * 0.0003032), 360.0);
  const double anomaly = 357.52911 + jc * (35999.05029 - 0.0001537 * jc);
  const double ecc = 0.016708634 - jc * (0.000042037 + 0.0000001267 * jc);
  const double centre = std::sin(anomaly * kRad) * (1.914602 - jc * (0.004817 + 0.000014 * jc)) +
                        std::sin(2 * anomaly * kRad) * (0.019993 - 0.000101 * jc) +
                        std::sin(3 * anomaly * kRad) * 0.000289;
  const double node = (125.04 - 1934.136 * jc) * kRad;
  const double apparentLon = meanLon + centre - 0.00569 - 0.00478 * std::sin(node);
  const double meanObliquity = 23 + (26 + (21.448 - jc * (46.815 + jc * (0.00059 - jc * 0.001813))) / 60) / 60;
  const double obliquity = (meanObliquity + 0.00256 * std::cos(node)) * kRad;
  const double declination = std::asin(std::sin(obliquity) * std::sin(apparentLon * kRad));
  const double y = std::pow(std::tan(obliquity / 2), 2);
  const double l0 = meanLon * kRad, m = anomaly * kRad;
  const double equationMinutes =
      4 / kRad *
      (y * std::sin(2 * l0) - 2 * ecc * std::sin(m) + 4 * ecc * y * std::sin(m) * std::cos(2 * l0) -
       0.5 * y * y * std::sin(4 * l0) - 1.25 * ecc * ecc * std::sin(2 * m));
  // Apparent noon where the sun stands: UTC + longitude/15 + equation of time = 12.
  const double utcMinutes = std::fmod(jd + 0.5, 1.0) * 1440;
  const double lon = std::remainder(-(utcMinutes - 720 + equationMinutes) / 4, 360.0);
  SunPos s;
  s.declination = static_cast<float>(declination);
  s.longitude = static_cast<float>(lon * kRad);
  s.cosDecl = static_cast<float>(std::cos(declination));
  s.sinDecl = static_cast<float>(std::sin(declination));
  s.cosLon = static_cast<float>(std::cos(lon * kRad));
  s.sinLon = static_cast<float>(std::sin(lon * kRad));
  return s;
}

double SolarElevation(const SunPos& s, double latitude, double longitude) {
  constexpr double kRad = 3.14159265358979323846 / 180;
  const double h = std::sin(latitude * kRad) * s.sinDecl +
                   std::cos(latitude * kRad) * s.cosDecl * std::cos(longitude * kRad - s.longitude);
  return std::asin(std::clamp(h, -1.0, 1.0)) / kRad;
}

float Atan2(float a, float b) {
  if (std::fabs(a) < 0.00001f) return Sgn(b) * kHalfPi;
  if (std::fabs(b) < 0.00001f) return (1.0f - Sgn(a)) * kHalfPi;
  if (b >= 0 && a > 0) return std::atan(b / a);
  if (b >= 0) return kHalfPi - std::atan(a / b);
  if (a > 0) return std::atan(b / a);
  return -kHalfPi - std::atan(a / b);
}

MapXY CirclePoint(const SunPos& s, int i, float userLongitude, float distance) {
  const float rad = static_cast<float>(i) * kPi / 180.0f;
  const float ci = std::cos(rad), si = std::sin(rad);
  const float d = distance * kPi / 180.0f;
  const float cd = std::cos(d), sd = std::sin(d);
  // The sub-solar point times cos d, plus sin d times the unit vector at
  // bearing i: north (-sin decl cos lon, -sin decl sin lon, cos decl) and
  // east (-sin lon, cos lon, 0).
  const float px = s.cosDecl * s.cosLon * cd - sd * (s.sinDecl * s.cosLon * ci + s.sinLon * si);
  const float py = s.cosDecl * s.sinLon * cd - sd * (s.sinDecl * s.sinLon * ci - s.cosLon * si);
  const float pz = s.sinDecl * cd + sd * s.cosDecl * ci;
  MapXY p;
  p.y = ArcSin(std::clamp(pz, -1.0f, 1.0f)) * 180.0f / kPi;
  p.x = WrapMapLon(Atan2(px, py) * 180.0f / kPi - userLongitude);
  return p;
}

MapXY TerminatorPoint(const SunPos& s, int i, float userLongitude) { return CirclePoint(s, i, userLongitude, 90.0f); }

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
  for (int i = 1; i <= 364; ++i) line.Add(CirclePoint(sun, i, userLongitude, 90.0f + static_cast<float>(dusk)));
  return line.Finish();
}

}  // namespace tav
