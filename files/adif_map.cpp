// The mapping between a reception and ADIF fields.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "files/adif.h"
#include "log/band.h"
#include "platform/cp437.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav::adif {

namespace {

// A column as ADIF's String type takes it: printable, no trailing blanks.
std::string Column(const Reception& r, LogCol c) { return TrimRight(Printable(r[c])); }

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view digits) { return std::atoi(std::string(digits).c_str()); }

// A decimal text moved by places digits (positive: times ten to the power).
// The text is digits with at most one point; "" otherwise.
std::string ShiftDecimal(std::string_view text, int places) {
  std::string t = Trim(text);
  std::replace(t.begin(), t.end(), ',', '.');
  const size_t point = t.find('.');
  std::string whole = point == std::string::npos ? t : t.substr(0, point);
  std::string frac = point == std::string::npos ? "" : t.substr(point + 1);
  if (whole.empty() && frac.empty()) return "";
  if ((!whole.empty() && !AllDigits(whole)) || (!frac.empty() && !AllDigits(frac))) return "";
  std::string digits = whole + frac;
  long at = static_cast<long>(whole.size()) + places;  // point position in digits
  if (at < 0) {
    digits.insert(0, static_cast<size_t>(-at), '0');
    at = 0;
  }
  if (at > static_cast<long>(digits.size())) digits.append(static_cast<size_t>(at) - digits.size(), '0');
  std::string w = digits.substr(0, static_cast<size_t>(at));
  std::string f = digits.substr(static_cast<size_t>(at));
  w.erase(0, std::min(w.find_first_not_of('0'), w.size()));
  if (w.empty()) w = "0";
  while (!f.empty() && f.back() == '0') f.pop_back();
  return f.empty() ? w : w + "." + f;
}

const std::array<const char*, 46> kModes = {
    "AM",    "ARDOP",  "ATV",     "CHIP",  "CLO",  "CONTESTI", "CW",    "DIGITALVOICE", "DOMINO", "DYNAMIC",
    "FAX",   "FM",     "FSK441",  "FT8",   "HELL", "ISCAT",    "JT4",   "JT6M",         "JT9",    "JT44",
    "JT65",  "MFSK",   "MSK144",  "MT63",  "OLIVIA", "OPERA",  "PAC",   "PAX",          "PKT",    "PSK",
    "PSK2K", "Q15",    "QRA64",   "ROS",   "RTTY", "RTTYM",    "SSB",   "SSTV",         "T10",    "THOR",
    "THRB",  "TOR",    "V4",      "VOICE", "WINMOR", "WSPR",
};

struct AmateurBandRange {
  const char* name;
  double lowKhz, highKhz;
};
const AmateurBandRange kBands[] = {
    {"2190m", 135.7, 137.8},     {"630m", 472, 479},           {"560m", 501, 504},         {"160m", 1800, 2000},
    {"80m", 3500, 4000},         {"60m", 5060, 5450},          {"40m", 7000, 7300},        {"30m", 10100, 10150},
    {"20m", 14000, 14350},       {"17m", 18068, 18168},        {"15m", 21000, 21450},      {"12m", 24890, 24990},
    {"10m", 28000, 29700},       {"8m", 40000, 45000},         {"6m", 50000, 54000},       {"4m", 70000, 71000},
    {"2m", 144000, 148000},      {"1.25m", 222000, 225000},    {"70cm", 420000, 450000},   {"33cm", 902000, 928000},
    {"23cm", 1240000, 1300000},  {"13cm", 2300000, 2450000},   {"9cm", 3300000, 3500000},  {"6cm", 5650000, 5925000},
    {"3cm", 10000000, 10500000}, {"1.25cm", 24000000, 24250000},
};

std::string AdifTime(std::string_view t) {
  if (t.size() != 5 || t[2] != ':' || !AllDigits(t.substr(0, 2)) || !AllDigits(t.substr(3, 2))) return "";
  if (Number(t.substr(0, 2)) > 23 || Number(t.substr(3, 2)) > 59) return "";
  return std::string(t.substr(0, 2)) + std::string(t.substr(3, 2));
}

