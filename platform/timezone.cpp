/*
 * Builds time zones from zoneinfo TZif files, from POSIX TZ rule texts, or from TZ and
 * /etc/localtime, and converts between instants and local calendar times. A zone holds sorted
 * transition seconds, each with an index into its types (offset east of UTC in seconds, daylight
 * flag, abbreviation). It may also hold a rule for moments after the last transition, or for all
 * moments when it was built from a rule alone. TypeAt picks the type for a second. At builds the
 * calendars from that type and works out the standard offset, and FromLocal goes back the other
 * way.
 */
#include "platform/timezone.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace tav {
namespace {

using namespace std::chrono;

constexpr int64_t kDay = 86400;
// 366 days lets the search in At reach across a leap year; a fortnight is its step, so there are
// up to 26 probes each way.
constexpr int64_t kFortnight = 14 * kDay, kYear = 366 * kDay;

int64_t SecondsOf(Instant t) { return floor<seconds>(t).time_since_epoch().count(); }

// Counts days from 1970-01-01; d is added after the first of the month, so a day past the month's
// end rolls over, e.g. (2023, 2, 29) gives 1 March.
int64_t DaysFromCivil(int y, int m, int d) {
  return sys_days{year{y} / month{static_cast<unsigned>(m)} / 1}.time_since_epoch().count() + (d - 1);
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[m - 1] + (m == 2 && Leap(y) ? 1 : 0);
}

// The first second of a rule's day in a year, counted as if local time
// were UTC.
int64_t RuleDay(const TimeZone::Rule::Date& d, int y) {
  using Kind = TimeZone::Rule::Date::Kind;
  const int64_t jan1 = DaysFromCivil(y, 1, 1);
  switch (d.kind) {
    // J days never count 29 February: in a leap year J60 lands on 1 March, as in any year. Zero
    // days count from 0 and do include 29 February.
    case Kind::Julian: return (jan1 + d.day - 1 + (Leap(y) && d.day >= 60 ? 1 : 0)) * kDay;
    case Kind::Zero: return (jan1 + d.day) * kDay;
    case Kind::Month: break;
  }
  const int64_t first = DaysFromCivil(y, d.month, 1);
  const int firstWeekday = static_cast<int>(((first % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
  // Takes the first date with weekday d.day, then adds whole weeks; week 5 means the last such
  // day, so the loop steps back when it overflows. For M3.2.0 in 2024, 1 March is a Friday (5),
  // (0-5+7)%7 = 2 gives day 3, and adding 7 gives Sunday 10 March.
  int day = 1 + (d.day - firstWeekday + 7) % 7 + (d.week - 1) * 7;
  while (day > DaysInMonth(y, d.month)) day -= 7;
  return (first + day - 1) * kDay;
}

const TimeZone::Type& RuleType(const TimeZone::Rule& r, int64_t t) {
  if (!r.summer) return r.standard;
  // Uses floor division, so a negative t falls in a year before 1970.
  const int y = static_cast<int>(year_month_day{sys_days{days{t / kDay - (t % kDay < 0 ? 1 : 0)}}}.year());
  // The latest change at or before t decides; of two at one moment the
  // start of summer time counts last, so a rule that keeps summer time all
  // year ("0/0,J365/25") stays in it.
  int64_t latest = INT64_MIN;
  bool summer = false;
  // Neighbouring years are checked as well, since the latest change before early January can lie
  // in the previous year.
  for (int yy = y - 1; yy <= y + 1; ++yy) {
    // Rule times are local: the end is read in summer time and the start in standard time, and
    // each offset is taken away to get UTC. For EST5EDT, a start at 02:00 local becomes 07:00 UTC.
    const int64_t end = RuleDay(r.end, yy) + r.end.seconds - r.summer->offset;
    const int64_t start = RuleDay(r.start, yy) + r.start.seconds - r.standard.offset;
    if (end <= t && end > latest) {
      latest = end;
      summer = false;
    }
    if (start <= t && start >= latest) {
      latest = start;
      summer = true;
    }
  }
  return summer ? *r.summer : r.standard;
}

// A reader over a POSIX TZ text.
struct RuleReader {
  std::string_view s;
  size_t at = 0;
  bool End() const { return at >= s.size(); }
  char Peek() const { return End() ? '\0' : s[at]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at;
    return true;
  }
  std::optional<std::string> Name() {
    std::string out;
    // A bracketed name may hold any character but '>', as in <+03>; a plain name takes letters
    // only. Both need at least three characters.
    if (Take('<')) {
      while (!End() && Peek() != '>') out += s[at++];
      if (!Take('>') || out.size() < 3) return std::nullopt;
      return out;
    }
    while (!End() && ((Peek() >= 'A' && Peek() <= 'Z') || (Peek() >= 'a' && Peek() <= 'z'))) out += s[at++];
    if (out.size() < 3) return std::nullopt;
    return out;
  }
  std::optional<int> Number(int maxDigits) {
    int v = 0, n = 0;
    while (n < maxDigits && Peek() >= '0' && Peek() <= '9') {
      v = v * 10 + (s[at++] - '0');
      ++n;
    }
    if (n == 0) return std::nullopt;
    return v;
  }
  // [+-]h[:mm[:ss]], hours up to maxHours.
  std::optional<int> Time(int maxHours) {
    int sign = 1;
    // POSIX offsets count west of UTC, which is why ParsePosixRule negates them.
    if (Take('-')) sign = -1;
    else Take('+');
    const auto h = Number(3);
    if (!h || *h > maxHours) return std::nullopt;
    int v = *h * 3600;
    if (Take(':')) {
      const auto m = Number(2);
      if (!m || *m > 59) return std::nullopt;
      v += *m * 60;
      if (Take(':')) {
        const auto sec = Number(2);
        if (!sec || *sec > 59) return std::nullopt;
        v += *sec;
      }
    }
    return sign * v;
  }
  std::optional<TimeZone::Rule::Date> Date() {
    using Kind = TimeZone::Rule::Date::Kind;
    TimeZone::Rule::Date d;
    // Jn is 1 to 365; Mm.w.d is month, week 1 to 5 (5 being the last) and weekday 0 to 6 from
    // Sunday; a bare n is 0 to 365.
    if (Take('J')) {
      const auto n = Number(3);
      if (!n || *n < 1 || *n > 365) return std::nullopt;
      d.kind = Kind::Julian;
      d.day = *n;
    } else if (Take('M')) {
      const auto m = Number(2);
      if (!m || *m < 1 || *m > 12 || !Take('.')) return std::nullopt;
      const auto w = Number(1);
      if (!w || *w < 1 || *w > 5 || !Take('.')) return std::nullopt;
      const auto wd = Number(1);
      if (!wd || *wd > 6) return std::nullopt;
      d.kind = Kind::Month;
      d.month = *m;
      d.week = *w;
      d.day = *wd;
    } else {
      const auto n = Number(3);
      if (!n || *n > 365) return std::nullopt;
      d.kind = Kind::Zero;
      d.day = *n;
    }
    if (Take('/')) {
      const auto t = Time(167);
      if (!t) return std::nullopt;
      d.seconds = *t;
    }
    return d;
  }
};

// Reads big-endian, as TZif stores its numbers.
uint32_t Be32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

int64_t Be64(const std::string& b, size_t at) {
  return static_cast<int64_t>(static_cast<uint64_t>(Be32(b, at)) << 32 | Be32(b, at + 4));
}

std::filesystem::path ZoneInfoDir() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("/usr/share/zoneinfo");
}

}  // namespace

LocalTime UtcCalendar(Instant t) {
  const sys_days day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<milliseconds> tod{t - day};
  return LocalTime{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(tod.hours().count()),
                   static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()),
                   static_cast<int>(tod.subseconds().count())};
}

Instant InstantOfUtc(const LocalTime& u) {
  return Instant{milliseconds{(DaysFromCivil(u.year, u.month, 1) + u.day - 1) * kDay * 1000 +
                              ((u.hour * 60LL + u.minute) * 60 + u.second) * 1000 + u.millisecond}};
}

std::optional<TimeZone::Rule> ParsePosixRule(std::string_view text) {
  RuleReader r{text};
  TimeZone::Rule rule;
  const auto stdName = r.Name();
  const auto stdOffset = stdName ? r.Time(24) : std::nullopt;
  if (!stdOffset) return std::nullopt;
  // Negated into seconds east of UTC, so EST5 gives -18000.
  rule.standard = {-*stdOffset, false, *stdName};
  if (r.End()) return rule;
  const auto dstName = r.Name();
  if (!dstName) return std::nullopt;
  // Summer time defaults to one hour ahead of standard, so EST5EDT gives -14400.
  TimeZone::Type summer{rule.standard.offset + 3600, true, *dstName};
  if (!r.End() && r.Peek() != ',') {
    const auto off = r.Time(24);
    if (!off) return std::nullopt;
    summer.offset = -*off;
  }
  rule.summer = summer;
  if (r.Take(',')) {
    const auto start = r.Date();
    if (!start || !r.Take(',')) return std::nullopt;
    const auto end = r.Date();
    if (!end) return std::nullopt;
    rule.start = *start;
    rule.end = *end;
  } else {
    // The C library's choice for a rule without dates: the US rule.
    rule.start = {TimeZone::Rule::Date::Kind::Month, 0, 3, 2, 7200};
    rule.end = {TimeZone::Rule::Date::Kind::Month, 0, 11, 1, 7200};
  }
  if (!r.End()) return std::nullopt;
  return rule;
}

TimeZone::TimeZone() = default;

std::optional<TimeZone> TimeZone::FromRule(std::string_view text) {
  auto rule = ParsePosixRule(text);
  if (!rule) return std::nullopt;
  TimeZone z;
  z.name_ = std::string(text);
  // With no transitions, TypeAt goes straight to the rule for every second.
  z.types_ = {rule->standard};
  z.rule_ = std::move(rule);
  return z;
}

std::optional<TimeZone> TimeZone::Named(std::string_view name) {
  // Refuses absolute names and any ".." part, so the file read stays under the database directory.
  if (name.empty() || name.front() == '/') return std::nullopt;
  const std::filesystem::path rel(name);
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  return FromFile(ZoneInfoDir() / rel, std::string(name));
}

std::optional<TimeZone> TimeZone::FromFile(const std::filesystem::path& file, std::string name) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr size_t kHeader = 44;
  // The 44-byte header holds the magic, a version byte, 15 reserved bytes and, from offset 20, six
  // 32-bit counts in the order of Counts.
  if (b.size() < kHeader || b.compare(0, 4, "TZif") != 0) return std::nullopt;
  struct Counts {
    size_t isut, isstd, leap, time, type, chars;
  };
  const auto counts = [&](size_t at) {
    return Counts{Be32(b, at + 20), Be32(b, at + 24), Be32(b, at + 28),
                  Be32(b, at + 32), Be32(b, at + 36), Be32(b, at + 40)};
  };
  const bool v2 = b[4] >= '2';
  size_t at = 0;
  Counts c = counts(at);
  size_t timeSize = 4;
  if (v2) {
    // The 32-bit block first; the 64-bit one after it is the one to read.
    at = kHeader + c.time * 5 + c.type * 6 + c.chars + c.leap * 8 + c.isstd + c.isut;
    if (b.size() < at + kHeader || b.compare(at, 4, "TZif") != 0) return std::nullopt;
    c = counts(at);
    timeSize = 8;
  }
  at += kHeader;
  const size_t need = c.time * (timeSize + 1) + c.type * 6 + c.chars + c.leap * (timeSize + 4) + c.isstd + c.isut;
  // Type indexes are one byte, so at most 256 types are allowed, and TypeAt needs at least one.
  if (c.type == 0 || c.time > b.size() || c.type > 256 || c.chars > b.size() || b.size() - at < need)
    return std::nullopt;

