// The Files/Print dialogs driven headless: exports, import and printing as
// a user meets them, with their messages.
#include <gtest/gtest.h>

#include "files/exchange.h"
#include "files/filesforms.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "shell/logbook_open.h"
#include "shell/menutable.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"
#include "tests/support/harness.h"

namespace tav::test {
namespace {


// Keeps what the progress window's third row showed each time the screen
// was shown, so that the last figure of a pass can be read afterwards.
class SpyPlatform : public HeadlessPlatform {
 public:
  // The base Present runs first, so the text read back is what was just drawn. Each call appends
  // exactly one entry, so progressRows keeps the order in which the screen was shown.
  void Present(bool force) override {
    HeadlessPlatform::Present(force);
    progressRows.push_back(Text(12, 9, 17));
  }
  // One entry per Present call, oldest first. Tests look here for a row starting "Found [n]", and
  // for the last row holding a percent sign.
  std::vector<std::string> progressRows;
};

// The members are built in the order they are declared. The temporary directory and the platform
// must exist before State is made from them, and uiAtEnd reads s.ui, so it must come after s.
struct Forms {
  TempDir dir;
  SpyPlatform plat;
  State s{plat, dir.path()};
  test::UiAtScriptEnd uiAtEnd{plat, s.ui};
  Forms() {
    // Each test starts with the logbook already open in the scratch directory. h() reads the
    // handle this call leaves in s.logbook.
    OpenLogbook(s);
  }
  int h() const { return s.logbook.handle; }
  // The inserts sit between BeginBulk and EndBulk on the same handle. Bulk mode ends only after
  // the last row is in.
  void Fill(const std::vector<Reception>& rows) {
    s.logbook.store.BeginBulk(h());
    for (const auto& r : rows) s.logbook.store.Insert(h(), r.ToRecord());
    s.logbook.store.EndBulk(h());
  }
  // Fifty receptions with falling frequencies, the given ones tagged.
  void FillFifty(const std::vector<int>& tagged) {
    // Position i gets frequency 20000 - i*100, so i=0 is "20000" and i=49 is "15100". A position
    // is tagged when it appears anywhere in tagged, so listing it twice changes nothing.
    std::vector<Reception> rows;
    for (int i = 0; i < 50; ++i)
      rows.push_back(ReceptionOf(std::to_string(20000 - i * 100), "03-12-94",
                               std::find(tagged.begin(), tagged.end(), i) != tagged.end()));
    Fill(rows);
  }
  template <typename F>
  void Run(F&& f) {
    // The scripted keys are meant to run out while the form still waits for input, which throws
    // ScriptExhausted. A normal return means the form closed before its script was used up, and
    // that fails the test.
    try {
      f();
      FAIL() << "the form returned before the script was used up";
    } catch (const ScriptExhausted&) {
    }
  }
  // The form runs to its end within the script.
  template <typename F>
  void RunToEnd(F&& f) {
    // No catch here, so a ScriptExhausted thrown by a form that is still waiting escapes and fails
    // the test.
    f();
  }
  std::string Screen() const { return plat.Dump(); }
  bool Shows(const std::string& text) const { return Screen().find(text) != std::string::npos; }
  long long Count() { return s.logbook.store.RecordCount(h()); }
};

// Positions 3, 20 and 37 hold 19700, 18000 and 16300. Under FindFreq they come out in rising
// order, so 16300 is first.
TEST(AsciiExportDialog, ThreeTaggedAmongFiftyInIndexOrderWithTheCount) {
  Forms f;
  f.FillFifty({3, 20, 37});
  f.s.logbook.store.SetIndex(f.h(), "FindFreq");
  // The focus starts on "Export", so a single Enter starts the export without moving anywhere.
  f.plat.Key(key::kEnter);  // "Export" has the focus
  // Run is used because the count message stays on screen once the script has run out.
  f.Run([&] { AsciiExportDialog(DeskOf(f.s), f.s.findPace, f.s.versionText); });
  EXPECT_TRUE(f.Shows("  3 records exported OK.")) << f.Screen();
  const auto lines = CrLfLines(ReadFile(f.dir.path() / "EXPORT.ASC"));
  // Two header lines, then 18 lines per big record: 2 + 3*18 = 56.
  ASSERT_EQ(lines.size(), 2u + 3 * 18);
  EXPECT_EQ(lines[0], "Created using Tavorin 1.12, on the 12-21-1994 at 18:05:09.");
  // lines[2] is the top border of the first box, so lines[3] is its first text row. The next boxes
  // start 18 lines later, at 21 and 39.
  EXPECT_EQ(lines[3], "│ Frequency :    16300 │ Date :03-12-94 │ Start Time :18:05 │ End Time :18:35 │");
  EXPECT_EQ(lines[21], "│ Frequency :    18000 │ Date :03-12-94 │ Start Time :18:05 │ End Time :18:35 │");
  EXPECT_EQ(lines[39], "│ Frequency :    19700 │ Date :03-12-94 │ Start Time :18:05 │ End Time :18:35 │");
  // The loop starts at 2 to skip the header and its blank line. The width is measured after
  // converting to code page 437, because the box characters take several bytes in UTF-8.
  for (size_t i = 2; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    EXPECT_EQ(Utf8ToCp437(lines[i]).size(), 79u) << "line " << i << ": " << lines[i];
  }
}

TEST(AsciiExportDialog, SmallFormatReplacesAnOldFileWithoutAsking) {
  Forms f;
  f.FillFifty({1});
  // An old file of 5000 'x' bytes: if the export appended to it, the line count would not be 14
  // and CrLfLines would report the missing CR LF.
  WriteFile(f.dir.path() / "EXPORT.ASC", std::string(5000, 'x'));
  // From "Export" back to "Small Format", Space, on to "Export", Enter.
  f.plat.Key(key::kShiftTabKey).Key(key::kShiftTabKey).Keys(" ").Key(key::kTab).Key(key::kTab).Key(key::kEnter);
  // Once the count is acknowledged the dialog returns, so RunToEnd is used and an exhausted script
  // would fail the test.
  f.plat.Key(key::kEnter);  // OK to the count
  f.RunToEnd([&] { AsciiExportDialog(DeskOf(f.s), f.s.findPace, f.s.versionText); });
  const auto lines = CrLfLines(ReadFile(f.dir.path() / "EXPORT.ASC"));
  // One small record is 12 lines after the 2 header lines. Position 1 holds 20000 - 100 = 19900.
  ASSERT_EQ(lines.size(), 2u + 12);
  EXPECT_EQ(lines[2], " Frequency :    19900   Date :03-12-94    Start Time :18:05   End Time :18:35");
}

TEST(AsciiExportDialog, NothingTaggedShowsNothingFoundAndLeavesTheFileEmpty) {
  Forms f;
  f.FillFifty({});
  f.plat.Key(key::kEnter);
  f.Run([&] { AsciiExportDialog(DeskOf(f.s), f.s.findPace, f.s.versionText); });
  EXPECT_TRUE(f.Shows("Nothing Found")) << f.Screen();
  // Even with nothing tagged, the file exists and has been made empty rather than left out.
  EXPECT_EQ(fs::file_size(f.dir.path() / "EXPORT.ASC"), 0u);
}

TEST(AsciiExportDialog, BadNamesAreRefusedWithTheWarning) {
  // One name is too long and the other contains a slash. Each gets its own Forms, so a refused
  // name cannot affect the next case.
  for (const std::string name : {"NAME.TOOLONG", "a/b"}) {
    Forms f;
    f.FillFifty({1});
    const std::string before = ReadFile(f.dir.path() / "Tavorin.Dat");
    f.plat.Key(key::kShiftTabKey);  // into the field
    // The Backspaces empty the field before the bad name is typed.
    for (int i = 0; i < 12; ++i) f.plat.Key(key::kBackspace);
    f.plat.Keys(name).Key(key::kTab).Key(key::kEnter);  // on to "Export" and press it
    f.Run([&] { AsciiExportDialog(DeskOf(f.s), f.s.findPace, f.s.versionText); });
    EXPECT_TRUE(f.Shows("Incorrect file format.")) << name << "\n" << f.Screen();
    // The logbook file's size is compared as a simple check that refusing the name wrote nothing
    // into it.
    EXPECT_EQ(ReadFile(f.dir.path() / "Tavorin.Dat").size(), before.size()) << name;
  }
}

TEST(TavorinExportDialog, WritesTheTaggedAndShowsFoundAndTheCount) {
  Forms f;
  // Positions 0 to 3 are tagged, so four records are exported and the progress window is expected
  // to count up to "Found [4]".
  f.FillFifty({0, 1, 2, 3});
  f.plat.Key(key::kEnter);
  f.Run([&] { TavorinExportDialog(DeskOf(f.s), f.s.findPace); });
  EXPECT_TRUE(f.Shows("  4 records exported OK.")) << f.Screen();
  EXPECT_EQ(InspectExchangeFile(f.dir.path() / "EXTAVOR.DAT"), ExchangeFileKind::Exchange);
  bool found = false;
  // rfind with a start position of 0 can only match at the very beginning, so this is a "starts
  // with" test on each row.
  for (const auto& row : f.plat.progressRows) found |= row.rfind("Found [4]", 0) == 0;
  EXPECT_TRUE(found) << "no \"Found [4]\" in the progress window";
  std::string last;
  // The last row holding '%' is the final figure shown. A pass that stopped early would leave a
  // lower percentage there.
  for (const auto& row : f.plat.progressRows)
    if (row.find('%') != std::string::npos) last = row;
  EXPECT_NE(last.find(" 100%"), std::string::npos) << last;
}

TEST(TavorinExportDialog, AnExistingFileIsAskedAboutAndSkipOrEscLeaveIt) {
  struct Case {
    const char* what;
    std::vector<std::string> answer;
    bool replaced;
  };
  // Enter takes the default focus, Skip. Tab moves to Overwrite before Enter. Esc dismisses the
  // question.
  const std::vector<Case> cases = {
      {"Skip", {key::kEnter}, false},
      {"Esc", {key::kEsc}, false},
      {"Overwrite", {key::kTab, key::kEnter}, true},
  };
  for (const auto& c : cases) {
    Forms f;
    f.FillFifty({5, 6});
    // The old file's exact contents are compared afterwards, so any change at all, not just a
    // replacement, fails the Skip and Esc cases.
    WriteFile(f.dir.path() / "EXTAVOR.DAT", "an old file the user keeps");
    f.plat.Key(key::kEnter);
    for (const auto& k : c.answer) f.plat.Key(k);
    f.Run([&] { TavorinExportDialog(DeskOf(f.s), f.s.findPace); });
    if (c.replaced) {
      EXPECT_TRUE(f.Shows("  2 records exported OK.")) << c.what << "\n" << f.Screen();
      EXPECT_EQ(InspectExchangeFile(f.dir.path() / "EXTAVOR.DAT"), ExchangeFileKind::Exchange) << c.what;
    } else {
      EXPECT_EQ(ReadFile(f.dir.path() / "EXTAVOR.DAT"), "an old file the user keeps") << c.what;
      // After Skip or Esc, the export dialog is still on screen waiting.
      EXPECT_TRUE(f.Shows("Tavorin Export")) << c.what << ": the dialog stays\n" << f.Screen();
    }
  }
}

TEST(TavorinExportDialog, NothingTaggedMakesNoFile) {
  Forms f;
  f.FillFifty({});
  f.plat.Key(key::kEnter);
  f.Run([&] { TavorinExportDialog(DeskOf(f.s), f.s.findPace); });
  EXPECT_TRUE(f.Shows("Nothing Found")) << f.Screen();
  // Unlike the ASCII export, which leaves an empty file, no exchange file is made when nothing is
  // tagged.
  EXPECT_FALSE(fs::exists(f.dir.path() / "EXTAVOR.DAT"));
}

// An exchange file OTHER.DAT of n receptions, the first tagged.
void MakeExchangeFile(const fs::path& dir, int n) {
  // The source logbook lives in its own scratch directory; only OTHER.DAT is written into dir.
  LogbookFixture source;
  ReceptionGen gen(5, true);
  source.store.BeginBulk(source.h);
  for (int i = 0; i < n; ++i) {
    Reception r = gen.Make();
    // Both marks leave in the export, as the check that exactly n rows come out shows. The "*" on
    // row 0 lets tests find where each import starts.
    r.tag = i == 0 ? "*" : "+";
    source.Add(r);
  }
  source.store.EndBulk(source.h);
  if (n > 0) {
    // ASSERT_EQ inside a void helper only returns from the helper; the calling test keeps running.
    ASSERT_EQ(ExportExchangeFile(source.store, source.h, dir / "OTHER.DAT"), n);
  } else {
    TableStore t;
    // With n of 0, the export would make no file at all, so an empty exchange table is made by
    // opening one directly.
    t.OpenTable(dir / "OTHER.DAT", kExchangeTable, 1, LogRecordLayout());
  }
}

void TypeImport(Forms& f, const std::string& name) {
  // The name goes into the field, the first Enter moves the focus to "Import", and the second
  // presses it.
  f.plat.Keys(name).Key(key::kEnter).Key(key::kEnter);  // the name; focus to "Import"; press it
}

TEST(ImportDialog, IntoAnEmptyLogbookThenTwiceWithTagsKeptAndTheCount) {
  Forms f;
  MakeExchangeFile(f.dir.path(), 12);
  TypeImport(f, "OTHER.DAT");
  f.plat.Key(key::kEnter);  // OK to the count
  // After the count is acknowledged the focus stays on "Import", so this Enter imports the same
  // file a second time.
  f.plat.Key(key::kEnter);  // "Import" still has the focus: again
  f.Run([&] { ImportDialog(f.s.ui, f.s.logbook, f.s.workDir); });
  EXPECT_TRUE(f.Shows(" 12 records imported OK.")) << f.Screen();
  // Twelve rows imported twice into an empty logbook gives 24. The message shows the count of the
  // last pass only.
  EXPECT_EQ(f.Count(), 24);
  // The last figure the progress window showed, before it closed.
  std::string last;
  for (const auto& row : f.plat.progressRows)
    if (row.find('%') != std::string::npos) last = row;
  EXPECT_NE(last.find(" 100%"), std::string::npos) << last;
  std::vector<Reception> all;
  // An empty index name walks the records in physical order, the order they were added in.
  f.s.logbook.store.SetIndex(f.h(), "");
  Record row;
  for (f.s.logbook.store.MoveFirst(f.h()); !f.s.logbook.store.AtEnd(f.h()); f.s.logbook.store.MoveNext(f.h())) {
    f.s.logbook.store.Retrieve(f.h(), row);
    all.push_back(Reception::FromRecord(row));
  }
  // Row 0 and row 12 are each the first row of one pass, both tagged "*". Row 1 shows the "+" mark
  // was kept rather than reset.
  EXPECT_EQ(all[0].tag, "*");
  EXPECT_EQ(all[12].tag, "*");
  EXPECT_EQ(all[1].tag, "+");
}

TEST(ImportDialog, MessagesForMissingEmptyAndForeignFiles) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing", [](const fs::path&) {}, "File doesn't Exist."},
      {"empty table", [](const fs::path& d) { MakeExchangeFile(d, 0); }, "Nothing Found"},
      {"text file", [](const fs::path& d) { WriteFile(d / "OTHER.DAT", "not a database\r\n"); },
       "Not a Tavorin Export File."},
      {"the logbook", [](const fs::path& d) { fs::copy_file(d / "Tavorin.Dat", d / "OTHER.DAT"); },
       "Not a Tavorin Export File."},
  };
  for (const auto& c : cases) {
    Forms f;
    // The logbook holds one record, so any row wrongly imported would show as a count above 1.
    f.Fill({ReceptionOf("9500")});
    c.make(f.dir.path());
    TypeImport(f, "OTHER.DAT");
    f.Run([&] { ImportDialog(f.s.ui, f.s.logbook, f.s.workDir); });
    EXPECT_TRUE(f.Shows(c.message)) << c.what << "\n" << f.Screen();
    EXPECT_EQ(f.Count(), 1) << c.what;
  }
}

