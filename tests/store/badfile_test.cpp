// Damaged and foreign files: the store reports them and never changes them;
// repair and compaction work on good files and leave bad ones alone.
#include <gtest/gtest.h>

#include <fstream>

#include <sqlite3.h>

#include "store/maintenance.h"
#include "store/tablestore.h"
#include "tests/store/store_fixture.h"

namespace tav::test {
namespace {

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A good file of n records in table Items with its indexes, closed.
void MakeGoodFile(const fs::path& p, int n = 300) {
  TableStore store;
  store.OpenTable(p, "Items", 1, SmallLayout());
  CreateSmallIndexes(store, 1);
  store.BeginBulk(1);
  for (int i = 0; i < n; ++i) store.Insert(1, Rec("n" + std::to_string(i * 7919 % 1000), "01-01-90", i % 3 ? " " : "*"));
  store.EndBulk(1);
}

struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

const std::vector<BadFile>& BadFiles() {
  static const std::vector<BadFile> files = {
      {"text file", [](const fs::path& p) { WriteBytes(p, "Frequency,Date\r\n9500,01-05-95\r\n"); }},
      {"header only", [](const fs::path& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + "xx"); }},
      {"cut inside a page",
       [](const fs::path& p) {
         MakeGoodFile(p);
         fs::resize_file(p, fs::file_size(p) / 2 + 123);
       }},
      {"cut at a page boundary",
       [](const fs::path& p) {
         MakeGoodFile(p);
         fs::resize_file(p, 4096 * 3);
       }},
      {"table with other columns",
       [](const fs::path& p) {
         TableStore store;
         store.OpenTable(p, "Items", 1, {{"NAME", 6}, {"WHEN", 8}, {"TAG", 1}});
         store.Insert(1, Rec("x"));
       }},
      {"database of other tables",
       [](const fs::path& p) {
         TableStore store;
         store.OpenTable(p, "Customers", 1, {{"NAME", 6}, {"CITY", 8}});
         store.Insert(1, {"Ann", "Oslo"});
       }},
      {"table with fewer columns",
       [](const fs::path& p) {
         TableStore store;
         store.OpenTable(p, "Items", 1, {{"NAME", 6}, {"DATE", 8}});
       }},
  };
  return files;
}

TEST(BadFileTest, OpenFailsWithoutTouchingTheFile) {
  for (const auto& bad : BadFiles()) {
    SCOPED_TRACE(bad.name);
    TempDir dir;
    const fs::path file = dir / "BAD.DAT";
    bad.make(file);
    const std::string before = FileBytes(file);
    TableStore store;
    EXPECT_EQ(ErrorCode([&] { store.OpenTable(file, "Items", 1, SmallLayout()); }), err::kDatabaseNeedsRepair);
    EXPECT_FALSE(store.IsOpen(1));
    // Trying again gives the same answer: nothing was half opened.
    EXPECT_EQ(ErrorCode([&] { store.OpenTable(file, "Items", 1, SmallLayout()); }), err::kDatabaseNeedsRepair);
    store.CloseAll();
    EXPECT_EQ(FileBytes(file), before);
  }
}

TEST(BadFileTest, MaintenanceRefusesForeignFilesAndKeepsThem) {
  for (const auto& bad : BadFiles()) {
    const std::string name = bad.name;
    if (name.find("table") != std::string::npos || name.find("cut") != std::string::npos) continue;
    SCOPED_TRACE(bad.name);
    TempDir dir;
    const fs::path file = dir / "BAD.DAT";
    bad.make(file);
    const std::string before = FileBytes(file);
    EXPECT_FALSE(RepairDatabase(file).ok);
    EXPECT_FALSE(CompactDatabase(file));
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
  TempDir dir;
  EXPECT_FALSE(RepairDatabase(dir / "NONE.DAT").ok);
  EXPECT_FALSE(CompactDatabase(dir / "NONE.DAT"));
  EXPECT_FALSE(fs::exists(dir / "NONE.DAT"));
}

// Overwrites one page of the file with bytes of a fixed pseudo-random run.
void ScramblePage(const fs::path& file, int page, unsigned seed = 7) {
  std::string junk(4096, '\0');
  for (char& c : junk) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
  f << junk;
}

int RootPage(const fs::path& file, const std::string& name) {
  return std::stoi(SqliteShell(file, "SELECT rootpage FROM sqlite_master WHERE name='" + name + "'"));
}

// The rows of the table that SQLite can still read one by one, by row
// number, from the first to last.
long long RowsReadableById(const fs::path& file, const std::string& table, long long last) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, ("SELECT * FROM " + table + " WHERE rowid=?").c_str(), -1, &s, nullptr);
  long long readable = 0;
  for (long long id = 1; s && id <= last; ++id) {
    sqlite3_bind_int64(s, 1, id);
    if (sqlite3_step(s) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(s); ++c) sqlite3_column_text(s, c);
      ++readable;
    }
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return readable;
}

