/*
 * Holds the screen-free pieces of the plotted map: band colours, line styles, the order of rows
 * and columns, and the read-out text. SweepMufRow in the header combines them with the screen
 * operations its caller passes in.
 */
#include "propagation/mufmap_sweep.h"

#include "propagation/readout.h"

namespace tav {

int FreqColour(int mhz) {
  // Bands are four MHz wide from 1. A negative value, or anything from 29 up, falls through to the
  // last return.
  if (mhz == 0) return 15;
  if (mhz >= 1 && mhz <= 4) return 6;
  if (mhz >= 5 && mhz <= 8) return 10;
  if (mhz >= 9 && mhz <= 12) return 9;
  if (mhz >= 13 && mhz <= 16) return 11;
  if (mhz >= 17 && mhz <= 20) return 13;
  if (mhz >= 21 && mhz <= 24) return 5;
  if (mhz >= 25 && mhz <= 28) return 12;
  return 4;
}

unsigned short PatternStyle(int pattern) {
  switch (pattern) {
    case 2: return 0xF0F0;
    case 3: return 0xFAFA;
    case 4: return 0xAAAA;
    default: return 0xFFFF;
  }
}

std::vector<int> MufMapRows(bool userSouth) {
  std::vector<int> rows;
  // Gives 91 rows with both poles included: i 0 gives 90 (or -90) and i 90 gives -90 (or 90).
  for (int i = 0; i <= 90; ++i) rows.push_back(userSouth ? -90 + 2 * i : 90 - 2 * i);
  return rows;
}

std::vector<int> MufMapColumns(int resolution) {
  std::vector<int> cols;
  // A resolution below 1 is raised to 1 so the loop always advances.
  if (resolution < 1) resolution = 1;
  // Resolution 10 gives -179, -169 and so on up to 181, which is 37 columns. The last one passes
  // 180, and SweepMufRow's wrap handles it.
  for (int lon = -179; lon <= 190; lon += resolution) cols.push_back(lon);
  return cols;
}

std::string MufReadout(float luf, float muf) { return RealText(Round2(luf)) + "/" + RealText(Round2(muf)) + " Mhz    "; }

}  // namespace tav