TEST(ImportDialog, ForeignFileKeepsTheDialogOpen) {
  Forms f;
  WriteFile(f.dir.path() / "NOTES.TXT", "hello");
  TypeImport(f, "NOTES.TXT");
  // With the alert acknowledged, its text is gone but the import dialog's title remains, so the
  // dialog stayed open for another try.
  f.plat.Key(key::kEnter);  // OK to the alert
  f.Run([&] { ImportDialog(f.s.ui, f.s.logbook, f.s.workDir); });
  EXPECT_TRUE(f.Shows("Tavorin Import")) << f.Screen();
  EXPECT_FALSE(f.Shows("Not a Tavorin Export File.")) << f.Screen();
}

TEST(PrintDialog, CheckBoxesChangePlaces) {
  struct Case {
    const char* what;
    int smallClicks;
    int spaces;
    bool bigOn;
  };
  // Interior rows 10-14, columns 6-44: "Small Format" at row 2, column 20.
  const std::vector<Case> cases = {
      {"start", 0, 0, true},
      {"click Small Format", 1, 0, false},
      {"click it again", 2, 0, true},
      {"Space on Big Format", 0, 1, false},
      {"click, then Space", 1, 1, true},
  };
  for (const auto& c : cases) {
    Forms f;
    // The coordinates point at "Small Format" inside the dialog's interior.
    for (int i = 0; i < c.smallClicks; ++i) f.plat.Click(11, 25);
    // A click moves the focus to "Small Format"; Space then toggles there.
    for (int i = 0; i < c.spaces; ++i) f.plat.Keys(" ");
    f.Run([&] { PrintDialog(DeskOf(f.s), f.s.findPace, f.s.versionText, f.s.errorTrap); });
    // Button 1 is Big Format and button 2 is Small Format. In every case exactly one is on.
    EXPECT_EQ(ButtonState(f.uiAtEnd(), 1), c.bigOn ? Look::On : Look::Off) << c.what;
    EXPECT_EQ(ButtonState(f.uiAtEnd(), 2), c.bigOn ? Look::Off : Look::On) << c.what;
  }
}

