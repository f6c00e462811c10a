#pragma once
// A fresh program state over the headless backend in a temporary working
// directory, for scripted runs of the real forms.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless.h"
#include "profile/userprofile.h"
#include "state/state.h"
#include "tests/support/ended.h"
#include "tests/support/reception.h"
#include "tests/support/screen.h"
#include "tests/support/tempdir.h"

namespace tav::test {

struct Harness {
  // The clock starts at a local time of a zone: by default Toronto, where
  // the profile below puts the listener.
  explicit Harness(LocalTime start = {1994, 12, 21, 18, 5, 9, 0}, std::string_view zone = "America/Toronto")
      : plat(start, zone), s(plat, dir.path()) {}
  TempDir dir;
  HeadlessPlatform plat;
  State s;
  // The toolkit as the program left it waiting when the script ran out.
  UiAtScriptEnd uiAtEnd{plat, s.ui};
  const Ui& UiAtEnd() const { return uiAtEnd(); }

  // Runs a piece of the program until it waits for input that the script
  // no longer has.
  template <typename F>
  void RunUntilScriptEnds(F&& f) {
    try {
      f();
      FAIL() << "the program returned before the script was used up";
    } catch (const ScriptExhausted&) {
    }
  }

  // A saved profile so that start-up skips the first-run flow.
  void WriteProfile(const std::string& lon = "79.40", const std::string& lonDir = "W", int offset = -5,
                    int daylight = 0) {
    UserProfile p;
    p.version = "1.12";
    p.name = "Pat Listener";
    p.city = "Toronto";
    p.longitude = lon;
    p.longitudeDir = lonDir;
    p.latitude = "43.70";
    p.latitudeDir = "N";
    p.utcOffset = static_cast<int16_t>(offset);
    p.daylight = static_cast<int16_t>(daylight);
    p.video = "VGA";
    SaveUserProfile(dir.path(), p);
  }
};

}  // namespace tav::test
