#pragma once
// The MUF world maps: the plotted map, which colours every cell of the
// world by the MUF of its path to the user, and the mouse map, which reads
// out MUF and LUF where the user clicks.
#include <string_view>

#include "state/state.h"

namespace tav {

// The world outline screen both maps draw on. False when no picture can
// be shown (the video error screen has been answered).
bool ShowMapBackground(State& s, std::string_view videoChoice);

// The legend of the MUF colours, in the read-out font of the screen.
void DrawColourLegend(State& s);

// date "MM-DD-YYYY"; resolution in degrees of longitude (1-50); pattern 1-4.
void PlotMufMap(State& s, int resolution, float utcHour, float sunspots, int pattern, std::string_view date);
void MouseMufMap(State& s, float utcHour, float sunspots, std::string_view date);

// ESC in a map: back to the text screen and the "User Canceled" alert.
void CancelMap(State& s);

}  // namespace tav
