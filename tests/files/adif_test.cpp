// ADIF: the mapping of a listener's reception, the round trip through both
// forms, and files as other loggers write them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "files/adif.h"
#include "files/logfiles.h"
#include "platform/cp437.h"
#include "tests/files/files_fixture.h"

namespace tav::test {
namespace {

using adif::Entry;
using adif::Field;

// Returns the value of the first field with this name, or the marker "<absent>" when there is
// none. The tables can then state that a field is missing in the same way as a value.
std::string FieldValue(const std::vector<Field>& fields, const std::string& name) {
  for (const auto& f : fields)
    if (f.name == name) return f.value;
  return "<absent>";
}

// Each case changes one column of a base reception at 9500 kHz, and every record must carry SWL=Y.
// Frequencies go from kHz to MHz: "   7074.5" becomes 7.0745, with BAND 40m. Two-digit years 70 to
// 99 become 19xx and 00 to 69 become 20xx, so 69 gives 2069. A call of None or blank keeps None in
// APP_TAVORIN_CALL, and CALL gets a value other than the column's text.
TEST(AdifMapping, ReceptionToFields) {
  struct Case {
    const char* what;
    LogCol column;
    std::string text;
    std::vector<std::pair<std::string, std::string>> expect;  // "<absent>" for no field
  };
  const std::vector<Case> cases = {
      {"kHz to MHz", LogCol::Frequency, "     9500", {{"FREQ", "9.5"}, {"BAND", "<absent>"}}},
      {"fraction of a kHz", LogCol::Frequency, "   7074.5", {{"FREQ", "7.0745"}, {"BAND", "40m"}}},
      {"long wave", LogCol::Frequency, "      153", {{"FREQ", "0.153"}, {"BAND", "<absent>"}}},
      {"amateur band edge", LogCol::Frequency, "     3500", {{"FREQ", "3.5"}, {"BAND", "80m"}}},
      {"75 m broadcast inside 80 m", LogCol::Frequency, "     3950", {{"BAND", "80m"}}},
      {"not a number", LogCol::Frequency, "    abc  ", {{"FREQ", "<absent>"}, {"BAND", "<absent>"}}},
      {"year 94", LogCol::Date, "03-12-94", {{"QSO_DATE", "19940312"}}},
      {"year 70", LogCol::Date, "01-01-70", {{"QSO_DATE", "19700101"}}},
      {"year 69", LogCol::Date, "12-31-69", {{"QSO_DATE", "20691231"}}},
      {"year 00", LogCol::Date, "02-29-00", {{"QSO_DATE", "20000229"}}},
      {"no such day", LogCol::Date, "02-30-01", {{"QSO_DATE", "<absent>"}}},
      {"start", LogCol::StartTime, "07:45", {{"TIME_ON", "0745"}}},
      {"end", LogCol::EndTime, "23:59", {{"TIME_OFF", "2359"}}},
      {"bad time", LogCol::EndTime, "24:00", {{"TIME_OFF", "<absent>"}}},
      {"USB", LogCol::Mode, "USB      ", {{"MODE", "SSB"}, {"SUBMODE", "USB"}, {"APP_TAVORIN_MODE", "USB"}}},
      {"lsb", LogCol::Mode, "lsb      ", {{"MODE", "SSB"}, {"SUBMODE", "LSB"}, {"APP_TAVORIN_MODE", "lsb"}}},
      {"AM", LogCol::Mode, "AM", {{"MODE", "AM"}, {"SUBMODE", "<absent>"}, {"APP_TAVORIN_MODE", "AM"}}},
      {"received as AM", LogCol::Mode, "ECSS", {{"MODE", "AM"}, {"APP_TAVORIN_MODE", "ECSS"}}},
      {"DRM", LogCol::Mode, "DRM", {{"MODE", "DIGITALVOICE"}, {"APP_TAVORIN_MODE", "DRM"}}},
      {"call None", LogCol::Call, "None", {{"CALL", "Radio Canada In"}, {"APP_TAVORIN_CALL", "None"}}},
      {"blank call", LogCol::Call, "   ", {{"CALL", "Radio Canada In"}, {"APP_TAVORIN_CALL", "None"}}},
      {"call", LogCol::Call, "CKZN", {{"CALL", "CKZN"}, {"APP_TAVORIN_CALL", "<absent>"}}},
      {"station", LogCol::StationId, "R. Nederland  ", {{"NAME", "R. Nederland"}}},
      {"country", LogCol::Country, "Netherlands", {{"COUNTRY", "Netherlands"}}},
      {"language", LogCol::Language, "Dutch", {{"APP_TAVORIN_LANGUAGE", "Dutch"}}},
      {"SINPO given", LogCol::Sinpo, "35433", {{"RST_SENT", "35433"}}},
      {"band in metres", LogCol::Band, "31   ", {{"APP_TAVORIN_BAND", "31"}}},
      {"report sent", LogCol::ReportSent, "Y", {{"QSL_SENT", "Y"}}},
      {"reply received", LogCol::ReportRecv, "N", {{"QSL_RCVD", "N"}}},
      {"no report mark", LogCol::ReportSent, " ", {{"QSL_SENT", "<absent>"}}},
  };
  // Each case starts from a fresh reception, so one case's change never carries into the next.
  for (const auto& c : cases) {
    Reception r = ReceptionOf("9500");
    r[c.column] = c.text;
    const auto fields = adif::ReceptionFields(Stored(r));
    EXPECT_EQ(FieldValue(fields, "SWL"), "Y") << c.what;
    for (const auto& [name, value] : c.expect) EXPECT_EQ(FieldValue(fields, name), value) << c.what << ": " << name;
  }
}

// COMMENT takes only the first line. NOTES joins all three lines with CR LF, keeping the empty
// middle line and the leading blanks of the third. With every line empty, both fields are left
// out.
TEST(AdifMapping, CommentLines) {
  Reception r = ReceptionOf("9500");
  r.comment1 = "First";
  r.comment2 = "";
  r.comment3 = "  Third";
  const auto fields = adif::ReceptionFields(Stored(r));
  EXPECT_EQ(FieldValue(fields, "COMMENT"), "First");
  EXPECT_EQ(FieldValue(fields, "NOTES"), "First\r\n\r\n  Third");
  r.comment1 = r.comment3 = "";
  const auto none = adif::ReceptionFields(Stored(r));
  EXPECT_EQ(FieldValue(none, "COMMENT"), "<absent>");
  EXPECT_EQ(FieldValue(none, "NOTES"), "<absent>");
}

// ADI lengths count bytes of the plain text: "Radio Osterreich Int'l" is 22. ADX keeps the plain
// NAME and adds NAME_INTL and COUNTRY_INTL with the full text. The language goes in an APP field
// of type I.
TEST(AdifText, AdiIsAsciiWithLengthsInBytesAndAdxKeepsTheFullText) {
  Reception r = ReceptionOf("9500");
  r.stationId = Utf8ToCp437("Radio Österreich Int'l");
  r.country = Utf8ToCp437("Österreich");
  r.language = Utf8ToCp437("Français");
  const auto fields = adif::ReceptionFields(Stored(r));
  const std::string adi = adif::RecordText(adif::Form::Adi, fields);
  for (unsigned char c : adi) ASSERT_LT(c, 128) << adi;
  EXPECT_NE(adi.find("<NAME:22>Radio Osterreich Int'l"), std::string::npos) << adi;
  EXPECT_NE(adi.find("<APP_TAVORIN_LANGUAGE:8>Francais"), std::string::npos) << adi;
  const std::string adx = adif::RecordText(adif::Form::Adx, fields);
  EXPECT_NE(adx.find("<NAME>Radio Osterreich Int'l</NAME>"), std::string::npos) << adx;
  EXPECT_NE(adx.find("<NAME_INTL>Radio Österreich Int'l</NAME_INTL>"), std::string::npos) << adx;
  EXPECT_NE(adx.find("<COUNTRY_INTL>Österreich</COUNTRY_INTL>"), std::string::npos) << adx;
  EXPECT_NE(adx.find("FIELDNAME=\"LANGUAGE\" TYPE=\"I\">Français</APP>"), std::string::npos) << adx;
}

// The version, program and timestamp given to Header become fields. In ADI they carry byte
// lengths: 4 for "1.12" and 15 for the timestamp.
TEST(AdifText, HeaderNamesVersionProgramAndTime) {
  const std::string adi = adif::Header(adif::Form::Adi, "1.12", "20240102 030405");
  EXPECT_NE(adi[0], '<');  // free text first, so readers see a header
  for (const char* f : {"<ADIF_VER:5>3.1.4", "<PROGRAMID:7>Tavorin", "<PROGRAMVERSION:4>1.12",
                        "<CREATED_TIMESTAMP:15>20240102 030405", "<EOH>"})
    EXPECT_NE(adi.find(f), std::string::npos) << f;
  const std::string adx = adif::Header(adif::Form::Adx, "1.12", "20240102 030405");
  for (const char* f : {"<ADIF_VER>3.1.4</ADIF_VER>", "<PROGRAMID>Tavorin</PROGRAMID>",
                        "<PROGRAMVERSION>1.12</PROGRAMVERSION>", "<CREATED_TIMESTAMP>20240102 030405</CREATED_TIMESTAMP>"})
    EXPECT_NE(adx.find(f), std::string::npos) << f;
}

// Exports the logbook with every reception, imports it into a new one and
// compares every column but the tag.
void RoundTrip(bool wide, const char* name) {
  LogbookFixture from, to;
  // wide is true only for ADX, the form that keeps letters beyond ASCII, which ADI writes without
  // their accents.
  ReceptionGen gen(wide ? 11 : 12, wide);
  std::vector<Reception> rows;
  from.store.BeginBulk(from.h);
  for (int i = 0; i < 300; ++i) {
    rows.push_back(gen.Make());
    from.Add(rows.back());
  }
  from.store.EndBulk(from.h);
  adif::Form form;
  ASSERT_TRUE(AdifFormForName(name, form));
  const fs::path file = from.dir / name;
  // true exports every reception. The result is the number written, 300 here.
  EXPECT_EQ(ExportAdif(from.store, from.h, file, form, true, "1.12", "20240102 030405"), 300);
  const AdifImportReport report = ImportAdif(to.store, to.h, file);
  EXPECT_EQ(report.read, 300);
  EXPECT_EQ(report.imported, 300);
  // Each skip becomes its own failure, naming its line, field and reason.
  for (const auto& s : report.skipped) ADD_FAILURE() << "line " << s.line << " " << s.field << ": " << s.why;
  const auto back = to.All();
  ASSERT_EQ(back.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    Reception want = rows[i];
    // The tag does not come back through ADIF: imported rows have a blank tag, so the expectation
    // blanks it before comparing columns.
    want.tag = " ";
    for (int c = 0; c < kLogColumns; ++c)
      EXPECT_EQ(back[i][c], want[c]) << name << " record " << i << " column "
                                                     << LogRecordLayout()[static_cast<size_t>(c)].name;
  }
}

TEST(AdifRoundTrip, AdiGivesTheSameReceptions) { RoundTrip(false, "log.adi"); }
TEST(AdifRoundTrip, AdxGivesTheSameReceptionsWithLettersBeyondAscii) { RoundTrip(true, "log.adx"); }

// With the all flag false, only the tagged reception is written, and FREQ 9.5 shows that it was
// the 9500 kHz one.
TEST(AdifRoundTrip, OnlyTheTaggedUnlessAll) {
  LogbookFixture f;
  f.Add(ReceptionOf("9500", "03-12-94", true));
  f.Add(ReceptionOf("6000", "03-12-94", false));
  EXPECT_EQ(ExportAdif(f.store, f.h, f.dir / "t.adi", adif::Form::Adi, false, "1.12", "20240102 030405"), 1);
  const auto entries = adif::Parse(ReadFile(f.dir / "t.adi"));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Find("FREQ")->value, "9.5");
}

// Parses the text and maps each entry; the receptions or the skips.
struct Mapped {
  std::vector<Reception> receptions;
  std::vector<adif::Skip> skips;
};
// Converts entries without any store. Each entry either gives a reception or a Skip that says
// which line and field failed, and why.
Mapped Map(const std::string& text) {
  Mapped m;
  for (const auto& e : adif::Parse(text)) {
    Reception r;
    adif::Skip s;
    if (adif::EntryToReception(e, r, s))
      m.receptions.push_back(r);
    else
      m.skips.push_back(s);
  }
  return m;
}

// Each case lists the trimmed kHz frequencies expected, in record order: 14.074 becomes 14074 and
// 9.5800 becomes 9580. Any skip fails the case.
TEST(AdifImport, OtherLoggersFiles) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> freqs;  // FREQUENCY of each reception, trimmed
  };
  const std::vector<Case> cases = {
      {"lower-case names, type indicators, LF, no header",
       "<call:5>W1AW <qso_date:8:d>20230115 <time_on:4:t>1405 <freq:6:n>14.074 <mode:3>FT8 <eor>\n"
       "<Call:4>K1AB<Qso_Date:8>20230116<Time_On:6>140512<Freq:5>7.035<Mode:2>CW<EoR>\n",
       {"14074", "7035"}},
      {"free-text header holding < and >, CR LF, header fields",
       "Exported by <SomeLog> 5.2 on 2023-01-15\r\n<ADIF_VER:5>3.1.0\r\n<PROGRAMID:7>SomeLog\r\n<EOH>\r\n"
       "<CALL:5>G4ABC<QSO_DATE:8>20230115<TIME_ON:4>0900<FREQ:4>3.65<MODE:3>SSB<SUBMODE:3>LSB<EOR>\r\n",
       {"3650"}},
      {"header that starts with a field, unknown fields, a last record without <EOR>",
       "<ADIF_VER:5>3.1.1 <EOH> <MY_GRIDSQUARE:6>JO01aa <QSO_DATE:8>19991231 <TIME_ON:4>2359 <FREQ:6>9.5800 "
       "<APP_OTHER_X:3>abc <CONTEST_ID:4>NONE",
       {"9580"}},
      {"length counted in characters of UTF-8 text",
       "<QSO_DATE:8>20230115<TIME_ON:4>1405<FREQ:4>6.07<NAME:10>Rádió Ünnö<EOR>",
       {"6070"}},
      {"XML form with APP, USERDEF, entities, comments and CDATA",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<adx>\n<header><adif_ver>3.1.4</adif_ver></header>\n"
       "<records>\n<record>\n<!-- a comment -->\n<qso_date>20230115</qso_date><time_on>1405</time_on>\n"
       "<freq>11.955</freq><name>R. Tom &amp; Jerry &lt;1&gt;</name>\n"
       "<app programid=\"Tavorin\" fieldname=\"language\" type=\"S\">Deutsch</app>\n"
       "<USERDEF FIELDNAME=\"EPC\">x</USERDEF><comment><![CDATA[<weak>]]></comment><call/>\n</record>\n"
       "</records></adx>\n",
       {"11955"}},
  };
  for (const auto& c : cases) {
    const Mapped m = Map(c.text);
    for (const auto& s : m.skips) ADD_FAILURE() << c.what << ": skipped at line " << s.line << " " << s.field << ": " << s.why;
    std::vector<std::string> freqs;
    for (const auto& r : m.receptions) freqs.push_back(tav::Trim(r.frequency));
    EXPECT_EQ(freqs, c.freqs) << c.what;
  }
}

