#pragma once
// The plotted MUF map's sweep, apart from the screen: the order of the
// rows, the cells of a row, the colour of each cell and the running
// extremes. The drawing code hands in the screen's operations.
#include <cmath>
#include <string>
#include <vector>

#include "propagation/model.h"

namespace tav {

// Colour of a MUF band (the MUF rounded down to whole MHz).
int FreqColour(int mhz);

// Line style of pattern 1-4 (solid, long dash, dash-dot, dotted).
unsigned short PatternStyle(int pattern);

// Latitude rows, the user's own hemisphere first: 90 down to -90 in steps
// of 2, or -90 up to 90 for a user south of the equator.
std::vector<int> MufMapRows(bool userSouth);

// The absolute longitudes of a row's cells: -179 on in steps of the
// resolution, up to 190.
std::vector<int> MufMapColumns(int resolution);

struct MufMapInputs {
  float userLat = 0, userLon = 0;  // degrees, east positive
  float month = 1, day = 1, utcHour = 0, sunspots = 0;
  int resolution = 10;
};

struct MufExtremes {
  float highestMuf = 0;
  float lowestLuf = 99;
};

// "lowLUF/highMUF Mhz    " with both cut to two decimals.
std::string MufReadout(float luf, float muf);

// One row: the pen starts at the left edge; each cell's MUF colours the
// segment that ends at the cell. A row that runs past the right edge of the
// map (x falls below the row's first x) is finished to the edge and carried
// on from the left edge, once. screen needs:
//   bool Cancelled()                    ESC pressed; asked before every cell
//   float MapLon(float longitude)       map x of an absolute longitude
//   void MoveTo(float x, float y)
//   void LineTo(float x, float y, int colour)   with the pattern's style
// Returns false when cancelled.
template <class Screen>
bool SweepMufRow(int latitude, const MufMapInputs& in, const std::vector<int>& columns, MufExtremes& ex,
                 Screen& screen) {
  const float y = static_cast<float>(latitude);
  screen.MoveTo(screen.MapLon(-180.0f), y);
  bool wrapped = false;
  float firstX = 0;
  if (screen.Cancelled()) return false;
  for (const int lon : columns) {
    if (screen.Cancelled()) return false;
    const MufLuf r = PredictMufLuf(y, static_cast<float>(lon), in.userLat, in.userLon, in.month, in.day,
                                   in.utcHour, in.sunspots);
    if (r.muf > ex.highestMuf) ex.highestMuf = r.muf;
    if (r.luf < ex.lowestLuf) ex.lowestLuf = r.luf;
    const float x = screen.MapLon(static_cast<float>(lon));
    if (lon == -179) firstX = x;
    const int colour = FreqColour(static_cast<int>(std::floor(r.muf)));
    if (x < firstX && !wrapped) {
      screen.LineTo(180.0f, y, colour);
      screen.MoveTo(-180.0f, y);
      wrapped = true;
    }
    screen.LineTo(x, y, colour);
  }
  return true;
}

}  // namespace tav
