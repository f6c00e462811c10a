// The store's failures, made by a VFS shim or a second connection, reach
// the error trap with the numbers of ERRCHK.DAT.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "shell/errortrap.h"
#include "shell/logbook_open.h"
#include "shell/shell.h"
#include "tests/support/fault_vfs.h"
#include "tests/support/harness.h"
#include "util/basic.h"

namespace tav {
namespace {

using test::Fault;
using test::FaultVfs;
using test::Harness;

struct Case {
  const char* name;
  Fault fault;
  bool otherWriter;  // a second connection holds the logbook's write lock
  const char* line;  // the error screen's sixth row, or what the message says
  bool ends;         // the trap ends the program (a lock or a read-only logbook only stops the change)
};

class StoreFaults : public ::testing::TestWithParam<Case> {
 protected:
  // A logbook with one tagged reception, then the fault.
  void SetUp() override {
    const Case& c = GetParam();
    h.WriteProfile();
    Startup(h.s);
    Reception tagged;
    tagged.frequency = "     9500";
    tagged.tag = "*";
    h.s.logbook.store.Insert(h.s.logbook.handle, tagged.ToRecord());
    if (c.otherWriter) {
      ASSERT_EQ(sqlite3_open((h.dir.path() / "Tavorin.Dat").c_str(), &other), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    if (c.fault == Fault::ReadOnly) {
      // Only files opened from now on are read-only.
      CloseLogbook(h.s);
      vfs.Set(c.fault);
      OpenLogbook(h.s);
    }
    vfs.Set(c.fault);
  }
  // The tag is still set, seen from outside the program.
  void ExpectStillTagged() {
    vfs.Set(Fault::None);
    sqlite3_close(other);
    other = nullptr;
    TableStore store;
    store.OpenTable(h.dir.path() / "Tavorin.Dat", "Base", 1, LogRecordLayout());
    store.MoveFirst(1);
    EXPECT_EQ(store.RetrieveColumn(1, Col(LogCol::Tag)), "*");
  }
  void TearDown() override { sqlite3_close(other); }

  FaultVfs vfs;  // outlives the program's connections
  Harness h;
  sqlite3* other = nullptr;
};

// Space on a row of the tagged list writes at once; that write fails.
TEST_P(StoreFaults, ATagWriteReachesTheTrapWithTheFittingNumber) {
  const Case& c = GetParam();
  h.plat.Keys(" ");  // clear the tag of the first row
  if (c.ends) {
    h.plat.Keys("x");  // any key on the error screen
    EXPECT_THROW(RunTrapped(h.s, [&] { RunCommand(h.s, "ViewTagged"); }), ProgramEnded);
    EXPECT_EQ(Trim(h.plat.Row(6)), c.line);
    EXPECT_EQ(h.plat.Pending(), 0u);
  } else {
    h.RunUntilScriptEnds([&] { RunTrapped(h.s, [&] { RunCommand(h.s, "ViewTagged"); }); });
    EXPECT_NE(h.plat.Dump().find(c.line), std::string::npos) << h.plat.Dump();
  }
  ExpectStillTagged();
}

// Clearing all tags stops on its failing write with every tag as it was;
// the program goes on.
TEST_P(StoreFaults, UntagAllStopsWithEveryTagAsItWas) {
  h.plat.Key(key::kTab).Keys("\r");  // "YES", clear them
  h.plat.Keys("\r");                 // "OK" on the message that it stopped
  EXPECT_NO_THROW(RunTrapped(h.s, [&] { RunCommand(h.s, "UntagAll"); }));
  EXPECT_EQ(h.plat.Pending(), 0u);
  ExpectStillTagged();
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Store, StoreFaults,
    ::testing::Values(Case{"DiskFull", Fault::DiskFull, false, "Error : #61   Message :Disk full", true},
                      Case{"IoError", Fault::IoError, false, "Error : #57   Message :Device I/O error", true},
                      Case{"ReadOnly", Fault::ReadOnly, false, "The logbook Tavorin.Dat cannot be changed:", false},
                      Case{"Locked", Fault::None, true, "The logbook is locked by another", false}),
    CaseName);

}  // namespace
}  // namespace tav