  TimeZone z;
  z.name_ = std::move(name);
  z.types_.clear();
  for (size_t i = 0; i < c.time; ++i)
    z.transitions_.push_back(timeSize == 8 ? Be64(b, at + i * 8) : static_cast<int32_t>(Be32(b, at + i * 4)));
  at += c.time * timeSize;
  for (size_t i = 0; i < c.time; ++i) {
    const auto index = static_cast<uint8_t>(b[at + i]);
    // A bad index rejects the file, so TypeAt can index types_ without checks.
    if (index >= c.type) return std::nullopt;
    z.typeIndex_.push_back(index);
  }
  at += c.time;
  const size_t charsAt = at + c.type * 6;
  for (size_t i = 0; i < c.type; ++i) {
    const size_t t = at + i * 6;
    // Each type is a signed 32-bit offset, a daylight byte and the abbreviation's start in the
    // character block. The second substr keeps the abbreviation inside the block when no NUL ends
    // it there.
    const auto abbrAt = static_cast<unsigned char>(b[t + 5]);
    if (abbrAt >= c.chars) return std::nullopt;
    const std::string abbr = b.substr(charsAt + abbrAt, b.find('\0', charsAt + abbrAt) - (charsAt + abbrAt));
    z.types_.push_back({static_cast<int32_t>(Be32(b, t)), b[t + 4] != 0, abbr.substr(0, c.chars - abbrAt)});
  }
  // Rejects unsorted times, because upper_bound and lower_bound rely on the order.
  if (!std::is_sorted(z.transitions_.begin(), z.transitions_.end())) return std::nullopt;
  // This skips the types, characters, leap records and indicators to reach the footer.
  at += need - c.time * (timeSize + 1);
  // The footer: the rule for every moment after the last transition.
  if (v2 && at < b.size() && b[at] == '\n') {
    const size_t close = b.find('\n', at + 1);
    // The footer is a TZ rule between newlines. An empty or unreadable footer leaves no rule, and
    // the last transition's type then holds for ever.
    if (close != std::string::npos && close > at + 1) z.rule_ = ParsePosixRule(std::string_view(b).substr(at + 1, close - at - 1));
  }
  return z;
}

