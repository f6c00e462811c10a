/*
 * Checks that a profile record loads into a UserProfile and saves back to the same bytes, and how
 * a missing or cut-short file and a longitude-derived UTC offset come out. The record is built
 * here field by field at fixed widths, so the tests do not rely on any file shipped with the
 * program.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "profile/userprofile.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A record laid out by hand, as an older program version would have written it.
std::string HandMadeRecord() {
  std::string r;
  auto text = [&](const std::string& s, size_t w) { r += s + std::string(w - s.size(), ' '); };
  text("1.12", 6);
  text("Pat Listener", 25);
  text("12 Antenna Road", 25);
  text("Toronto ON", 25);
  text("M5V 2T6", 25);
  text("Canada", 25);
  text("", 25);
  text("Sony ICF-2010", 20);
  text("Toronto", 20);
  text("79.40", 6);
  text("W", 1);
  text("43.70", 6);
  text("N", 1);
  // Low byte first: 0xFFFB read as a signed 16-bit value is -5.
  r += std::string("\xFB\xFF", 2);  // -5
  r += std::string(15, '\x01');     // reserved bytes are preserved as loaded
  text("VGA", 3);
  r += std::string("\xFF\xFF", 2);  // -1
  return r;
}

TEST(UserProfile, LoadsAndSavesByteForByte) {
  test::TempDir dir;
  const std::string rec = HandMadeRecord();
  // The fixed widths add up to 232: 6 + 6×25 + 2×20 + 6 + 1 + 6 + 1 + 2 + 15 + 3 + 2.
  ASSERT_EQ(rec.size(), 232u);
  std::ofstream(dir.path() / "userinfo.dat", std::ios::binary) << rec;  // found whatever the case
  UserProfile p;
  ASSERT_TRUE(LoadUserProfile(dir.path(), p));
  // Text fields keep their trailing blanks as loaded, which the byte-for-byte save below needs.
  EXPECT_EQ(p.name, "Pat Listener             ");
  EXPECT_EQ(p.address[3], "Canada                   ");
  EXPECT_EQ(p.longitude, "79.40 ");
  EXPECT_EQ(p.utcOffset, -5);
  EXPECT_EQ(p.daylight, -1);
  SaveUserProfile(dir.path(), p);
  EXPECT_EQ(Bytes(dir.path() / "userinfo.dat"), rec);
}

TEST(UserProfile, MissingShortAndDamagedFiles) {
  test::TempDir dir;
  UserProfile p;
  p.name = "left over";
  // A missing file returns false and also clears fields left from before.
  EXPECT_FALSE(LoadUserProfile(dir.path(), p));
  EXPECT_EQ(p.name, "");
  // 40 bytes hold the 6-byte version and 25-byte name, leaving 9 for the first address line.
  std::ofstream(dir.path() / "UserInfo.Dat", std::ios::binary) << HandMadeRecord().substr(0, 40);
  ASSERT_TRUE(LoadUserProfile(dir.path(), p));
  EXPECT_EQ(p.name, "Pat Listener             ");
  EXPECT_EQ(p.address[0], "12 Antenn");  // cut where the file ends
  EXPECT_EQ(p.city, "");
  EXPECT_EQ(p.utcOffset, 0);
}

TEST(UserProfile, OffsetFromLongitudeRoundsHalvesToEven) {
  struct Case {
    const char *lon, *dir;
    int offset;
  } cases[] = {
      {"79.40", "W", -5}, {"79.40", "w", -5}, {"7.5", "E", 0},   {"22.5", "E", 2},  {"37.5", "E", 2},
      {"15", "E", 1},     {"0", "W", 0},      {"179.9", "W", -12}, {"52.5", "e", 4}, {"", "E", 0},
  };
  // The longitude is divided by 15 and rounded half to even, negative for W in either case: 79.40
  // gives 5.29, so -5; 37.5 gives 2.5, so 2; 52.5 gives 3.5, so 4.
  for (const Case& c : cases) EXPECT_EQ(OffsetFromLongitude(c.lon, c.dir), c.offset) << c.lon << c.dir;
}

}  // namespace
}  // namespace tav
