// A reception the logbook refuses to take is not lost: it goes to
// UNSAVED.TXT beside the logbook before the error trap ends the program,
// and the error screen says so.
#include <gtest/gtest.h>

#include <fstream>

#include "log/unsaved.h"
#include "platform/keys.h"
#include "shell/shell.h"
#include "tests/log/log_fixture.h"
#include "tests/store/store_fixture.h"
#include "shell/logbook_open.h"
#include "tests/support/fault_files.h"
#include "tests/support/fault_vfs.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using test::Harness;
namespace fs = std::filesystem;

std::string FileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(UnsavedReception, AFailingWriteKeepsTheReceptionInUnsavedTxt) {
  Harness first;
  first.WriteProfile();
  Startup(first.s);
  first.s.logbook.store.CloseAll();
  test::SqliteShell(first.dir.path() / "Tavorin.Dat",
                       "CREATE TRIGGER refuse BEFORE INSERT ON Base BEGIN SELECT RAISE(ABORT,'disk trouble'); END;");

  HeadlessPlatform plat(LocalTime{1994, 12, 21, 18, 5, 9, 0});
  State s(plat, first.dir.path());
  plat.Key(key::F(2)).Keys("9500\r\t\t\t\t\tCBC\t\t\t45444");
  plat.Click(test::kSaveButton.row, test::kSaveButton.col);
  plat.Keys("x");  // the key the error screen waits for
  EXPECT_EQ(RunTavorin(s), 1);
  EXPECT_NE(plat.Dump().find("The reception being saved was not lost: it is in UNSAVED.TXT."), std::string::npos)
      << plat.Dump();
  EXPECT_NE(s.endReport.find("UNSAVED.TXT"), std::string::npos);

  const std::string text = FileText(first.dir.path() / "UNSAVED.TXT");
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Created using Tavorin 1.12, on the 12-21-1994 at 18:05:09.");
  EXPECT_NE(text.find("\r\n Frequency :     9500   Date :12-21-94    Start Time :23:05   End Time :23:05\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\n      Mode :         "
                      "   Call :CBC              SINPO :45444       Band :31   \r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
}

// A logbook and a folder that may not be written: the reception goes to the
// user's state folder, the alert names it, nothing is called damaged, and
// the program goes on. With no file to take it, the reception is
// shown whole for the user to copy.
TEST(UnsavedReception, AReadOnlyPlaceKeepsTheReceptionInTheStateFolderOrOnScreen) {
  struct Case {
    const char* what;
    bool stateFolder;  // the state folder can be made
  } cases[] = {{"state folder", true}, {"nowhere", false}};
  for (const Case& c : cases) {
    test::FaultVfs vfs;
    test::StartedProgram p;
    test::FaultFiles io;
    io.readOnlyDir = p.s.workDir;
    p.plat.files = &io;
    p.s.logbook.store.CloseAll();
    vfs.Set(test::Fault::ReadOnly);
    OpenLogbook(p.s);
    test::TempDir state;
    if (!c.stateFolder) std::ofstream(state / "file") << "not a folder";
    test::EnvGuard xdg("XDG_STATE_HOME", (state.path() / (c.stateFolder ? "st" : "file")).string());
    p.plat.Key(key::F(2)).Keys("9500\r\t\t\t\t\tCBC\t\t\t45444");
    p.plat.Click(test::kSaveButton.row, test::kSaveButton.col);
    p.h.RunUntilScriptEnds([&] { RunTrapped(p.s, [&] { RunCommand(p.s, "NewLogEntry"); }); });
    const std::string seen = p.plat.Dump();
    EXPECT_EQ(seen.find("damaged"), std::string::npos) << c.what << "\n" << seen;
    if (c.stateFolder) {
      EXPECT_NE(seen.find("The logbook Tavorin.Dat cannot be written:"), std::string::npos) << seen;
      const fs::path kept = state.path() / "st" / "tavorin" / "UNSAVED.TXT";
      EXPECT_NE(seen.find(kept.string()), std::string::npos) << seen;
      EXPECT_NE(FileText(kept).find(" Frequency :     9500"), std::string::npos);
    } else {
      EXPECT_NE(seen.find("Please copy it before going on:"), std::string::npos) << seen;
      EXPECT_NE(seen.find(" Frequency :     9500   Date :12-21-94"), std::string::npos) << seen;
      EXPECT_NE(seen.find("Call :CBC"), std::string::npos) << seen;
    }
    EXPECT_FALSE(fs::exists(p.s.workDir / "UNSAVED.TXT")) << c.what;
  }
}

TEST(UnsavedReception, SmallLayoutKeepsEveryColumnInItsPlace) {
  Reception r;
  r.frequency = "    15400";
  r.country = "Japan";
  r.language = "Japanese";
  r.stationId = "NHK World";
  r.comment6 = "last";
  r.reportSent = "Y";
  r.reportRecv = "N";
  const auto lines = SmallLayoutLines(r);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[2], "   RR :N    RS :Y    Country :Japan         Language :Japanese       ");
  EXPECT_EQ(lines[3], " Station ID :NHK World" + std::string(26, ' '));
  EXPECT_EQ(lines[9], std::string(12, ' ') + "last" + std::string(46, ' '));
  EXPECT_EQ(lines[10], "");
}

}  // namespace
}  // namespace tav