TEST(PrintDialog, SevenTaggedBigRecordsPrintOnThreePages) {
  Forms f;
  // Seven tagged big records fit three to a page, so the pages hold 3, 3 and 1 records.
  f.FillFifty({1, 4, 9, 16, 25, 36, 49});
  // Focus on "Big Format": Tab twice to "Print", Enter, OK to the question.
  f.plat.Key(key::kTab).Key(key::kTab).Key(key::kEnter).Key(key::kEnter);
  f.Run([&] { PrintDialog(DeskOf(f.s), f.s.findPace, f.s.versionText, f.s.errorTrap); });
  EXPECT_TRUE(f.Shows("  7 records printed OK.")) << f.Screen();
  EXPECT_EQ(f.plat.printJobs, 1);
  const std::string header = "Created using Tavorin 1.12, on the 12-21-1994 at 18:05:09.";
  // Pages end with a form feed; each starts with the header.
  std::vector<std::string> pages;
  // Each piece runs up to a form feed. Text after the last form feed is not collected, which is
  // why the output must end in '\f'.
  for (size_t pos = 0, ff; (ff = f.plat.printed.find('\f', pos)) != std::string::npos; pos = ff + 1)
    pages.push_back(f.plat.printed.substr(pos, ff - pos));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(f.plat.printed.back(), '\f');
  const std::vector<size_t> boxes = {3, 3, 1};
  for (size_t p = 0; p < pages.size(); ++p) {
    // A prefix match: each page starts with the header line and one blank line.
    EXPECT_EQ(pages[p].rfind(header + "\r\n\r\n", 0), 0u) << "page " << p + 1;
    size_t n = 0;
    // Each big box has exactly one top-left corner, so counting them counts records. The search
    // string is converted because printed output is code page 437.
    for (size_t at = pages[p].find(Utf8ToCp437("┌")); at != std::string::npos; at = pages[p].find(Utf8ToCp437("┌"), at + 1))
      ++n;
    EXPECT_EQ(n, boxes[p]) << "page " << p + 1;
  }
}