TimeZone TimeZone::System() {
  if (const char* tz = std::getenv("TZ")) {
    std::string_view v(tz);
    if (!v.empty() && v.front() == ':') v.remove_prefix(1);
    if (v.empty()) return TimeZone();
    if (v.front() == '/') {
      // A file named outright: called by its name in the database when it is in it.
      const std::string path(v);
      const std::string dir = ZoneInfoDir().string() + "/";
      // For example, /usr/share/zoneinfo/Europe/Dublin is called Europe/Dublin.
      std::string shown = path.rfind(dir, 0) == 0 ? path.substr(dir.size()) : path;
      if (auto z = FromFile(path, std::move(shown))) return *z;
      return TimeZone();
    }
    // A text that is both a database file and a valid rule is read as the file.
    if (auto z = Named(v)) return *z;
    if (auto z = FromRule(v)) return *z;
    return TimeZone();
  }
  std::error_code ec;
  std::string name = "localtime";
  // The link target after "zoneinfo/" names the zone; when /etc/localtime is not a link, the first
  // line of /etc/timezone names it. Either way the data come from /etc/localtime.
  const std::filesystem::path link = std::filesystem::read_symlink("/etc/localtime", ec);
  if (!ec) {
    const std::string target = link.string();
    const size_t at = target.find("zoneinfo/");
    if (at != std::string::npos) name = target.substr(at + 9);
  } else {
    std::ifstream named("/etc/timezone");
    std::string line;
    if (std::getline(named, line) && !line.empty()) name = line;
  }
  if (auto z = FromFile("/etc/localtime", name)) return *z;
  return TimeZone();
}

