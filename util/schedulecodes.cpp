/*
 * Turns two text forms of code tables into ScheduleCode entries and merges them into lookup maps
 * for schedule lines. ParseScheduleCodes reads semicolon lines one entry each, while
 * ParseScheduleReadme walks the README's headings as a section state and hands site sections to
 * ReadSites, which uses ReadCoordinates to find where each site name ends. ScheduleCodes::Add
 * folds the entries into per-kind maps. The name lookups and TransmitterOf then resolve a line's
 * codes, falling back to the code itself or to the country entry when no table knows it.
 */
#include "util/schedulecodes.h"

#include <cctype>
#include <cstdlib>

namespace tav {

namespace {

// Stripping '\r' here is what lets CR LF files work, since Lines splits on '\n' only.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Inner blank lines are kept as empty views, but a final '\n' adds no empty line: "a\n\nb" gives
// "a", "", "b", and "a\n" gives just "a".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    out.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return out;
}

// The whole trimmed field must parse, so "12x" gives nullopt. The copy supplies the terminator
// strtod needs.
std::optional<double> Number(std::string_view s) {
  s = Trim(s);
  if (s.empty()) return std::nullopt;
  const std::string t(s);
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size()) return std::nullopt;
  return v;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// "41N00-20E00" (minutes after each letter, an apostrophe allowed) at p.
bool ReadCoordinates(std::string_view s, size_t& p, GeoPoint& g) {
  // Reads 1-3 degree digits, the hemisphere letter and 1-2 minute digits, then skips any seconds.
  // The second letter negates the value, so "19E27" gives 19 + 27/60 = 19.45 and "5W30" gives
  // -5.5.
  auto part = [&](const char* letters, double& out) {
    size_t q = p, digits = 0;
    double deg = 0;
    while (q < s.size() && Digit(s[q]) && digits < 3) deg = deg * 10 + (s[q++] - '0'), ++digits;
    // Digits with nothing after them have no hemisphere letter.
    if (digits == 0 || q >= s.size()) return false;
    const char h = s[q];
    if (h != letters[0] && h != letters[1]) return false;
    ++q;
    double min = 0;
    size_t md = 0;
    while (q < s.size() && Digit(s[q]) && md < 2) min = min * 10 + (s[q++] - '0'), ++md;
    if (md == 0 || min >= 60) return false;
    while (q < s.size() && (s[q] == '\'' || Digit(s[q]))) ++q;  // seconds, if any
    out = (deg + min / 60) * (h == letters[1] ? -1 : 1);
    p = q;
    return true;
  };
  const size_t start = p;
  double lat = 0, lon = 0;
  // On failure p goes back to where it started, so the caller can keep scanning from the same
  // place.
  if (!part("NS", lat)) return (p = start, false);
  if (p < s.size() && s[p] == '-') ++p;
  if (!part("EW", lon) || lat > 90 || lon > 180 || lon < -180) return (p = start, false);
  g = {lat, lon};
  return true;
}

// Sites of one README line: "ALB: c-Cerrik 41N00-20E00, d-Durres 41N19-19E27".
void ReadSites(std::string_view line, std::string& country, std::vector<ScheduleCode>& out) {
  // A prefix of 1-4 uppercase letters before the colon sets the country. The country is passed by
  // reference, so a following line without a prefix reuses the last one.
  std::string_view rest = line;
  const size_t colon = line.find(':');
  if (colon != std::string_view::npos && colon <= 4 && colon > 0) {
    const std::string_view c = Trim(line.substr(0, colon));
    bool upper = !c.empty();
    for (char ch : c) upper = upper && std::isupper(static_cast<unsigned char>(ch));
    if (upper) {
      country = std::string(c);
      rest = line.substr(colon + 1);
    }
  }
  // Site lines seen before any country prefix are dropped.
  if (country.empty()) return;
  // Each site is "code-Name ... coordinates".
  size_t p = 0;
  while (p < rest.size()) {
    while (p < rest.size() && (rest[p] == ' ' || rest[p] == ',' || rest[p] == ';' || rest[p] == '\t')) ++p;
    const size_t dash = rest.find('-', p);
    // A site code is 1-2 characters before a dash. Anything else ends the whole line, not just
    // this site.
    if (dash == std::string_view::npos || dash - p == 0 || dash - p > 2) return;
    const std::string code(rest.substr(p, dash - p));
    for (char ch : code)
      if (!std::isalnum(static_cast<unsigned char>(ch))) return;
    // The name runs to the coordinates.
    size_t q = dash + 1;
    GeoPoint g;
    size_t nameEnd = std::string_view::npos;
    while (q < rest.size()) {
      // Coordinates are tried only at a digit after a space, so digits inside a name such as
      // "Site2" are not taken.
      if (Digit(rest[q]) && (q == 0 || rest[q - 1] == ' ')) {
        size_t r = q;
        if (ReadCoordinates(rest, r, g)) {
          nameEnd = q;
          q = r;
          break;
        }
      }
      ++q;
    }
    // A site without readable coordinates ends the line's parse.
    if (nameEnd == std::string_view::npos) return;
    std::string name(Trim(rest.substr(dash + 1, nameEnd - dash - 1)));
    // The key is "country/code", for example "ALB/c", which is the form TransmitterOf builds.
    out.push_back({'S', country + "/" + code, name, g});
    p = q;
  }
}

}  // namespace

