#pragma once
// Hamlib's mode names (what rigctld says and takes) and the names of the
// program's mode list.
#include <string>
#include <string_view>

namespace tav {

// The mode list's name for what the receiver reports ("AMS" is "SAM",
// "ECSSUSB" is "ECSS"); a mode the list has no name for as Hamlib names it.
std::string ListModeOf(std::string_view hamlib);

// The Hamlib mode to tune to for a mode of the list (or as typed); "AM"
// for a mode a receiver has no setting for.
std::string HamlibModeOf(std::string_view listMode);

}  // namespace tav
