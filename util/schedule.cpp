#include "util/schedule.h"

#include <algorithm>
#include <cctype>

#include "platform/cp437.h"

namespace tav {

namespace {

// Windows-1252's letters and signs at 0x80-0x9F; 0 where it has none.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool ValidUtf8(std::string_view s, bool& anyHigh) {
  anyHigh = false;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    anyHigh = true;
    const size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

// "Mo" .. "Su" as 0..6, else -1.
int DayOfName(std::string_view s) {
  static constexpr std::string_view kNames[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
  if (s.size() != 2) return -1;
  const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  const char b = static_cast<char>(std::tolower(static_cast<unsigned char>(s[1])));
  for (int i = 0; i < 7; ++i)
    if (kNames[i][0] == a && kNames[i][1] == b) return i;
  return -1;
}

// One day as a name or a digit 1-7.
int DayOf(std::string_view s) {
  if (s.size() == 1 && s[0] >= '1' && s[0] <= '7') return s[0] - '1';
  return DayOfName(s);
}

// "HHMM" as minutes; 2400 only where allowed.
bool ParseClock(std::string_view s, bool endOfDay, int& minutes) {
  if (s.size() != 4 || !AllDigits(s)) return false;
  const int h = Number(s.substr(0, 2)), m = Number(s.substr(2));
  if (m > 59 || h > 24 || (h == 24 && (m != 0 || !endOfDay))) return false;
  minutes = h * 60 + m;
  return true;
}

bool ParseKhz(std::string_view s, double& khz) {
  if (s.empty()) return false;
  double v = 0, scale = 0;
  bool digits = false;
  for (char c : s) {
    if (c == '.' && scale == 0) {
      scale = 1;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (scale == 0) {
        v = v * 10 + (c - '0');
      } else {
        scale /= 10;
        v += (c - '0') * scale;
      }
    } else {
      return false;
    }
  }
  if (!digits || v <= 0 || v >= 1e6) return false;
  khz = v;
  return true;
}

// "DDMM" as month * 100 + day; blank as 0. A bracketed note after it goes
// to note.
bool ParseValidity(std::string_view s, int& mmdd, std::string& note) {
  s = Trim(s);
  if (const size_t b = s.find('['); b != std::string_view::npos) {
    if (note.empty()) note = std::string(Trim(s.substr(b)));
    s = Trim(s.substr(0, b));
  }
  if (s.empty()) {
    mmdd = 0;
    return true;
  }
  if (s.size() != 4 || !AllDigits(s)) return false;
  const int d = Number(s.substr(0, 2)), m = Number(s.substr(2));
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
  mmdd = m * 100 + d;
  return true;
}

std::vector<std::string_view> Split(std::string_view line, char sep) {
  std::vector<std::string_view> out;
  size_t from = 0;
  for (;;) {
    const size_t at = line.find(sep, from);
    out.push_back(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    from = at + 1;
  }
}

// The reason a line cannot be used, or empty with l filled.
std::string ParseLine(std::string_view text, ScheduleLine& l) {
  std::vector<std::string_view> f = Split(text, ';');
  if (f.size() < 5) return "too few fields (" + std::to_string(f.size()) + ")";
  f.resize(std::max<size_t>(f.size(), 11));
  if (!ParseKhz(Trim(f[0]), l.khz)) return "kHz \"" + std::string(Trim(f[0])) + "\" is not a frequency";
  const std::string_view time = Trim(f[1]);
  if (time.size() != 9 || time[4] != '-' || !ParseClock(time.substr(0, 4), false, l.start) ||
      !ParseClock(time.substr(5), true, l.stop) || l.start == l.stop)
    return "time \"" + std::string(time) + "\" is not HHMM-HHMM";
  if (l.stop == 0) l.stop = 1440;  // "2200-0000" ends at midnight
  l.daysText = std::string(Trim(f[2]));
  if (!ParseScheduleDays(l.daysText, l.days)) {
    // Words the schedule uses for irregular days ("irr", "alt", "Ram",
    // "15Sep"): kept as they are, every day possible, not sure.
    l.days = 0x7F;
    l.unsure = true;
  }
  l.itu = std::string(Trim(f[3]));
  l.station = std::string(Trim(f[4]));
  if (l.station.empty()) return "no station";
  l.languages = std::string(Trim(f[5]));
  l.target = std::string(Trim(f[6]));
  l.remarks = std::string(Trim(f[7]));
  const std::string_view p = Trim(f[8]);
  if (!p.empty()) {
    if (p.size() != 1 || p[0] < '1' || p[0] > '8') return "persistence \"" + std::string(p) + "\" is not 1-8";
    l.persistence = p[0] - '0';
  }
  if (!ParseValidity(f[9], l.validFrom, l.note)) return "start date \"" + std::string(Trim(f[9])) + "\" is not DDMM";
  if (!ParseValidity(f[10], l.validTo, l.note)) return "stop date \"" + std::string(Trim(f[10])) + "\" is not DDMM";
  // A note may stand in a field of its own after the columns.
  for (size_t i = 11; i < f.size() && l.note.empty(); ++i) {
    const std::string_view rest = Trim(f[i]);
    if (!rest.empty() && rest.front() == '[') l.note = std::string(rest);
  }
  return {};
}

long CivilDays(int y, int m, int d) {
  // Days from 1970-01-01 (Howard Hinnant's days_from_civil).
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool WithinValidity(const ScheduleLine& l, int mmdd) {
  const int from = l.validFrom ? l.validFrom : 101;
  const int to = l.validTo ? l.validTo : 1231;
  // A span that passes the new year ("2510" to "2903" in a winter season).
  return from <= to ? mmdd >= from && mmdd <= to : mmdd >= from || mmdd <= to;
}

}  // namespace

std::string Windows1252ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
      continue;
    }
    const char32_t cp = c < 0xA0 ? kCp1252High[c - 0x80] : c;
    const std::string form = cp ? Cp437FormOf(cp) : std::string();
    out += form.empty() ? "?" : form;
  }
  return out;
}

bool ParseScheduleDays(std::string_view text, std::uint8_t& mask) {
  text = Trim(text);
  if (text.empty()) {
    mask = 0x7F;
    return true;
  }
  std::uint8_t m = 0;
  if (AllDigits(text)) {
    for (char c : text) {
      if (c < '1' || c > '7') return false;
      m = static_cast<std::uint8_t>(m | 1 << (c - '1'));
    }
    mask = m;
    return true;
  }
  for (std::string_view part : Split(text, ',')) {
    part = Trim(part);
    const size_t dash = part.find('-');
    const int a = DayOf(dash == std::string_view::npos ? part : part.substr(0, dash));
    const int b = dash == std::string_view::npos ? a : DayOf(part.substr(dash + 1));
    if (a < 0 || b < 0) return false;
    for (int d = a;; d = (d + 1) % 7) {  // "We-Mo" goes round the week
      m = static_cast<std::uint8_t>(m | 1 << d);
      if (d == b) break;
    }
  }
  mask = m;
  return true;
}

ParsedSchedule ParseSchedule(std::string_view bytes) {
  ParsedSchedule out;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  bool anyHigh = false;
  const bool utf8 = ValidUtf8(bytes, anyHigh) && anyHigh;
  int number = 0;
  size_t from = 0;
  while (from < bytes.size()) {
    size_t end = bytes.find('\n', from);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view raw = bytes.substr(from, end - from);
    from = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (Trim(raw).empty()) continue;
    if (number == 1 && raw.size() >= 3 && std::tolower(static_cast<unsigned char>(raw[0])) == 'k' &&
        std::tolower(static_cast<unsigned char>(raw[1])) == 'h' &&
        std::tolower(static_cast<unsigned char>(raw[2])) == 'z')
      continue;  // the header
    ++out.read;
    const std::string text = utf8 ? Utf8ToCp437(raw) : Windows1252ToCp437(raw);
    ScheduleLine l;
    l.line = number;
    std::string why = ParseLine(text, l);
    if (why.empty()) {
      out.lines.push_back(std::move(l));
    } else {
      out.skipped.push_back({number, std::move(why)});
    }
  }
  return out;
}

int ScheduleMoment::Weekday() const {
  // 1970-01-01 was a Thursday (3).
  const long d = CivilDays(year, month, day);
  return static_cast<int>(((d % 7) + 7 + 3) % 7);
}

ScheduleMoment ScheduleMoment::DayBefore() const {
  ScheduleMoment m = *this;
  if (--m.day >= 1) return m;
  if (--m.month < 1) {
    m.month = 12;
    --m.year;
  }
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (m.year % 4 == 0 && m.year % 100 != 0) || m.year % 400 == 0;
  m.day = kDays[m.month - 1] + (m.month == 2 && leap ? 1 : 0);
  return m;
}

bool OnAirAt(const ScheduleLine& l, const ScheduleMoment& m) {
  if (l.persistence == 8) return false;
  bool inWindow = false;
  ScheduleMoment began = m;
  if (l.start < l.stop) {
    inWindow = m.minute >= l.start && m.minute < l.stop;
  } else if (m.minute >= l.start) {
    inWindow = true;
  } else if (m.minute < l.stop) {
    inWindow = true;
    began = m.DayBefore();  // the window opened before midnight
  }
  if (!inWindow || !(l.days >> began.Weekday() & 1)) return false;
  return WithinValidity(l, began.month * 100 + began.day);
}

std::string SeasonOfFileName(std::string_view fileName) {
  const size_t slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const size_t dot = fileName.rfind('.');
  if (dot != std::string_view::npos) fileName = fileName.substr(0, dot);
  if (const size_t dash = fileName.rfind('-'); dash != std::string_view::npos && fileName.size() - dash == 4) {
    const std::string_view s = fileName.substr(dash + 1);
    if ((s[0] == 'A' || s[0] == 'B' || s[0] == 'a' || s[0] == 'b') && AllDigits(s.substr(1)))
      return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])))) + std::string(s.substr(1));
  }
  return std::string(fileName);
}

}  // namespace tav