// Dates go from 20230115 to 01-15-23, and TIME_OFF 143000 keeps its hours and minutes as 14:30.
// The frequency is right-aligned in nine columns. QSL_RCVD V counts as Y. The 60-byte comment
// breaks after "fifty" at column 44, because adding " columns" would reach 52, past the 50
// columns. NOTES lines split at CR LF or LF into the three comment lines, an empty CALL becomes
// None, and a missing QSL_SENT becomes N.
TEST(AdifImport, FieldsMapBack) {
  const Mapped m = Map(
      "<QSO_DATE:8>20230115<TIME_ON:4>1405<TIME_OFF:6>143000<FREQ:6>14.074<MODE:3>SSB<SUBMODE:3>USB"
      "<NAME:10>Rádió Ünnö<COUNTRY:7>Hungary<RST_SENT:2>59<QSL_SENT:1>y<QSL_RCVD:1>V"
      "<COMMENT:60>A remark of its own that runs past the fifty columns it has.<EOR>"
      "<QSO_DATE:8>20230116<TIME_ON:4>0000<FREQ:3>6.1<CALL:0><NOTES:14>one\r\ntwo\nthree<EOR>");
  ASSERT_EQ(m.receptions.size(), 2u);
  const Reception& a = m.receptions[0];
  EXPECT_EQ(a.date, "01-15-23");
  EXPECT_EQ(a.startTime, "14:05");
  EXPECT_EQ(a.endTime, "14:30");
  EXPECT_EQ(a.frequency, "    14074");
  EXPECT_EQ(tav::Trim(a.band), "21");  // derived from the frequency
  EXPECT_EQ(tav::Trim(a.mode), "USB");
  EXPECT_EQ(Cp437ToUtf8(tav::Trim(a.stationId)), "Rádió Ünnö");
  EXPECT_EQ(tav::Trim(a.call), "None");
  EXPECT_EQ(tav::Trim(a.sinpo), "59");
  EXPECT_EQ(a.reportSent, "Y");
  EXPECT_EQ(a.reportRecv, "Y");
  EXPECT_EQ(tav::Trim(a.comment1), "A remark of its own that runs past the fifty");
  EXPECT_EQ(tav::Trim(a.comment2), "columns it has.");
  EXPECT_EQ(a.tag, " ");
  const Reception& b = m.receptions[1];
  EXPECT_EQ(b.endTime, "00:00");  // no TIME_OFF: the start
  EXPECT_EQ(tav::Trim(b.band), "49");
  EXPECT_EQ(tav::Trim(b.comment1), "one");
  EXPECT_EQ(tav::Trim(b.comment2), "two");
  EXPECT_EQ(tav::Trim(b.comment3), "three");
  EXPECT_EQ(b.reportSent, "N");
}

