// The logbook's file: texts kept without the padding, a logbook of an older
// installation (padded texts) converted once at its first opening, and the
// text index over the comment lines kept in step with every write, through
// kills too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <set>

#include "store/logbook.h"
#include "store/logschema.h"
#include "store/maintenance.h"
#include "tests/store/store_fixture.h"

namespace tav::test {
namespace {

Reception ReceptionOf(int i) {
  Reception r;
  r.frequency = "     " + std::to_string(5900 + i % 4000);
  r.startTime = i % 2 ? "23:45" : "00:15";
  r.endTime = "01:00";
  r.date = "0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10) + "-9" + std::to_string(i % 10);
  r.band = "49";
  r.mode = i % 3 ? "AM" : "USB   ";       // blanks typed after the text
  r.country = i % 5 ? "United States" : "Espa\xA4" "a";  // inner blank; code page 437 n tilde
  r.call = "None";
  r.stationId = "  Radio " + std::to_string(i);  // leading blanks are the text's own
  r.language = "English";
  r.sinpo = "45444";
  if (i % 4 == 0) r.comment1 = "Fair signal, some fading";
  if (i % 7 == 0) r.comment3 = "QRM from the " + std::to_string(i) + " kHz channel";
  r.reportSent = i % 2 ? "Y" : "N";
  r.reportRecv = "N";
  r.tag = i % 10 ? " " : "*";
  return r;
}

// Every record as the program reads it, with its row number, in the order
// of index.
std::vector<std::pair<long long, Record>> Rows(TableStore& store, int h, const std::string& index = "FindDate") {
  std::vector<std::pair<long long, Record>> out;
  store.SetIndex(h, index);
  Record r;
  for (store.MoveFirst(h); !store.AtEnd(h); store.MoveNext(h)) {
    store.Retrieve(h, r);
    out.emplace_back(store.GetBookmark(h).id, r);
  }
  return out;
}

// A logbook as an older installation left it: texts padded to the widths,
// FindTime over two columns, no text index.
void MakePaddedLogbook(const fs::path& dir, int n) {
  TableStore store;
  store.OpenTable(dir / "Tavorin.Dat", "Base", 1, LogRecordLayout(), TextForm::Padded);
  for (const auto& index : LogIndexes()) {
    auto columns = index.columns;
    if (index.name == "FindTime") columns = {"StartTime", "Date"};
    store.CreateIndex(1, index.name, false, columns);
  }
  store.BeginBulk(1);
  for (int i = 0; i < n; ++i) store.Insert(1, ReceptionOf(i).ToRecord());
  store.EndBulk(1);
}

// Both checks SQLite offers: the b-trees, and the text index against the rows.
std::string Checks(const fs::path& file) {
  return SqliteShell(file, "PRAGMA integrity_check; INSERT INTO BaseText(BaseText, rank) VALUES('integrity-check', 1);");
}

// Row numbers whose comment lines hold text, through the text index.
std::set<long long> TextHits(const fs::path& file, const std::string& text) {
  std::set<long long> out;
  // The phrase in double quotes, escaped for the shell line.
  std::string ids = SqliteShell(file, "SELECT rowid FROM BaseText WHERE BaseText MATCH '\\\"" + text + "\\\"'");
  for (size_t p = 0; p < ids.size();) {
    const size_t e = ids.find('\n', p);
    out.insert(std::stoll(ids.substr(p, e - p)));
    p = e + 1;
  }
  return out;
}

// The rows of the index of the rows with more than one comment line.
std::string LaterLineRows(const fs::path& file) {
  return SqliteShell(file, "SELECT count(*) FROM Base INDEXED BY BaseLaterLines WHERE " +
                               store::LogLaterLinesCondition());
}

// A logbook of the make-up before that index gets it, whole, at its next
// opening; the writes after keep it in step.
TEST(LogbookFileTest, TheIndexOfLaterCommentLinesIsAddedAndKept) {
  TempDir dir;
  const fs::path file = dir / "Tavorin.Dat";
  {
    TableStore store;
    ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
    for (int i = 0; i < 30; ++i) store.Insert(1, ReceptionOf(i).ToRecord());
  }
  SqliteShell(file, "DROP INDEX BaseLaterLines");
  TableStore store;
  ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
  EXPECT_EQ(LaterLineRows(file), "5\n");  // every 7th of 30
  Reception r = ReceptionOf(1);
  r.comment6 = "QR";
  store.Insert(1, r.ToRecord());
  EXPECT_EQ(LaterLineRows(file), "6\n");
  store.CloseAll();
  EXPECT_EQ(Checks(file), "ok\n");
}

TEST(LogbookFileTest, PaddedLogbookIsConvertedOnceKeepingEveryValue) {
  TempDir dir;
  const fs::path file = dir / "Tavorin.Dat";
  MakePaddedLogbook(dir.path(), 300);
  std::vector<std::pair<long long, Record>> before;
  {
    TableStore store;
    store.OpenTable(file, "Base", 1, LogRecordLayout());
    before = Rows(store, 1);
  }
  EXPECT_TRUE(LogbookNeedsConversion(dir.path()));
  std::vector<double> progress;
  TableStore store;
  ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1, [&](double d) { progress.push_back(d); }));
  EXPECT_EQ(store.StoredForm(1), TextForm::Trimmed);
  EXPECT_EQ(Rows(store, 1), before);  // the same rows, texts and row numbers
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0);
  store.CloseAll();

  EXPECT_FALSE(LogbookNeedsConversion(dir.path()));
  EXPECT_EQ(Checks(file), "ok\n");
  // Trimmed on disk; blanks inside or before the text are the text's own.
  EXPECT_EQ(SqliteShell(file, "SELECT MODE || '|' || STATIONID || '|' || COMMENT2 || '|' FROM Base WHERE rowid=1"),
            "USB|  Radio 0||\n");
  EXPECT_EQ(SqliteShell(file, "SELECT sql FROM sqlite_master WHERE name='FindTime'"),
            "CREATE INDEX \"FindTime\" ON \"Base\"(\"STARTTIME\",\"DATE\",\"ENDTIME\")\n");
  EXPECT_EQ(TextHits(file, "kHz channel").size(), 43u);  // every 7th of 300
  EXPECT_EQ(TextHits(file, "FADING").size(), 75u);
  EXPECT_EQ(LaterLineRows(file), "43\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  // The next opening has nothing to do.
  progress.clear();
  ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1, [&](double d) { progress.push_back(d); }));
  EXPECT_TRUE(progress.empty());
}