std::vector<ScheduleCode> ParseScheduleCodes(std::string_view text) {
  std::vector<ScheduleCode> out;
  for (std::string_view line : Lines(text)) {
    line = Trim(line);
    std::vector<std::string_view> f;
    size_t from = 0;
    // Empty fields are kept, so "C;X;;" gives four fields.
    for (;;) {
      const size_t at = line.find(';', from);
      f.push_back(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
      if (at == std::string_view::npos) break;
      from = at + 1;
    }
    // Lines with fewer than three fields, a kind longer than one character or a blank code are
    // skipped.
    if (f.size() < 3 || f[0].size() != 1 || Trim(f[1]).empty()) continue;
    ScheduleCode c{f[0][0], std::string(Trim(f[1])), std::string(Trim(f[2])), std::nullopt};
    if (f.size() >= 5) {
      const auto lat = Number(f[3]), lon = Number(f[4]);
      // The point is set only when both latitude and longitude parse.
      if (lat && lon) c.at = GeoPoint{*lat, *lon};
    }
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<ScheduleCode> ParseScheduleReadme(std::string_view text) {
  std::vector<ScheduleCode> out;
  char section = 0;
  std::string siteCountry;
  for (std::string_view raw : Lines(text)) {
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    const std::string lower = Lower(line);
    // Headings: "II) Language codes.", "III) Country codes.", ...
    const size_t paren = line.find(')');
    // A heading is under 60 characters and has ')' at position 1-5 with only Roman numerals or
    // digits before it. When there is no ')', npos fails the "< 6" test.
    const bool heading = line.size() < 60 && paren > 0 && paren < 6 &&
                         line.substr(0, paren).find_first_not_of("IVX0123456789") == std::string_view::npos;
    if (heading) {
      // The checks run in order, so "language" wins over the later words. An unrecognised heading
      // gives 0, and every line is ignored until the next known heading.
      section = lower.find("language") != std::string::npos  ? 'L'
                : lower.find("country") != std::string::npos ? 'C'
                : lower.find("target") != std::string::npos  ? 'T'
                : lower.find("site") != std::string::npos || lower.find("transmitter") != std::string::npos ? 'S'
                                                                                                        : 0;
      siteCountry.clear();
      continue;
    }
    // Lines made only of rule characters such as "-----" are skipped.
    if (section == 0 || line.find_first_not_of("-=_* ") == std::string_view::npos) continue;
    if (section == 'S') {
      ReadSites(line, siteCountry, out);
      continue;
    }
    // "CODE  Name: remark (population)" or "Af  - Africa".
    if (raw.empty() || raw[0] == ' ' || raw[0] == '\t') continue;  // a continued remark
    const size_t gap = line.find_first_of(" \t");
    if (gap == std::string_view::npos || gap > 4) continue;
    const std::string code(line.substr(0, gap));
    std::string_view name = Trim(line.substr(gap));
    // "Af  - Africa" becomes "Africa".
    if (!name.empty() && name[0] == '-' && name.size() > 1 && name[1] == ' ') name = Trim(name.substr(1));
    // "Arabic: spoken in ..." and "Arabic (200 million)" both become "Arabic".
    if (const size_t cut = name.find_first_of(":("); cut != std::string_view::npos) name = Trim(name.substr(0, cut));
    if (!name.empty()) out.push_back({section, code, std::string(name), std::nullopt});
  }
  return out;
}

void ScheduleCodes::Add(const std::vector<ScheduleCode>& entries) {
  for (const ScheduleCode& e : entries) {
    switch (e.kind) {
      case 'C': {
        // try_emplace keeps the first name given. A later entry can still add coordinates when the
        // first one had none.
        auto [it, fresh] = countries_.try_emplace(e.code, Entry{e.name, e.at});
        if (!fresh && !it->second.at) it->second.at = e.at;
        break;
      }
      case 'S': sites_[e.code] = {e.name, e.at}; break;
      case 'L': languages_[e.code] = e.name; break;
      case 'T': targets_[e.code] = e.name; break;
      default: break;
    }
  }
}

std::string ScheduleCodes::CountryName(std::string_view itu) const {
  const auto it = countries_.find(std::string(itu));
  return it == countries_.end() ? std::string(itu) : it->second.name;
}

std::string ScheduleCodes::LanguageNames(std::string_view codes) const {
  std::string out;
  size_t from = 0;
  // Using "<=" lets the last piece be read. Setting from to at + 1 then passes the size and ends
  // the loop. "A,,F" gives "Arabic, French", and an unknown code passes through unchanged.
  while (from <= codes.size()) {
    size_t at = codes.find(',', from);
    if (at == std::string_view::npos) at = codes.size();
    const std::string code(Trim(codes.substr(from, at - from)));
    if (!code.empty()) {
      const auto it = languages_.find(code);
      if (!out.empty()) out += ", ";
      out += it == languages_.end() ? code : it->second;
    }
    from = at + 1;
  }
  return out;
}

std::string ScheduleCodes::FirstLanguage(std::string_view codes) const {
  // With no comma, find gives npos and substr takes the whole string.
  const std::string first(Trim(codes.substr(0, codes.find(','))));
  const auto it = languages_.find(first);
  return it == languages_.end() ? std::string() : it->second;
}

std::string ScheduleCodes::TargetName(std::string_view code) const {
  const std::string c(Trim(code));
  // Target areas are tried first, then countries, then the trimmed code is returned as it is.
  if (const auto it = targets_.find(c); it != targets_.end()) return it->second;
  // A domestic service names its country.
  if (const auto it = countries_.find(c); it != countries_.end()) return it->second.name;
  return c;
}

std::string ScheduleCodes::RelayCountry(std::string_view remarks) {
  remarks = Trim(remarks);
  if (remarks.empty() || remarks[0] != '/') return {};
  // For "/RUS-s" the dash is at 4, so 3 characters from position 1 give "RUS". Without a dash,
  // everything after the slash is taken.
  return std::string(remarks.substr(1, remarks.find('-') == std::string_view::npos ? std::string_view::npos
                                                                                       : remarks.find('-') - 1));
}

Transmitter ScheduleCodes::TransmitterOf(const ScheduleLine& l) const {
  const std::string_view remarks = Trim(l.remarks);
  const bool relay = !remarks.empty() && remarks[0] == '/';
  const std::string country = relay ? RelayCountry(remarks) : l.itu;
  // The site code: the remarks themselves ("k"), or after a relay's dash.
  std::string_view site = remarks.size() <= 2 && !relay ? remarks : std::string_view();
  if (const size_t dash = remarks.find('-'); relay && dash != std::string_view::npos) site = remarks.substr(dash + 1);
  if (!site.empty()) {
    std::string key = country;
    key += '/';
    key += site;
    // A known site without coordinates falls through to the country.
    if (const auto it = sites_.find(key); it != sites_.end() && it->second.at)
      return {it->second.name, it->second.at, false};
  }
  const auto it = countries_.find(country);
  // An unknown country returns its code as the name, with no point and capital set.
  if (it == countries_.end()) return {country, std::nullopt, true};
  return {it->second.name, it->second.at, true};
}

}  // namespace tav