// A NAME whose bytes are not valid UTF-8 is still read, as Latin-1, and stored in the code page.
TEST(AdifImport, LatinOneTextIsRead) {
  const Mapped m = Map("<QSO_DATE:8>20230115<TIME_ON:4>1405<FREQ:4>6.07<NAME:5>R\xE1" "dio<EOR>");
  ASSERT_EQ(m.receptions.size(), 1u);
  EXPECT_EQ(Cp437ToUtf8(tav::Trim(m.receptions[0].stationId)), "Rádio");
}

TEST(AdifImport, SkipsSayLineAndField) {
  const std::string text =
      "header\n<EOH>\n"
      "<QSO_DATE:8>20230115<TIME_ON:4>1405<FREQ:4>6.07<EOR>\n"              // line 3: fine
      "<TIME_ON:4>1405<FREQ:4>6.07<EOR>\n"                                    // 4: no date
      "<QSO_DATE:8>20231315<TIME_ON:4>1405<FREQ:4>6.07<EOR>\n"              // 5: month 13
      "<QSO_DATE:8>19650115<TIME_ON:4>1405<FREQ:4>6.07<EOR>\n"              // 6: before 1970
      "<QSO_DATE:8>20230115\n<TIME_ON:4>2505<FREQ:4>6.07<EOR>\n"            // 8: hour 25
      "<QSO_DATE:8>20230115<TIME_ON:4>1405<EOR>\n"                            // 9: no frequency
      "<QSO_DATE:8>20230115<TIME_ON:4>1405\n<FREQ:7>145.500<EOR>\n"         // 11: VHF
      "<QSO_DATE:8>20230115<TIME_ON:4>1405<FREQ:3>abc<EOR>\n";              // 12: not a number
  const Mapped m = Map(text);
  EXPECT_EQ(m.receptions.size(), 1u);
  const std::vector<std::pair<int, std::string>> want = {
      {4, "QSO_DATE"}, {5, "QSO_DATE"}, {6, "QSO_DATE"}, {8, "TIME_ON"}, {9, "FREQ"}, {11, "FREQ"}, {12, "FREQ"}};
  ASSERT_EQ(m.skips.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(m.skips[i].line, want[i].first) << i << ": " << m.skips[i].why;
    EXPECT_EQ(m.skips[i].field, want[i].second) << i;
    EXPECT_FALSE(m.skips[i].why.empty());
  }
}

