#include "propagation/model.h"

#include <cmath>

namespace tav {
namespace {

// The model's own value of pi, not the library constant.
constexpr float kPi = 3.141593f;
constexpr float kDeg = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = kPi / 2.0f;

constexpr float kEarthRadius = 6364.0f;   // km
constexpr float kFLayerHeight = 300.0f;   // km, hop geometry
constexpr float kELayerHeight = 110.0f;   // km, E-layer obliquity
constexpr float kMinHopElevation = 6.5f;  // degrees
constexpr float kMinElevation = 18.0f;    // degrees

// Nearest pole position the geometry can divide by.
constexpr float kPoleLat = 89.999f;

float Sgn(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

float Clamp1(float x) { return x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x); }

float NudgePole(float lat) {
  if (lat > kPoleLat) return kPoleLat;
  if (lat < -kPoleLat) return -kPoleLat;
  return lat;
}

// 1.5708 - ATN(x / SQR(1 - x^2)), the range/azimuth form of arc cosine.
float InvCos(float x) {
  if (x <= -1.0f) return kPi;
  return 1.5708f - std::atan(x / std::sqrt(1.0f - x * x));
}

}  // namespace

float ArcSin(float x) {
  if (std::fabs(x) >= 0.999999f) return Sgn(x) * (2.0f * std::atan(1.0f));
  return std::atan(x / std::sqrt(1.0f - x * x));
}

float ArcCos(float x) { return 2.0f * std::atan(1.0f) - ArcSin(x); }

int SunspotsFromFlux(int flux) {
  const float f = static_cast<float>(flux);
  const float s = 1.797429f * f - 0.003384356f * f * f - 103.7767f + 4.525515e-6f * f * f * f;
  // Halves go to the even neighbour (the default rounding mode).
  return static_cast<int>(std::nearbyint(s));
}

RangeAz RangeAzimuth(float userLat, float userLon, float targetLat, float targetLon) {
  // The same point: single precision may leave h a hair below 1, which would
  // show a range of a few km in some arbitrary direction.
  if (userLat == targetLat && std::fmod(targetLon - userLon, 360.0f) == 0.0f) return {0.0f, 0.0f};
  const float pu = userLat * kDeg, lu = userLon * kDeg;
  const float pt = targetLat * kDeg, lt = targetLon * kDeg;
  float h = std::sin(pu) * std::sin(pt) + std::cos(pu) * std::cos(pt) * std::cos(lt - lu);
  if (h <= -1.0f) h = -1.0f;
  if (h >= 1.0f) return {0.0f, 0.0f};
  const float d = InvCos(h);
  RangeAz out;
  out.range = d / kPi * 12427.38f;
  const float denom = std::sin(d) * std::cos(pu);
  float a;
  if (denom != 0.0f) {
    a = (std::sin(pt) - std::sin(pu) * h) / denom;
  } else {
    // User at a pole: every path leaves due south (north pole) or north.
    a = pu > 0.0f ? -1.0f : 1.0f;
  }
  float bearing;
  if (a >= 1.0f) bearing = 0.0f;
  else if (a > -1.0f) bearing = InvCos(a);
  else bearing = kPi;
  out.azimuth = bearing * 180.0f / kPi;
  if (std::sin(lt - lu) < 0.0f) out.azimuth = 360.0f - out.azimuth;
  return out;
}

MufLuf PredictMufLuf(float fromLat, float fromLon, float toLat, float toLon,
                     float month, float day, float utcHour, float sunspots) {
  MufLuf out;  // 100 MHz, 0 MHz, one hop

  // West-positive radians.
  const float l1 = NudgePole(fromLat) * kDeg, L1 = -fromLon * kDeg;
  const float l2 = NudgePole(toLat) * kDeg, L2 = -toLon * kDeg;
  const float sinl1 = std::sin(l1), cosl1 = std::cos(l1);
  const float sinl2 = std::sin(l2), cosl2 = std::cos(l2);

  const float cosD = sinl1 * sinl2 + cosl1 * cosl2 * std::cos(L2 - L1);
  const float D = ArcCos(cosD);
  if (!(D > 0.0f)) return out;  // zero-length path (or unusable input)
  const float sinD = std::sin(D), cosDD = std::cos(D);

  // Longest hop at the lowest take-off angle, about 2645 km.
  const float i = ArcSin(std::cos(kMinHopElevation * kDeg) * kEarthRadius /
                         (kEarthRadius + kFLayerHeight)) * kRadToDeg;
  const float theta = 180.0f - i - 90.0f - kMinHopElevation;
  const float maxHop = 2.0f * theta * kEarthRadius / kRadToDeg;
  const int hops = static_cast<int>(kEarthRadius * D / maxHop) + 1;
  out.hops = hops;
  const float fhops = static_cast<float>(hops);

  // E-layer obliquity factor, one value for the whole path.
  const float ea = D / (fhops + 1.0f);
  float elev = std::atan(1.0f / std::tan(ea) -
                         kEarthRadius / ((kEarthRadius + kFLayerHeight) * std::sin(ea)));
  if (elev < kMinElevation * kDeg) elev = kMinElevation * kDeg;
  const float ce = std::cos(elev) * kEarthRadius / (kEarthRadius + kELayerHeight);
  const float secE = 1.0f / std::sqrt(1.0f - ce * ce);

  // Season; N is minus the solar declination.
  const float Y = ((month - 1.0f) * 30.4f + 10.0f + day) * 0.0172f;
  const float N = 0.409f * std::cos(Y);
  const float sinN = std::sin(N), cosN = std::cos(N);
  const float noonShift = 0.13f * (std::sin(Y) + 1.2f * std::sin(2.0f * Y));

  // Direction of the path at the "to" end. Exactly antipodal points make it
  // 0/0; any direction is a great circle between them then.
  const float cosAz = Clamp1((sinl1 - cosDD * sinl2) / (sinD * cosl2));
  const float lonSign = Sgn(std::sin(L1 - L2));

  // Hop-length factor, the same for every hop.
  float x = 2.5f * D / fhops;
  if (x > kHalfPi) x = kHalfPi;
  const float s = std::sin(x);
  const float Kh = 1.0f + 2.5f * std::sqrt(std::fabs(s)) * s;

  const float ssnFactor = sunspots / 250.0f + 1.0f;
  const float hemiFactor = 1.0f + 0.1f * (1.0f - Sgn(l1) * Sgn(l2));
  const float eBase = 0.00544f * sunspots + 3.4f;
  const float t = utcHour;

  // Kept across hops as the model defines; read only when dayLen is not 0.
  float rise = 0.0f, set = 0.0f, tt = 0.0f, sunAngle = 0.0f;

  for (int k = 1; k <= hops; ++k) {
    // Control point in the middle of hop k, measured from the "to" end.
    const float f = (static_cast<float>(k) - 0.5f) / fhops;
    const float Df = D * f;
    const float cosDf = std::cos(Df), sinDf = std::sin(Df);
    const float sinLatC = Clamp1(cosDf * sinl2 + sinDf * cosl2 * cosAz);
    const float dlDenom = std::sqrt(1.0f - sinLatC * sinLatC) * cosl2;
    // At a pole the longitude of the control point does not matter.
    const float cosDL = dlDenom != 0.0f ? (cosDf - sinLatC * sinl2) / dlDenom : 1.0f;
    float LonC = lonSign * ArcCos(cosDL) + L2;
    if (LonC < 0.0f) LonC += kTwoPi;
    if (LonC >= kTwoPi) LonC -= kTwoPi;
    const float LatC = kHalfPi - ArcCos(sinLatC);

    float Tnoon = LonC * 3.82f + 12.0f + noonShift;
    if (Tnoon > 24.0f) Tnoon -= 24.0f;

    float dayLen = 0.0f, fc = 0.0f, cz = 0.0f;
    const float cosNoon = std::cos(LatC + N);
    if (cosNoon > -0.26f) {
      const float q = (sinN * std::sin(LatC) - 0.26f) / (cosN * std::cos(LatC) + 0.001f);
      dayLen = 12.0f - std::atan(q / std::sqrt(std::fabs(1.0f - q * q))) * 7.639437f;
    }
    // A span that rounds to nothing is polar night as well.
    if (dayLen > 0.0f) {
      rise = Tnoon - dayLen / 2.0f;
      if (rise < 0.0f) rise += 24.0f;
      set = Tnoon + dayLen / 2.0f;
      if (set > 24.0f) set -= 24.0f;
      cz = std::fabs(cosNoon);
      float w = std::pow(cz, 9.600001f) * 9.7f;
      if (w < 0.1f) w = 0.1f;

      bool night;
      if (set >= rise) night = !((t - rise) * (set - t) > 0.0f);
      else night = (t - set) * (rise - t) > 0.0f;

      const float u = kPi * w / dayLen;
      const float u2 = u * u + 1.0f;
      const float decay = std::exp(-dayLen / w) + 1.0f;
      if (night) {
        tt = set > t ? t + 24.0f : t;
        fc = decay * std::exp((set - tt) / 2.0f) / u2 * cz * u;
        sunAngle = 0.0f;
      } else {
        tt = rise > t ? t + 24.0f : t;
        const float g = (tt - rise) * kPi / dayLen;
        fc = (std::sin(g) + (std::exp((rise - tt) / w) - std::cos(g)) * u) / u2 * cz;
        const float fmin = decay * std::exp((dayLen - 24.0f) / 2.0f) / u2 * cz * u;
        if (fc < fmin) fc = fmin;
        sunAngle = g;
      }
    } else {
      dayLen = 0.0f;
      fc = 0.0f;
    }

    // Hop MUF.
    float m = ssnFactor * std::sqrt(58.0f * std::sqrt(fc) + 6.0f);
    m = m * (1.0f - 0.1f * std::exp((dayLen - 24.0f) / 3.0f));
    m = m * hemiFactor;
    m = m * (1.0f - (0.1f * Sgn(std::fabs(std::sin(LatC)) - std::cos(LatC)) + 0.1f));
    m = m * Kh;
    if (out.muf > m) out.muf = m;

    // Hop LUF.
    float p = 0.2f;
    if (dayLen != 0.0f && dayLen * sunAngle != 0.0f) {
      const float v = std::sin((tt - rise) * kPi / dayLen) * cz;
      if (v > 0.174f) p = std::pow(v, 0.3f);
      else p = std::pow(ArcCos(v) * 180.0f / kPi - 76.0f, -0.4f);
    }
    const float E = eBase * p * secE;
    float Lh;
    if (E > 7.0f) {
      const float r = 1.33f * E - 3.31f;
      Lh = r * r / 7.0f;
    } else {
      Lh = 0.91f * E - 0.37f;
    }
    if (out.luf < Lh) out.luf = Lh;
  }
  return out;
}

}  // namespace tav
