#include "profile/userprofile.h"

#include <cstdio>
#include <fstream>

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

void SaveUserProfile(const std::filesystem::path& workDir, const UserProfile& p) {
  const auto rec = EncodeProfile(p);
  const std::filesystem::path path = ResolveFile(workDir, kProfileFileName);
  // Record 1 only: later bytes of a longer file are kept as they are.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!f) f.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!f) throw RunError(err::kPathFileAccess, path.string());
  f.seekp(0);
  f.write(reinterpret_cast<const char*>(rec.data()), rec.size());
  f.flush();
  if (!f) throw RunError(err::kDeviceIOError, path.string());
}

int OffsetFromLongitude(const std::string& longitude, const std::string& direction) {
  const long base = Cint(Val(longitude) / 15.0);
  const std::string d = ToUpper(Trim(direction));
  return static_cast<int>(d == "W" ? -base : base);
}

int EffectiveOffset(const UserProfile& p) { return p.utcOffset + (p.daylight != 0 ? 1 : 0); }

}  // namespace tav