TEST(AdifImport, OneTransactionAndSkipsReported) {
  LogbookFixture f;
  f.Add(ReceptionOf("9500"));
  WriteFile(f.dir / "in.adi",
            "<QSO_DATE:8>20230115<TIME_ON:4>1405<FREQ:4>6.07<EOR>\n<QSO_DATE:8>20230115<EOR>\n"
            "<QSO_DATE:8>20230116<TIME_ON:4>1405<FREQ:4>6.08<EOR>\n");
  const AdifImportReport r = ImportAdif(f.store, f.h, f.dir / "in.adi");
  EXPECT_EQ(r.read, 3);
  EXPECT_EQ(r.imported, 2);
  ASSERT_EQ(r.skipped.size(), 1u);
  EXPECT_EQ(r.skipped[0].line, 2);
  EXPECT_EQ(f.store.RecordCount(f.h), 3);
  EXPECT_THROW(ImportAdif(f.store, f.h, f.dir / "missing.adi"), RunError);
}

// The fields of every record with their lines, for comparing two reads.
std::vector<std::string> Dump(const std::vector<Entry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) {
    out.push_back("record at " + std::to_string(e.line));
    for (const auto& f : e.fields) out.push_back(f.name + "@" + std::to_string(f.line) + "=" + f.value);
  }
  return out;
}

