#pragma once
// The names behind a schedule's codes: countries (ITU symbols) with their
// capitals, languages, target areas and transmitter sites. The shipped
// SKEDCODE.DAT gives countries as the country pick list names them, the
// schedule's own README (kept beside the schedule) adds its languages,
// areas and sites.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/schedule.h"

namespace tav {

inline constexpr const char* kScheduleCodesFile = "SKEDCODE.DAT";

struct GeoPoint {
  double lat = 0;  // north positive
  double lon = 0;  // east positive
};

// One entry of a code table: kind 'C' country, 'L' language, 'T' target
// area, 'S' transmitter site (code "ITU/site", e.g. "D/n").
struct ScheduleCode {
  char kind = 'C';
  std::string code, name;
  std::optional<GeoPoint> at;
};

// The entries of SKEDCODE.DAT ("kind;code;name;lat;lon" a line).
std::vector<ScheduleCode> ParseScheduleCodes(std::string_view text);

// The tables of a schedule's README: language, country and target-area
// codes ("CODE  Name (...)") and transmitter sites ("ALB: c-Cerrik
// 41N00-20E00"), each in the section its heading names.
std::vector<ScheduleCode> ParseScheduleReadme(std::string_view text);

struct Transmitter {
  std::string where;  // the site's name, else the country's
  std::optional<GeoPoint> at;
  bool capital = false;  // at the country's capital: the site is not known
};

class ScheduleCodes {
 public:
  // Later entries add to earlier ones; a country keeps the first name it
  // was given (the pick list's), the others take the last.
  void Add(const std::vector<ScheduleCode>& entries);

  // The name, or the code itself where no table knows it.
  std::string CountryName(std::string_view itu) const;
  bool KnowsCountry(std::string_view itu) const { return countries_.count(std::string(itu)) > 0; }
  // "A,F" -> "Arabic, French".
  std::string LanguageNames(std::string_view codes) const;
  std::string TargetName(std::string_view code) const;
  // The first language's name when a table knows it, else empty.
  std::string FirstLanguage(std::string_view codes) const;
  // The transmitter: the site of the remarks (or of a relay "/RUS-s" in
  // the relay country), else the capital of the country it stands in.
  Transmitter TransmitterOf(const ScheduleLine& l) const;
  // The relay's country where the remarks name one ("/RUS-s" -> "RUS").
  static std::string RelayCountry(std::string_view remarks);

 private:
  struct Entry {
    std::string name;
    std::optional<GeoPoint> at;
  };
  std::map<std::string, Entry> countries_, sites_;
  std::map<std::string, std::string> languages_, targets_;
};

}  // namespace tav
