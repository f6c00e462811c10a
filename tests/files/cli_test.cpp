// The subcommands: arguments, statuses, and the CSV form.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>

#include "files/cli.h"
#include "platform/cp437.h"
#include "state/state.h"
#include "tests/files/files_fixture.h"

namespace tav::test {
namespace {

// The exit status and both captured streams of one in-process run, so a test can check all three
// together.
struct Outcome {
  int status;
  std::string out, err;
};

// Runs the command line inside the test process with `dir` as the working folder, a fixed version
// "1.12" and a fixed clock value 1700000000, so the output is the same on every run. The status is
// read before the streams are taken, so the strings hold everything the command wrote.
Outcome RunIn(const fs::path& dir, std::vector<std::string> args) {
  std::ostringstream out, err;
  CommandLine cl{std::move(args), dir, "1.12", 1700000000};
  const int status = RunCommandLine(cl, out, err);
  return {status, out.str(), err.str()};
}

// Each case is wrong in one way: an unknown word, a missing FILE, a FILE without an ADIF
// extension, an unknown or repeated flag, an extra file, --all on import, or extra words after
// --help or --version.
TEST(CommandLine, BadArgumentsGiveTheUsageAndStatusTwo) {
  TempDir dir;
  const std::vector<std::vector<std::string>> cases = {
      {"frobnicate"},
      {"export-adif"},
      {"export-adif", "log.txt"},
      {"export-adif", "log.adi", "--every"},
      {"export-adif", "log.adi", "more.adi"},
      {"export-csv", "a.csv", "--all", "--all"},
      {"import-adif"},
      {"import-adif", "in.adi", "--all"},
      {"--help", "extra"},
      {"--version", "extra"},
  };
  for (const auto& args : cases) {
    const Outcome r = RunIn(dir.path(), args);
    // The cases differ in their words, so the message names the first word and the count to show
    // which one failed.
    EXPECT_EQ(r.status, 2) << args[0] << " " << args.size();
    EXPECT_NE(r.err.find("usage: tavorin"), std::string::npos) << r.err;
  }
  // Bad arguments must be caught before the logbook is opened; otherwise a logbook file would
  // appear here.
  EXPECT_FALSE(fs::exists(dir / "Tavorin.Dat"));  // nothing was opened
}

TEST(CommandLine, ImportingAMissingFileMakesNoLogbook) {
  TempDir dir;
  const Outcome r = RunIn(dir.path(), {"import-adif", "missing.adi"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing.adi: file not found"), std::string::npos) << r.err;
  // The folder stays empty, so the logbook is not created until the input file has been found.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// On a terminal, a pass longer than the delay draws a bar on stderr, over
// itself, and ends its line; elsewhere (a pipe, a log file) nothing.
TEST(CommandLine, LongPassesDrawABarOnATerminal) {
  LogbookFixture f;
  // 600 receptions, with frequencies 5000 to 5599, make a pass long enough to draw a bar in
  // several steps.
  for (int i = 0; i < 600; ++i) f.Add(ReceptionOf(std::to_string(5000 + i), "03-12-94", true));
  // The fixture's files are closed so the command can open the logbook itself.
  f.store.CloseAll();
  for (const bool terminal : {true, false}) {
    std::ostringstream out, err;
    CommandLine cl{{"export-adif", "log.adi"}, f.dir.path(), "1.12", 1700000000};
    cl.errIsTerminal = terminal;
    // With no delay, the bar shows however fast the pass runs.
    cl.progressDelayMs = 0;
    ASSERT_EQ(RunCommandLine(cl, out, err), 0) << err.str();
    if (!terminal) {
      EXPECT_EQ(err.str(), "");
      continue;
    }
    const std::string bar = err.str();
    // The first 10 characters are the carriage return, "log.adi", a space and "[", so the first
    // frame starts the line and names the file.
    EXPECT_EQ(bar.substr(0, 10), "\rlog.adi [") << bar;
    // A full bar is 40 '#' marks followed by 100%, and the final frame ends the line.
    EXPECT_NE(bar.find("\rlog.adi [" + std::string(40, '#') + "] 100%\n"), std::string::npos) << bar;
    EXPECT_EQ(bar.back(), '\n');
  }
}

TEST(CommandLine, HelpListsTheSubcommands) {
  TempDir dir;
  const Outcome r = RunIn(dir.path(), {"--help"});
  EXPECT_EQ(r.status, 0);
  // The help text goes to stdout with status 0 and shows each subcommand's argument form.
  for (const char* s : {"export-adif FILE [--all]", "import-adif FILE", "export-csv FILE [--all]", "--help"})
    EXPECT_NE(r.out.find(s), std::string::npos) << s;
}

TEST(CommandLine, VersionIsTheProgramsOwn) {
  TempDir dir;
  const Outcome r = RunIn(dir.path(), {"--version"});
  EXPECT_EQ(r.status, 0);
  // The version comes from the CommandLine value, not from a logbook, so the folder stays empty.
  EXPECT_EQ(r.out, "tavorin 1.12\n");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The options before a subcommand: which folder, which pictures, what is
// left for the subcommand, and when to stop at once.
TEST(CommandLine, StartOptionsChooseTheWorkingFolder) {
  TempDir cwd;
  fs::create_directories(cwd / "log");
  fs::create_directories(cwd / "home");
  WriteFile(cwd / "file.txt", "x");
  const std::string home = (cwd / "home").string();
  struct Case {
    std::vector<std::string> args;
    const char* home;
    std::string workDir;  // relative to cwd; "" the cwd itself
    std::vector<std::string> command;
    std::string png;
    int status;
    std::string err;
  };
  // A status of -1 means parsing goes on to the subcommand. A status of 2 is a usage error, and 1
  // is a folder that can't be used. A null home and an empty home both leave the cwd in use.
  // "log/" ends up in the same folder as "log". --version is passed on as a command. --png is
  // refused when a subcommand follows it.
  const std::vector<Case> cases = {
      {{}, nullptr, "", {}, "", -1, ""},
      {{}, "", "", {}, "", -1, ""},
      {{"--dir", "log"}, nullptr, "log", {}, "", -1, ""},
      {{}, home.c_str(), "home", {}, "", -1, ""},
      {{"--dir", "log", "export-csv", "x.csv"}, home.c_str(), "log", {"export-csv", "x.csv"}, "", -1, ""},
      {{"--png", "pics", "--dir", "log/"}, nullptr, "log", {}, "pics", -1, ""},
      {{"--version"}, home.c_str(), "home", {"--version"}, "", -1, ""},
      {{"--dir"}, nullptr, "", {}, "", 2, "--dir needs a folder"},
      {{"--png", "pics", "export-csv", "x.csv"}, nullptr, "", {}, "", 2, "--png is for the screen"},
      {{"--dir", "missing"}, nullptr, "", {}, "", 1, "missing (--dir): no such folder"},
      {{}, "/no/such/place", "", {}, "", 1, "/no/such/place (TAVORIN_HOME): no such folder"},
      {{"--dir", "file.txt"}, nullptr, "", {}, "", 1, "file.txt (--dir): not a folder"},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    const StartOptions o = ParseStartOptions(c.args, c.home, cwd.path(), err);
    // A label for failure messages: the first argument and the count, or "(none)".
    const std::string what = c.args.empty() ? "(none)" : c.args[0] + " " + std::to_string(c.args.size());
    EXPECT_EQ(o.exitStatus, c.status) << what;
    // A case that stops is checked only by its status and the text on stderr.
    if (c.status >= 0) {
      EXPECT_NE(err.str().find(c.err), std::string::npos) << what << ": " << err.str();
      continue;
    }
    EXPECT_EQ(err.str(), "") << what;
    // The expected folder is made canonical because "log/" and a home given as a string must
    // compare equal to the resolved path.
    EXPECT_EQ(o.workDir, c.workDir.empty() ? cwd.path() : fs::canonical(cwd / c.workDir)) << what;
    EXPECT_EQ(o.command, c.command) << what;
    EXPECT_EQ(o.pngDir, c.png) << what;
  }
}

// With another working folder, FILE is where the user typed it, and the
// logbook over there is still refused as a target.
TEST(CommandLine, FilesAreTakenFromTheCurrentFolder) {
  // The logbook lives in f.dir and the command is typed in `here`, so the two folders are kept
  // apart.
  LogbookFixture f;
  f.Add(ReceptionOf("9500", "03-12-94", true));
  f.store.CloseAll();
  TempDir here;
  auto run = [&](std::vector<std::string> args) {
    std::ostringstream out, err;
    CommandLine cl{std::move(args), f.dir.path(), "1.12", 1700000000};
    // fileDir is where a relative FILE is resolved, separate from the working folder that holds
    // the logbook.
    cl.fileDir = here.path();
    return Outcome{RunCommandLine(cl, out, err), out.str(), err.str()};
  };
  const Outcome ex = run({"export-csv", "out.csv"});
  EXPECT_EQ(ex.status, 0) << ex.err;
  EXPECT_TRUE(fs::exists(here / "out.csv"));
  EXPECT_FALSE(fs::exists(f.dir / "out.csv"));
  // An absolute path to the logbook's own data file is still refused, even though FILE is not
  // resolved in the logbook folder.
  const Outcome own = run({"export-csv", (f.dir / "Tavorin.Dat").string(), "--all"});
  EXPECT_EQ(own.status, 1);
  EXPECT_NE(own.err.find("refused"), std::string::npos) << own.err;
  // missing.adi is looked for in `here`, where it does not exist.
  const Outcome im = run({"import-adif", "missing.adi"});
  EXPECT_EQ(im.status, 1);
}

TEST(CommandLine, ExportWithoutALogbookFails) {
  TempDir dir;
  const Outcome r = RunIn(dir.path(), {"export-csv", "out.csv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no logbook"), std::string::npos) << r.err;
  // A missing logbook is reported, not created, and no partial CSV is left behind.
  EXPECT_FALSE(fs::exists(dir / "Tavorin.Dat"));
  EXPECT_FALSE(fs::exists(dir / "out.csv"));
}

// The station name holds a quote and a comma, so its field is quoted and its quotes doubled. The
// country is stored in CP437 and comes back as UTF-8. The frequency is right-aligned in nine
// characters, and lines end in CRLF.
TEST(CommandLine, CsvHasTheColumnsAndQuotesWhatNeedsIt) {
  LogbookFixture f;
  Reception a = ReceptionOf("9500", "03-12-94", true);
  a.stationId = PadTo("Radio \"Free\", Europe", 35);
  a.country = PadTo(Utf8ToCp437("Österreich"), 14);
  f.Add(a);
  f.Add(ReceptionOf("6000", "03-13-94", false));
  f.store.CloseAll();
  const Outcome tagged = RunIn(f.dir.path(), {"export-csv", "tagged.csv"});
  EXPECT_EQ(tagged.status, 0) << tagged.err;
  EXPECT_NE(tagged.out.find("1 tagged reception"), std::string::npos) << tagged.out;
  const auto lines = CrLfLines(ReadFile(f.dir / "tagged.csv"));
  // Without --all only tagged receptions are written: the header plus one row.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "FREQUENCY,STARTTIME,ENDTIME,DATE,BAND,MODE,COUNTRY,CALL,STATIONID,LANGUAGE,SINPO,COMMENT1,COMMENT2,"
            "COMMENT3,COMMENT4,COMMENT5,COMMENT6,REPORTSENT,REPORTRECV,TAG");
  EXPECT_EQ(lines[1],
            "     9500,18:05,18:35,03-12-94,31,AM,Österreich,None,\"Radio \"\"Free\"\", Europe\",English,45444,"
            "Good signal,,,,,,Y,N,*");
  const Outcome all = RunIn(f.dir.path(), {"export-csv", "all.csv", "--all"});
  EXPECT_EQ(all.status, 0);
  // With --all both receptions are written, plus the header.
  EXPECT_EQ(CrLfLines(ReadFile(f.dir / "all.csv")).size(), 3u);
}

TEST(CommandLine, AdifExportThenImportAddsTheSameReceptions) {
  LogbookFixture f;
  f.Add(ReceptionOf("9500", "03-12-94", true));
  f.Add(ReceptionOf("6000", "03-13-94", true));
  f.store.CloseAll();
  const Outcome ex = RunIn(f.dir.path(), {"export-adif", "log.adx"});
  EXPECT_EQ(ex.status, 0) << ex.err;
  // The timestamp comes from the fixed clock value, not from the time of the run.
  EXPECT_NE(ReadFile(f.dir / "log.adx").find("<CREATED_TIMESTAMP>20231114 221320</CREATED_TIMESTAMP>"),
            std::string::npos);
  const Outcome im = RunIn(f.dir.path(), {"import-adif", "log.adx"});
  EXPECT_EQ(im.status, 0) << im.err;
  EXPECT_NE(im.out.find("2 read, 2 imported, 0 skipped"), std::string::npos) << im.out;
  f.Reopen();
  const auto all = f.All();
  // Importing the export into the same logbook appends copies, so rows 2 and 3 mirror rows 0 and
  // 1.
  ASSERT_EQ(all.size(), 4u);
  // Every column but the last must survive the round trip.
  for (int c = 0; c < kLogColumns - 1; ++c) EXPECT_EQ(all[2][c], all[0][c]);
}

TEST(CommandLine, ImportReportsSkipsAndFailsOnAFileWithoutRecords) {
  TempDir dir;
  WriteFile(dir / "in.adi", "x\n<EOH>\n<QSO_DATE:8>20230115<TIME_ON:4>1405<FREQ:4>6.07<EOR>\n<QSO_DATE:8>20230115<EOR>\n");
  WriteFile(dir / "notes.txt", "nothing here\n");
  const Outcome r = RunIn(dir.path(), {"import-adif", "in.adi"});
  EXPECT_EQ(r.status, 0) << r.err;
  // A skipped record does not fail the import; it is counted and reported with its line number.
  EXPECT_NE(r.out.find("2 read, 1 imported, 1 skipped"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("line 4: TIME_ON: missing"), std::string::npos) << r.out;
  // A file with no records at all fails with status 1.
  EXPECT_EQ(RunIn(dir.path(), {"import-adif", "notes.txt"}).status, 1);
  const Outcome missing = RunIn(dir.path(), {"import-adif", "gone.adi"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("file not found"), std::string::npos) << missing.err;
}

TEST(CommandLine, TheProgramDispatchesSubcommands) {
  TempDir dir;
  const std::string cd = "cd '" + dir.path().string() + "' && ";
  // The built program runs through the shell, and WEXITSTATUS takes its exit status out of
  // std::system's result.
  EXPECT_EQ(WEXITSTATUS(std::system((cd + TAVORIN_BINARY " --help >/dev/null").c_str())), 0);
  EXPECT_EQ(WEXITSTATUS(std::system((cd + TAVORIN_BINARY " no-such-thing 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((cd + TAVORIN_BINARY " --version > v.txt").c_str())), 0);
  EXPECT_EQ(ReadFile(dir / "v.txt"), std::string("tavorin ") + kVersionText + "\n");
}

// TAVORIN_HOME and --dir reach the subcommands of the real program; --dir
// wins, and the export lands where the command was typed.
TEST(CommandLine, TheProgramTakesItsFolderFromDirOrHome) {
  LogbookFixture f;
  f.Add(ReceptionOf("9500", "03-12-94", true));
  f.store.CloseAll();
  TempDir here, other;
  const std::string cd = "cd '" + here.path().string() + "' && ";
  const std::string logbook = "'" + f.dir.path().string() + "'";
  // With TAVORIN_HOME alone, the logbook is found there and a.csv is written in `here`: a header
  // and one row.
  EXPECT_EQ(WEXITSTATUS(std::system((cd + "TAVORIN_HOME=" + logbook + " " TAVORIN_BINARY " export-csv a.csv --all >/dev/null").c_str())), 0);
  EXPECT_EQ(CrLfLines(ReadFile(here / "a.csv")).size(), 2u);
  // --dir wins over a TAVORIN_HOME that points at an empty folder.
  const std::string wins = "TAVORIN_HOME='" + other.path().string() + "' " TAVORIN_BINARY " --dir " + logbook;
  EXPECT_EQ(WEXITSTATUS(std::system((cd + wins + " export-csv b.csv --all >/dev/null").c_str())), 0);
  EXPECT_EQ(CrLfLines(ReadFile(here / "b.csv")).size(), 2u);
  // A missing --dir folder stops with status 1 before any subcommand runs.
  EXPECT_EQ(WEXITSTATUS(std::system((cd + TAVORIN_BINARY " --dir nowhere export-csv c.csv 2>/dev/null").c_str())), 1);
  // The folder named by the losing TAVORIN_HOME was never written to.
  EXPECT_TRUE(fs::is_empty(other.path()));
}

}  // namespace
}  // namespace tav::test
