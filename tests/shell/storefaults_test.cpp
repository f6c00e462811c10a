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
  const char* line;  // the error screen's sixth row
};

class StoreFaults : public ::testing::TestWithParam<Case> {};

// Clearing all tags fails on its first write; the tag is still set after.
TEST_P(StoreFaults, UntagAllEndsInTheTrapWithTheFittingNumber) {
  const Case& c = GetParam();
  FaultVfs vfs;  // outlives the program's connections
  Harness h;
  h.WriteProfile();
  Startup(h.s);
  LogRecord tagged;
  tagged[LogCol::Frequency] = "     9500";
  tagged[LogCol::Tag] = "*";
  h.s.store.Insert(h.s.logbookHandle, tagged.ToRecord());

  sqlite3* other = nullptr;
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

  h.plat.Key(key::kTab).Keys("\r");  // "YES", clear them
  h.plat.Keys("x");                  // any key on the error screen
  EXPECT_THROW(RunTrapped(h.s, [&] { RunCommand(h.s, "UntagAll"); }), ProgramEnded);
  EXPECT_EQ(Trim(h.plat.Row(6)), c.line);
  EXPECT_EQ(h.plat.Pending(), 0u);

  vfs.Set(Fault::None);
  sqlite3_close(other);
  TableStore store;
  store.OpenTable(h.dir.path() / "Tavorin.Dat", "Base", 1, LogRecordLayout());
  store.MoveFirst(1);
  EXPECT_EQ(store.RetrieveColumn(1, Col(LogCol::Tag)), "*");
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Store, StoreFaults,
                         ::testing::Values(Case{"DiskFull", Fault::DiskFull, false, "Error : #61   Message :Disk full"},
                                           Case{"IoError", Fault::IoError, false, "Error : #57   Message :Device I/O error"},
                                           Case{"ReadOnly", Fault::ReadOnly, false, "Error : #70   Message :Permission denied"},
                                           Case{"Locked", Fault::None, true, "Error : #75   Message :Path/File access error"}),
                         CaseName);

}  // namespace
}  // namespace tav
