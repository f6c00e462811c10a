#pragma once
// Civil time. The clock gives a UTC instant; a zone of the system's time
// zone database (the TZif files under /usr/share/zoneinfo, or a POSIX TZ
// rule) turns it into the local date and time, to the second, with
// daylight saving as the zone has it. A zone is a plain value: tests make
// one per zone they need, and nothing here is process-wide.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

// A calendar date and a time of day, in UTC or in a zone's local time.
struct LocalTime {
  int year = 1994, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  bool operator==(const LocalTime&) const = default;
};

// The UTC date and time of an instant, and the instant of a UTC date and
// time (fields out of range carry over: hour 24 is the next day).
LocalTime UtcCalendar(Instant t);
Instant InstantOfUtc(const LocalTime& utc);

// What a zone's clock shows at an instant.
struct ZoneTime {
  LocalTime local;
  LocalTime utc;
  int offsetSeconds = 0;    // local minus UTC, daylight saving included
  int standardSeconds = 0;  // the zone's offset without daylight saving
  bool daylight = false;    // the clock stands ahead of the zone's standard time
  std::string abbreviation; // "CET", "IST", "+0545"
  int OffsetMinutes() const { return offsetSeconds / 60; }
  int StandardMinutes() const { return standardSeconds / 60; }
};

class TimeZone {
 public:
  // UTC itself.
  TimeZone();
  // A zone of the database by its name ("Europe/Madrid"), read from TZDIR
  // or /usr/share/zoneinfo; nullopt when there is no such zone.
  static std::optional<TimeZone> Named(std::string_view name);
  // A TZif file, shown under the name given.
  static std::optional<TimeZone> FromFile(const std::filesystem::path& file, std::string name);
  // A POSIX TZ rule ("EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30").
  static std::optional<TimeZone> FromRule(std::string_view rule);
  // The zone this system runs in, as the C library chooses it: TZ when it
  // is set (a zone name, ":name", a file or a POSIX rule; empty is UTC),
  // else /etc/localtime. Anything that cannot be read is UTC.
  static TimeZone System();

  // "Europe/Madrid", or the TZ text for a rule.
  const std::string& Name() const { return name_; }
  ZoneTime At(Instant t) const;
  // The instant at which the zone's clock shows a local date and time: at
  // a clock set back, the earlier of the two; in the hour skipped when the
  // clock goes forward, the time it would be had the clock not moved.
  Instant FromLocal(const LocalTime& local) const;

  // A zone's local time type.
  struct Type {
    int32_t offset = 0;  // seconds east of UTC
    bool dst = false;
    std::string abbreviation;
  };
  // The POSIX rule of a zone: standard time, and a daylight time between
  // two dates of every year.
  struct Rule {
    Type standard;
    std::optional<Type> summer;
    struct Date {
      enum class Kind { Julian, Zero, Month } kind = Kind::Month;  // Jn (no 29 Feb), n (from 0), Mm.w.d
      int day = 0, month = 0, week = 0;
      int seconds = 7200;  // local time of the change
    };
    Date start, end;
  };

 private:
  const Type& TypeAt(int64_t seconds) const;
  int32_t OffsetAt(int64_t seconds) const { return TypeAt(seconds).offset; }
  // Whether the clock may change between two moments.
  bool ChangesWithin(int64_t from, int64_t to) const;

  std::string name_ = "UTC";
  std::vector<int64_t> transitions_;  // seconds since 1970 (UTC), ascending
  std::vector<uint8_t> typeIndex_;    // the type from each transition on
  std::vector<Type> types_{Type{0, false, "UTC"}};
  std::optional<Rule> rule_;          // after the last transition, or alone
};

// The parts of a TZif file's contents and of a POSIX rule, for the zone
// and its tests.
std::optional<TimeZone::Rule> ParsePosixRule(std::string_view text);

}  // namespace tav
