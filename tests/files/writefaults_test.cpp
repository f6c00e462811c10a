// A write for the user that fails (a full disk, a folder that refuses it)
// or is killed half way leaves the old file as it was and no half-written
// one; the user gets an alert naming the file and the program goes on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "files/exchange.h"
#include "files/filesforms.h"
#include "platform/fileio.h"
#include "platform/keys.h"
#include "shell/logbook_open.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"
#include "tests/support/fault_files.h"
#include "tests/support/fault_vfs.h"
#include "tests/support/harness.h"

namespace tav::test {
namespace {

// A logbook of fifty receptions, three tagged, and old exports beside it.
struct Folder {
  FaultVfs vfs;  // outlives the program's connections
  Harness h;
  FaultFiles io;
  Folder() {
    h.WriteProfile();
    Startup(h.s);
    h.plat.files = &io;
    for (int i = 0; i < 50; ++i)
      h.s.logbook.store.Insert(h.s.logbook.handle, ReceptionOf(std::to_string(6000 + i * 10), "03-12-94", i % 17 == 0).ToRecord());
    WriteFile(h.dir / "EXPORT.ASC", "old listing\r\n");
  }
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(h.dir.path()))
      if (IsAtomicTemporary(e.path().filename().string())) out.push_back(e.path().filename().string());
    return out;
  }
  std::string Seen() {
    h.RunUntilScriptEnds([&] {
      RunTrapped(h.s, [&] { RunCommand(h.s, exchange ? "ExportTavorin" : "ExportAscii"); });
    });
    return h.plat.Dump();
  }
  bool exchange = false;
};

TEST(WriteFaults, AFullDiskOrARefusedFolderInTheTextExportIsAnAlertAndTheOldFileStays) {
  struct Case {
    const char* what;
    void (*fault)(Folder&);
    const char* problem;
  } cases[] = {
      {"full disk", [](Folder& f) { f.io.fullAfter = 200; }, "the disk is full."},
      {"folder refused", [](Folder& f) { f.io.readOnlyDir = f.h.dir.path(); }, "permission denied."},
  };
  for (const Case& c : cases) {
    Folder f;
    c.fault(f);
    f.h.plat.Key(key::kEnter);  // "Export"
    const std::string seen = f.Seen();
    EXPECT_NE(seen.find("EXPORT.ASC could not be written:"), std::string::npos) << c.what << "\n" << seen;
    EXPECT_NE(seen.find(c.problem), std::string::npos) << c.what << "\n" << seen;
    EXPECT_EQ(ReadFile(f.h.dir / "EXPORT.ASC"), "old listing\r\n") << c.what;
    EXPECT_TRUE(f.Temporaries().empty()) << c.what;
    // The program goes on: the alert answered, the desktop is back.
    f.h.plat.Key(key::kEnter);
    EXPECT_NO_THROW(f.h.RunUntilScriptEnds([&] { MainLoop(f.h.s); })) << c.what;
    EXPECT_EQ(f.h.plat.Text(2, 3, 3), "Log") << c.what;
  }
}

TEST(WriteFaults, AFullDiskInTheExchangeExportIsAnAlertAndTheOldFileStays) {
  Folder f;
  f.exchange = true;
  ASSERT_EQ(ExportExchangeFile(f.h.s.logbook.store, f.h.s.logbook.handle, f.h.dir / "EXTAVOR.DAT"), 3);
  const std::string before = ReadFile(f.h.dir / "EXTAVOR.DAT");
  f.h.s.logbook.store.Insert(f.h.s.logbook.handle, ReceptionOf("9999", "03-12-94", true).ToRecord());
  f.vfs.Set(Fault::DiskFull);
  f.h.plat.Key(key::kEnter).Key(key::kTab).Key(key::kEnter);  // "Export", "Overwrite"
  const std::string seen = f.Seen();
  EXPECT_NE(seen.find("EXTAVOR.DAT could not be written:"), std::string::npos) << seen;
  EXPECT_NE(seen.find("the disk is full."), std::string::npos) << seen;
  f.vfs.Set(Fault::None);
  EXPECT_EQ(ReadFile(f.h.dir / "EXTAVOR.DAT"), before);
  EXPECT_TRUE(f.Temporaries().empty());
}

TEST(WriteFaults, AKilledExchangeExportLeavesTheOldFileWholeAndTheNextStartClearsUp) {
  Folder f;
  ASSERT_EQ(ExportExchangeFile(f.h.s.logbook.store, f.h.s.logbook.handle, f.h.dir / "EXTAVOR.DAT"), 3);
  const std::string before = ReadFile(f.h.dir / "EXTAVOR.DAT");
  f.h.s.logbook.store.Insert(f.h.s.logbook.handle, ReceptionOf("9999", "03-12-94", true).ToRecord());
  f.h.s.logbook.store.CloseAll();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TableStore store;
    OpenLogbookTable(store, f.h.dir.path(), 1);
    f.vfs.Set(Fault::Kill);  // at the first write of the new file
    ExportExchangeFile(store, 1, f.h.dir / "EXTAVOR.DAT");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadFile(f.h.dir / "EXTAVOR.DAT"), before);
  EXPECT_FALSE(f.Temporaries().empty());

  Harness next;  // the next start in the same folder
  State s(next.plat, f.h.dir.path());
  Startup(s);
  EXPECT_TRUE(f.Temporaries().empty());
  TableStore store;
  store.OpenTable(f.h.dir / "EXTAVOR.DAT", kExchangeTable, 1, LogRecordLayout());
  EXPECT_EQ(store.RecordCount(1), 3);
}

}  // namespace
}  // namespace tav::test
