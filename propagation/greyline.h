#pragma once
// The grey-line map: the world with the sun's day/night boundary, the night
// side of the oceans hatched, an optional dusk line and read-outs of the
// sun and the time. It redraws itself every update interval while open.
#include <string>
#include <string_view>

#include "display/display.h"

namespace tav {

struct GreyLineSettings {
  std::string dusk = "6";    // degrees of the dusk line, minutes of the night hatch
  std::string update = "1";  // minutes between redraws; "0" or empty count as 1
  std::string video = "VGA";
  bool duskLine = true;
};

// Seconds between redraws for the update text.
int RedrawSeconds(std::string_view update);

// One whole picture for the clock as it stands. False when no picture can
// be shown.
bool RedrawGreyLine(const PictureDesk& pics, const GreyLineSettings& settings);

// Runs the map until a key is pressed.
void ShowGreyLineMap(const PictureDesk& pics, const GreyLineSettings& settings);

}  // namespace tav
