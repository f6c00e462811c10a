#pragma once
// What the propagation pictures take from the profile and the keyboard.
#include <string>

#include "profile/userprofile.h"

namespace tav {

struct Ui;
struct PictureDesk;

// The user's place in degrees, north and east positive: a latitude letter
// "S" makes the latitude negative, a longitude letter other than "E" the
// longitude.
struct UserPlace {
  float latitude = 0, longitude = 0;
  bool south = false;  // the latitude letter is "S"
};
UserPlace UserPlaceOf(const UserProfile& p);

// The keys typed so far, taken without waiting: true when ESC is among them.
// Mouse input passes by (the mouse map reads the pointer itself).
bool EscapePressed(Ui& ui);

// Waits for a key; "" never. Mouse input is passed by, and Ctrl-P saves
// the picture.
std::string WaitGraphicsKey(const PictureDesk& pics);

}  // namespace tav