TEST(PrintDialog, AbortAndAnOffLinePrinter) {
  {
    Forms f;
    f.FillFifty({1});
    // The Tab before the second Enter moves from OK to ABORT on the question. Aborting ends the
    // dialog, so RunToEnd applies and nothing may be printed.
    f.plat.Key(key::kTab).Key(key::kTab).Key(key::kEnter).Key(key::kTab).Key(key::kEnter);  // ABORT
    f.RunToEnd([&] { PrintDialog(DeskOf(f.s), f.s.findPace, f.s.versionText, f.s.errorTrap); });
    EXPECT_TRUE(f.plat.printed.empty());
  }
  {
    Forms f;
    f.FillFifty({1});
    // The printer reports not ready. OK then leaves the off-line warning up and still waiting, so
    // Run is used.
    f.plat.printerReady = false;
    f.plat.Key(key::kTab).Key(key::kTab).Key(key::kEnter).Key(key::kEnter);  // OK while off line
    f.Run([&] { PrintDialog(DeskOf(f.s), f.s.findPace, f.s.versionText, f.s.errorTrap); });
    EXPECT_TRUE(f.Shows("Your printer is turned off")) << f.Screen();
    EXPECT_TRUE(f.plat.printed.empty());
  }
  {
    Forms f;
    f.FillFifty({1});
    f.plat.printerReady = false;
    // OK while off line, OK again (still off line), then ABORT.
    f.plat.Key(key::kTab).Key(key::kTab).Key(key::kEnter).Key(key::kEnter).Key(key::kEnter);
    // After the second OK the printer is still off line, so ABORT follows. An empty window stack
    // shows every window the dialog opened was closed.
    f.plat.Key(key::kTab).Key(key::kEnter);
    f.RunToEnd([&] { PrintDialog(DeskOf(f.s), f.s.findPace, f.s.versionText, f.s.errorTrap); });
    EXPECT_TRUE(f.plat.printed.empty());
    EXPECT_TRUE(f.s.ui.stack.empty());
  }
}