// Feeds the reader through a callback that gives at most piece bytes per call. at tracks the
// position, and BytesRead must equal the text's size.
std::vector<Entry> ReadInPieces(const std::string& text, size_t piece) {
  size_t at = 0;
  adif::Reader reader([&](char* to, size_t n) {
    // The smallest of the buffer space, the piece size and the bytes left. Once at reaches the end
    // this is 0, which tells the reader the input is over.
    const size_t k = std::min({n, piece, text.size() - at});
    std::memcpy(to, text.data() + at, k);
    at += k;
    return k;
  });
  std::vector<Entry> out;
  Entry e;
  while (reader.Next(e)) out.push_back(std::move(e));
  EXPECT_EQ(reader.BytesRead(), text.size());
  return out;
}

// However the input arrives, a byte at a time or in odd pieces, every
// record, field, value and line number is the same as read whole.
TEST(AdifReader, ReadsTheSameWhateverPiecesTheInputComesIn) {
  const std::vector<std::string> texts = {
      "Exported by <SomeLog> 5.2\r\n<ADIF_VER:5>3.1.0\r\n<EOH>\r\n"
      "<call:5>W1AW <qso_date:8:d>20230115 <time_on:4:t>1405 <freq:6:n>14.074 <mode:3>FT8 <eor>\r\n"
      "<QSO_DATE:8>20230115<TIME_ON:4>1405<FREQ:4>6.07<NAME:10>R\xC3\xA1" "di\xC3\xB3 \xC3\x9C" "nn\xC3\xB6<EOR>\r"
      "<QSO_DATE:8>20230115<TIME_ON:4>1405<FREQ:4>6.07<NAME:5>R\xE1" "dio<EOR>\n"
      "stray < text <QSO_DATE:8>19991231 <TIME_ON:4>2359 <FREQ:6>9.5800",
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<adx><header><adif_ver>3.1.4</adif_ver></header>\n<records>\n"
      "<record>\n<!-- a <comment> -->\n<qso_date>20230115</qso_date><time_on>1405</time_on>\r\n"
      "<freq>11.955</freq><name>R. Tom &amp; Jerry &lt;1&gt;</name>\n"
      "<app programid=\"Tavorin\" fieldname=\"language\" type=\"S\">Deutsch</app>\n"
      "<comment><![CDATA[<weak> ]]]]>&amp;</comment><call/>\n</record>\n<record><freq>6.1</freq></record>\n"
      "</records></adx>\n",
  };
  for (const auto& text : texts) {
    const auto whole = Dump(adif::Parse(text));
    // Guards against a parse that yields almost nothing, which would make the piecewise comparison
    // trivially equal.
    ASSERT_GT(whole.size(), 8u);
    // Pieces of 1, 2, 3 and 7 bytes split tags, length digits, CR LF pairs, multi-byte letters and
    // CDATA ends across calls, while 64 keeps most of them whole.
    for (const size_t piece : {1, 2, 3, 7, 64}) EXPECT_EQ(Dump(ReadInPieces(text, piece)), whole) << piece;
  }
}

