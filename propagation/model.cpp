#include "propagation/model.h"

#include <cmath>

namespace tav {
namespace {

// The model's own value of pi, not the library constant.
constexpr double kPi = 3.141593;
constexpr double kDeg = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kHalfPi = kPi / 2.0;

constexpr double kEarthRadius = 6364.0;   // km
constexpr double kFLayerHeight = 300.0;   // km, hop geometry
constexpr double kELayerHeight = 110.0;   // km, E-layer obliquity
constexpr double kMinHopElevation = 6.5;  // degrees
constexpr double kMinElevation = 18.0;    // degrees

// Nearest pole position the geometry can divide by.
constexpr double kPoleLat = 89.999;

double Sgn(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

double Clamp1(double x) { return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x); }

double NudgePole(double lat) {
  if (lat > kPoleLat) return kPoleLat;
  if (lat < -kPoleLat) return -kPoleLat;
  return lat;
}

double ArcSinD(double x) {
  if (std::fabs(x) >= 0.999999) return Sgn(x) * (2.0 * std::atan(1.0));
  return std::atan(x / std::sqrt(1.0 - x * x));
}

double ArcCosD(double x) { return 2.0 * std::atan(1.0) - ArcSinD(x); }

// 1.5708 - ATN(x / SQR(1 - x^2)), the range/azimuth form of arc cosine.
double InvCos(double x) {
  if (x <= -1.0) return kPi;
  return 1.5708 - std::atan(x / std::sqrt(1.0 - x * x));
}

}  // namespace

float ArcSin(float x) { return static_cast<float>(ArcSinD(x)); }

float ArcCos(float x) { return static_cast<float>(ArcCosD(x)); }

int SunspotsFromFlux(int flux) {
  const float f = static_cast<float>(flux);
  const float s = 1.797429f * f - 0.003384356f * f * f - 103.7767f + 4.525515e-6f * f * f * f;
  // Halves go to the even neighbour (the default rounding mode).
  return static_cast<int>(std::nearbyint(s));
}

RangeAz RangeAzimuth(float userLatF, float userLonF, float targetLatF, float targetLonF) {
  const double userLat = userLatF, userLon = userLonF, targetLat = targetLatF, targetLon = targetLonF;
  // The same point: rounding may leave h a hair below 1, which would show a
  // range of a few km in some arbitrary direction.
  if (userLat == targetLat && std::fmod(targetLon - userLon, 360.0) == 0.0) return {0.0f, 0.0f};
  const double pu = userLat * kDeg, lu = userLon * kDeg;
  const double pt = targetLat * kDeg, lt = targetLon * kDeg;
  double h = std::sin(pu) * std::sin(pt) + std::cos(pu) * std::cos(pt) * std::cos(lt - lu);
  // The model's pi lies a little above the true one, so an exact antipode
  // lands a hair inside -1; it is half the globe all the same.
  if (h <= -1.0 + 1e-12) h = -1.0;
  if (h >= 1.0) return {0.0f, 0.0f};
  const double d = InvCos(h);
  RangeAz out;
  out.range = static_cast<float>(d / kPi * 12427.38);
  const double denom = std::sin(d) * std::cos(pu);
  double a;
  if (denom != 0.0) {
    a = (std::sin(pt) - std::sin(pu) * h) / denom;
  } else {
    // User at a pole: every path leaves due south (north pole) or north.
    a = pu > 0.0 ? -1.0 : 1.0;
  }
  double bearing;
  if (a >= 1.0) bearing = 0.0;
  else if (a > -1.0) bearing = InvCos(a);
  else bearing = kPi;
  double azimuth = bearing * 180.0 / kPi;
  if (std::sin(lt - lu) < 0.0) azimuth = 360.0 - azimuth;
  out.azimuth = static_cast<float>(azimuth);
  return out;
}

MufLuf PredictMufLuf(float fromLat, float fromLon, float toLat, float toLon,
                     float month, float day, float utcHour, float sunspots) {
  MufLuf out;  // 100 MHz, 0 MHz, one hop
  double muf = out.muf, luf = out.luf;

  // West-positive radians.
  const double l1 = NudgePole(fromLat) * kDeg, L1 = -fromLon * kDeg;
  const double l2 = NudgePole(toLat) * kDeg, L2 = -toLon * kDeg;
  const double sinl1 = std::sin(l1), cosl1 = std::cos(l1);
  const double sinl2 = std::sin(l2), cosl2 = std::cos(l2);

  const double cosD = sinl1 * sinl2 + cosl1 * cosl2 * std::cos(L2 - L1);
  const double D = ArcCosD(cosD);
  if (!(D > 0.0)) return out;  // zero-length path (or unusable input)
  const double sinD = std::sin(D), cosDD = std::cos(D);

  // Longest hop at the lowest take-off angle, about 2645 km.
  const double i = ArcSinD(std::cos(kMinHopElevation * kDeg) * kEarthRadius /
                         (kEarthRadius + kFLayerHeight)) * kRadToDeg;
  const double theta = 180.0 - i - 90.0 - kMinHopElevation;
  const double maxHop = 2.0 * theta * kEarthRadius / kRadToDeg;
  const int hops = static_cast<int>(kEarthRadius * D / maxHop) + 1;
  out.hops = hops;
  const double fhops = static_cast<double>(hops);

  // E-layer obliquity factor, one value for the whole path.
  const double ea = D / (fhops + 1.0);
  double elev = std::atan(1.0 / std::tan(ea) -
                         kEarthRadius / ((kEarthRadius + kFLayerHeight) * std::sin(ea)));
  if (elev < kMinElevation * kDeg) elev = kMinElevation * kDeg;
  const double ce = std::cos(elev) * kEarthRadius / (kEarthRadius + kELayerHeight);
  const double secE = 1.0 / std::sqrt(1.0 - ce * ce);

  // Season; N is minus the solar declination.
  const double Y = ((month - 1.0) * 30.4 + 10.0 + day) * 0.0172;
  const double N = 0.409 * std::cos(Y);
  const double sinN = std::sin(N), cosN = std::cos(N);
  const double noonShift = 0.13 * (std::sin(Y) + 1.2 * std::sin(2.0 * Y));

  // Direction of the path at the "to" end. Exactly antipodal points make it
  // 0/0; any direction is a great circle between them then.
  const double cosAz = Clamp1((sinl1 - cosDD * sinl2) / (sinD * cosl2));
  const double lonSign = Sgn(std::sin(L1 - L2));

  // Hop-length factor, the same for every hop.
  double x = 2.5 * D / fhops;
  if (x > kHalfPi) x = kHalfPi;
  const double s = std::sin(x);
  const double Kh = 1.0 + 2.5 * std::sqrt(std::fabs(s)) * s;

  const double ssnFactor = sunspots / 250.0 + 1.0;
  const double hemiFactor = 1.0 + 0.1 * (1.0 - Sgn(l1) * Sgn(l2));
  const double eBase = 0.00544 * sunspots + 3.4;
  const double t = utcHour;

  // Kept across hops as the model defines; read only when dayLen is not 0.
  double rise = 0.0, set = 0.0, tt = 0.0, sunAngle = 0.0;

  for (int k = 1; k <= hops; ++k) {
    // Control point in the middle of hop k, measured from the "to" end.
    const double f = (static_cast<double>(k) - 0.5) / fhops;
    const double Df = D * f;
    const double cosDf = std::cos(Df), sinDf = std::sin(Df);
    const double sinLatC = Clamp1(cosDf * sinl2 + sinDf * cosl2 * cosAz);
    const double dlDenom = std::sqrt(1.0 - sinLatC * sinLatC) * cosl2;
    // At a pole the longitude of the control point does not matter.
    const double cosDL = dlDenom != 0.0 ? (cosDf - sinLatC * sinl2) / dlDenom : 1.0;
    double LonC = lonSign * ArcCosD(cosDL) + L2;
    if (LonC < 0.0) LonC += kTwoPi;
    if (LonC >= kTwoPi) LonC -= kTwoPi;
    const double LatC = kHalfPi - ArcCosD(sinLatC);

    double Tnoon = LonC * 3.82 + 12.0 + noonShift;
    if (Tnoon > 24.0) Tnoon -= 24.0;

    double dayLen = 0.0, fc = 0.0, cz = 0.0;
    const double cosNoon = std::cos(LatC + N);
    if (cosNoon > -0.26) {
      const double q = (sinN * std::sin(LatC) - 0.26) / (cosN * std::cos(LatC) + 0.001);
      dayLen = 12.0 - std::atan(q / std::sqrt(std::fabs(1.0 - q * q))) * 7.639437;
    }
    // A span that rounds to nothing is polar night as well.
    if (dayLen > 0.0) {
      rise = Tnoon - dayLen / 2.0;
      if (rise < 0.0) rise += 24.0;
      set = Tnoon + dayLen / 2.0;
      if (set > 24.0) set -= 24.0;
      cz = std::fabs(cosNoon);
      double w = std::pow(cz, 9.600001) * 9.7;
      if (w < 0.1) w = 0.1;

      bool night;
      if (set >= rise) night = !((t - rise) * (set - t) > 0.0);
      else night = (t - set) * (rise - t) > 0.0;

      const double u = kPi * w / dayLen;
      const double u2 = u * u + 1.0;
      const double decay = std::exp(-dayLen / w) + 1.0;
      if (night) {
        tt = set > t ? t + 24.0 : t;
        fc = decay * std::exp((set - tt) / 2.0) / u2 * cz * u;
        sunAngle = 0.0;
      } else {
        tt = rise > t ? t + 24.0 : t;
        const double g = (tt - rise) * kPi / dayLen;
        fc = (std::sin(g) + (std::exp((rise - tt) / w) - std::cos(g)) * u) / u2 * cz;
        const double fmin = decay * std::exp((dayLen - 24.0) / 2.0) / u2 * cz * u;
        if (fc < fmin) fc = fmin;
        sunAngle = g;
      }
    } else {
      dayLen = 0.0;
      fc = 0.0;
    }

    // Hop MUF.
    double m = ssnFactor * std::sqrt(58.0 * std::sqrt(fc) + 6.0);
    m = m * (1.0 - 0.1 * std::exp((dayLen - 24.0) / 3.0));
    m = m * hemiFactor;
    m = m * (1.0 - (0.1 * Sgn(std::fabs(std::sin(LatC)) - std::cos(LatC)) + 0.1));
    m = m * Kh;
    if (muf > m) muf = m;

    // Hop LUF.
    double p = 0.2;
    if (dayLen != 0.0 && dayLen * sunAngle != 0.0) {
      const double v = std::sin((tt - rise) * kPi / dayLen) * cz;
      if (v > 0.174) p = std::pow(v, 0.3);
      else p = std::pow(ArcCosD(v) * 180.0 / kPi - 76.0, -0.4);
    }
    const double E = eBase * p * secE;
    double Lh;
    if (E > 7.0) {
      const double r = 1.33 * E - 3.31;
      Lh = r * r / 7.0;
    } else {
      Lh = 0.91 * E - 0.37;
    }
    if (luf < Lh) luf = Lh;
  }
  out.muf = static_cast<float>(muf);
  out.luf = static_cast<float>(luf);
  return out;
}

}  // namespace tav
