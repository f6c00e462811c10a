// What the writers put into files is printable text: control characters
// that reached the logbook, an address or the profile go out as blanks,
// line breaks only where the format has them; CSV cells that a spreadsheet
// would run as formulas are guarded; every ADIF record passes a strict
// ADIF 3.1 reader.
#include <gtest/gtest.h>

#include <set>

#include "files/adif.h"
#include "files/logfiles.h"
#include "files/logtext.h"
#include "log/unsaved.h"
#include "platform/cp437.h"
#include "qsl/emailreport.h"
#include "qsl/reporttemplate.h"
#include "tests/files/files_fixture.h"

namespace tav::test {
namespace {

// A reception whose texts carry an escape sequence, a line break and a NUL.
Reception Hostile() {
  Reception r = ReceptionOf("9500", "03-12-94", true);
  r.stationId = PadTo(std::string("Radio \x1b[2J\x1b]0;pwn\x07 X"), 35);
  r.comment1 = PadTo(std::string("line one\r\nline two\0three", 24), 50);
  r.call = PadTo("CK\tZN", 15);
  return r;
}

// The text with its line ends taken out: what must be left printable.
std::string WithoutLineEnds(std::string t) {
  for (size_t at; (at = t.find("\r\n")) != std::string::npos;) t.erase(at, 2);
  for (size_t at; (at = t.find('\n')) != std::string::npos;) t.erase(at, 1);
  return t;
}

bool HasControl(const std::string& t) {
  for (unsigned char c : t)
    if (c < 32 || c == 127) return true;
  return false;
}

TEST(Writers, EveryWriterWritesPrintableTextOnly) {
  LogbookFixture f;
  f.Add(Hostile());
  UserProfile profile;
  profile.name = "Pat\x1b[31m";
  ReportData data;
  FieldsFromReception(Hostile(), data);
  data.address[0] = PadTo("Radio X\r\nBcc: all@example.org", 43);
  const ReportContext context{data, profile, "12-21-1994"};
  const std::vector<std::string> letter =
      ExpandTemplate("Dear @CALL@,\nI heard @STATION_ID@ (@COMMENT_LINE_1@)\n@STATION_ADDRESS_1@\n@YOUR_NAME@\n",
                     context);

  std::map<std::string, std::string> out;
  WriteLogTextFile(f.store, f.h, LogLayout::Big, f.dir / "big.asc", "H");
  out["text export"] = ReadFile(f.dir / "big.asc");
  ExportCsv(f.store, f.h, f.dir / "x.csv", true);
  out["csv"] = ReadFile(f.dir / "x.csv");
  ExportAdif(f.store, f.h, f.dir / "x.adi", adif::Form::Adi, true, "1.12", "20240102 030405");
  out["adi"] = ReadFile(f.dir / "x.adi");
  ExportAdif(f.store, f.h, f.dir / "x.adx", adif::Form::Adx, true, "1.12", "20240102 030405");
  out["adx"] = ReadFile(f.dir / "x.adx");
  for (const std::string& l : letter) out["report"] += Cp437ToUtf8(l) + "\n";
  out["e-mail"] = EmailMessage("r@x.org\r\nBcc: all@example.org", data.field(1), data.field(7), "date", letter);
  for (const std::string& l : SmallLayoutLines(Hostile())) out["unsaved"] += l + "\r\n";
  for (const auto& [writer, text] : out) {
    EXPECT_FALSE(HasControl(WithoutLineEnds(text))) << writer << ":\n" << text;
    EXPECT_EQ(text.find("\x1b"), std::string::npos) << writer;
  }
  // No field's line break starts a line of its own.
  EXPECT_EQ(out["e-mail"].find("\r\nBcc:"), std::string::npos) << out["e-mail"];
  EXPECT_EQ(letter.size(), 4u);
}

TEST(Writers, CsvGuardsCellsASpreadsheetWouldRunAsFormulas) {
  LogbookFixture f;
  Reception r = ReceptionOf("9500");
  r.stationId = PadTo("=HYPERLINK(\"http://x\")", 35);
  r.comment1 = PadTo("+1 signal", 50);
  r.comment2 = PadTo("-fading", 50);
  r.comment3 = PadTo("@SUM(A1)", 50);
  r.comment4 = PadTo("fine - 5 dB", 50);
  f.Add(Stored(r));
  ExportCsv(f.store, f.h, f.dir / "x.csv", true);
  const auto rows = CrLfLines(ReadFile(f.dir / "x.csv"));
  ASSERT_GE(rows.size(), 2u);
  for (const char* cell : {"\"'=HYPERLINK(\"\"http://x\"\")\"", ",'+1 signal,", ",'-fading,", ",'@SUM(A1),",
                           ",fine - 5 dB,"})
    EXPECT_NE(rows[1].find(cell), std::string::npos) << cell << "\n" << rows[1];
}

// A reader as strict as the common ADIF libraries: CALL and MODE in every
// record, MODE and SUBMODE from the enumeration, valid dates and times,
// QSO_DATE_OFF when the reception passes midnight, String fields of
// printable ASCII (Unicode in the international ones) and line breaks only
// in the notes.
std::string StrictProblem(const adif::Entry& e, adif::Form form) {
  static const std::set<std::string> kModes = {"AM", "CW", "DIGITALVOICE", "FAX", "FM", "RTTY", "SSB", "SSTV"};
  auto get = [&](const char* n) { return e.Find(n) ? e.Find(n)->value : std::string(); };
  for (const adif::Field& f : e.fields) {
    // The international forms take any Unicode letter, and so do the
    // program's own fields that .adx declares of that type.
    const bool intl = (f.name.size() > 5 && f.name.compare(f.name.size() - 5, 5, "_INTL") == 0) ||
                      (form == adif::Form::Adx && f.name.rfind("APP_", 0) == 0);
    for (unsigned char c : f.value) {
      const bool lineBreak = (c == '\r' || c == '\n') && (f.name == "NOTES" || f.name == "NOTES_INTL");
      if ((c < 32 || c == 127 || (c > 127 && !intl)) && !lineBreak) return f.name + " holds a character outside its type";
    }
  }
  if (get("CALL").empty()) return "no CALL";
  if (!kModes.count(get("MODE"))) return "MODE \"" + get("MODE") + "\" is not in the enumeration";
  const std::string sub = get("SUBMODE");
  if (!sub.empty() && !(get("MODE") == "SSB" && (sub == "USB" || sub == "LSB"))) return "SUBMODE " + sub;
  const std::string on = get("TIME_ON"), off = get("TIME_OFF"), date = get("QSO_DATE"), dateOff = get("QSO_DATE_OFF");
  if (date.size() != 8 || on.size() != 4) return "QSO_DATE or TIME_ON";
  if (!off.empty() && off < on && dateOff.empty()) return "passes midnight without QSO_DATE_OFF";
  if (!dateOff.empty() && dateOff <= date) return "QSO_DATE_OFF " + dateOff + " not after " + date;
  return "";
}

TEST(Writers, EveryAdifRecordPassesAStrictReader) {
  LogbookFixture f;
  ReceptionGen gen(7, true);
  for (int i = 0; i < 60; ++i) f.Add(gen.Make());
  Reception none = ReceptionOf("6070");
  none.call = PadTo("None", 15);
  none.stationId = PadTo("Radio Canada International", 35);
  none.mode = PadTo("DRM", 9);
  none.startTime = "23:40";
  none.endTime = "00:20";
  none.date = "12-31-94";
  f.Add(Hostile());
  f.Add(Stored(none));
  for (const adif::Form form : {adif::Form::Adi, adif::Form::Adx}) {
    const fs::path file = f.dir / (form == adif::Form::Adi ? "x.adi" : "x.adx");
    ASSERT_EQ(ExportAdif(f.store, f.h, file, form, true, "1.12", "20240102 030405"), 62);
    const auto entries = adif::Parse(ReadFile(file));
    ASSERT_EQ(entries.size(), 62u);
    int midnight = 0;
    for (const adif::Entry& e : entries) {
      EXPECT_EQ(StrictProblem(e, form), "") << "record at line " << e.line;
      midnight += e.Find("QSO_DATE_OFF") != nullptr;
    }
    EXPECT_GT(midnight, 10);
    const adif::Entry& last = entries.back();
    EXPECT_EQ(last.Find("CALL")->value, "Radio Canada In");
    EXPECT_EQ(last.Find("MODE")->value, "DIGITALVOICE");
    EXPECT_EQ(last.Find("QSO_DATE_OFF")->value, "19950101");
  }
}

TEST(Writers, ReceptionModesMapToTheAdifEnumeration) {
  const struct {
    const char* logbook;
    const char* mode;
    const char* submode;
  } cases[] = {{"AM", "AM", ""},   {"SAM", "AM", ""},  {"ECSS", "AM", ""},          {"USB", "SSB", "USB"},
               {"lsb", "SSB", "LSB"}, {"NFM", "FM", ""}, {"DRM", "DIGITALVOICE", ""}, {"fax", "FAX", ""},
               {"SSTV", "SSTV", ""}, {"", "AM", ""},    {"Xyz", "AM", ""}};
  for (const auto& c : cases) {
    const adif::AdifMode m = adif::ModeFor(c.logbook);
    EXPECT_EQ(m.mode, c.mode) << c.logbook;
    EXPECT_EQ(m.submode, c.submode) << c.logbook;
  }
}

}  // namespace
}  // namespace tav::test