// What a repair left: the file in place is sound and holds `rows` records
// with every index; the damaged original is kept beside it, byte for byte.
void ExpectRebuilt(const RepairResult& r, const fs::path& file, const std::string& original, long long rows) {
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.damaged);
  ASSERT_TRUE(r.rebuilt);
  EXPECT_EQ(r.rowsSaved, rows);
  EXPECT_EQ(r.keptAs.filename(), "BAD-20261213-025012.DAT");
  EXPECT_EQ(FileBytes(r.keptAs), original);
  EXPECT_EQ(SqliteShell(file, "PRAGMA integrity_check"), "ok\n");
  TableStore store;
  store.OpenTable(file, "Items", 1, SmallLayout());
  EXPECT_EQ(store.RecordCount(1), rows);
  for (const std::string index : {"ByName", "ByDate", "ByTag"}) {
    store.SetIndex(1, index);
    EXPECT_EQ(static_cast<long long>(NamesForward(store, 1).size()), rows) << index;
  }
}

// A file cut short keeps the rows of the pages it still has.
TEST(RepairTest, TruncatedFileIsRebuiltFromWhatIsLeft) {
  for (const auto& bad : BadFiles()) {
    if (std::string(bad.name).rfind("cut", 0) != 0) continue;
    SCOPED_TRACE(bad.name);
    TempDir dir;
    const fs::path file = dir / "BAD.DAT";
    bad.make(file);
    const std::string before = FileBytes(file);
    const RepairResult r = RepairDatabase(file, "20261213-025012");
    ExpectRebuilt(r, file, before, r.rowsSaved);
    EXPECT_LT(r.rowsSaved, 300);
  }
}

// One page of a big table scrambled: every row of the other pages is saved,
// and only the rows of that page (a few dozen at most) are lost.
TEST(RepairTest, DamagedTablePageLosesOnlyItsRows) {
  TempDir dir;
  const fs::path file = dir / "BAD.DAT";
  MakeGoodFile(file, 3000);
  const int leaf = std::stoi(SqliteShell(file, "SELECT max(pageno) FROM dbstat WHERE name='Items' AND pagetype='leaf'"));
  ASSERT_GT(leaf, 2);
  ScramblePage(file, leaf);
  const std::string before = FileBytes(file);
  const RepairResult r = RepairDatabase(file, "20261213-025012");
  ExpectRebuilt(r, file, before, r.rowsSaved);
  EXPECT_GE(r.rowsSaved, 3000 - 200);
  EXPECT_LT(r.rowsSaved, 3000);
  EXPECT_EQ(r.rowsSaved, RowsReadableById(r.keptAs, "Items", 3000));
  // A page in the middle of the table too.
  TempDir dir2;
  const fs::path file2 = dir2 / "BAD.DAT";
  MakeGoodFile(file2, 3000);
  const int mid = std::stoi(SqliteShell(
      file2, "SELECT pageno FROM dbstat WHERE name='Items' AND pagetype='leaf' ORDER BY pageno LIMIT 1 OFFSET 10"));
  ScramblePage(file2, mid);
  const std::string before2 = FileBytes(file2);
  const RepairResult r2 = RepairDatabase(file2, "20261213-025012");
  ExpectRebuilt(r2, file2, before2, r2.rowsSaved);
  EXPECT_GE(r2.rowsSaved, 3000 - 200);
  EXPECT_LT(r2.rowsSaved, 3000);
  EXPECT_EQ(r2.rowsSaved, RowsReadableById(r2.keptAs, "Items", 3000));
}