// A value longer than any column keeps its beginning; the fields after it
// and the next record read as usual, in either form.
TEST(AdifReader, AnOverlongValueKeepsItsBeginningAndReadingGoesOn) {
  // The value is kMaxValueBytes + 12 bytes long. It must come back cut to exactly kMaxValueBytes,
  // still starting with the 12 bytes of "Fair signal ".
  const std::string big = "Fair signal " + std::string(adif::kMaxValueBytes, 'x');
  const std::string adi = "<QSO_DATE:8>20230115<COMMENT:" + std::to_string(big.size()) + ">" + big +
                          "<CALL:4>W1AW<EOR><FREQ:3>6.1<EOR>";
  const std::string adx = "<?xml version=\"1.0\"?><ADX><RECORDS><RECORD><COMMENT>" + big + "</COMMENT><CALL>W1AW</CALL>"
                          "</RECORD><RECORD><FREQ>6.1</FREQ></RECORD></RECORDS></ADX>";
  for (const auto& text : {adi, adx}) {
    const auto entries = ReadInPieces(text, 1 << 16);
    ASSERT_EQ(entries.size(), 2u);
    const Field* comment = entries[0].Find("COMMENT");
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->value.size(), adif::kMaxValueBytes);
    EXPECT_EQ(comment->value.substr(0, 12), "Fair signal ");
    ASSERT_NE(entries[0].Find("CALL"), nullptr);
    EXPECT_EQ(entries[0].Find("CALL")->value, "W1AW");
    EXPECT_EQ(entries[1].Find("FREQ")->value, "6.1");
  }
}

