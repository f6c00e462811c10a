#pragma once
// Reception report templates: text files named after a language with the
// extension ".QSL", whose placeholders ("@FREQ@", "@CALL@", ...) are filled
// from the chosen reception, station address and the user's profile.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "profile/userprofile.h"
#include "store/logbook.h"

namespace tav {

// What a report is made of: ReportFields 1-20 (reception columns in the
// writer's order, with the comment lines and the template language) and
// ReportAddress 1-8 (L1..L8 of the station address, 43 characters each).
struct ReportData {
  std::array<std::string, 20> fields;
  std::array<std::string, 8> address;

  std::string& field(int n) { return fields.at(static_cast<size_t>(n - 1)); }
  const std::string& field(int n) const { return fields.at(static_cast<size_t>(n - 1)); }
};

// ReportFields 1-19 from a reception, each column's full fixed-width text.
void FieldsFromReception(const Reception& r, ReportData& d);

// What one template line needs beside the report: the profile and today's
// date ("MM-DD-YYYY").
struct ReportContext {
  const ReportData& data;
  const UserProfile& profile;
  std::string today;
};

// The line cut into tokens: each runs to and including the first blank, or
// to and including the second "@" from its start, or to the line's end.
std::vector<std::string> TemplateTokens(std::string_view line);

// One template line with its trailing blanks removed and every token that
// is a placeholder (in any letter case) replaced.
std::string ExpandTemplateLine(std::string_view line, const ReportContext& c);

// A whole template text (lines ended by CR LF or LF), one expanded line per
// template line; a last line without its end counts, an empty tail does not.
std::vector<std::string> ExpandTemplate(std::string_view text, const ReportContext& c);

// Every placeholder the templates may use, in capitals.
const std::vector<std::string>& ReportPlaceholders();

}  // namespace tav
