/*
 * Tests the shell's error trap and the command boundary around it. HandleError shows the error
 * screen, waits for one key and ends the run by throwing ProgramEnded. RunTrapped turns any
 * exception from a command into a fitting error number, or into a file alert that lets the program
 * go on. Each test drives a Harness whose headless platform replays keys queued before the call,
 * and Pending() of zero proves every queued key was used. Other checks cover printer retries,
 * repair of the logbook, first start and the menu commands.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <new>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/files.h"
#include "platform/keys.h"
#include "shell//errortrap.h"
#include "shell/logbook_open.h"
#include "shell/shell.h"
#include "tests/support/fault_files.h"
#include "tests/support/harness.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/runerror.h"

namespace tav {
namespace {

using test::Harness;

// Writes the profile before Startup, because a start without one waits at the New User alert (see
// FirstStart), so every test here begins on a started session.
class ErrorTrap : public ::testing::Test {
 protected:
  ErrorTrap() {
    h.WriteProfile();
    Startup(h.s);
  }
  Harness h;
};

TEST_F(ErrorTrap, UnknownCodeShowsTheErrorScreenAndEndsAfterAKey) {
  // The error screen waits for a key before throwing ProgramEnded, so the key is queued before the
  // call.
  h.plat.Keys("x");
  EXPECT_THROW(HandleError(h.s, 4242), ProgramEnded);
  const test::Screen expected = {
      "ERROR!",
      "",
      "Repair DataBase Files",
      "Packing Database Files",
      "",
      "Error : #4242   Message :Error Unknown!",
      "",
      "Try to restart Tavorin. If the problem continues.",
      "Please report this error to the author of this program.",
      "",
      "Press AnyKey To Continue.",
  };
  EXPECT_TRUE(test::ScreenIs(h.plat, expected));
  // Exactly one beep, and no key left over, so the screen took only the single key it waits for.
  EXPECT_EQ(h.plat.beeps, 1);
  EXPECT_EQ(h.plat.Pending(), 0u);
}

TEST_F(ErrorTrap, MessagesComeFromTheErrorFile) {
  EXPECT_EQ(ErrorMessage(h.s, 4242), "Error Unknown!");
  // 53 has its own text in the shipped file.
  EXPECT_NE(ErrorMessage(h.s, 53), "Error Unknown!");
  // The user's own copy in the working directory wins; a short one is fine.
  std::ofstream(h.dir.path() / "errchk.dat") << "53,\"No such file, sorry\"\r\n7\n";
  EXPECT_EQ(ErrorMessage(h.s, 53), "No such file, sorry");
  // 61 is "Disk full" in the shipped file (see CommandBoundary), yet it is unknown here, so the
  // user's copy replaces the shipped one as a whole rather than adding to it.
  EXPECT_EQ(ErrorMessage(h.s, 61), "Error Unknown!");
}

// The shipped error file, read by the trap, has its own text for every
// number the program raises (within the 64 entries the trap reads).
TEST_F(ErrorTrap, EveryErrorNumberHasItsText) {
  std::set<std::string> texts;
  for (int code : err::kAll) {
    const std::string text = ErrorMessage(h.s, code);
    EXPECT_NE(text, "Error Unknown!") << code;
    // insert(...).second is false when an earlier code already produced the same text, which
    // catches two numbers sharing one message.
    EXPECT_TRUE(texts.insert(text).second) << code << " shares its text: " << text;
  }
  EXPECT_EQ(ErrorMessage(h.s, err::kDeviceFault), "Device fault");
}

TEST_F(ErrorTrap, PrinterRetryResumesWhereItStopped) {
  // Each of the two failures asks the question once, so two YES answers are queued; Tab moves from
  // the NO default to YES.
  h.plat.printerFailures = 2;
  h.plat.Keys("\t\r\t\r");  // YES twice
  PrinterPrint(h.s, "line one\r\n");
  PrinterPrint(h.s, "line two\r\n");
  // Each line appears once, so a retry does not resend what already went out.
  EXPECT_EQ(h.plat.printed, "line one\r\nline two\r\n");
  EXPECT_EQ(h.plat.Pending(), 0u);
}

TEST_F(ErrorTrap, ADocumentTheSpoolerRefusedIsHandedOverAgainOnYes) {
  PrinterPrint(h.s, "report\n");
  // Set after PrinterPrint so that only handing the job over in PrinterFinish fails; one job in
  // printJobs means the refused handover counted as none.
  h.plat.endJobFailures = 1;
  h.plat.Keys("\t\r");  // YES
  PrinterFinish(h.s);
  EXPECT_EQ(h.plat.printJobs, 1);
  EXPECT_EQ(h.plat.printed, "report\n");
  EXPECT_EQ(h.plat.Pending(), 0u);
}

TEST_F(ErrorTrap, PrinterNoEndsWithDeviceFault) {
  h.plat.printerReady = false;
  // Enter alone takes the default, NO, which turns the fault into error 25; the space is then the
  // key the error screen waits for.
  h.plat.Keys("\r");  // NO
  h.plat.Keys(" ");   // any key
  EXPECT_THROW(PrinterPrint(h.s, "text"), ProgramEnded);
  // Row 6 holds the "Error : #" line, as in the screen of the first test.
  EXPECT_EQ(Trim(h.plat.Row(6)), "Error : #25   Message :Device fault");
}

TEST_F(ErrorTrap, PrinterQuestionIsShownWhileNotReady) {
  h.plat.printerReady = false;
  // No keys are queued, so the run stops while the question waits, and its screen can still be
  // read.
  h.RunUntilScriptEnds([&] { PrinterPrint(h.s, "text"); });
  EXPECT_EQ(h.plat.Text(7, 16, 22), "               ERROR!!");
  EXPECT_EQ(h.plat.Text(9, 16, 39), "  Your Printer is NOT READY. Continue ?");
  EXPECT_NE(h.plat.Row(12).find("< NO >"), std::string::npos);
}

TEST_F(ErrorTrap, TrapLeavesTheLogbookRepairedWithItsRecords) {
  Record r(20, "");
  // Two rows with the same frequency, one then deleted, leave one record and freed space for the
  // trap's packing step.
  r[0] = "     9500";
  h.s.logbook.store.Insert(h.s.logbook.handle, r);
  h.s.logbook.store.Insert(h.s.logbook.handle, r);
  h.s.logbook.store.SetIndex(h.s.logbook.handle, "FindFreq");
  h.s.logbook.store.MoveFirst(h.s.logbook.handle);
  h.s.logbook.store.Delete(h.s.logbook.handle);  // leaves space for compaction
  ASSERT_EQ(h.s.logbook.store.RecordCount(h.s.logbook.handle), 1);
  // A command that fails: moving on a handle that is not open.
  h.plat.Keys("k");
  h.s.logbook.store.CloseTable(h.s.logbook.handle);
  // Closing the table makes MoveFirst throw RunError; the lambda returns 0 if nothing is thrown,
  // which the next check rejects.
  const int code = [&] {
    try {
      h.s.logbook.store.MoveFirst(h.s.logbook.handle);
    } catch (const RunError& e) {
      return e.code();
    }
    return 0;
  }();
  EXPECT_EQ(code, err::kBadFileNumber);
  EXPECT_THROW(HandleError(h.s, code), ProgramEnded);
  // A fresh store opens the file on disk to show that after repair and packing the one remaining
  // record is still there.
  TableStore store;
  store.OpenTable(h.dir.path() / "Tavorin.Dat", "Base", 1, LogRecordLayout());
  EXPECT_EQ(store.RecordCount(1), 1);
}

// Whatever exception ends a command, the trap shows the number that fits.
TEST(CommandBoundary, EveryErrorReachesTheTrapWithAFittingNumber) {
  using std::errc;
  namespace fs = std::filesystem;
  // what labels a failure, fail throws the exception, and line is the expected row 6. For example,
  // bad_alloc gives #7, ios_base::failure gives #57, any other runtime_error gives #51, and at(7)
  // on a three-character string gives #9.
  struct Case {
    const char* what;
    std::function<void()> fail;
    const char* line;
  } cases[] = {
      {"disk full", [] { throw fs::filesystem_error("copy", std::make_error_code(errc::no_space_on_device)); },
       "Error : #61   Message :Disk full"},
      {"no access", [] { throw fs::filesystem_error("open", std::make_error_code(errc::permission_denied)); },
       "Error : #70   Message :Permission denied"},
      {"index", [] { (void)std::string("abc").at(7); }, "Error : #9   Message :Subscript out of range"},
      {"memory", [] { throw std::bad_alloc(); }, "Error : #7   Message :Out of memory"},
      {"stream", [] { throw std::ios_base::failure("read"); }, "Error : #57   Message :Device I/O error"},
      {"other", [] { throw std::runtime_error("odd"); }, "Error : #51   Message :Internal error"},
      {"run error", [] { throw RunError(err::kTableNotFound); }, "Error : #82   Message :Table not found"},
  };
  for (const Case& c : cases) {
    // A new harness for each case, since the trap ends the run it handles.
    Harness h;
    h.WriteProfile();
    Startup(h.s);
    h.plat.Keys("x");
    EXPECT_THROW(RunTrapped(h.s, c.fail), ProgramEnded) << c.what;
    EXPECT_EQ(Trim(h.plat.Row(6)), c.line) << c.what;
  }
}

// A file other than the logbook that cannot be used stops its command with
// an alert that names it; the program goes on, its windows closed.
TEST(CommandBoundary, AFileProblemStopsTheCommandWithAnAlertNamingTheFile) {
  namespace fs = std::filesystem;
  // name is the alert's first line and problem its reason. A missing path is named by its file
  // name, and the trailing true of FileProblem turns "cannot be used" into "could not be written".
  struct Case {
    const char* what;
    std::function<void()> fail;
    const char* name;
    const char* problem;
  } cases[] = {
      {"missing data file", [] { (void)fs::file_size("/nonexistent/TIMLST.ARR"); }, "TIMLST.ARR cannot be used:",
       "the file was not found."},
      {"damaged side file", [] { throw FileProblem(err::kDatabaseNeedsRepair, "ADDRESS.DAT", "it is damaged"); },
       "ADDRESS.DAT cannot be used:", "it is damaged."},
      {"full disk", [] { throw FileProblem(err::kDiskFull, "EXPORT.ASC", "the disk is full", true); },
       "EXPORT.ASC could not be written:", "the disk is full."},
  };
  for (const Case& c : cases) {
    Harness h;
    h.WriteProfile();
    Startup(h.s);
    // The window is opened before the failure so the test can check that the trap closes windows
    // left open by the command.
    auto command = [&] {
      Window half(h.s.ui, {.rows = {10, 14}, .cols = {6, 44}, .title = "Half done"});
      c.fail();
    };
    // No key is queued, so the alert is still shown when the script ends and the screen can be
    // read.
    h.RunUntilScriptEnds([&] { RunTrapped(h.s, command); });  // the alert waits
    const std::string seen = h.plat.Dump();
    EXPECT_NE(seen.find(c.name), std::string::npos) << c.what << "\n" << seen;
    EXPECT_NE(seen.find(c.problem), std::string::npos) << c.what << "\n" << seen;
    EXPECT_EQ(seen.find("Half done"), std::string::npos) << c.what << "\n" << seen;

    // After OK, RunTrapped returns instead of throwing, the window stack is empty, and the menu
    // bar's "Log" is drawn on row 2.
    h.plat.Keys("\r");  // OK to the alert: back on the desktop
    EXPECT_NO_THROW(RunTrapped(h.s, command)) << c.what;
    EXPECT_TRUE(h.s.ui.stack.empty()) << c.what;
    EXPECT_EQ(h.plat.Text(2, 3, 3), "Log") << c.what;
  }
}

// A logbook that may not be written is no damaged logbook: the trap neither
// repairs nor compacts it and does not call it damaged.
TEST(TrapOnAReadOnlyLogbook, APermissionIsNeverTakenForDamage) {
  // false refuses writes to the file itself (raised as a permission error); true makes the whole
  // folder read-only (raised as disk full).
  for (const bool folderRefused : {false, true}) {
    Harness h;
    h.WriteProfile();
    Startup(h.s);
    h.s.logbook.store.Insert(h.s.logbook.handle, Record(kLogColumns, "x"));
    // Platform file access goes through FaultFiles from here on, so the trap's writes meet the
    // refusal.
    test::FaultFiles io;
    if (folderRefused) io.readOnlyDir = h.dir.path();
    h.plat.files = &io;
    // Tables are closed before the snapshot, so the bytes compared later are taken with no handle
    // open.
    h.s.logbook.store.CloseAll();
    std::string before;
    ReadWholeFile(h.dir / "Tavorin.Dat", before);
    h.plat.Keys("x");
    try {
      HandleError(h.s, folderRefused ? err::kDiskFull : err::kPermissionDenied);
      // Reached only if HandleError returned; it must end the run by throwing.
      ADD_FAILURE() << "the trap returned";
    } catch (const ProgramEnded& e) {
      EXPECT_EQ(e.report().find("damaged"), std::string::npos) << e.report();
      EXPECT_NE(e.report().find("cannot be written here; it is left as it is."), std::string::npos) << e.report();
    }
    std::string after;
    ReadWholeFile(h.dir / "Tavorin.Dat", after);
    EXPECT_EQ(after, before) << folderRefused;
    // No file starting "Tavorin-" means no damaged copy was kept, as the repair does when it keeps
    // one.
    for (const auto& entry : std::filesystem::directory_iterator(h.dir.path()))
      EXPECT_EQ(entry.path().filename().string().find("Tavorin-"), std::string::npos) << entry.path();
  }
}

TEST(CommandBoundary, PrinterFaultAnsweredYesReturnsToTheDesktop) {
  Harness h;
  h.WriteProfile();
  Startup(h.s);
  // Tab then Enter answers YES to the printer question, so the device fault returns to the desktop
  // instead of ending the run.
  h.plat.Key(key::kTab).Keys("\r");  // "YES"
  RunTrapped(h.s, [] { throw RunError(err::kDeviceFault); });
  EXPECT_EQ(h.plat.Text(1, 34, 7), "Tavorin");
  EXPECT_EQ(h.plat.Text(2, 3, 3), "Log");
  EXPECT_EQ(h.plat.Pending(), 0u);
}

// The end of the run and the toolkit's fatal faults are no command errors.
TEST(CommandBoundary, EndsOfTheRunPassThrough) {
  Harness h;
  h.WriteProfile();
  Startup(h.s);
  // These three exceptions pass through RunTrapped unchanged, and the title on row 1 shows no
  // error screen was drawn.
  EXPECT_THROW(RunTrapped(h.s, [] { throw ScriptExhausted("end"); }), ScriptExhausted);
  EXPECT_THROW(RunTrapped(h.s, [] { throw ProgramEnded(); }), ProgramEnded);
  EXPECT_THROW(RunTrapped(h.s, [] { throw FatalExit("fault"); }), FatalExit);
  EXPECT_EQ(h.plat.Text(1, 34, 7), "Tavorin");  // no error screen
}

TEST(FirstStart, NewUserAlertThenSetupThenLogbookWithItsIndexes) {
  Harness h;
  // Without a profile, Startup stops at the New User alert; row 8, column 20 is checked for its
  // colours 1 on 10.
  h.RunUntilScriptEnds([&] { Startup(h.s); });
  EXPECT_NE(h.plat.Row(7).find("New User"), std::string::npos);
  EXPECT_NE(h.plat.Row(9).find("Looks like this is your first time"), std::string::npos);
  EXPECT_EQ(h.plat.Fore(8, 20), 1);
  EXPECT_EQ(h.plat.Back(8, 20), 10);

  Harness run;
  // OK on the alert, then Esc and Tab, Enter to leave the setup form; UserInfo.Dat is then never
  // written, but the logbook is made with every index usable.
  run.plat.Keys("\r");                     // OK on the alert
  run.plat.Key(key::kEsc).Keys("\t\r");    // leave the setup form
  run.plat.Advance(1000);
  run.RunUntilScriptEnds([&] { RunTavorin(run.s); });
  EXPECT_FALSE(std::filesystem::exists(run.dir.path() / "UserInfo.Dat"));
  ASSERT_TRUE(std::filesystem::exists(run.dir.path() / "Tavorin.Dat"));
  for (const IndexDef& ix : LogIndexes()) EXPECT_NO_THROW(run.s.logbook.store.SetIndex(run.s.logbook.handle, ix.name)) << ix.name;
  EXPECT_EQ(run.plat.Text(1, 34, 7), "Tavorin");
}

TEST(Commands, HelpOnlyRedrawsAndExitEndsAtOnce) {
  Harness h;
  h.WriteProfile();
  // Alt-H then Enter: help only redraws, so the desktop is back when the script ends.
  h.plat.Key(key::Alt('H')).Keys("\r");
  h.RunUntilScriptEnds([&] { RunTavorin(h.s); });
  EXPECT_EQ(h.plat.Text(1, 34, 7), "Tavorin");
  EXPECT_EQ(h.plat.Text(2, 3, 3), "Log");

  Harness ex;
  ex.WriteProfile();
  // Ctrl-X ends at once with exit code 0, leaving row 1 blank with attribute 15 on 0.
  ex.plat.Key(key::Ctrl('X'));
  EXPECT_EQ(RunTavorin(ex.s), 0);
  EXPECT_EQ(ex.plat.Row(1), std::string(80, ' '));
  EXPECT_EQ(ex.plat.Attr(1, 1), MakeAttr(15, 0));
}

TEST(Commands, AboutBoxAndShell) {
  Harness h;
  h.WriteProfile();
  // Alt-X opens the menu where "a" picks the About box and "s" the shell.
  h.plat.Key(key::Alt('X')).Keys("a");
  h.RunUntilScriptEnds([&] { RunTavorin(h.s); });
  EXPECT_EQ(h.plat.Text(7, 25, 37), "           About Tavorin             ");
  EXPECT_NE(h.plat.Row(9).find("Compiled on December 21, 1994"), std::string::npos);
  EXPECT_NE(h.plat.Row(10).find("Version 1.12"), std::string::npos);
  EXPECT_EQ(h.plat.Back(9, 30), 3);

  Harness sh;
  sh.WriteProfile();
  sh.plat.Key(key::Alt('X')).Keys("s");
  sh.RunUntilScriptEnds([&] { RunTavorin(sh.s); });
  EXPECT_EQ(sh.plat.shellRuns, 1);
  EXPECT_EQ(sh.plat.shellBanner, "Shelling to DOS from Tavorin. Enter 'EXIT' to Return to Tavorin");
  EXPECT_EQ(sh.plat.Text(1, 34, 7), "Tavorin");  // desktop drawn again
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// Reads the whole file as raw bytes, with no newline translation.
std::string FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DamagedLogbook, StartsAndTheTrapLeavesTheFileAlone) {
  Harness h;
  h.WriteProfile();
  const std::filesystem::path file = h.dir.path() / "tavorin.dat";
  std::string junk = "This is not a logbook at all.\n";
  // Adds 200 more bytes to the text, so the file is neither a logbook nor plain text.
  for (int i = 0; i < 200; ++i) junk += static_cast<char>(i * 37);
  std::ofstream(file, std::ios::binary) << junk;

  // Listing the tagged records fails on the unusable table; the trap ends
  // the run after a key.
  h.plat.Keys("\r");  // the notice that the logbook cannot be opened
  // Ctrl-F8 fails on the table that cannot be used; "x" is the key for the error screen, and
  // RunTavorin returns 1 when the trap ends the run.
  h.plat.Key(key::CtrlF(8)).Keys("x");
  EXPECT_EQ(RunTavorin(h.s), 1);
  EXPECT_NE(h.plat.Dump().find("Error : #"), std::string::npos) << h.plat.Dump();
  EXPECT_NE(h.plat.Dump().find("Error : #"), std::string::npos) << h.plat.Dump();
  // Byte for byte the same, so the trap did not repair or pack a file it could not open.
  EXPECT_EQ(FileBytes(file), junk);
}

TEST(ReopenLogbook, AfterACommandThatClosedItTheRecordsAreThere) {
  Harness h;
  h.WriteProfile();
  Startup(h.s);
  Record r(20, "");
  r[3] = "01-05-95";
  // Two rows with different dates; after closing and AfterCommand's reopen, both must be found
  // again in order along FindDate.
  h.s.logbook.store.Insert(h.s.logbook.handle, r);
  r[3] = "12-20-94";
  h.s.logbook.store.Insert(h.s.logbook.handle, r);
  CloseLogbook(h.s);
  AfterCommand(h.s, CommandEnd::ReopenLogbook);
  h.s.logbook.store.SetIndex(h.s.logbook.handle, "FindDate");
  h.s.logbook.store.MoveFirst(h.s.logbook.handle);
  EXPECT_EQ(h.s.logbook.store.RetrieveColumn(h.s.logbook.handle, 3), "01-05-95");
  h.s.logbook.store.MoveNext(h.s.logbook.handle);
  EXPECT_EQ(h.s.logbook.store.RetrieveColumn(h.s.logbook.handle, 3), "12-20-94");
}

// A graphics tool closes the logbook; the shell opens it again after the
// command, from the menu as from its shortcut.
TEST(ReopenLogbook, AfterAGraphicsToolFromTheMenuTheLogbookIsOpen) {
  // Ctrl-G and Ctrl-S each open a graphics tool, and Esc leaves it; SCOPED_TRACE tells the two
  // runs apart in failures.
  for (const std::string& keys : {key::Ctrl('G') + key::kEsc, key::Ctrl('S') + key::kEsc}) {
    SCOPED_TRACE(testing::PrintToString(keys));
    Harness h;
    h.WriteProfile();
    Startup(h.s);
    h.plat.Keys(keys);
    h.RunUntilScriptEnds([&] { MainLoop(h.s); });
    EXPECT_EQ(h.plat.Pending(), 0u);
    // Checked before IsOpen so a missing handle stops this run rather than querying it.
    ASSERT_NE(h.s.logbook.handle, 0);
    EXPECT_TRUE(h.s.logbook.store.IsOpen(h.s.logbook.handle));
  }
}

}  // namespace
}  // namespace tav