// "HHMM" or "HHMMSS" (a colon tolerated) to "HH:MM"; "" when invalid.
std::string LogTime(std::string_view t) {
  std::string d;
  for (char c : Trim(t))
    if (c != ':') d += c;
  if ((d.size() != 4 && d.size() != 6) || !AllDigits(d)) return "";
  if (Number(d.substr(0, 2)) > 23 || Number(d.substr(2, 2)) > 59 || (d.size() == 6 && Number(d.substr(4, 2)) > 59))
    return "";
  return d.substr(0, 2) + ":" + d.substr(2, 2);
}

bool ValidDate(int year, int month, int day) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  return day <= kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

std::string RightAligned(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// A text cut into at most `most` lines of at most width characters, at a
// blank where one is near enough. Linear in the text, however long.
std::vector<std::string> Wrap(std::string_view text, size_t width, size_t most) {
  std::vector<std::string> out;
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  size_t at = 0;
  while (end - at > width && out.size() < most) {
    const std::string_view rest = text.substr(at, end - at);
    size_t cut = rest.substr(0, width + 1).rfind(' ');
    if (cut == std::string_view::npos || cut < width / 2) cut = width;
    out.push_back(TrimRight(std::string(rest.substr(0, cut))));
    at += cut;
    if (at < end && text[at] == ' ') ++at;
  }
  if (out.size() < most) out.emplace_back(text.substr(at, end - at));
  return out;
}

// Each line of a text (CR LF, CR or LF between lines) to f, until f says
// that it has enough.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (!f(text.substr(start, i - start))) return;
    if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
}

// Whether every character of the text has a code of its own in code page
// 437, so that the logbook can hold it as written.
bool FitsCodePage(std::string_view utf8) { return Cp437ToUtf8(Utf8ToCp437(utf8)) == utf8; }

}  // namespace

