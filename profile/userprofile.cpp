#include "profile/userprofile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/fileio.h"
#include "platform/files.h"
#include "util/basic.h"
#include "util/runerror.h"

namespace tav {
namespace {

struct TextField {
  std::string UserProfile::*member;
  size_t offset, width;
};

// Offsets of the text fields; the address lines and the two integers are
// handled beside them.
const TextField kTexts[] = {
    {&UserProfile::version, 0, 6},        {&UserProfile::name, 6, 25},
    {&UserProfile::radio, 156, 20},       {&UserProfile::city, 176, 20},
    {&UserProfile::longitude, 196, 6},    {&UserProfile::longitudeDir, 202, 1},
    {&UserProfile::latitude, 203, 6},     {&UserProfile::latitudeDir, 209, 1},
    {&UserProfile::reserved, 212, 15},    {&UserProfile::video, 227, 3},
};
constexpr size_t kAddressOffset = 31, kAddressWidth = 25;
constexpr size_t kOffsetAt = 210, kDaylightAt = 230;

void PutText(std::array<unsigned char, kProfileRecordSize>& rec, size_t at, size_t width, const std::string& s) {
  for (size_t i = 0; i < width; ++i) rec[at + i] = i < s.size() ? static_cast<unsigned char>(s[i]) : ' ';
}

std::string GetText(const std::string& bytes, size_t at, size_t width) {
  if (at >= bytes.size()) return {};
  return bytes.substr(at, std::min(width, bytes.size() - at));
}

int16_t GetInt(const std::string& bytes, size_t at) {
  if (at + 2 > bytes.size()) return 0;
  const unsigned lo = static_cast<unsigned char>(bytes[at]), hi = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

void PutInt(std::array<unsigned char, kProfileRecordSize>& rec, size_t at, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  rec[at] = static_cast<unsigned char>(u & 0xFF);
  rec[at + 1] = static_cast<unsigned char>(u >> 8);
}

}  // namespace

std::array<unsigned char, kProfileRecordSize> EncodeProfile(const UserProfile& p) {
  std::array<unsigned char, kProfileRecordSize> rec{};
  for (const TextField& f : kTexts) PutText(rec, f.offset, f.width, p.*f.member);
  for (size_t i = 0; i < 5; ++i) PutText(rec, kAddressOffset + i * kAddressWidth, kAddressWidth, p.address[i]);
  PutInt(rec, kOffsetAt, p.utcOffset);
  PutInt(rec, kDaylightAt, p.daylight);
  return rec;
}

UserProfile DecodeProfile(const std::string& bytes) {
  UserProfile p;
  for (const TextField& f : kTexts) p.*f.member = GetText(bytes, f.offset, f.width);
  for (size_t i = 0; i < 5; ++i) p.address[i] = GetText(bytes, kAddressOffset + i * kAddressWidth, kAddressWidth);
  p.utcOffset = GetInt(bytes, kOffsetAt);
  p.daylight = GetInt(bytes, kDaylightAt);
  return p;
}

bool LoadUserProfile(const std::filesystem::path& workDir, UserProfile& out) {
  out = UserProfile{};
  if (!FileExists(workDir, kProfileFileName)) return false;
  std::string bytes;
  if (ReadWholeFile(ResolveFile(workDir, kProfileFileName), bytes)) {
    if (bytes.size() > kProfileRecordSize) bytes.resize(kProfileRecordSize);
    out = DecodeProfile(bytes);
  }
  return true;
}

void SaveUserProfile(const std::filesystem::path& workDir, const UserProfile& p, FileIo& io) {
  const auto rec = EncodeProfile(p);
  const std::filesystem::path path = ResolveFile(workDir, kProfileFileName);
  // Record 1 only: later bytes of a longer file are kept as they are.
  std::string bytes(reinterpret_cast<const char*>(rec.data()), rec.size());
  std::string old;
  if (ReadWholeFile(path, old) && old.size() > rec.size()) bytes += old.substr(rec.size());
  // Replaced whole, so a failure or a kill half way keeps the old profile.
  try {
    AtomicFile out(path, io);
    out.Write(bytes);
    out.Commit();
  } catch (const std::exception& e) {
    throw WriteFailure(e, path.filename().string());
  }
}

namespace {

// Degrees as the setup form takes them: digits and at most one point.
bool IsDegreesText(const std::string& t) {
  int digits = 0, points = 0;
  for (char c : t) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.') ++points;
    else return false;
  }
  return digits > 0 && points <= 1;
}

}  // namespace

std::vector<std::string> CheckProfile(UserProfile& p) {
  std::vector<std::string> problems;
  const std::string lon = Trim(p.longitude), lat = Trim(p.latitude);
  bool lonOk = true;
  if (!IsDegreesText(lon) || Val(lon) >= 180) {
    problems.push_back(lon.empty() ? "no longitude" : "a longitude that is not 0 to 180");
    p.longitude.clear();
    lonOk = false;
  }
  const std::string lonDir = ToUpper(Trim(p.longitudeDir));
  if (lonDir != "E" && lonDir != "W") {
    problems.push_back("a longitude direction that is not E or W");
    p.longitudeDir.clear();
    lonOk = false;
  }
  if (!IsDegreesText(lat) || Val(lat) > 90) {
    problems.push_back(lat.empty() ? "no latitude" : "a latitude that is not 0 to 90");
    p.latitude.clear();
  }
  const std::string latDir = ToUpper(Trim(p.latitudeDir));
  if (latDir != "N" && latDir != "S") {
    problems.push_back("a latitude direction that is not N or S");
    p.latitudeDir.clear();
  }
  if (p.utcOffset < -12 || p.utcOffset > 14) {
    problems.push_back("a UTC offset that is not -12 to +14");
    p.utcOffset = static_cast<int16_t>(lonOk ? OffsetFromLongitude(p.longitude, p.longitudeDir) : 0);
  }
  if (p.daylight != 0 && p.daylight != -1) {
    problems.push_back("a daylight saving mark that is neither on nor off");
    p.daylight = 0;
  }
  return problems;
}

int OffsetFromLongitude(const std::string& longitude, const std::string& direction) {
  const long base = Cint(Val(longitude) / 15.0);
  const std::string d = ToUpper(Trim(direction));
  return static_cast<int>(d == "W" ? -base : base);
}

}  // namespace tav
