#include "propagation/mapinput.h"

#include "platform/keys.h"
#include "state/state.h"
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

bool EscapePressed(State& s) {
  bool esc = false;
  while (std::optional<Input> in = s.plat.PollInput())
    if (in->kind == Input::Kind::Key && in->key == key::kEsc) esc = true;
  return esc;
}

std::string WaitGraphicsKey(State& s) {
  for (;;) {
    while (std::optional<Input> in = s.plat.PollInput())
      if (in->kind == Input::Kind::Key && !in->key.empty()) return in->key;
    s.plat.Present(true);
    s.plat.WaitInput(1000);
  }
}

}  // namespace tav