const Field* Entry::Find(std::string_view name) const {
  for (const Field& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

std::string FrequencyMhz(std::string_view kHzText) { return ShiftDecimal(kHzText, -3); }
std::string FrequencyKhz(std::string_view mhzText) { return ShiftDecimal(mhzText, 3); }

std::string AdifDate(std::string_view d) {
  if (d.size() != 8 || d[2] != '-' || d[5] != '-') return "";
  const auto mm = d.substr(0, 2), dd = d.substr(3, 2), yy = d.substr(6, 2);
  if (!AllDigits(mm) || !AllDigits(dd) || !AllDigits(yy)) return "";
  // Two-digit years: 70-99 are 1970-1999, 00-69 are 2000-2069.
  const int year = Number(yy) + (Number(yy) >= 70 ? 1900 : 2000);
  if (!ValidDate(year, Number(mm), Number(dd))) return "";
  return std::to_string(year) + std::string(mm) + std::string(dd);
}

std::string AmateurBand(std::string_view kHzText) {
  const std::string mhz = FrequencyMhz(kHzText);
  if (mhz.empty()) return "";
  const double khz = Val(Trim(kHzText));
  for (const auto& b : kBands)
    if (khz >= b.lowKhz && khz <= b.highKhz) return b.name;
  return "";
}

AdifMode ModeFor(std::string_view logbookMode) {
  const std::string m = ToUpper(Trim(logbookMode));
  struct Pair {
    const char* logbook;
    AdifMode adif;
  };
  // The receptions' modes that ADIF names otherwise. DRM, digital sound
  // radio, is nearest to DIGITALVOICE; synchronous AM and ECSS are ways
  // of receiving AM.
  static const Pair kMapped[] = {
      {"SAM", {"AM", ""}},  {"ECSS", {"AM", ""}},        {"NFM", {"FM", ""}},
      {"USB", {"SSB", "USB"}}, {"LSB", {"SSB", "LSB"}}, {"DRM", {"DIGITALVOICE", ""}},
  };
  for (const Pair& p : kMapped)
    if (m == p.logbook) return p.adif;
  if (std::find_if(kModes.begin(), kModes.end(), [&](const char* k) { return m == k; }) != kModes.end()) return {m, ""};
  // A mode ADIF does not know: broadcasts are AM; the logbook's own text
  // goes with the record in APP_TAVORIN_MODE.
  return {"AM", ""};
}

std::vector<Field> ReceptionFields(const Reception& r) {
  std::vector<Field> out;
  auto add = [&](const char* name, const std::string& value) {
    if (!value.empty()) out.push_back({name, value, 0});
  };
  const std::string date = AdifDate(r.date);
  const std::string on = AdifTime(r.startTime), off = AdifTime(r.endTime);
  add("QSO_DATE", date);
  add("TIME_ON", on);
  if (!date.empty() && !on.empty() && !off.empty() && off < on) {
    // Past midnight: the reception ends on the next day.
    const long d = DayNumber(date.substr(4, 2) + "-" + date.substr(6, 2) + "-" + date.substr(0, 4));
    const std::string next = DateFromDayNumber(d + 1);  // MM-DD-YYYY
    add("QSO_DATE_OFF", next.substr(6, 4) + next.substr(0, 2) + next.substr(3, 2));
  }
  add("TIME_OFF", off);
  add("FREQ", FrequencyMhz(r.frequency));
  add("BAND", AmateurBand(r.frequency));
  const AdifMode mode = ModeFor(r.mode);
  add("MODE", mode.mode);
  add("SUBMODE", mode.submode);
  // Every record has a call: a station without one goes by its
  // identification, cut to what the call column holds.
  std::string call = Printable(Trim(r.call));
  std::string logbookCall;  // the logbook's own, when CALL stands in for it
  if (call.empty() || ToUpper(call) == "NONE") {
    logbookCall = "None";
    const std::string id = Trim(Printable(r.stationId));
    call = id.empty() ? "None" : TrimRight(id.substr(0, static_cast<size_t>(ColumnWidth(LogCol::Call))));
  }
  add("CALL", call);
  add("NAME", Column(r, LogCol::StationId));
  add("COUNTRY", Column(r, LogCol::Country));
  add("RST_SENT", Trim(Printable(r.sinpo)));
  auto qsl = [](std::string_view mark) {
    const std::string m = ToUpper(Trim(mark));
    return m == "Y" || m == "N" ? m : std::string();
  };
  add("QSL_SENT", qsl(r.reportSent));
  add("QSL_RCVD", qsl(r.reportRecv));
  std::vector<std::string> lines;
  for (int k = 0; k < 6; ++k) lines.push_back(Column(r, static_cast<LogCol>(Col(LogCol::Comment1) + k)));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (!lines.empty()) {
    add("COMMENT", lines.front());
    std::string notes;
    for (size_t k = 0; k < lines.size(); ++k) notes += (k ? "\r\n" : "") + lines[k];
    add("NOTES", notes);
  }
  add("SWL", "Y");
  add("APP_TAVORIN_BAND", Trim(Printable(r.band)));
  add("APP_TAVORIN_CALL", logbookCall);
  add("APP_TAVORIN_MODE", Column(r, LogCol::Mode));
  add("APP_TAVORIN_LANGUAGE", Column(r, LogCol::Language));
  return out;
}

bool EntryToReception(const Entry& e, Reception& out, Skip& skip) {
  // Field texts in code page 437, control characters as blanks; a text of
  // several lines keeps its line breaks until it is split into lines.
  auto lines = [&](const char* name) -> std::string {
    const Field* f = e.Find(name);
    return f ? Utf8ToCp437(f->value) : std::string();
  };
  auto text = [&](const char* name) { return Printable(lines(name)); };
  // The international form of a field carries the full text where a logger
  // wrote both, unless it holds letters the logbook cannot: then the plain
  // form, which the logger spelled for such readers, is the better one.
  auto intl = [&](const char* name, bool keepLines = false) -> std::string {
    const Field* f = e.Find(std::string(name) + "_INTL");
    const Field* plain = e.Find(name);
    const bool usable = f && !Trim(f->value).empty() &&
                        (FitsCodePage(f->value) || !plain || Trim(plain->value).empty());
    if (!usable) return keepLines ? lines(name) : text(name);
    const std::string cp = Utf8ToCp437(f->value);
    return keepLines ? cp : Printable(cp);
  };
  auto fail = [&](const char* field, std::string why) {
    const Field* f = e.Find(field);
    skip = {f ? f->line : e.line, field, std::move(why)};
    return false;
  };

  if (!e.Find("QSO_DATE")) return fail("QSO_DATE", "missing");
  const std::string date = Trim(text("QSO_DATE"));
  if (date.size() != 8 || !AllDigits(date) ||
      !ValidDate(Number(date.substr(0, 4)), Number(date.substr(4, 2)), Number(date.substr(6, 2))))
    return fail("QSO_DATE", "not a date: \"" + date + "\"");
  const int year = Number(date.substr(0, 4));
  if (year < 1970 || year > 2069) return fail("QSO_DATE", "year " + std::to_string(year) + " outside 1970-2069");

  if (!e.Find("TIME_ON")) return fail("TIME_ON", "missing");
  const std::string start = LogTime(text("TIME_ON"));
  if (start.empty()) return fail("TIME_ON", "not a time: \"" + Trim(text("TIME_ON")) + "\"");
  std::string end = start;
  if (e.Find("TIME_OFF")) {
    end = LogTime(text("TIME_OFF"));
    if (end.empty()) return fail("TIME_OFF", "not a time: \"" + Trim(text("TIME_OFF")) + "\"");
  }

  if (!e.Find("FREQ")) return fail("FREQ", "missing");
  std::string khz = FrequencyKhz(text("FREQ"));
  if (khz.empty()) return fail("FREQ", "not a number: \"" + Trim(text("FREQ")) + "\"");
  const double v = Val(khz);
  if (v < 10 || v > 30000) return fail("FREQ", Trim(text("FREQ")) + " MHz is outside 10-30000 kHz");
  // More decimals than the column holds are cut.
  const size_t width = static_cast<size_t>(ColumnWidth(LogCol::Frequency));
  if (khz.size() > width) khz = TrimRight(khz.substr(0, width));
  if (!khz.empty() && khz.back() == '.') khz.pop_back();

  Reception r;
  r.frequency = RightAligned(khz, width);
  r.startTime = start;
  r.endTime = end;
  r.date = date.substr(4, 2) + "-" + date.substr(6, 2) + "-" + date.substr(2, 2);
  const std::string band = Trim(text("APP_TAVORIN_BAND"));
  r.band = band.empty() ? BandText(BandFromFrequency(v)) : band;
  // Our own field keeps the mode as it was typed; the enumerations of
  // other loggers are capitals by the standard, whatever a file says.
  std::string mode = text("APP_TAVORIN_MODE");
  if (Trim(mode).empty()) mode = ToUpper(Trim(text("SUBMODE")));
  if (Trim(mode).empty()) mode = ToUpper(Trim(text("MODE")));
  r.mode = mode;
  r.country = intl("COUNTRY");
  // A CALL that stood in for a station without one goes back to "None".
  const std::string call = Trim(text("APP_TAVORIN_CALL")).empty() ? Trim(text("CALL")) : Trim(text("APP_TAVORIN_CALL"));
  r.call = call.empty() ? "None" : call;
  r.stationId = intl("NAME");
  r.language = text("APP_TAVORIN_LANGUAGE");
  r.sinpo = Trim(text("RST_SENT"));

  // NOTES holds every comment line; COMMENT only the first, or a remark of
  // its own in other loggers' files. Only six lines are kept, so only as
  // much of a long text is looked at as gives them.
  constexpr size_t kLines = 6;
  const std::string comment = TrimRight(intl("COMMENT"));
  const std::string notes = intl("NOTES", true);
  const bool hasNotes = !Trim(notes).empty();
  std::string firstNote;
  if (hasNotes) ForEachLine(notes, [&](std::string_view l) {
    firstNote = TrimRight(Printable(std::string(l)));
    return false;
  });
  std::vector<std::string> kept;
  auto keep = [&](std::string_view line) {
    for (std::string& part : Wrap(line, 50, kLines - kept.size())) kept.push_back(std::move(part));
    return kept.size() < kLines;
  };
  if (!comment.empty() && (!hasNotes || firstNote != comment)) keep(comment);
  if (hasNotes && kept.size() < kLines) ForEachLine(notes, [&](std::string_view l) { return keep(Printable(std::string(l))); });
  while (!kept.empty() && kept.back().empty()) kept.pop_back();
  for (size_t k = 0; k < kLines; ++k) r.Comment(static_cast<int>(k) + 1) = k < kept.size() ? kept[k] : "";

  r.reportSent = ToUpper(Trim(text("QSL_SENT"))) == "Y" ? "Y" : "N";
  const std::string rcvd = ToUpper(Trim(text("QSL_RCVD")));
  r.reportRecv = rcvd == "Y" || rcvd == "V" ? "Y" : "N";
  r.tag = " ";
  // Every column as stored: padded or cut to its width.
  for (const ReceptionColumn& c : ReceptionLayout()) r.*c.member = PadTo(r.*c.member, static_cast<size_t>(c.width));
  out = std::move(r);
  return true;
}

}  // namespace tav::adif
