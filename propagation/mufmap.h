#pragma once
// The MUF world maps: the plotted map, which colours every cell of the
// world by the MUF of its path to the user, and the mouse map, which reads
// out MUF and LUF where the user clicks.
#include <string_view>

#include "display/display.h"

namespace tav {

// The world outline screen both maps draw on. False when no picture can
// be shown (the video error screen has been answered).
bool ShowMapBackground(const PictureDesk& pics, std::string_view videoChoice);

// The legend of the MUF colours, in the read-out font of the screen.
void DrawColourLegend(const PictureDesk& pics);

// date "MM-DD-YYYY"; resolution in degrees of longitude (1-50); pattern 1-4.
void PlotMufMap(const PictureDesk& pics, int resolution, float utcHour, float sunspots, int pattern, std::string_view date);
void MouseMufMap(const PictureDesk& pics, float utcHour, float sunspots, std::string_view date);

// ESC in a map: back to the text screen and the "User Canceled" alert.
void CancelMap(const PictureDesk& pics);

}  // namespace tav
