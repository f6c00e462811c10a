// The exchange file: written from the tagged receptions, imported as it is
// in one transaction, and told apart from files that are not one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/exchange.h"
#include "store/tableprobe.h"
#include "tests/files/files_fixture.h"

namespace tav::test {
namespace {

// The file is opened with its own TableStore on handle 1. No index is set, so the rows come back
// in the order they are stored.
std::vector<Reception> ExchangeRows(const fs::path& file) {
  TableStore store;
  store.OpenTable(file, kExchangeTable, 1, LogRecordLayout());
  std::vector<Reception> out;
  Record row;
  for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) {
    store.Retrieve(1, row);
    out.push_back(Reception::FromRecord(row));
  }
  return out;
}

// Stored frequencies are right-aligned in 9 characters, so "    16300" compares as "16300".
std::string Freq(const Reception& r) { return tav::Trim(r.frequency); }

void Fill(LogbookFixture& f, const std::vector<Reception>& rows) {
  f.store.BeginBulk(f.h);
  for (const auto& r : rows) f.Add(r);
  f.store.EndBulk(f.h);
}

TEST(ExchangeExport, TaggedRecordsInIndexOrderWithTheirTags) {
  LogbookFixture f;
  std::vector<Reception> rows;
  // i % 17 == 3 tags positions 3, 20 and 37, which hold 19700, 18000 and 16300.
  for (int i = 0; i < 50; ++i) rows.push_back(ReceptionOf(std::to_string(20000 - i * 100), "03-12-94", i % 17 == 3));
  Fill(f, rows);
  f.store.SetIndex(f.h, "FindFreq");
  std::vector<long> found, percent;
  ExchangeExportHooks hooks;
  hooks.found = [&](long t) { found.push_back(t); };
  // The percentage uses integer division, so 1*100/3 gives 33 and 2*100/3 gives 66.
  hooks.written = [&](long w, long t) { percent.push_back(w * 100 / t); };
  const fs::path file = f.dir / kExchangeFile;
  EXPECT_EQ(ExportExchangeFile(f.store, f.h, file, hooks), 3);
  EXPECT_EQ(found, (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(percent, (std::vector<long>{33, 66, 100}));
  const auto out = ExchangeRows(file);
  ASSERT_EQ(out.size(), 3u);
  // Records 3, 20 and 37 are tagged; FindFreq puts 37 (16300) first.
  EXPECT_EQ(Freq(out[0]), "16300");
  EXPECT_EQ(Freq(out[1]), "18000");
  EXPECT_EQ(Freq(out[2]), "19700");
  for (const auto& r : out) EXPECT_EQ(r.tag, "*");
  // Whole records compared, so every column, not just the frequency, goes through the export
  // unchanged.
  EXPECT_EQ(out[0], rows[37]);
  EXPECT_EQ(InspectExchangeFile(file), ExchangeFileKind::Exchange);
}

TEST(ExchangeExport, NothingTaggedMakesNoFile) {
  LogbookFixture f;
  Fill(f, {ReceptionOf("9500"), ReceptionOf("6000")});
  EXPECT_EQ(ExportExchangeFile(f.store, f.h, f.dir / kExchangeFile), 0);
  EXPECT_FALSE(fs::exists(f.dir / kExchangeFile));
  LogbookFixture empty;
  // An empty logbook also gives 0 and, like the untagged one, no file.
  EXPECT_EQ(ExportExchangeFile(empty.store, empty.h, empty.dir / kExchangeFile), 0);
}

TEST(ExchangeExport, AnOldFileOfTheNameIsReplacedNotAppendedTo) {
  LogbookFixture f;
  Fill(f, {ReceptionOf("9500", "03-12-94", true)});
  const fs::path file = f.dir / "extavor.dat";  // found whatever the letter case
  ExportExchangeFile(f.store, f.h, f.dir / kExchangeFile);
  fs::rename(f.dir / kExchangeFile, file);
  // If the old lower-case file were appended to rather than replaced, reading it back would give 2
  // rows instead of 1.
  EXPECT_EQ(ExportExchangeFile(f.store, f.h, f.dir / kExchangeFile), 1);
  EXPECT_EQ(ExchangeRows(file).size(), 1u);
}

// The base class is the target logbook. The source logbook has its own scratch directory, and the
// file is written into the target's directory.
struct ImportFixture : LogbookFixture {
  LogbookFixture source;
  fs::path file;
  std::vector<Reception> exported;
  // An exchange file of n receptions, every third tagged in the source
  // logbook, all of them exported.
  explicit ImportFixture(int n = 12) {
    ReceptionGen gen(42, true);
    std::vector<Reception> rows;
    for (int i = 0; i < n; ++i) {
      Reception r = gen.Make();
      r.tag = i % 3 == 0 ? "*" : "+";  // every row leaves; the marks differ
      rows.push_back(r);
    }
    Fill(source, rows);
    file = dir / "OTHER.DAT";
    // With n of 0 no file is made here; the test that uses it creates an empty table itself.
    if (n > 0) {
      EXPECT_EQ(ExportExchangeFile(source.store, source.h, file), n);
    }
    exported = rows;
  }
};

TEST(ExchangeImport, IntoAnEmptyLogbookAddsEveryRowUnchangedInFileOrder) {
  ImportFixture f;
  std::vector<long long> progress;
  const ImportCount c = ImportExchangeFile(f.store, f.h, f.file, [&](long long i, long long n) {
    // Called with the rows done and the total, so a last value of 100 means it was called with i
    // equal to n.
    progress.push_back(i * 100 / n);
  });
  EXPECT_EQ(c.rows, 12);
  EXPECT_EQ(c.added, 12);
  EXPECT_EQ(progress.back(), 100);
  const auto all = f.All();
  ASSERT_EQ(all.size(), 12u);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], f.exported[i]) << "row " << i;
  EXPECT_EQ(all[0].tag, "*");  // tags kept
  EXPECT_EQ(all[1].tag, "+");
}

TEST(ExchangeImport, ImportingTwiceAddsTwice) {
  ImportFixture f;
  Fill(f, {ReceptionOf("9500")});
  ImportExchangeFile(f.store, f.h, f.file);
  const ImportCount c = ImportExchangeFile(f.store, f.h, f.file);
  EXPECT_EQ(c.added, 12);
  // The one existing record plus 12 rows for each of two imports: 1 + 12 + 12 = 25.
  EXPECT_EQ(f.store.RecordCount(f.h), 25);
  const auto all = f.All();
  // all[0] is the 9500 record, so all[1] and all[13] are each the first row of one import pass.
  EXPECT_EQ(all[1], all[13]);
}

TEST(ExchangeImport, AnEmptyTableAddsNothing) {
  ImportFixture f(0);
  {
    TableStore s;
    s.OpenTable(f.file, kExchangeTable, 1, LogRecordLayout());
  }
  ASSERT_EQ(InspectExchangeFile(f.file), ExchangeFileKind::Exchange);
  const ImportCount c = ImportExchangeFile(f.store, f.h, f.file);
  EXPECT_EQ(c.rows, 0);
  EXPECT_EQ(f.store.RecordCount(f.h), 0);
}

TEST(ExchangeImport, AFailurePartWayAddsNothing) {
  ImportFixture f(40);
  Fill(f, {ReceptionOf("9500")});
  struct Stop {};
  // The progress hook throws at row 25 of 40. The logbook still holding only its one record shows
  // the rows before it were not kept.
  EXPECT_THROW(ImportExchangeFile(f.store, f.h, f.file,
                                  [](long long i, long long) {
                                    if (i == 25) throw Stop{};
                                  }),
               Stop);
  EXPECT_EQ(f.store.RecordCount(f.h), 1);
  // Reopening reads from disk, showing that nothing from the failed pass reached the file either.
  f.Reopen();
  EXPECT_EQ(f.All().size(), 1u);
  // The logbook takes writes again afterwards.
  EXPECT_EQ(ImportExchangeFile(f.store, f.h, f.file).added, 40);
  EXPECT_EQ(f.store.RecordCount(f.h), 41);
}

TEST(ExchangeImport, AKillPartWayAddsNothing) {
  ImportFixture f(300);
  Fill(f, {ReceptionOf("9500")});
  // The parent closes its handles first so that the child opens the logbook on its own.
  f.store.CloseAll();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    try {
      TableStore store;
      // The child's exit codes tell the cases apart: 3 if the logbook won't open, 2 for an
      // exception, 0 if the import finished.
      if (!OpenLogbookTable(store, f.dir.path(), 1)) _exit(3);
      ImportExchangeFile(store, 1, f.file, [](long long i, long long) {
        // SIGKILL at row 200 of 300 gives no chance to clean up, so any partial rows could only
        // have been kept by the store itself.
        if (i == 200) kill(getpid(), SIGKILL);
      });
    } catch (...) {
      _exit(2);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // WIFSIGNALED is true only if the child died from the signal, not from one of its own _exit
  // calls.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended by itself, status " << status;
  f.Reopen();
  EXPECT_EQ(f.store.RecordCount(f.h), 1);
  EXPECT_EQ(f.All().size(), 1u);
}

TEST(ExchangeFile, FilesThatAreNotExchangeFilesAreToldApartAndLeftAlone) {
  TempDir dir;
  const fs::path text = dir / "NOTES.TXT", empty = dir / "EMPTY.DAT", logbook = dir / "Tavorin.Dat",
                 other = dir / "OTHER.DAT";
  WriteFile(text, "Just some notes\r\nabout receptions\r\n");
  WriteFile(empty, "");
  {
    TableStore s;
    ASSERT_TRUE(OpenLogbookTable(s, dir.path(), 1));
    // Handle 1 creates the logbook file in dir. Handle 2 makes a table with the exchange table's
    // name but different columns.
    s.OpenTable(other, kExchangeTable, 2, {{"FREQUENCY", 9}, {"NOTE", 40}});
  }
  struct Case {
    fs::path file;
    ExchangeFileKind kind;
    TableProbe probe;
  };
  const std::vector<Case> cases = {
      {text, ExchangeFileKind::NotExchange, TableProbe::NotDatabase},
      {empty, ExchangeFileKind::NotExchange, TableProbe::NoTable},
      {logbook, ExchangeFileKind::NotExchange, TableProbe::NoTable},
      {other, ExchangeFileKind::NotExchange, TableProbe::OtherColumns},
      {dir / "MISSING.DAT", ExchangeFileKind::Missing, TableProbe::MissingFile},
  };
  for (const auto& c : cases) {
    // A missing file is read as an empty string and skipped in the unchanged-contents check below.
    const std::string before = fs::exists(c.file) ? ReadFile(c.file) : "";
    EXPECT_EQ(InspectExchangeFile(c.file), c.kind) << c.file;
    EXPECT_EQ(ProbeTable(c.file, kExchangeTable, LogRecordLayout()), c.probe) << c.file;
    if (fs::exists(c.file)) {
      EXPECT_EQ(ReadFile(c.file), before) << c.file << " changed";
    }
  }
  // Inspecting and probing a missing name must not create it.
  EXPECT_FALSE(fs::exists(dir / "MISSING.DAT"));
}

}  // namespace
}  // namespace tav::test
