// The list and message files that come with the program, read the way the
// program reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "util/listfile.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

fs::path Source(const char* rel) { return fs::path(TAVORIN_TEST_SOURCE_DIR) / rel; }

bool IsSeparator(const std::string& s) { return !s.empty() && s.find_first_not_of('-') == std::string::npos; }

// Country and language lists end in a separator, a choosable entry and the
// entry that opens the free-entry window.
void ExpectSpecialTail(const std::vector<std::string>& list) {
  ASSERT_GE(list.size(), 4u);
  const size_t n = list.size();
  EXPECT_TRUE(IsSeparator(list[n - 3])) << list[n - 3];
  EXPECT_EQ(list[n - 2], "Unknown");
  EXPECT_EQ(list[n - 1], "Other...");
  for (size_t i = 0; i + 3 < n; ++i) EXPECT_FALSE(IsSeparator(list[i])) << i + 1;
}

TEST(ShippedData, CountryList) {
  const auto list = ReadListFile(Source("data/CTRYLST.ARR"));
  ExpectSpecialTail(list);
  EXPECT_GT(list.size(), 240u);
  const std::set<std::string> names(list.begin(), list.end());
  EXPECT_EQ(names.size(), list.size()) << "duplicate entries";
  for (const char* c : {"Canada", "United Kingdom", "Russia", "Bolivia", "DR Congo", "Congo", "Vatican", "St Helena",
                        "\x8Fland Islands"})
    EXPECT_TRUE(names.count(c)) << c;
  // What the list shows is what the COUNTRY column keeps.
  for (size_t i = 0; i + 3 < list.size(); ++i) EXPECT_LE(list[i].size(), 14u) << list[i];
}

TEST(ShippedData, LanguageList) {
  const auto list = ReadListFile(Source("data/LANGLST.ARR"));
  // The forms offer the first 21 entries with the separator at 19.
  ASSERT_EQ(list.size(), 21u);
  ExpectSpecialTail(list);
  for (const auto& l : list) EXPECT_LE(l.size(), 15u) << l;  // LANGUAGE column
  const std::set<std::string> names(list.begin(), list.end());
  for (const char* l : {"English", "Spanish", "French", "Arabic", "Chinese", "Russian"})
    EXPECT_TRUE(names.count(l)) << l;
}

TEST(ShippedData, ModeList) {
  const auto list = ReadListFile(Source("data/MODLST.ARR"));
  ASSERT_GE(list.size(), 12u);  // the forms offer the first 12
  for (const auto& m : list) {
    EXPECT_FALSE(m.empty());
    EXPECT_LE(m.size(), 9u) << m;  // MODE column
  }
  EXPECT_EQ(list[0], "AM");
}

TEST(ShippedData, WorldClockPlaces) {
  FieldReader in = OpenFieldFile(Source("data/TIMLST.ARR"));
  ASSERT_EQ(in.NextNumber(), 96);
  bool half = false, quarter = false, seasonal = false;
  for (int i = 1; i <= 96; ++i) {
    const std::string name = in.NextText();
    const double summer = in.NextNumber(), winter = in.NextNumber();
    SCOPED_TRACE(name);
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 16u);  // room left of the third column's ":"
    for (double off : {summer, winter}) {
      EXPECT_GE(off, -12);
      EXPECT_LE(off, 14);
      const double frac = std::fabs(off - std::floor(off));
      EXPECT_TRUE(frac == 0 || frac == 0.5 || frac == 0.75 || frac == 0.25) << off;
      half |= frac == 0.5;
      quarter |= frac == 0.75 || frac == 0.25;
    }
    seasonal |= summer != winter;
  }
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(half && quarter && seasonal);
}

}  // namespace
}  // namespace tav
