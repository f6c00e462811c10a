/*
 * Finds the broadcast band in metres for a frequency in kHz: first a search of a fixed table of
 * thirteen short-wave ranges, then, outside them, the wavelength 300000 / kHz in whole metres.
 * BandText stores the band's magnitude without its sign.
 */
#include "log/band.h"

#include <cmath>

#include "util/basic.h"

namespace tav {

const std::array<BandRange, 13>& BandTable() {
  static const std::array<BandRange, 13> table = {{
      {2300, 2500, 120},
      {3200, 3400, 90},
      {3900, 4000, 75},
      {4750, 5060, 60},
      {5950, 6200, 49},
      {7100, 7300, 41},
      {9500, 9900, 31},
      {11650, 12050, 25},
      {13600, 13800, 22},
      {15100, 15600, 19},
      {17550, 17900, 16},
      {21450, 21850, 13},
      {25600, 26800, 11},
  }};
  return table;
}

// For example, 5000 kHz lies in 4750-5060 and gives 60, while 1000 kHz is in no range and gives
// 300000 / 1000 = 300.
int BandFromFrequency(double kHz) {
  for (const BandRange& b : BandTable())
    if (b.from <= kHz && kHz <= b.to) return b.metres;
  // A NaN fails the comparison and so also returns 0.
  if (!(kHz >= 0.5) || kHz > 1e9) return 0;  // no wavelength, or none of a whole metre
  const long n = Cint(kHz);
  if (n < 1) return 0;
  // Wavelength rounded to the nearest metre, halves up.
  return static_cast<int>(std::floor(300000.0 / static_cast<double>(n) + 0.5));
}

std::string BandText(int metres) { return PadTo(std::to_string(metres < 0 ? -metres : metres), 5); }

}  // namespace tav
