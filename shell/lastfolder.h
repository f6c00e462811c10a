#pragma once
// The folder of the last run that opened a logbook, kept in the user's
// state folder, so that a start in a folder without one can offer it
// instead of quietly making a new, empty logbook.
#include <filesystem>

namespace tav {

inline constexpr const char* kLastFolderFile = "last-folder";

// The remembered folder, or empty when none is kept (or it is not an
// absolute path).
std::filesystem::path RememberedFolder(const std::filesystem::path& stateDir);
// Keeps dir as the last folder; a state folder that cannot take it is no
// reason to trouble the user, so failures are ignored.
void RememberFolder(const std::filesystem::path& stateDir, const std::filesystem::path& dir);

}  // namespace tav