// What other loggers write is taken as text the logbook can show: control
// characters as blanks, an international form it cannot hold left for the
// plain one, enumerations in capitals.
TEST(AdifImport, TextIsMadeFitForTheLogbook) {
  // A date, a start time and a frequency are what a record needs to be kept, as
  // SkipsSayLineAndField shows, so each case adds only the field under test.
  const std::string head = "<QSO_DATE:8>20230115<TIME_ON:4>1405<FREQ:4>6.07";
  struct Case {
    const char* what;
    std::string fields;
    LogCol column;
    std::string want;  // UTF-8, trailing blanks removed
  };
  // Each control byte becomes one blank, so CR LF gives two. Modes go to capitals, with the
  // submode taking the place of the mode. An international form is used only where the code page
  // holds it, otherwise the plain form stays.
  const std::vector<Case> cases = {
      {"a NUL in the call", std::string("<CALL:4>T\0ST", 12), LogCol::Call, "T ST"},
      {"an escape sequence in the name", "<NAME:10>R\x1B[2JRadio", LogCol::StationId, "R [2JRadio"},
      {"a line break in a one-line comment", "<COMMENT:12>line\r\nbreak!", LogCol::Comment1, "line  break!"},
      {"a tab and a delete in the country", "<COUNTRY:7>Pe\tr\x7Fu!", LogCol::Country, "Pe r u!"},
      {"a mode in small letters", "<MODE:3>ft8", LogCol::Mode, "FT8"},
      {"a submode in small letters", "<MODE:3>ssb<SUBMODE:3>usb", LogCol::Mode, "USB"},
      {"a name beyond the code page with a plain form",
       "<NAME:5>Radio<NAME_INTL:10>\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE", LogCol::StationId, "Radio"},
      {"a name the code page holds", "<NAME:5>Radio<NAME_INTL:6>R\xC3\xA1" "dio", LogCol::StationId, "R\xC3\xA1" "dio"},
      {"a comment beyond the code page with a plain form",
       "<COMMENT:4>Good<COMMENT_INTL:6>\xE5\xA5\xBD\xE5\xA5\xBD", LogCol::Comment1, "Good"},
  };
  for (const auto& c : cases) {
    const Mapped m = Map(head + c.fields + "<EOR>");
    ASSERT_EQ(m.receptions.size(), 1u) << c.what;
    EXPECT_EQ(Cp437ToUtf8(tav::TrimRight(m.receptions[0][c.column])), c.want) << c.what;
  }
}