TEST(PrintDialog, APrinterThatFailsPartWayIsRetriedWhereItStopped) {
  Forms f;
  f.FillFifty({1, 2});
  int asked = 0;
  // The trap is called for each device fault and answers yes to retry. The lambda captures asked
  // by reference, which stays valid for the whole Run.
  f.s.errorTrap = [&](int code) {
    EXPECT_EQ(code, err::kDeviceFault);
    ++asked;
    return true;  // "YES" to the trap's printer question
  };
  // Two failures should mean two questions, with printing resumed where it stopped each time.
  f.plat.printerFailures = 2;
  f.plat.Key(key::kTab).Key(key::kTab).Key(key::kEnter).Key(key::kEnter);
  f.Run([&] { PrintDialog(DeskOf(f.s), f.s.findPace, f.s.versionText, f.s.errorTrap); });
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(f.Shows("  2 records printed OK.")) << f.Screen();
  // Nothing lost or doubled: the header, an empty line and two boxes.
  size_t lines = 0;
  // Counting CR LF pairs gives the header, the blank line and 2*18 box lines, 38 in all. Anything
  // lost or printed twice changes the total.
  for (size_t p = f.plat.printed.find("\r\n"); p != std::string::npos; p = f.plat.printed.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 2u + 2 * 18);
}

TEST(FilesMenu, ItemsRunTheirDialogs) {
  // For each menu item, Esc at its first prompt must close every window it opened before it
  // returns.
  for (const char* name : {"ExportAscii", "ExportTavorin", "ImportTavorin", "PrintLog"}) {
    Forms f;
    ASSERT_TRUE(MenuItemNamed(name).run) << name;
    f.plat.Key(key::kEsc);
    f.RunToEnd([&] { MenuItemNamed(name).run(f.s); });
    EXPECT_TRUE(f.s.ui.stack.empty()) << name << " left a window open";
  }
}

}  // namespace
}  // namespace tav::test
