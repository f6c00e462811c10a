/*
 * Checks how report templates are filled, using one fixed Sample whose ReportData comes from
 * FieldsFromReception plus a few fields set by hand. Every expansion gets the same ReportContext,
 * so the cases differ only in the template text. The line cases pin down four things: the token
 * rule, the letter case of placeholder names, the trimming of the template line, and which values
 * keep their padded width. The shipped letters are then held to code page 437 and to using every
 * placeholder between them.
 */
#include "qsl/reporttemplate.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.h"
#include "platform/files.h"
#include "util/basic.h"

namespace tav {
namespace {

// Field widths matter here: the padded name, address, radio and city values show which
// placeholders keep their width and which come out trimmed.
struct Sample {
  ReportData data;
  UserProfile profile;
  Sample() {
    Reception r;
    r.frequency = "     9500";
    r.band = "31";
    r.mode = "AM";
    r.call = "VOA";
    r.startTime = "18:05";
    r.endTime = "18:35";
    r.date = "12-21-94";
    r.country = "Canada";
    r.language = "English";
    r.stationId = "Radio Canada International";
    r.sinpo = "45444";
    r.comment1 = "News and a feature about the Arctic";
    FieldsFromReception(r, data);
    data.field(20) = "ENGLISH";
    data.address[0] = PadTo("RCI", 43);
    profile.name = PadTo("Pat Listener", 25);
    profile.address[0] = PadTo("  12 Main Street", 25);
    profile.radio = PadTo("Sony ICF-2001D", 20);
    profile.city = PadTo("Toronto", 20);
    profile.latitude = "43.70 ";
    profile.latitudeDir = "N";
  }
  // The fixed today date lets @TODAY_DATE@ be compared exactly.
  ReportContext Context() const { return {data, profile, "12-22-1994"}; }
};

// A placeholder is filled only when its token begins with '@', in any letter case, so ':@FREQ@' or
// '(@CALL@' stay as typed. Name, latitude and frequency come out without blanks. The mailing line
// loses only its two leading blanks: 25 padded characters give 14 letters and 9 blanks. The
// station lines keep all 43, because only the template line's own trailing blanks are cut.
TEST(TemplateLine, PlaceholdersAreFilledOnlyWhereATokenStarts) {
  const Sample s;
  struct Case {
    std::string line, expected;
  } cases[] = {
      {"Dear @call@ team,", "Dear VOA team,"},
      {"Frequency:@FREQ@ kHz", "Frequency:@FREQ@ kHz"},
      {"@FREQ@ kHz", "9500 kHz"},
      {"Dear @CALL@, hello", "Dear VOA, hello"},
      {"(@CALL@)", "(@CALL@)"},
      {"x@CALL@", "x@CALL@"},
      {"@YOUR_LAT@@YOUR_LAT_DIR@ done", "43.70N done"},
      {"@YOUR_NAME@|", "Pat Listener|"},
      {"@YOUR_MAILING_ADDRESS_1@|", "12 Main Street" + std::string(9, ' ') + "|"},
      {"@STATION_ADDRESS_1@", "RCI" + std::string(40, ' ')},
      {"@STATION_ADDRESS_2@", std::string(43, ' ')},
      {"@START_TIME@ - @END_TIME@ on @log_date@", "18:05 - 18:35 on 12-21-94"},
      {"@COMMENT_LINE_1@|", PadTo("News and a feature about the Arctic", 50) + "|"},
      {"Trailing blanks go   ", "Trailing blanks go"},
      {"", ""},
      {"   ", ""},
      {"write to pat@example.com", "write to pat@example.com"},
      {"@UNKNOWN@ @@ @", "@UNKNOWN@ @@ @"},
      {"@TODAY_DATE@ @EQUIPMENT@ @YOUR_CITY@", "12-22-1994 Sony ICF-2001D Toronto"},
  };
  // The failing line is printed in quotes so blank-only cases can be told apart.
  for (const Case& c : cases) EXPECT_EQ(ExpandTemplateLine(c.line, s.Context()), c.expected) << '"' << c.line << '"';
}

TEST(TemplateLine, TokensRunToABlankOrASecondAt) {
  EXPECT_EQ(TemplateTokens("Dear @call@ team,"), (std::vector<std::string>{"Dear ", "@call@", " ", "team,"}));
  EXPECT_EQ(TemplateTokens(":@FREQ@ x"), (std::vector<std::string>{":@FREQ@", " ", "x"}));
  // An empty line still yields one empty token rather than none.
  EXPECT_EQ(TemplateTokens(""), std::vector<std::string>{""});
}

TEST(Template, LinesEndWithCrLfOrLfAndEmptyLinesStay) {
  const Sample s;
  // Both CRLF and LF end a line, trailing blanks go, and an empty line between two others stays.
  EXPECT_EQ(ExpandTemplate("Dear @CALL@,\r\n\r\n@FREQ@  \nend", s.Context()),
            (std::vector<std::string>{"Dear VOA,", "", "9500", "end"}));
  // A final line end closes the last line and starts no new one, so 'one' followed by two line
  // ends gives two lines, not three.
  EXPECT_EQ(ExpandTemplate("one\n\n", s.Context()), (std::vector<std::string>{"one", ""}));
}

// The letters that come with the program: code page 437 only, every
// placeholder filled wherever it stands, all placeholders used.
TEST(ShippedTemplates, FillEveryPlaceholderTheyHoldAndTogetherUseThemAll) {
  const Sample s;
  std::set<std::string> used;
  for (const char* name : {"ENGLISH.QSL", "SPANISH.QSL", "FRENCH.QSL", "GERMAN.QSL", "PORTUGUESE.QSL"}) {
    std::string text;
    ASSERT_TRUE(ReadWholeFile(ShippedDataDir() / name, text)) << name;
    // Converting to code page 437 and back must give the same UTF-8 text, so a character the code
    // page lacks shows as a difference.
    EXPECT_EQ(Cp437ToUtf8(Utf8ToCp437(text)), text) << name << " holds characters code page 437 lacks";
    for (const std::string& p : ReportPlaceholders())
      if (text.find(p) != std::string::npos) used.insert(p);
    // The expansion runs on the code page 437 bytes, as the writer would read the file; no '@' may
    // remain, so each placeholder in a letter has to start a token.
    for (const std::string& line : ExpandTemplate(Utf8ToCp437(text), s.Context()))
      EXPECT_EQ(line.find('@'), std::string::npos) << name << ": " << line;
    EXPECT_NE(text.find("QSL"), std::string::npos) << name;
  }
  // The union over all five letters must cover every name ReportPlaceholders gives.
  for (const std::string& p : ReportPlaceholders()) EXPECT_TRUE(used.count(p)) << p << " is used by no template";
}

}  // namespace
}  // namespace tav
