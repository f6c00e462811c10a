/*
 * Checks the sunspot-prediction lookup and the direction-list reader, first against small files
 * written into a scratch directory, then against the shipped data files. The fixture gives each
 * test its own directory, named from the process id and the test name, and removes it afterwards.
 * A missing file gives no value, while a date with no matching record gives an empty string.
 */
#include "propagation/mufdata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "util/basic.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

class MufDataFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mufdata_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Opens in binary mode so the text reaches disk byte for byte; the stream is a temporary, so it
  // is flushed and closed before the path is returned.
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(MufDataFiles, SunspotRecordMatchesYearAndTwoDigitMonthAsTexts) {
  // Records are year, month and count: the fourth record, split one field a line, reads like the
  // comma-separated ones, and the last record stops before its count.
  const fs::path f = Write("PRESPNUM.DAT", "1994,11,35.1\n1994,12,32.5\n1995,9,40\n1995\n10\n28\n1995,11");
  struct {
    const char* date;
    const char* expected;
  } const cases[] = {
      {"12-21-1994", "32.5"},
      {"11-01-1994", "35.1"},
      {"09-15-1995", ""},    // the record says "9", never "09"
      {"10-31-1995", "28"},  // fields one a line read the same
      {"11-01-1995", ""},    // a record cut short at the end
      {"01-01-2031", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    // The date is month-day-year; the day differs between cases (21 and 01 in 1994) and does not
    // stop a match.
    const auto r = LookupPredictedSunspots(f, c.date);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, c.expected);
  }
  EXPECT_FALSE(LookupPredictedSunspots(dir_ / "NOFILE.DAT", "12-21-1994").has_value());
}

TEST_F(MufDataFiles, DirectionsAreReadByCount) {
  // The first line gives how many entries follow; each entry is a quoted name, which may hold a
  // comma, then latitude and longitude.
  const fs::path f = Write("DirecLst.ARR", "2\n\"Tokyo, Japan\",35.69,-139.69\n\"Quito, Ecuador\",-0.23,78.52\n");
  const auto d = ReadDirections(f);
  ASSERT_TRUE(d.has_value());
  ASSERT_EQ(d->size(), 2u);
  EXPECT_EQ((*d)[1].name, "Quito, Ecuador");
  EXPECT_DOUBLE_EQ((*d)[1].latitude, -0.23);
  EXPECT_DOUBLE_EQ((*d)[0].longitude, -139.69);
  EXPECT_FALSE(ReadDirections(dir_ / "none.arr").has_value());
}

// The shipped files: a prediction for every month the dialogs may open in,
// and targets that fit the Direction field.
TEST(ShippedMufData, PredictionForEveryMonthFrom1995To2040) {
  const fs::path f = ResolveFile(ShippedDataDir(), kSunspotFile);
  for (int year = 1995; year <= 2040; ++year) {
    for (int month = 1; month <= 12; ++month) {
      // Day 15 of each month, so every month from 1995 to 2040 is looked up once.
      const std::string date = TwoDigits(month) + "-15-" + std::to_string(year);
      const auto r = LookupPredictedSunspots(f, date);
      ASSERT_TRUE(r.has_value());
      ASSERT_FALSE(r->empty()) << date;
      EXPECT_LE(r->size(), 4u) << date;  // the SunSpots field holds four characters
      EXPECT_GE(Val(*r), 0) << date;
      EXPECT_LE(Val(*r), 250) << date;
    }
  }
}

TEST(ShippedMufData, DirectionsFitTheFieldAndTheGlobe) {
  const auto d = ReadDirections(ResolveFile(ShippedDataDir(), kDirectionFile));
  ASSERT_TRUE(d.has_value());
  ASSERT_GT(d->size(), 200u);
  for (const Direction& t : *d) {
    SCOPED_TRACE(t.name);
    // 23 characters is the width of the Direction field the names must fit.
    EXPECT_LE(t.name.size(), 23u);
    EXPECT_LE(std::abs(t.latitude), 90);
    EXPECT_LE(std::abs(t.longitude), 180);
  }
  // West positive: London just west of Greenwich, Tokyo far east.
  auto find = [&](const std::string& name) {
    for (const Direction& t : *d)
      if (t.name == name) return t;
    ADD_FAILURE() << name << " missing";
    return Direction{};
  };
  // London's small positive longitude and Tokyo's large negative one show the file counts west as
  // positive.
  EXPECT_NEAR(find("London, United Kingdom").longitude, 0.13, 0.05);
  EXPECT_NEAR(find("Tokyo, Japan").longitude, -139.69, 0.05);
  EXPECT_NEAR(find("Buenos Aires, Argentina").latitude, -34.6, 0.1);
}

}  // namespace
}  // namespace tav
