#include "platform/timezone.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"

namespace tav {
namespace {

std::string Show(const LocalTime& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

TimeZone Zone(std::string_view name) {
  auto z = TimeZone::Named(name);
  if (!z) ADD_FAILURE() << "no zone " << name;
  return z ? *z : TimeZone();
}

Instant Utc(int y, int mo, int d, int h, int mi, int s = 0) { return InstantOfUtc({y, mo, d, h, mi, s, 0}); }

// What the database's zones show, to the minute, with daylight saving as
// they keep it; the date steps forward east of Greenwich and back west of it.
TEST(TimeZone, LocalTimeOfTheZones) {
  struct Case {
    const char* zone;
    Instant at;
    const char* local;
    int offset, standard;
    bool daylight;
    const char* abbreviation;
  } const cases[] = {
      {"Europe/Madrid", Utc(2026, 1, 15, 12, 0), "2026-01-15 13:00:00", 60, 60, false, "CET"},
      {"Europe/Madrid", Utc(2026, 7, 1, 12, 0), "2026-07-01 14:00:00", 120, 60, true, "CEST"},
      {"Asia/Shanghai", Utc(2026, 6, 21, 16, 0), "2026-06-22 00:00:00", 480, 480, false, "CST"},
      {"Asia/Kolkata", Utc(2026, 1, 15, 20, 0), "2026-01-16 01:30:00", 330, 330, false, "IST"},
      {"America/St_Johns", Utc(2026, 1, 16, 2, 0), "2026-01-15 22:30:00", -210, -210, false, "NST"},
      {"America/St_Johns", Utc(2026, 7, 1, 12, 0), "2026-07-01 09:30:00", -150, -210, true, "NDT"},
      {"Australia/Eucla", Utc(2026, 1, 15, 15, 30), "2026-01-16 00:15:00", 525, 525, false, "+0845"},
      {"Pacific/Chatham", Utc(2026, 1, 15, 10, 30), "2026-01-16 00:15:00", 825, 765, true, "+1345"},
      {"Pacific/Chatham", Utc(2026, 7, 1, 12, 0), "2026-07-02 00:45:00", 765, 765, false, "+1245"},
      {"America/Toronto", Utc(1994, 12, 21, 23, 5, 9), "1994-12-21 18:05:09", -300, -300, false, "EST"},
      {"America/Toronto", Utc(2026, 1, 1, 3, 0), "2025-12-31 22:00:00", -300, -300, false, "EST"},
      {"UTC", Utc(2026, 1, 15, 12, 0), "2026-01-15 12:00:00", 0, 0, false, "UTC"},
      // Dublin's database marks winter as the daylight time; to the
      // listener summer is the hour ahead.
      {"Europe/Dublin", Utc(2026, 1, 15, 12, 0), "2026-01-15 12:00:00", 0, 0, false, "GMT"},
      {"Europe/Dublin", Utc(2026, 7, 1, 12, 0), "2026-07-01 13:00:00", 60, 0, true, "IST"},
      // Beyond the transitions listed in the files, the zone's rule.
      {"America/Toronto", Utc(2040, 7, 1, 12, 0), "2040-07-01 08:00:00", -240, -300, true, "EDT"},
      {"America/Toronto", Utc(2040, 12, 1, 12, 0), "2040-12-01 07:00:00", -300, -300, false, "EST"},
      {"Pacific/Chatham", Utc(2045, 1, 10, 0, 0), "2045-01-10 13:45:00", 825, 765, true, "+1345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const ZoneTime t = Zone(c.zone).At(c.at);
    EXPECT_EQ(Show(t.local), c.local);
    EXPECT_EQ(t.OffsetMinutes(), c.offset);
    EXPECT_EQ(t.StandardMinutes(), c.standard);
    EXPECT_EQ(t.daylight, c.daylight);
    EXPECT_EQ(t.abbreviation, c.abbreviation);
  }
}

TEST(TimeZone, TorontoAcrossBothDaylightSavingChanges) {
  const TimeZone toronto = Zone("America/Toronto");
  struct {
    Instant at;
    const char* local;
    bool daylight;
  } const cases[] = {
      {Utc(2026, 3, 8, 6, 59, 59), "2026-03-08 01:59:59", false},
      {Utc(2026, 3, 8, 7, 0, 0), "2026-03-08 03:00:00", true},
      {Utc(2026, 11, 1, 5, 59, 59), "2026-11-01 01:59:59", true},
      {Utc(2026, 11, 1, 6, 0, 0), "2026-11-01 01:00:00", false},
  };
  for (const auto& c : cases) {
    const ZoneTime t = toronto.At(c.at);
    EXPECT_EQ(Show(t.local), c.local);
    EXPECT_EQ(t.daylight, c.daylight) << c.local;
  }
  // Local times back to instants: the hour shown twice is taken the first
  // time, the hour skipped as if the clock had not moved.
  EXPECT_EQ(toronto.FromLocal({2026, 11, 1, 1, 30, 0, 0}), Utc(2026, 11, 1, 5, 30));
  EXPECT_EQ(toronto.FromLocal({2026, 3, 8, 2, 30, 0, 0}), Utc(2026, 3, 8, 7, 30));
  EXPECT_EQ(toronto.FromLocal({1994, 12, 21, 18, 5, 9, 0}), Utc(1994, 12, 21, 23, 5, 9));
  EXPECT_EQ(Zone("Pacific/Chatham").FromLocal({2026, 1, 16, 0, 15, 0, 0}), Utc(2026, 1, 15, 10, 30));
}

TEST(TimeZone, PosixRules) {
  struct {
    const char* rule;
    Instant at;
    int offset;
    bool daylight;
  } const cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", Utc(2026, 3, 8, 6, 59, 59), -300, false},
      {"EST5EDT,M3.2.0,M11.1.0", Utc(2026, 3, 8, 7, 0), -240, true},
      {"EST5EDT", Utc(2026, 7, 1, 0, 0), -240, true},  // no dates: the US rule
      {"<+0530>-5:30", Utc(2026, 7, 1, 0, 0), 330, false},
      {"JST-9", Utc(2026, 7, 1, 0, 0), 540, false},
      // The southern hemisphere: summer time across the new year.
      {"NZST-12NZDT,M9.5.0,M4.1.0/3", Utc(2026, 1, 1, 0, 0), 780, true},
      {"NZST-12NZDT,M9.5.0,M4.1.0/3", Utc(2026, 7, 1, 0, 0), 720, false},
      // Summer time all year, as some zones write it: a clock that never
      // changes keeps no daylight saving.
      {"<-03>3<-02>,0/0,J365/25", Utc(2026, 1, 1, 1, 0), -120, false},
      {"<-03>3<-02>,0/0,J365/25", Utc(2026, 7, 1, 1, 0), -120, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const auto z = TimeZone::FromRule(c.rule);
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(z->At(c.at).OffsetMinutes(), c.offset);
    EXPECT_EQ(z->At(c.at).daylight, c.daylight);
  }
  for (const char* bad : {"", "X", "EST", "EST5EDT,M13.1.0,M11.1.0", "EST5EDT,M3.2.0", "<+05>-5:99", "EST5x"})
    EXPECT_FALSE(TimeZone::FromRule(bad).has_value()) << bad;
}

TEST(TimeZone, SystemZoneHonoursTz) {
  struct {
    std::optional<std::string> tz;
    const char* name;
    int offsetInJuly;
  } const cases[] = {
      {"Europe/Madrid", "Europe/Madrid", 120},
      {":Asia/Kolkata", "Asia/Kolkata", 330},
      {"/usr/share/zoneinfo/America/St_Johns", "America/St_Johns", -150},
      {"<+0545>-5:45", "<+0545>-5:45", 345},
      {"", "UTC", 0},
      {"Not/A_Zone", "UTC", 0},
  };
  for (const auto& c : cases) {
    test::EnvGuard tz("TZ", c.tz);
    const TimeZone z = TimeZone::System();
    EXPECT_EQ(z.Name(), c.name) << *c.tz;
    EXPECT_EQ(z.At(Utc(2026, 7, 1, 12, 0)).OffsetMinutes(), c.offsetInJuly) << *c.tz;
  }
}

// Every zone of the system's database against the C library's own reading
// of it, from 1900 to 2100: the listed transitions, the times before the
// first, and the footer's rule beyond the last. The C library runs in a
// child process, so the zone it is given never touches this one.
TEST(TimeZone, EveryZoneAgreesWithTheCLibrary) {
  const std::filesystem::path root = "/usr/share/zoneinfo";
  std::vector<std::string> zones;
  for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::recursive_directory_iterator();
       ++it) {
    const std::string rel = std::filesystem::relative(it->path(), root).string();
    if (it->is_directory() && (rel == "posix" || rel == "right")) {
      it.disable_recursion_pending();
      continue;
    }
    // Links name zones already read under their own names.
    if (it->is_symlink() || !it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    char magic[4] = {};
    if (in.read(magic, 4) && std::string(magic, 4) == "TZif") zones.push_back(rel);
  }
  ASSERT_GT(zones.size(), 300u);
  // An odd step, so the samples fall on every hour and weekday in turn.
  std::vector<int64_t> instants;
  for (int64_t t = -2208988800; t < 4102444800; t += 37 * 86400 + 5 * 3600 + 13 * 60 + 7) instants.push_back(t);

  test::TempDir dir;
  const std::filesystem::path out = dir.path() / "libc";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::ofstream o(out);
    for (const std::string& zone : zones) {
      setenv("TZ", (":" + zone).c_str(), 1);
      tzset();
      for (const int64_t t : instants) {
        const time_t tt = static_cast<time_t>(t);
        tm local{};
        localtime_r(&tt, &local);
        o << local.tm_gmtoff << ' ' << local.tm_zone << '\n';
      }
    }
    o.close();
    _exit(o ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::ifstream in(out);
  int wrong = 0;
  for (const std::string& name : zones) {
    const auto zone = TimeZone::Named(name);
    ASSERT_TRUE(zone.has_value()) << name;
    for (const int64_t t : instants) {
      long offset = 0;
      std::string abbreviation;
      ASSERT_TRUE(in >> offset >> abbreviation);
      const ZoneTime z = zone->At(Instant{std::chrono::seconds{t}});
      if ((z.offsetSeconds != offset || z.abbreviation != abbreviation) && ++wrong <= 10)
        ADD_FAILURE() << name << " at " << Show(UtcCalendar(Instant{std::chrono::seconds{t}})) << " UTC: "
                      << z.offsetSeconds << " " << z.abbreviation << ", the C library " << offset << " "
                      << abbreviation;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(TimeZone, FilesThatAreNotZonesAreRefused) {
  test::TempDir dir;
  std::string good;
  {
    std::ifstream in("/usr/share/zoneinfo/Europe/Madrid", std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(good.size(), 100u);
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"empty", ""},
      {"text", "Europe/Madrid\n"},
      {"header only", good.substr(0, 44)},
      {"cut short", good.substr(0, good.size() / 3)},
  };
  for (const auto& f : files) {
    std::ofstream(dir.path() / "zone", std::ios::binary) << f.bytes;
    EXPECT_FALSE(TimeZone::FromFile(dir.path() / "zone", "zone").has_value()) << f.name;
  }
  EXPECT_FALSE(TimeZone::Named("../../../etc/passwd").has_value());
  EXPECT_FALSE(TimeZone::Named("/etc/localtime").has_value());
  EXPECT_FALSE(TimeZone::Named("Nowhere/At_All").has_value());
}

}  // namespace
}  // namespace tav
