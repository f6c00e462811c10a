#pragma once
// The MUF graph: MUF and LUF of every UTC hour of one day for the path from
// the user to a target, on the 640 x 200 screen.
#include <string_view>

#include "display/display.h"

namespace tav {

// The fixed part of the picture: frame, scale, grid, key and hour scale.
void DrawGraphAxes(GraphicsScreen& g);

// targetLongitude as the direction list keeps it (west positive); month and
// day as the two-character texts of the date. Draws, waits for a key and
// returns to the text screen.
void ShowMufGraph(const PictureDesk& pics, std::string_view targetName, double targetLongitude, double targetLatitude,
                  std::string_view monthText, std::string_view dayText, float sunspots);

}  // namespace tav
