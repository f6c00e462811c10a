// A file other than the logbook that cannot be used (a damaged or foreign
// exchange file or address base, a list file that falls short) gives an
// alert naming it and what is wrong; the command stops, the program goes on,
// and the file is not changed. Imports never write to the imported file.
#include <gtest/gtest.h>

#include "files/exchange.h"
#include "files/filesforms.h"
#include "platform/keys.h"
#include "qsl/addresslist.h"
#include "shell/shell.h"
#include "store/addressbase.h"
#include "tests/files/files_fixture.h"
#include "tests/support/fault_vfs.h"
#include "tests/support/harness.h"

namespace tav::test {
namespace {

// Writes the profile and runs Startup, so the logbook is open and empty before any command.
struct Started {
  Harness h;
  Started() {
    h.WriteProfile();
    Startup(h.s);
  }
  // Records in the logbook, used to prove that a stopped import added none.
  long long Count() { return h.s.logbook.store.RecordCount(h.s.logbook.handle); }
  // Runs a menu command as the main loop does; what the screen showed when
  // the script ran out.
  std::string Seen(const char* command) {
    h.RunUntilScriptEnds([&] { RunTrapped(h.s, [&] { RunCommand(h.s, command); }); });
    return h.plat.Dump();
  }
};

// An exchange file of 200 receptions, made by the export.
void MakeExchange(const fs::path& file) {
  // Builds a source table beside the target, with 200 receptions at frequencies 6000 to 6199. The
  // assert stops the case if the export wrote fewer.
  TableStore store;
  store.OpenTable(file.parent_path() / "src.dat", "Base", 1, LogRecordLayout());
  for (int i = 0; i < 200; ++i) store.Insert(1, ReceptionOf(std::to_string(6000 + i), "03-12-94", true).ToRecord());
  ASSERT_EQ(ExportExchangeFile(store, 1, file), 200);
}

// Overwrites one 4096-byte page with zeros in place, without truncating. Pages count from 1, so
// page 12 starts at byte 11 * 4096 = 45056.
void ZeroPage(const fs::path& file, long page) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp((page - 1) * 4096);
  const std::string zeros(4096, '\0');
  f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

TEST(SideFiles, AnExchangeFileThatCannotBeReadStopsTheImportWithTheFileAsItWas) {
  struct Case {
    const char* what;
    void (*spoil)(const fs::path& file);
  } cases[] = {
      {"damaged page", [](const fs::path& f) { ZeroPage(f, 12); }},
      {"damaged root",
       [](const fs::path& f) {
         // The root page number is read from the schema first, so the zeros land on IMPORT's root
         // wherever it is stored.
         ZeroPage(f, std::stol(SqliteShell(f, "SELECT rootpage FROM sqlite_master WHERE name='IMPORT'")));
       }},
      {"without rowid",
       [](const fs::path& f) {
         fs::remove(f);
         std::string cols;
         // Adds a comma only between names, giving "A TEXT,B TEXT" with none in front.
         for (const auto& c : LogRecordLayout()) cols += (cols.empty() ? "" : ",") + c.name + " TEXT";
         SqliteShell(f, "CREATE TABLE IMPORT(" + cols + ", PRIMARY KEY(FREQUENCY)) WITHOUT ROWID;"
                        "INSERT INTO IMPORT(FREQUENCY) VALUES('9500');");
       }},
  };
  for (const Case& c : cases) {
    Started p;
    const fs::path file = p.h.dir / "EXTAVOR.DAT";
    MakeExchange(file);
    c.spoil(file);
    // The snapshot is taken after spoiling, so any write by the import shows up as a difference.
    const std::string before = ReadFile(file);
    // Queues the file name, then Tab to the "Import" button and Enter.
    p.h.plat.Keys("EXTAVOR.DAT").Key(key::kTab).Key(key::kEnter);  // "Import"
    const std::string seen = p.Seen("ImportTavorin");
    EXPECT_NE(seen.find("EXTAVOR.DAT cannot be used:"), std::string::npos) << c.what << "\n" << seen;
    // A count of zero shows that not even part of the file was imported.
    EXPECT_EQ(p.Count(), 0) << c.what;
    EXPECT_EQ(ReadFile(file), before) << c.what;
  }
}

// After a normal import, the file's bytes match, and no -wal or -journal file is left beside it.
TEST(SideFiles, ImportingLeavesTheExchangeFileByteForByte) {
  Started p;
  const fs::path file = p.h.dir / "EXTAVOR.DAT";
  MakeExchange(file);
  const std::string before = ReadFile(file);
  p.h.plat.Keys("EXTAVOR.DAT").Key(key::kTab).Key(key::kEnter);
  const std::string seen = p.Seen("ImportTavorin");
  EXPECT_NE(seen.find("200 records imported OK."), std::string::npos) << seen;
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_FALSE(fs::exists(p.h.dir / "EXTAVOR.DAT-wal"));
  EXPECT_FALSE(fs::exists(p.h.dir / "EXTAVOR.DAT-journal"));
}

TEST(SideFiles, AnAddressBaseThatCannotBeUsedIsNamedAndLeftAsItIs) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& file);
    const char* why;
  } cases[] = {
      {"garbage", [](const fs::path& f) { WriteFile(f, std::string(5000, 'x')); }, "it is not a database file."},
      {"foreign", [](const fs::path& f) { SqliteShell(f, "CREATE TABLE t(a); INSERT INTO t VALUES(1);"); },
       "it is another program's database."},
      {"short schema", [](const fs::path& f) { SqliteShell(f, "CREATE TABLE SWADDRESS(L1 TEXT, L2 TEXT);"); },
       "its table SWADDRESS has other columns."},
      {"a view", [](const fs::path& f) { SqliteShell(f, "CREATE VIEW SWADDRESS AS SELECT 1 AS L1;"); },
       "it holds a view named SWADDRESS, not a table."},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "it cannot be opened."},
  };
  for (const Case& c : cases) {
    Started p;
    const fs::path file = p.h.dir / "ADDRESS.DAT";
    c.make(file);
    // A folder has no bytes to read. The empty snapshot makes the test skip the comparison below.
    const std::string before = fs::is_directory(file) ? "" : ReadFile(file);
    const std::string seen = p.Seen("AddressBase");
    EXPECT_NE(seen.find("ADDRESS.DAT cannot be used:"), std::string::npos) << c.what << "\n" << seen;
    EXPECT_NE(seen.find(c.why), std::string::npos) << c.what << "\n" << seen;
    if (!before.empty()) {
      EXPECT_EQ(ReadFile(file), before) << c.what;
    }
    // The program goes on.
    p.h.plat.Key(key::kEnter);
    // The queued Enter answers the alert. The main loop must then run out the script without
    // throwing and show the desktop.
    EXPECT_NO_THROW(p.h.RunUntilScriptEnds([&] { MainLoop(p.h.s); })) << c.what;
    EXPECT_EQ(p.h.plat.Text(2, 3, 3), "Log") << c.what;
  }
}