// An index page of random bytes: every row is still there and the index
// works again afterwards.
TEST(RepairTest, DamagedIndexPageKeepsEveryRow) {
  TempDir dir;
  const fs::path file = dir / "BAD.DAT";
  MakeGoodFile(file, 3000);
  ScramblePage(file, RootPage(file, "ByDate"));
  const std::string before = FileBytes(file);
  ExpectRebuilt(RepairDatabase(file, "20261213-025012"), file, before, 3000);
  // A second repair finds nothing to do and keeps no second copy.
  const RepairResult again = RepairDatabase(file, "20261213-025013");
  EXPECT_TRUE(again.ok);
  EXPECT_FALSE(again.rebuilt);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

// A page of the table overwritten with garbage: the header is intact, so
// the damage shows only when records are read. The scan fails with 88
// rather than crashing, and the bytes stay as they were.
TEST(BadFileTest, DamagedPagesFailTheScanCleanly) {
  TempDir dir;
  const fs::path file = dir / "HURT.DAT";
  MakeGoodFile(file, 2000);
  {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096 * 4);
    f << std::string(4096, '\xA5');
  }
  const std::string before = FileBytes(file);
  TableStore store;
  const int code = ErrorCode([&] {
    store.OpenTable(file, "Items", 1, SmallLayout());
    for (const std::string index : {"", "ByName", "ByDate", "ByTag"}) {
      store.SetIndex(1, index);
      Record r;
      for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) store.Retrieve(1, r);
    }
  });
  EXPECT_EQ(code, err::kDatabaseNeedsRepair);
  store.CloseAll();
  EXPECT_EQ(FileBytes(file), before);
}

TEST(MaintenanceTest, RepairAndCompactKeepAGoodFile) {
  TempDir dir;
  const fs::path file = dir / "Good.Dat";
  MakeGoodFile(file, 3000);
  {
    TableStore store;
    store.OpenTable(file, "Items", 1, SmallLayout());
    store.SetIndex(1, "");
    store.MoveFirst(1);
    store.BeginBulk(1);
    for (int i = 0; i < 2500; ++i) store.Delete(1), store.MoveNext(1);
    store.EndBulk(1);
  }
  const auto sizeBefore = fs::file_size(file);
  // Names are resolved whatever their letter case.
  EXPECT_TRUE(RepairDatabase(dir / "GOOD.DAT").ok);
  EXPECT_TRUE(CompactDatabase(dir / "good.dat"));
  EXPECT_LT(fs::file_size(file), sizeBefore);
  TableStore store;
  store.OpenTable(file, "Items", 1, SmallLayout());
  EXPECT_EQ(store.RecordCount(1), 500);
  store.SetIndex(1, "ByName");
  std::vector<std::string> names = NamesForward(store, 1);
  EXPECT_EQ(names.size(), 500u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// A damaged index is rebuilt from the table by the repair.
TEST(MaintenanceTest, RepairRebuildsADamagedIndex) {
  TempDir dir;
  const fs::path file = dir / "IDX.DAT";
  MakeGoodFile(file, 300);
  const int rootPage = std::stoi(SqliteShell(file, "SELECT rootpage FROM sqlite_master WHERE name='ByName'"));
  ASSERT_GT(rootPage, 1);
  {
    // Swap the keys of the index page's cells by scrambling its cell area.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(rootPage - 1) * 4096 + 3000);
    f << std::string(600, 'z');
  }
  EXPECT_NE(SqliteShell(file, "PRAGMA integrity_check"), "ok\n");
  EXPECT_TRUE(RepairDatabase(file).ok);
  EXPECT_EQ(SqliteShell(file, "PRAGMA integrity_check"), "ok\n");
  TableStore store;
  store.OpenTable(file, "Items", 1, SmallLayout());
  store.SetIndex(1, "ByName");
  std::vector<std::string> names = NamesForward(store, 1);
  EXPECT_EQ(names.size(), 300u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

}  // namespace
}  // namespace tav::test