// An ADIF text of n receptions, each with a comment of its own.
std::string ManyReceptions(int n) {
  // Month i % 12 + 1 is padded to two digits: i = 8 gives "09" and i = 9 gives "10". The COMMENT
  // length is computed from the text, so "note 7 heard" is tagged 12.
  std::string text = "made for a test\n<EOH>\n";
  for (int i = 0; i < n; ++i) {
    const std::string comment = "note " + std::to_string(i) + " heard";
    text += "<QSO_DATE:8>2023" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "15<TIME_ON:4>1405" +
            "<FREQ:4>6.07<COUNTRY:6>Canada<COMMENT:" + std::to_string(comment.size()) + ">" + comment + "<EOR>\n";
  }
  return text;
}

// Every index walks every record and both checks of the file pass.
void ExpectWhole(LogbookFixture& f, long long rows) {
  // Each index must walk exactly every row. Then SQLite's integrity_check and the full-text
  // table's integrity-check command run in one call, and only "ok" may be printed.
  EXPECT_EQ(f.store.RecordCount(f.h), rows);
  for (const auto& index : LogIndexes()) {
    f.store.SetIndex(f.h, index.name);
    long long n = 0;
    for (f.store.MoveFirst(f.h); !f.store.AtEnd(f.h); f.store.MoveNext(f.h)) ++n;
    EXPECT_EQ(n, rows) << index.name;
  }
  EXPECT_EQ(SqliteShell(f.dir / "Tavorin.Dat",
                        "PRAGMA integrity_check; INSERT INTO BaseText(BaseText, rank) VALUES('integrity-check', 1);"),
            "ok\n");
}

// A large import adds its rows first and makes the indexes after them, in
// the same transaction; the text index covers the new rows.
TEST(AdifImport, ALargeImportMakesTheIndexesAfterTheRows) {
  LogbookFixture f;
  f.Add(ReceptionOf("9500"));
  // 100 is below the 1000 rows of the file, so this import goes over the threshold set here.
  f.store.SetDeferAfterRows(100);
  WriteFile(f.dir / "big.adi", ManyReceptions(1000));
  std::vector<double> progress;
  const AdifImportReport r = ImportAdif(f.store, f.h, f.dir / "big.adi", [&](double d) { progress.push_back(d); });
  EXPECT_EQ(r.imported, 1000);
  ASSERT_FALSE(progress.empty());
  // Progress never goes back and ends at exactly 1.0.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0);
  ExpectWhole(f, 1001);
  // 1000 matches show that every imported comment reached the text index.
  EXPECT_EQ(SqliteShell(f.dir / "Tavorin.Dat", "SELECT count(*) FROM BaseText WHERE BaseText MATCH 'heard'"), "1000\n");
  EXPECT_EQ(SqliteShell(f.dir / "Tavorin.Dat", "SELECT count(*) FROM sqlite_master WHERE type IN ('index','trigger') "
                                               "AND tbl_name='Base'"),
            "16\n");  // the twelve, the index of later comment lines, the text index's three triggers
}

// A kill while the rows go in, or while the indexes are made, adds nothing
// and leaves every index as it was.
TEST(AdifImport, AKilledLargeImportAddsNothing) {
  // The kill comes at 20% and at 70% of the progress, so the two runs end it at different stages
  // of the import.
  for (const double killAt : {0.2, 0.7}) {
    SCOPED_TRACE(killAt);
    LogbookFixture f;
    f.Add(ReceptionOf("9500"));
    f.Add(ReceptionOf("6070"));
    WriteFile(f.dir / "big.adi", ManyReceptions(3000));
    // The import runs in a forked child, so SIGKILL ends only the child. _exit(3) is reached only
    // if the kill never happened, which WIFSIGNALED then catches.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      f.store.SetDeferAfterRows(100);
      ImportAdif(f.store, f.h, f.dir / "big.adi", [&](double d) {
        if (d >= killAt) raise(SIGKILL);
      });
      _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before the kill, status " << status;
    // After reopening, the logbook must hold only the two earlier rows, with every index and both
    // checks intact.
    f.Reopen();
    ExpectWhole(f, 2);
  }
}

}  // namespace
}  // namespace tav::test
