// A damaged logbook through the error trap: the repair rebuilds it from the
// rows that can still be read, says how many were saved, keeps the damaged
// file, and the next start works on the rebuilt logbook.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/keys.h"
#include "shell/errortrap.h"
#include "shell/logbook_open.h"
#include "shell/shell.h"
#include "tests/store/store_fixture.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using test::Harness;
namespace fs = std::filesystem;

const char* const kCountries[] = {"Afghanistan", "Canada", "Ecuador", "Japan"};

// A logbook of n receptions in dir, closed.
void FillLogbook(Harness& h, int n) {
  h.WriteProfile();
  Startup(h.s);
  h.s.logbook.store.BeginBulk(h.s.logbook.handle);
  for (int i = 0; i < n; ++i) {
    Record r(kLogColumns, "");
    r[Col(LogCol::Frequency)] = std::to_string(5000 + i);
    r[Col(LogCol::Date)] = "12-20-94";
    r[Col(LogCol::Country)] = kCountries[i % 4];
    r[Col(LogCol::Comment1)] = std::string(40, 'c');
    h.s.logbook.store.Insert(h.s.logbook.handle, r);
  }
  h.s.logbook.store.EndBulk(h.s.logbook.handle);
  h.s.logbook.store.CloseAll();
}

void ScramblePage(const fs::path& file, int page) {
  std::string junk(4096, '\0');
  unsigned seed = 11;
  for (char& c : junk) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
  f << junk;
}

// A run of the program over the same working directory.
struct ProgramRun {
  explicit ProgramRun(const fs::path& dir) : s(plat, dir) {}
  HeadlessPlatform plat{LocalTime{2026, 12, 13, 2, 50, 12, 0}};
  State s;
  // Find by country, the first country of the list.
  void FindAfghanistan() { plat.Key(key::CtrlF(5)).Key(key::Ext(key::kDown)).Keys("\r\r"); }
};

long long CountAlong(State& s, const std::string& index) {
  s.logbook.store.SetIndex(s.logbook.handle, index);
  long long n = 0;
  for (; !s.logbook.store.AtEnd(s.logbook.handle); s.logbook.store.MoveNext(s.logbook.handle)) ++n;
  return n;
}

TEST(LogbookRepair, DamagedIndexPageIsRebuiltAndTheNextStartSearches) {
  Harness h;
  FillLogbook(h, 2000);
  const fs::path file = h.dir.path() / "Tavorin.Dat";
  ScramblePage(file, std::stoi(test::SqliteShell(file, "SELECT rootpage FROM sqlite_master WHERE name='FindCountry'")));

  ProgramRun first(h.dir.path());
  first.FindAfghanistan();
  first.plat.Keys("x");  // the key the error screen waits for
  EXPECT_EQ(RunTavorin(first.s), 1);
  const std::string screen = first.plat.Dump();
  EXPECT_NE(screen.find("Error : #88"), std::string::npos) << screen;
  EXPECT_NE(screen.find("The logbook Tavorin.Dat was damaged: 2000 receptions were saved."), std::string::npos) << screen;
  EXPECT_NE(screen.find("The damaged file is kept as Tavorin-20261213-025012.Dat."), std::string::npos) << screen;
  EXPECT_TRUE(fs::exists(h.dir.path() / "Tavorin-20261213-025012.Dat"));

  ProgramRun next(h.dir.path());
  next.FindAfghanistan();
  next.plat.Advance(500);
  next.plat.Key(key::kEsc);
  try {
    RunTavorin(next.s);
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(next.plat.Dump().find("Error"), std::string::npos) << next.plat.Dump();
  for (const IndexDef& ix : LogIndexes()) EXPECT_EQ(CountAlong(next.s, ix.name), 2000) << ix.name;
}

TEST(LogbookRepair, TruncatedLogbookIsNamedAsDamagedAndWhatIsLeftIsSaved) {
  Harness h;
  FillLogbook(h, 2000);
  const fs::path file = h.dir.path() / "Tavorin.Dat";
  // Cut inside the table's own pages, past a few of them.
  const int lastRowPage =
      std::stoi(test::SqliteShell(file, "SELECT max(pageno) FROM dbstat WHERE name='Base' AND pagetype='leaf'"));
  ASSERT_GT(lastRowPage, 20);
  fs::resize_file(file, static_cast<uintmax_t>(lastRowPage - 10) * 4096 + 100);

  ProgramRun first(h.dir.path());
  first.plat.Keys("\r");  // past the start-up notice, if any
  first.plat.Key(key::CtrlF(8)).Keys("x");
  EXPECT_EQ(RunTavorin(first.s), 1);
  const std::string screen = first.plat.Dump();
  EXPECT_EQ(screen.find("#52"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Error : #88"), std::string::npos) << screen;
  const auto at = screen.find("The logbook Tavorin.Dat was damaged: ");
  ASSERT_NE(at, std::string::npos) << screen;
  const long long saved = std::stoll(screen.substr(at + 37));
  EXPECT_GT(saved, 0);
  EXPECT_LT(saved, 2000);

  TableStore store;
  store.OpenTable(file, "Base", 1, LogRecordLayout());
  EXPECT_EQ(store.RecordCount(1), saved);
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// Another program's SQLite file named Tavorin.Dat: refused, never changed.
TEST(LogbookRepair, AnotherProgramsDatabaseIsLeftAsItIs) {
  Harness h;
  h.WriteProfile();
  const fs::path file = h.dir.path() / "Tavorin.Dat";
  test::SqliteShell(file, "CREATE TABLE Customers(Name TEXT, City TEXT); INSERT INTO Customers VALUES('Ann','Oslo');");
  const std::string before = test::FileBytes(file);
  ASSERT_FALSE(before.empty());

  ProgramRun run(h.dir.path());
  run.plat.Keys("\r");  // past the start-up notice
  run.plat.Key(key::CtrlF(8)).Keys("x");
  EXPECT_EQ(RunTavorin(run.s), 1);
  EXPECT_NE(run.plat.Dump().find("Tavorin.Dat is another program's database, not a logbook"), std::string::npos)
      << run.plat.Dump();
  EXPECT_EQ(test::FileBytes(file), before);
  EXPECT_EQ(test::SqliteShell(file, "SELECT name FROM sqlite_master"), "Customers\n");
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// A logbook that cannot be opened is named at start-up, with the reason,
// before the user types anything into it.
TEST(LogbookAtStartUp, OneThatCannotBeOpenedIsNamedWithTheReason) {
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
    const char* says;
  } const cases[] = {
      {"not a database", [](const fs::path& f) { std::ofstream(f) << "Frequency,Date\n9500,01-05-95\n"; },
       "opened: it is not a database file."},
      {"another program's",
       [](const fs::path& f) { test::SqliteShell(f, "CREATE TABLE Customers(Name TEXT);"); },
       "opened: it is another program's database."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.WriteProfile();
    c.make(h.dir.path() / "Tavorin.Dat");
    h.RunUntilScriptEnds([&] { Startup(h.s); });
    EXPECT_NE(h.plat.Dump().find("The logbook Tavorin.Dat cannot be"), std::string::npos) << h.plat.Dump();
    EXPECT_NE(h.plat.Dump().find(c.says), std::string::npos) << h.plat.Dump();
  }
  Harness fine;
  fine.WriteProfile();
  Startup(fine.s);  // a sound logbook: no question, nothing waits for a key
  EXPECT_EQ(fine.plat.Dump().find("cannot be"), std::string::npos);
}

}  // namespace
}  // namespace tav
