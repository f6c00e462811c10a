#pragma once
// Closed-form sky-wave model: maximum and lowest usable frequency of a path,
// the great-circle range and azimuth, and the flux to sunspot conversion.
// The geometry runs in double precision: near-antipodal and near-polar
// paths lose whole MHz in single precision. Every function is pure and
// allocation-free.
// Latitudes north positive, longitudes east positive, all in degrees.

namespace tav {

struct MufLuf {
  float muf = 100.0f;  // MHz, lowest hop MUF
  float luf = 0.0f;    // MHz, highest hop LUF
  int hops = 1;        // F-layer hops of the path
};

// month 1-12 and day 1-31 as reals, utcHour 0-24, sunspots typically 0-200.
// The end points may be given in either order. A path shorter than the
// model resolves (about 9 km) gives muf 100, luf 0, one hop.
MufLuf PredictMufLuf(float fromLat, float fromLon, float toLat, float toLon,
                     float month, float day, float utcHour, float sunspots);

// Sunspot number for a solar flux; the fit is meant for flux 65-245.
int SunspotsFromFlux(int flux);

struct RangeAz {
  float range = 0.0f;    // range units: 12427.38 for half the globe
  float azimuth = 0.0f;  // degrees clockwise from north, user towards target
};

RangeAz RangeAzimuth(float userLat, float userLon, float targetLat, float targetLon);

// Inverse sine and cosine in radians; |x| >= 0.999999 is taken as +-1.
float ArcSin(float x);
float ArcCos(float x);

}  // namespace tav
