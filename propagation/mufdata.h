#pragma once
// The two data files behind the propagation dialogs: predicted sunspot
// numbers (PRESPNUM.DAT) and the targets of the MUF graph (DirecLst.ARR).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

inline constexpr std::string_view kSunspotFile = "PRESPNUM.DAT";
inline constexpr std::string_view kDirectionFile = "DirecLst.ARR";

// The predicted sunspot number for the month of pcDate ("MM-DD-YYYY"): the
// third field of the first record whose year equals the date's last four
// characters and whose month equals its first two, compared as texts (so a
// month written "9" never matches "09"). An empty text when no record
// matches; nullopt when the file does not exist.
std::optional<std::string> LookupPredictedSunspots(const std::filesystem::path& file, std::string_view pcDate);

struct Direction {
  std::string name;
  double latitude = 0;   // north positive
  double longitude = 0;  // WEST positive, as the list keeps it
};

// The count, then name, latitude and longitude per target. nullopt when the
// file does not exist; a file shorter than its count throws RunError 62.
std::optional<std::vector<Direction>> ReadDirections(const std::filesystem::path& file);

}  // namespace tav
