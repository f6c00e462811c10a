#pragma once
#include <filesystem>
#include <string>

#include "state/state.h"

namespace tav {

// What the setup form works with: the platform (the zone it shows, the
// files it saves through), the screen, the profile it edits, the receiver
// it sets up again on a save, the working folder, TAVORIN_RIG as started
// (which wins over the form's address) and the version a save writes.
struct SetupDesk {
  Platform& plat;
  Ui& ui;
  UserProfile& profile;
  Receiver& receiver;
  const std::filesystem::path& workDir;
  const std::string& rigEnvironment;
  const std::string& versionText;
};
SetupDesk SetupDeskOf(State& s);

// The form in which the user edits the profile: name, address, radio,
// position, video type and daylight saving. It stays open after a save and
// is left with "EXIT" or Esc.
void UserSetupForm(const SetupDesk& desk);

}  // namespace tav
