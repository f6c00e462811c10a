// The names behind a schedule's codes: the shipped table, a README's
// tables, and where a transmitter stands.
#include "util/schedulecodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/cp437.h"
#include "util/listfile.h"

namespace tav {
namespace {

std::string Source(const std::string& rel) {
  std::ifstream in(std::string(TAVORIN_TEST_SOURCE_DIR) + "/" + rel, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ScheduleLine Line(const std::string& itu, const std::string& remarks) {
  ScheduleLine l;
  l.itu = itu;
  l.remarks = remarks;
  return l;
}

// The log form fills Country from this table: every name must be an entry
// of the country pick list, or the field would hold a country the finds
// and the list do not know.
TEST(ScheduleCodes, ShippedCountriesAreThePickListsNames) {
  const std::vector<ScheduleCode> codes = ParseScheduleCodes(Utf8ToCp437(Source("data/SKEDCODE.DAT")));
  const auto list = ReadListFile(std::string(TAVORIN_TEST_SOURCE_DIR) + "/data/CTRYLST.ARR");
  const std::set<std::string> names(list.begin(), list.end());
  int countries = 0, withCapital = 0;
  for (const ScheduleCode& c : codes) {
    if (c.kind != 'C') continue;
    ++countries;
    withCapital += c.at.has_value();
    EXPECT_TRUE(names.count(c.name)) << c.code << " " << c.name;
  }
  EXPECT_GT(countries, 200);
  EXPECT_GT(withCapital, countries - 10);
  ScheduleCodes t;
  t.Add(codes);
  EXPECT_EQ(t.CountryName("D"), "Germany");
  EXPECT_EQ(t.CountryName("B"), "Brazil");
  EXPECT_EQ(t.CountryName("XYZ"), "XYZ");
  EXPECT_EQ(t.LanguageNames("A,F"), "Arabic, French");
  EXPECT_EQ(t.LanguageNames("M,QQ"), "Mandarin, QQ");
  EXPECT_EQ(t.TargetName("SEA"), "Southeast Asia");
  EXPECT_EQ(t.TargetName("CHN"), "China");  // a domestic service
  const Transmitter berlin = t.TransmitterOf(Line("D", ""));
  ASSERT_TRUE(berlin.at.has_value());
  EXPECT_NEAR(berlin.at->lat, 52.5, 0.1);
  EXPECT_NEAR(berlin.at->lon, 13.4, 0.1);
  EXPECT_TRUE(berlin.capital);
  const Transmitter brasilia = t.TransmitterOf(Line("B", "b"));
  ASSERT_TRUE(brasilia.at.has_value());
  EXPECT_LT(brasilia.at->lat, -15);  // south and west are negative
  EXPECT_LT(brasilia.at->lon, -47);
}

TEST(ScheduleCodes, AReadmesTablesAndSites) {
  const std::vector<ScheduleCode> readme = ParseScheduleReadme(Source("tests/store/sked/README.TXT"));
  ScheduleCodes t;
  t.Add(ParseScheduleCodes("C;D;Germany;52.52;13.41\nC;RUS;Russia;55.75;37.62\nL;G;German;;\n"));
  t.Add(readme);
  EXPECT_EQ(std::count_if(readme.begin(), readme.end(), [](const ScheduleCode& c) { return c.kind == 'S'; }), 5);
  EXPECT_EQ(t.LanguageNames("AB,Gr,-TS"), "Abkhaz, Greek, Time Signal Station");
  EXPECT_EQ(t.LanguageNames("G"), "German");  // the shipped table still answers
  EXPECT_EQ(t.CountryName("XYZ"), "Testland");
  EXPECT_EQ(t.CountryName("D"), "Germany");
  EXPECT_EQ(t.TargetName("SAm"), "South America");

  const struct {
    ScheduleLine line;
    std::string where;
    double lat, lon;
    bool capital;
  } cases[] = {
      {Line("D", "n"), "Nauen", 52 + 38 / 60.0, 12.9, false},
      {Line("D", "w"), "Wertachtal", 48 + 5 / 60.0, 10.7, false},
      {Line("TWN", "/RUS-s"), "Samara", 53 + 17 / 60.0, 50.25, false},  // a relay: the site abroad
      {Line("TWN", "/RUS-k"), "Kaliningrad", 54 + 40 / 60.0, 21 + 28 / 60.0, false},
      {Line("D", "zz"), "Germany", 52.52, 13.41, true},  // an unknown site: the capital
      {Line("D", "/RUS"), "Russia", 55.75, 37.62, true},
      {Line("B", "b"), "Brasilia", -15.6, -(47 + 50 / 60.0), false},
  };
  for (const auto& c : cases) {
    const Transmitter tx = t.TransmitterOf(c.line);
    EXPECT_EQ(tx.where, c.where) << c.line.remarks;
    ASSERT_TRUE(tx.at.has_value()) << c.line.remarks;
    EXPECT_NEAR(tx.at->lat, c.lat, 1e-6) << c.line.remarks;
    EXPECT_NEAR(tx.at->lon, c.lon, 1e-6) << c.line.remarks;
    EXPECT_EQ(tx.capital, c.capital) << c.line.remarks;
  }
  EXPECT_FALSE(t.TransmitterOf(Line("QQQ", "")).at.has_value());
  EXPECT_EQ(ScheduleCodes::RelayCountry("/RUS-s"), "RUS");
  EXPECT_EQ(ScheduleCodes::RelayCountry("k"), "");
}

}  // namespace
}  // namespace tav