// A kill at any step of the conversion leaves the old logbook whole; the
// next opening converts it.
TEST(LogbookFileTest, AKilledConversionLosesNothing) {
  for (const double killAt : {0.0, 0.5, 0.9, 1.0}) {
    SCOPED_TRACE(killAt);
    TempDir dir;
    MakePaddedLogbook(dir.path(), 2000);
    std::vector<std::pair<long long, Record>> before;
    {
      TableStore store;
      store.OpenTable(dir / "Tavorin.Dat", "Base", 1, LogRecordLayout());
      before = Rows(store, 1);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      TableStore store;
      OpenLogbookTable(store, dir.path(), 1, [&](double d) {
        if (d >= killAt) raise(SIGKILL);
      });
      _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the conversion ended before the kill, status " << status;
    EXPECT_TRUE(LogbookNeedsConversion(dir.path()));
    TableStore store;
    ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
    EXPECT_EQ(store.StoredForm(1), TextForm::Trimmed);
    EXPECT_EQ(Rows(store, 1), before);
    store.CloseAll();
    EXPECT_EQ(Checks(dir / "Tavorin.Dat"), "ok\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
}

// Every write to a reception reaches the text index in the same step:
// inserts, comment changes, tag changes, deletes, and a bulk pass given up.
TEST(LogbookFileTest, TheTextIndexFollowsEveryWrite) {
  TempDir dir;
  const fs::path file = dir / "Tavorin.Dat";
  TableStore store;
  ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
  for (int i = 0; i < 40; ++i) store.Insert(1, ReceptionOf(i).ToRecord());
  store.SetIndex(1, "");
  store.MoveFirst(1);
  Reception r = Reception::FromRecord([&] {
    Record rec;
    store.Retrieve(1, rec);
    return rec;
  }());
  const long long first = store.GetBookmark(1).id;
  r.comment1 = "Strong and clear";
  store.Update(1, r.ToRecord());
  r.tag = "*";
  store.Update(1, r.ToRecord());
  store.MoveNext(1);
  store.MoveNext(1);
  store.MoveNext(1);
  store.MoveNext(1);  // row 5, which held "fading"
  store.Delete(1);
  store.BeginBulk(1);
  for (int i = 0; i < 10; ++i) store.Insert(1, ReceptionOf(0).ToRecord());
  store.AbortBulk(1);
  store.CloseAll();

  EXPECT_EQ(Checks(file), "ok\n");
  EXPECT_EQ(TextHits(file, "and clear"), (std::set<long long>{first}));
  // Rows 1, 5, 9, ... held "fading": row 1 was changed, row 5 deleted.
  std::set<long long> fading;
  for (long long id = 9; id <= 40; id += 4) fading.insert(id);
  EXPECT_EQ(TextHits(file, "some fading"), fading);
}

// A kill while receptions are written and their comment lines changed
// leaves every acknowledged write in the rows and in the text index.
TEST(LogbookFileTest, KillsDuringTextIndexUpkeepLoseNothing) {
  TempDir dir;
  {
    TableStore store;
    ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    try {
      TableStore store;
      OpenLogbookTable(store, dir.path(), 1);
      store.SetIndex(1, "");
      for (uint32_t i = 0;; ++i) {
        Reception r = ReceptionOf(static_cast<int>(i));
        r.comment2 = "note n" + std::to_string(i) + "x";
        store.Insert(1, r.ToRecord());
        // Each new row's comment is changed once more at once.
        store.MoveLast(1);
        r.comment2 = "final n" + std::to_string(i) + "x";
        store.Update(1, r.ToRecord());
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    } catch (...) {
      _exit(2);
    }
  }
  close(fds[1]);
  std::set<uint32_t> acked;
  uint32_t n;
  while (acked.size() < 100 && read(fds[0], &n, sizeof n) == sizeof n) acked.insert(n);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  while (read(fds[0], &n, sizeof n) == sizeof n) acked.insert(n);
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

  const fs::path file = dir / "Tavorin.Dat";
  EXPECT_EQ(Checks(file), "ok\n");
  for (uint32_t a : acked) {
    EXPECT_EQ(TextHits(file, "final n" + std::to_string(a) + "x").size(), 1u) << a;
    EXPECT_TRUE(TextHits(file, "note n" + std::to_string(a) + "x").empty()) << a;
  }
}

// Compaction numbers the rows anew and the repair builds a new file: both
// leave the text index saying what the rows say.
TEST(LogbookFileTest, RepairAndCompactionKeepTheTextIndexInStep) {
  TempDir dir;
  const fs::path file = dir / "Tavorin.Dat";
  {
    TableStore store;
    ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
    store.BeginBulk(1);
    for (int i = 0; i < 3000; ++i) store.Insert(1, ReceptionOf(i).ToRecord());
    store.EndBulk(1);
    store.SetIndex(1, "");
    store.MoveFirst(1);
    for (int i = 0; i < 1000; ++i) store.Delete(1), store.MoveNext(1);  // the first thousand rows
  }
  const auto byRows = [&] { return SqliteShell(file, "SELECT count(*) FROM Base WHERE COMMENT3 LIKE '%khz channel%'"); };
  const std::string expected = byRows();
  ASSERT_EQ(expected, "286\n");
  ASSERT_TRUE(CompactDatabase(file));
  EXPECT_EQ(Checks(file), "ok\n");
  EXPECT_EQ(std::to_string(TextHits(file, "kHz channel").size()) + "\n", expected);

  // A text index that names a row the table does not hold.
  SqliteShell(file, "INSERT INTO BaseText(rowid, COMMENT1) VALUES(99999, 'ghost')");
  EXPECT_NE(Checks(file), "ok\n");
  const RepairResult r = RepairDatabase(file, "20261213-025012");
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.rebuilt);
  EXPECT_EQ(r.rowsSaved, 2000);
  EXPECT_EQ(Checks(file), "ok\n");
  EXPECT_TRUE(TextHits(file, "ghost").empty());
  EXPECT_EQ(std::to_string(TextHits(file, "kHz channel").size()) + "\n", expected);
  TableStore store;
  ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
  EXPECT_EQ(store.RecordCount(1), 2000);
}

}  // namespace
}  // namespace tav::test
