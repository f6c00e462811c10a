// The schedule file: a season replaced whole, the on-air list and the lines
// near a frequency.
#include "store/schedulebase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/tempdir.h"
#include "util/runerror.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

ParsedSchedule Fixture(const std::string& name) {
  std::ifstream in(std::string(TAVORIN_TEST_SOURCE_DIR) + "/tests/store/sked/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return ParseSchedule(s.str());
}

std::vector<std::string> Stations(const std::vector<ScheduleLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.station);
  return out;
}

void Load(const fs::path& dir, const std::string& name) {
  const ParsedSchedule p = Fixture(name);
  ScheduleBase::Replace(dir, {SeasonOfFileName(name), name, static_cast<long>(p.lines.size())}, p.lines);
}

TEST(ScheduleBase, NothingLoadedIsNoSchedule) {
  TempDir dir;
  EXPECT_FALSE(ScheduleBase::Open(dir.path()).has_value());
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(ScheduleBase, OnAirByFrequency) {
  TempDir dir;
  Load(dir.path(), "sked-A26.csv");
  const auto b = ScheduleBase::Open(dir.path());
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->Season().name, "A26");
  EXPECT_EQ(b->Season().lines, 15);
  // Friday 5 June 2026, 11:30 UTC.
  EXPECT_EQ(Stations(b->OnAir({2026, 6, 5, 11 * 60 + 30})),
            (std::vector<std::string>{"Deutsche Welle", "Voice of Greece", "Near Greece"}));
  // Sunday 7 June 00:30: the Saturday evening window is still on; the
  // irregular relay counts as possible.
  EXPECT_EQ(Stations(b->OnAir({2026, 6, 7, 30})),
            (std::vector<std::string>{"Voice of Hope", "Deutsche Welle", "R\xA0" "dio Nacional da Amaz\x93nia"}));
}

TEST(ScheduleBase, NearAFrequencyTheExactOneFirst) {
  TempDir dir;
  Load(dir.path(), "sked-A26.csv");
  const auto b = ScheduleBase::Open(dir.path());
  ASSERT_TRUE(b.has_value());
  const ScheduleMoment friday1130{2026, 6, 5, 11 * 60 + 30}, monday1830{2026, 6, 1, 18 * 60 + 30};
  const struct {
    double khz;
    ScheduleMoment at;
    std::vector<std::string> stations;
  } cases[] = {
      {9421, friday1130, {"Near Greece", "Voice of Greece"}},
      {9420, friday1130, {"Voice of Greece", "Near Greece"}},
      {9418, friday1130, {"Voice of Greece"}},  // 2 and 3 kHz off: +-2 above 2 MHz
      {9417, friday1130, {}},
      {1390, monday1830, {"Near MW", "Radio Baltic Waves"}},  // +-5 below 2 MHz
      {1381, monday1830, {"Radio Baltic Waves"}},
      {1380, monday1830, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Stations(b->Near(c.khz, c.at)), c.stations) << c.khz;
  }
}

TEST(ScheduleBase, ANewSeasonReplacesTheOld) {
  TempDir dir;
  Load(dir.path(), "sked-A26.csv");
  Load(dir.path(), "sked-B26.csv");
  const auto b = ScheduleBase::Open(dir.path());
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->Season().name, "B26");
  EXPECT_EQ(b->Season().file, "sked-B26.csv");
  EXPECT_EQ(Stations(b->OnAir({2026, 12, 31, 23 * 60 + 30})),
            (std::vector<std::string>{"Radio Rebelde", "DW Winter", "China Radio Winter"}));
}

TEST(ScheduleBase, AForeignFileIsLeftAsItIs) {
  TempDir dir;
  const fs::path file = dir / kScheduleFile;
  std::ofstream(file) << "not a database at all, but the user's own text\n";
  const auto before = fs::file_size(file);
  EXPECT_THROW(ScheduleBase::Open(dir.path()), FileProblem);
  const ParsedSchedule p = Fixture("sked-B26.csv");
  EXPECT_THROW(ScheduleBase::Replace(dir.path(), {"B26", "sked-B26.csv", 3}, p.lines), FileProblem);
  EXPECT_EQ(fs::file_size(file), before);
}

}  // namespace
}  // namespace tav::test