const TimeZone::Type& TimeZone::TypeAt(int64_t t) const {
  if (transitions_.empty()) return rule_ ? RuleType(*rule_, t) : types_.front();
  if (t < transitions_.front()) return types_.front();
  const auto it = std::upper_bound(transitions_.begin(), transitions_.end(), t);
  // This is the latest transition at or before t; a transition at exactly t counts.
  const size_t last = static_cast<size_t>(it - transitions_.begin()) - 1;
  // From the last transition on, the footer rule decides when there is one.
  if (last + 1 == transitions_.size() && rule_) return RuleType(*rule_, t);
  return types_[typeIndex_[last]];
}

bool TimeZone::ChangesWithin(int64_t from, int64_t to) const {
  // A summer rule may change at any time past the last transition, so such a range counts as
  // changing without finding when.
  if (rule_ && rule_->summer && (transitions_.empty() || to >= transitions_.back())) return true;
  const auto it = std::lower_bound(transitions_.begin(), transitions_.end(), from);
  return it != transitions_.end() && *it <= to;
}

ZoneTime TimeZone::At(Instant t) const {
  const int64_t s = SecondsOf(t);
  const Type& type = TypeAt(s);
  ZoneTime z;
  z.utc = UtcCalendar(t);
  z.local = UtcCalendar(t + seconds{type.offset});
  z.offsetSeconds = type.offset;
  // Standard time is the lower of the two offsets the zone switches
  // between: the nearest time of the other kind within a year, looked for
  // every fortnight each way. So Toronto keeps EST as its standard in July,
  // and Dublin its winter GMT, although the database marks GMT as the
  // daylight time there.
  z.standardSeconds = type.offset;
  // When the zone has no change within a year, the search is skipped: standard is the current
  // offset and daylight is false, whatever the type's flag says.
  if (ChangesWithin(s - kYear, s + kYear)) {
    for (int64_t step = kFortnight; step <= kYear; step += kFortnight) {
      const Type &before = TypeAt(s - step), &after = TypeAt(s + step);
      const Type* other = before.dst != type.dst ? &before : after.dst != type.dst ? &after : nullptr;
      if (other) {
        z.standardSeconds = std::min(type.offset, other->offset);
        break;
      }
    }
  }
  // Daylight is judged by offset: Dublin's winter type, flagged daylight at offset 0, comes out as
  // standard, and its summer type at 3600 as daylight.
  z.daylight = type.offset > z.standardSeconds;
  z.abbreviation = type.abbreviation;
  return z;
}

Instant TimeZone::FromLocal(const LocalTime& local) const {
  const Instant asUtc = InstantOfUtc(local);
  const int64_t l = SecondsOf(asUtc);
  // Takes the offsets a day either side of the local time. An offset fits when OffsetAt, at the
  // instant that offset gives, returns the same offset.
  const int32_t before = OffsetAt(l - kDay), after = OffsetAt(l + kDay);
  const bool beforeFits = OffsetAt(l - before) == before, afterFits = OffsetAt(l - after) == after;
  int32_t offset = before;
  // In an overlap both fit, and the larger offset gives the earlier instant: 01:30 falling back
  // from -14400 to -18000 becomes 05:30 UTC. In a gap neither fits and before is kept: 02:30
  // springing from -18000 to -14400 becomes 07:30 UTC, i.e. 03:30 summer time.
  if (beforeFits && afterFits) offset = std::max(before, after);  // the earlier instant
  else if (afterFits) offset = after;
  return asUtc - seconds{offset};
}

}  // namespace tav
