// The text listing: both layouts, the header line, the tagged records in
// index order, pages when printing, and the file in UTF-8 with CR LF.
#include <gtest/gtest.h>

#include "files/logtext.h"
#include "platform/cp437.h"
#include "tests/files/files_fixture.h"

namespace tav::test {
namespace {

// The layout produces code page 437 bytes; converting each line lets the expectations be written
// with the box characters themselves.
std::vector<std::string> Utf8Lines(const std::vector<std::string>& cp437) {
  std::vector<std::string> out;
  for (const auto& l : cp437) out.push_back(Cp437ToUtf8(l));
  return out;
}

Reception Sample() {
  // Stored again after the changes so that the two new comment lines are padded like stored
  // columns.
  Reception r = ReceptionOf("9500");
  r.comment2 = "Second line";
  r.comment6 = "Sixth line";
  return Stored(r);
}

TEST(LogLayout, BigRecordIsTheBoxAsLaidOut) {
  const auto lines = LayoutRecord(Sample(), LogLayout::Big);
  // Sixteen box lines are each 79 bytes in code page 437, followed by two empty lines, making 18
  // lines per big record.
  ASSERT_EQ(lines.size(), 18u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(lines[i].size(), 79u) << "line " << i + 1 << ": " << Cp437ToUtf8(lines[i]);
  EXPECT_EQ(lines[16], "");
  EXPECT_EQ(lines[17], "");
  const auto u = Utf8Lines(lines);
  EXPECT_EQ(u[0], "┌──────────────────────┬────────────────┬───────────────────┬─────────────────┐");
  EXPECT_EQ(u[1], "│ Frequency :     9500 │ Date :03-12-94 │ Start Time :18:05 │ End Time :18:35 │");
  EXPECT_EQ(u[2], "├────────────────┬─────┴──────┬─────────┴────┬──────────────┴─┬───────────────┤");
  EXPECT_EQ(u[3], "│ Mode:AM        │ Band:31    │ SINPO :45444 │ Report Recvd :N│ Report Sent :Y│");
  EXPECT_EQ(u[4], "├────────────────┴────────┬───┴──────────────┴────────┬───────┴───────────────┤");
  EXPECT_EQ(u[5], "│ Country :Canada         │ Language :English         │ Call :None            │");
  EXPECT_EQ(u[6], "├─────────────────────────┴───────────────────────────┴───────────────────────┤");
  EXPECT_EQ(u[7], "│ Station ID :Radio Canada Intl                                               │");
  EXPECT_EQ(u[8], "├─────────────────────────────────────────────────────────────────────────────┤");
  EXPECT_EQ(u[9], "│ Comments : Good signal                                                      │");
  EXPECT_EQ(u[10], "│            Second line                                                      │");
  EXPECT_EQ(u[14], "│            Sixth line                                                       │");
  EXPECT_EQ(u[15], "└─────────────────────────────────────────────────────────────────────────────┘");
}

TEST(LogLayout, BigLinesStay79WideWhateverTheColumnsHold) {
  ReceptionGen gen(7, true);
  for (int i = 0; i < 200; ++i) {
    Reception r = gen.Make();
    // An empty frequency and 200 random records with wide letters test that the box is still 79
    // wide whatever the lengths.
    r.frequency = "";  // short columns are padded as stored
    for (const auto& line : LayoutRecord(r, LogLayout::Big))
      if (!line.empty()) {
        ASSERT_EQ(line.size(), 79u) << Cp437ToUtf8(line);
      }
  }
}

TEST(LogLayout, SmallRecordAsLaidOut) {
  const auto u = Utf8Lines(LayoutRecord(Sample(), LogLayout::Small));
  // Ten text lines plus two empty ones make 12 per small record. The trailing blanks are part of
  // each line.
  ASSERT_EQ(u.size(), 12u);
  EXPECT_EQ(u[0], " Frequency :     9500   Date :03-12-94    Start Time :18:05   End Time :18:35");
  EXPECT_EQ(u[1], "      Mode :AM          Call :None             SINPO :45444       Band :31   ");
  EXPECT_EQ(u[2], "   RR :N    RS :Y    Country :Canada        Language :English        ");
  EXPECT_EQ(u[3], " Station ID :Radio Canada Intl                  ");
  EXPECT_EQ(u[4], " Comments : Good signal" + std::string(39, ' '));
  EXPECT_EQ(u[5], "            Second line" + std::string(39, ' '));
  EXPECT_EQ(u[9], "            Sixth line" + std::string(40, ' '));
  EXPECT_EQ(u[10], "");
  EXPECT_EQ(u[11], "");
}

TEST(LogLayout, HeaderLineCarriesSeconds) {
  // Month, day and year come before the time, with each field zero-padded: January 2 becomes
  // "01-02".
  EXPECT_EQ(LogHeaderLine("1.12", {1994, 12, 21, 18, 5, 9, 0}),
            "Created using Tavorin 1.12, on the 12-21-1994 at 18:05:09.");
  EXPECT_EQ(LogHeaderLine("1.12", {2003, 1, 2, 0, 0, 0, 0}), "Created using Tavorin 1.12, on the 01-02-2003 at 00:00:00.");
}

// Fifty receptions with falling frequencies; the ones at the given places
// tagged.
void FillFifty(LogbookFixture& f, const std::vector<int>& tagged) {
  // The 50 inserts are one bulk pass, so the tag at each position is set as the record is added.
  f.store.BeginBulk(f.h);
  for (int i = 0; i < 50; ++i) {
    const bool tag = std::find(tagged.begin(), tagged.end(), i) != tagged.end();
    f.Add(ReceptionOf(std::to_string(20000 - i * 100), "03-12-94", tag));
  }
  f.store.EndBulk(f.h);
}

std::vector<std::string> Collect(LogbookFixture& f, LogLayout layout, bool printing, long& written) {
  std::vector<std::string> lines;
  LogTextHooks hooks;
  hooks.line = [&](const std::string& l) { lines.push_back(l); };
  // The return value is the number of records written; every line, the header included, goes
  // through hooks.line.
  written = WriteTaggedText(f.store, f.h, layout, printing, "HEADER", hooks);
  return lines;
}

TEST(LogText, WritesOnlyTheTaggedInCurrentIndexOrder) {
  LogbookFixture f;
  FillFifty(f, {5, 20, 41});
  f.store.SetIndex(f.h, "FindFreq");
  long written = 0;
  const auto lines = Collect(f, LogLayout::Small, false, written);
  EXPECT_EQ(written, 3);
  ASSERT_EQ(lines.size(), 2u + 3 * 12);
  EXPECT_EQ(lines[0], "HEADER");
  EXPECT_EQ(lines[1], "");
  // Index order is rising frequency: record 41 (15900) first.
  EXPECT_EQ(lines[2].substr(0, 21), " Frequency :    15900");
  EXPECT_EQ(lines[14].substr(0, 21), " Frequency :    18000");
  EXPECT_EQ(lines[26].substr(0, 21), " Frequency :    19500");
  // The position ends on the first record of the index.
  EXPECT_EQ(tav::Trim(f.store.RetrieveColumn(f.h, Col(LogCol::Frequency))), "15100");
}

TEST(LogText, NothingTaggedWritesNothing) {
  LogbookFixture f;
  FillFifty(f, {});
  // The -1 proves written is actually set. With nothing tagged, not even the header is produced.
  long written = -1;
  EXPECT_TRUE(Collect(f, LogLayout::Big, false, written).empty());
  EXPECT_EQ(written, 0);
  LogbookFixture empty;
  EXPECT_TRUE(Collect(empty, LogLayout::Big, true, written).empty());
  EXPECT_EQ(written, 0);
}

// Printed pages hold whole records, each page starts with the header and
// ends with a form feed; no page is left with a header alone.
TEST(LogText, PrintedPagesHoldWholeRecordsUnderTheirHeaderAndEndWithAFormFeed) {
  struct Case {
    LogLayout layout;
    int tagged;
    std::vector<int> perPage;
  };
  // A page holds at most 66 lines. Big: 2 + 3*18 = 56 fits but four records need 74, hence 3 per
  // page. Small: 2 + 5*12 = 62 fits but six need 74. Six big records give exactly two pages, with
  // no third page holding only a header.
  const std::vector<Case> cases = {
      {LogLayout::Big, 7, {3, 3, 1}},
      {LogLayout::Big, 6, {3, 3}},
      {LogLayout::Small, 7, {5, 2}},
      {LogLayout::Small, 5, {5}},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.layout == LogLayout::Big ? "big " : "small ") + std::to_string(c.tagged);
    LogbookFixture f;
    std::vector<int> tags;
    // Tagging every third position keeps the tagged records spread through the logbook.
    for (int i = 0; i < c.tagged; ++i) tags.push_back(i * 3);
    FillFifty(f, tags);
    std::vector<std::vector<std::string>> pages(1);
    LogTextHooks hooks;
    hooks.line = [&](const std::string& l) { pages.back().push_back(l); };
    // Every page end opens a new, empty vector. So the last vector is empty exactly when the
    // output ended with a page end, and it is then dropped.
    hooks.pageEnd = [&] { pages.emplace_back(); };
    EXPECT_EQ(WriteTaggedText(f.store, f.h, c.layout, true, "HEADER", hooks), c.tagged) << name;
    ASSERT_TRUE(pages.back().empty()) << name << ": the last page ends with a form feed too";
    pages.pop_back();
    const size_t recordLines = c.layout == LogLayout::Big ? 18 : 12;
    std::vector<int> perPage;
    for (const auto& page : pages) {
      ASSERT_GE(page.size(), 2u) << name;
      EXPECT_EQ(page[0], "HEADER") << name;
      EXPECT_EQ(page[1], "") << name;
      // Everything after the two header lines must be a whole number of records.
      EXPECT_EQ((page.size() - 2) % recordLines, 0u) << name << ": a record straddles a page";
      EXPECT_LE(page.size(), 66u) << name;
      perPage.push_back(static_cast<int>((page.size() - 2) / recordLines));
    }
    EXPECT_EQ(perPage, c.perPage) << name;
  }
}

TEST(LogText, FileIsUtf8WithCrLfAndReplacesAnOldOne) {
  LogbookFixture f;
  FillFifty(f, {1, 2});
  const fs::path file = f.dir / "EXPORT.ASC";
  // 10000 'x' bytes: a file that was appended to instead of replaced would fail the line count and
  // the CR LF check.
  WriteFile(file, std::string(10000, 'x'));
  const std::string header = LogHeaderLine("1.12", {1994, 12, 21, 18, 5, 9, 0});
  EXPECT_EQ(WriteLogTextFile(f.store, f.h, LogLayout::Big, file, header), 2);
  const auto lines = CrLfLines(ReadFile(file));
  // Positions 1 and 2 are tagged, so 2 + 2*18 lines. The box lines are compared in UTF-8 because
  // the file is written in UTF-8.
  ASSERT_EQ(lines.size(), 2u + 2 * 18);
  EXPECT_EQ(lines[0], "Created using Tavorin 1.12, on the 12-21-1994 at 18:05:09.");
  EXPECT_EQ(lines[2], "┌──────────────────────┬────────────────┬───────────────────┬─────────────────┐");
  EXPECT_EQ(lines[3], "│ Frequency :    19900 │ Date :03-12-94 │ Start Time :18:05 │ End Time :18:35 │");
}

TEST(LogText, FileIsMadeEmptyWhenNothingIsTagged) {
  LogbookFixture f;
  FillFifty(f, {});
  const fs::path file = f.dir / "EXPORT.ASC";
  WriteFile(file, "old text");
  EXPECT_EQ(WriteLogTextFile(f.store, f.h, LogLayout::Small, file, "H"), 0);
  ASSERT_TRUE(fs::exists(file));
  // The file still exists, with its old text cut away to nothing.
  EXPECT_EQ(fs::file_size(file), 0u);
}

TEST(LogText, UnwritableFileIsARunError) {
  LogbookFixture f;
  FillFifty(f, {1});
  try {
    // The parent directory does not exist, so the file cannot be created. Reaching FAIL means no
    // RunError was thrown.
    WriteLogTextFile(f.store, f.h, LogLayout::Small, f.dir / "no-such-dir" / "X.ASC", "H");
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), err::kPathNotFound);
  }
}

}  // namespace
}  // namespace tav::test
