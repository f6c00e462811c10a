/*
 * Converts the profile's place texts into signed degrees and waits on the graphics screen for a
 * key, handing each input to SavePictureKey first.
 */
#include "propagation/mapinput.h"

#include "display/display.h"
#include "platform/keys.h"
#include "util/basic.h"

namespace tav {

UserPlace UserPlaceOf(const UserProfile& p) {
  UserPlace u;
  const float lat = static_cast<float>(Val(p.latitude));
  const float lon = static_cast<float>(Val(p.longitude));
  u.south = ToUpper(Trim(p.latitudeDir)) == "S";
  u.latitude = u.south ? -lat : lat;
  u.longitude = ToUpper(Trim(p.longitudeDir)) == "E" ? lon : -lon;
  return u;
}

bool EscapePressed(Ui& ui) { return KeyPending(ui, key::kEsc); }

std::string WaitGraphicsKey(const PictureDesk& pics) {
  std::string key;
  RunLoop(
      pics.ui,
      [&](const Input& in) {
        if (SavePictureKey(pics, in)) return true;
        if (in.kind == Input::Kind::Key) key = in.key;
        // A true result keeps the loop running, so mouse input, which leaves key empty, waits on,
        // and the first key taken ends it.
        return key.empty();
      },
      {.timers = false, .idleMs = 1000});
  return key;
}

}  // namespace tav
