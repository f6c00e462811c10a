#pragma once
// The user profile: one 232-byte record of "UserInfo.Dat". Texts are kept
// exactly as stored (code page 437, blank-padded to their widths) so that a
// profile loads and saves byte for byte.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fileio.h"

namespace tav {

constexpr size_t kProfileRecordSize = 232;
inline constexpr const char* kProfileFileName = "UserInfo.Dat";

struct UserProfile {
  std::string version;                 // 6
  std::string name;                    // 25
  std::array<std::string, 5> address;  // 25 each
  std::string radio;                   // 20
  std::string city;                    // 20
  std::string longitude;               // 6
  std::string longitudeDir;            // 1
  std::string latitude;                // 6
  std::string latitudeDir;             // 1
  int16_t utcOffset = 0;               // the zone's standard offset, whole hours, as saved
  std::string reserved;                // 15
  std::string video;                   // 3
  int16_t daylight = 0;                // -1 when daylight saving time is in effect
};

// The record's bytes, texts padded or cut to their widths.
std::array<unsigned char, kProfileRecordSize> EncodeProfile(const UserProfile& p);
// Loads as far as the bytes go; fields beyond them stay empty.
UserProfile DecodeProfile(const std::string& bytes);

// False (and an empty profile) when the file does not exist. A short or
// damaged file loads as far as it goes.
bool LoadUserProfile(const std::filesystem::path& workDir, UserProfile& out);
// Writes record 1, replacing the file whole; a failure throws FileProblem
// and keeps the old file.
void SaveUserProfile(const std::filesystem::path& workDir, const UserProfile& p, FileIo& io = SystemFileIo());

// What is wrong with a loaded profile, one line each in the user's words;
// empty when it can be used as it is. Wrong fields are cleared (the UTC
// offset taken from a good longitude) so that the setup form opens on what
// is valid. Nothing is written.
std::vector<std::string> CheckProfile(UserProfile& p);

// Nearest whole number of longitude / 15, halves to even, negative for "W".
int OffsetFromLongitude(const std::string& longitude, const std::string& direction);

}  // namespace tav
