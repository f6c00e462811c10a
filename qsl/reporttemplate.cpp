#include "qsl/reporttemplate.h"

#include <optional>

#include "store/addressbase.h"
#include "util/basic.h"

namespace tav {
namespace {

std::string LeftTrim(std::string_view s) {
  const size_t start = s.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(s.substr(start));
}

std::optional<std::string> Value(const std::string& token, const ReportContext& c) {
  const ReportData& d = c.data;
  const UserProfile& p = c.profile;
  struct Entry {
    const char* name;
    std::string value;
  };
  // Built per token only when it can be a placeholder (starts and ends with "@").
  const Entry entries[] = {
      {"@FREQ@", LeftTrim(d.field(1))},
      {"@BAND@", TrimRight(d.field(2))},
      {"@MODE@", TrimRight(d.field(3))},
      {"@CALL@", TrimRight(d.field(4))},
      {"@START_TIME@", d.field(5)},
      {"@END_TIME@", d.field(6)},
      {"@LOG_DATE@", d.field(7)},
      {"@COUNTRY@", TrimRight(d.field(8))},
      {"@LANGUAGE@", TrimRight(d.field(9))},
      {"@STATION_ID@", TrimRight(d.field(10))},
      {"@SINPO@", d.field(11)},
      {"@COMMENT_LINE_1@", d.field(12)},
      {"@COMMENT_LINE_2@", d.field(13)},
      {"@COMMENT_LINE_3@", d.field(14)},
      {"@COMMENT_LINE_4@", d.field(15)},
      {"@COMMENT_LINE_5@", d.field(16)},
      {"@COMMENT_LINE_6@", d.field(17)},
      {"@TODAY_DATE@", c.today},
      {"@YOUR_NAME@", TrimRight(p.name)},
      // The profile's fields are 25 characters wide; the lines keep their
      // trailing blanks so that letters can set text beside them.
      {"@YOUR_MAILING_ADDRESS_1@", LeftTrim(PadTo(p.address[0], 25))},
      {"@YOUR_MAILING_ADDRESS_2@", LeftTrim(PadTo(p.address[1], 25))},
      {"@YOUR_MAILING_ADDRESS_3@", LeftTrim(PadTo(p.address[2], 25))},
      {"@YOUR_MAILING_ADDRESS_4@", LeftTrim(PadTo(p.address[3], 25))},
      {"@YOUR_MAILING_ADDRESS_5@", LeftTrim(PadTo(p.address[4], 25))},
      {"@EQUIPMENT@", TrimRight(p.radio)},
      {"@YOUR_CITY@", TrimRight(p.city)},
      {"@YOUR_LONG@", TrimRight(p.longitude)},
      {"@YOUR_LONG_DIR@", PadTo(p.longitudeDir, 1)},
      {"@YOUR_LAT@", TrimRight(p.latitude)},
      {"@YOUR_LAT_DIR@", PadTo(p.latitudeDir, 1)},
      {"@STATION_ADDRESS_1@", PadTo(d.address[0], kAddressWidth)},
      {"@STATION_ADDRESS_2@", PadTo(d.address[1], kAddressWidth)},
      {"@STATION_ADDRESS_3@", PadTo(d.address[2], kAddressWidth)},
      {"@STATION_ADDRESS_4@", PadTo(d.address[3], kAddressWidth)},
      {"@STATION_ADDRESS_5@", PadTo(d.address[4], kAddressWidth)},
      {"@STATION_ADDRESS_6@", PadTo(d.address[5], kAddressWidth)},
      {"@STATION_ADDRESS_7@", PadTo(d.address[6], kAddressWidth)},
      {"@STATION_ADDRESS_8@", PadTo(d.address[7], kAddressWidth)},
  };
  for (const Entry& e : entries)
    if (token == e.name) return e.value;
  return std::nullopt;
}

}  // namespace

void FieldsFromReception(const Reception& r, ReportData& d) {
  static constexpr LogCol kOrder[] = {LogCol::Frequency, LogCol::Band,     LogCol::Mode,      LogCol::Call,
                                      LogCol::StartTime, LogCol::EndTime,  LogCol::Date,      LogCol::Country,
                                      LogCol::Language,  LogCol::StationId, LogCol::Sinpo,    LogCol::Comment1,
                                      LogCol::Comment2,  LogCol::Comment3, LogCol::Comment4,  LogCol::Comment5,
                                      LogCol::Comment6,  LogCol::ReportSent, LogCol::ReportRecv};
  for (size_t i = 0; i < std::size(kOrder); ++i)
    d.fields[i] = PadTo(r[kOrder[i]], static_cast<size_t>(ColumnWidth(kOrder[i])));
}

std::vector<std::string> TemplateTokens(std::string_view line) {
  std::vector<std::string> tokens;
  if (line.empty()) return {""};
  size_t i = 0;
  while (i < line.size()) {
    size_t end = i;
    int ats = 0;
    for (; end < line.size(); ++end) {
      if (line[end] == ' ') break;
      if (line[end] == '@' && ++ats == 2) break;
    }
    end = end < line.size() ? end + 1 : end;
    tokens.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return tokens;
}

std::string ExpandTemplateLine(std::string_view line, const ReportContext& c) {
  std::string out;
  for (const std::string& token : TemplateTokens(TrimRight(line))) {
    const std::optional<std::string> value =
        token.size() >= 2 && token.front() == '@' && token.back() == '@' ? Value(ToUpper(token), c) : std::nullopt;
    out += value ? *value : token;
  }
  return out;
}

std::vector<std::string> ExpandTemplate(std::string_view text, const ReportContext& c) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Nothing that came from the logbook, an address or the profile may
    // carry a control sequence or a line break into the letter.
    out.push_back(Printable(ExpandTemplateLine(line, c)));
    start = next;
  }
  return out;
}

const std::vector<std::string>& ReportPlaceholders() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"@FREQ@",     "@BAND@",     "@MODE@",       "@CALL@",    "@START_TIME@",
                                  "@END_TIME@", "@LOG_DATE@", "@COUNTRY@",    "@LANGUAGE@", "@STATION_ID@",
                                  "@SINPO@",    "@TODAY_DATE@", "@YOUR_NAME@", "@EQUIPMENT@", "@YOUR_CITY@",
                                  "@YOUR_LONG@", "@YOUR_LONG_DIR@", "@YOUR_LAT@", "@YOUR_LAT_DIR@"};
    for (int k = 1; k <= 6; ++k) n.push_back("@COMMENT_LINE_" + std::to_string(k) + "@");
    for (int k = 1; k <= 5; ++k) n.push_back("@YOUR_MAILING_ADDRESS_" + std::to_string(k) + "@");
    for (int k = 1; k <= 8; ++k) n.push_back("@STATION_ADDRESS_" + std::to_string(k) + "@");
    return n;
  }();
  return names;
}

}  // namespace tav