TEST(SideFiles, AReadOnlyAddressBaseIsBrowsedAndSearchedButNotChanged) {
  FaultVfs vfs;
  Started p;
  const fs::path file = p.h.dir / "ADDRESS.DAT";
  // Another installation's file, without the index on the first line.
  std::string cols;
  for (const auto& c : AddressRecordLayout()) cols += (cols.empty() ? "" : ",") + c.name + " TEXT";
  SqliteShell(file, "CREATE TABLE SWADDRESS(" + cols + "); INSERT INTO SWADDRESS(L1,L3) VALUES('Radio Zeta','');"
                    "INSERT INTO SWADDRESS(L1,L3) VALUES('Radio Alpha','');"
                    "INSERT INTO SWADDRESS(L1,L3) VALUES('Radio Mu','BOX 44 TOKYO');");
  const std::string before = ReadFile(file);
  // Read-only is switched on only after the file is written, so only the program's opens see it.
  vfs.Set(Fault::ReadOnly);
  const std::string first = p.Seen("AddressBase");
  // Radio Alpha was inserted second, yet it shows as record 1 of 3 because the list is sorted by
  // the first line.
  EXPECT_NE(first.find("Radio Alpha"), std::string::npos) << first;  // in order of the first line
  EXPECT_NE(first.find("[1/3]"), std::string::npos) << first;

  // Cleared so the second folder and its file can be written normally.
  vfs.Set(Fault::None);
  Started q;
  SqliteShell(q.h.dir / "ADDRESS.DAT", "CREATE TABLE SWADDRESS(" + cols +
                                           "); INSERT INTO SWADDRESS(L1,L3) VALUES('Radio Mu','BOX 44 TOKYO');"
                                           "INSERT INTO SWADDRESS(L1,L3) VALUES('Radio Alpha','');");
  vfs.Set(Fault::ReadOnly);
  // Search for "tokyo", then Add.
  for (int i = 0; i < 6; ++i) q.h.plat.Key(key::kTab);  // OK, Exit, Help, Edit, Add, Delete -> Search
  q.h.plat.Key(key::kEnter).Keys("tokyo").Key(key::kEnter);
  q.h.plat.Key(key::kShiftTabKey).Key(key::kShiftTabKey).Key(key::kEnter);  // "Add"
  const std::string seen = q.Seen("AddressBase");
  // Lower-case "tokyo" matched "BOX 44 TOKYO". In first-line order (Alpha, Mu) that is record 2 of
  // 2, and the Add that follows is refused.
  EXPECT_NE(seen.find("[2/2]"), std::string::npos) << seen;  // found: Radio Mu
  EXPECT_NE(seen.find("ADDRESS.DAT cannot be changed:"), std::string::npos) << seen;
  vfs.Set(Fault::None);
  // The first folder's file is compared once the fault is cleared, so reading it back is not
  // blocked.
  EXPECT_EQ(ReadFile(file), before);
}

}  // namespace
}  // namespace tav::test
