// tavorin schedule FILE: what it reports and what it keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "files/cli.h"
#include "files/scheduleload.h"
#include "shell/shell.h"
#include "tests/support/harness.h"
#include "store/schedulebase.h"
#include "tests/support/tempdir.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

// The exit status and both output streams of one command run, kept apart so each test can check
// them separately.
struct Outcome {
  int status;
  std::string out, err;
};

// Runs "schedule FILE" with dir as the working folder. fileDir points at the test schedules, so a
// bare name like "sked-A26.csv" is found there, while the empty TempDir holds only what the
// command writes.
Outcome Schedule(const fs::path& dir, const std::string& file) {
  std::ostringstream out, err;
  CommandLine cl{{"schedule", file}, dir, "1.12", 1700000000};
  cl.fileDir = fs::path(TAVORIN_TEST_SOURCE_DIR) / "tests/store/sked";
  const int status = RunCommandLine(cl, out, err);
  return {status, out.str(), err.str()};
}

TEST(ScheduleCommand, LoadsASeasonAndNamesTheSkippedLines) {
  TempDir dir;
  const Outcome r = Schedule(dir.path(), "sked-A26.csv");
  EXPECT_EQ(r.status, 0) << r.err;
  // The counts add up (17 read = 15 loaded + 2 skipped), and each skipped line is named with its
  // number and reason. The README beside the schedule is read in the same run.
  EXPECT_EQ(r.out,
            "sked-A26.csv: 17 lines read, 15 loaded, 2 skipped\n"
            "  line 11: too few fields (1)\n"
            "  line 12: time \"25xx-0100\" is not HHMM-HHMM\n"
            "README.TXT: 14 codes and sites\n");
  // Opening the base afresh from the folder shows the season was stored, not only reported.
  const auto b = ScheduleBase::Open(dir.path());
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->Season().name, "A26");
  // The README beside the schedule is kept with the season.
  ScheduleLine nauen;
  nauen.itu = "D";
  nauen.remarks = "n";
  // The line's ITU code and remarks code are looked up together in the README's table of sites.
  EXPECT_EQ(b->Codes(dir.path()).TransmitterOf(nauen).where, "Nauen");
  EXPECT_EQ(b->Codes(dir.path()).CountryName("USA"), "United States");  // the shipped table beneath it
  EXPECT_FALSE(fs::exists(dir / "Tavorin.Dat"));  // the logbook is not touched
}

TEST(ScheduleCommand, AFileWithoutLinesKeepsTheSeasonLoaded) {
  TempDir dir;
  // B26 is loaded first, with its 3 lines, so each failed load below has a season to keep.
  ASSERT_EQ(Schedule(dir.path(), "sked-B26.csv").status, 0);
  // A header-like first line and one line of plain text, so nothing in the file can be loaded.
  std::ofstream(dir / "notes.txt") << "kHz;Time\r\nshopping list\r\n";
  for (const std::string& file : {std::string("empty.csv"), (dir / "notes.txt").string()}) {
    const Outcome r = Schedule(dir.path(), file);
    EXPECT_EQ(r.status, 1) << file;
    EXPECT_NE(r.err.find("the schedule loaded before is kept"), std::string::npos) << r.err;
    const auto b = ScheduleBase::Open(dir.path());
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->Season().name, "B26");
    EXPECT_EQ(b->Season().lines, 3);
  }
  const Outcome missing = Schedule(dir.path(), "missing.csv");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("missing.csv: file not found"), std::string::npos);
  // A folder given for the file is named as one, and nothing is loaded.
  fs::create_directory(dir / "skeds");
  for (const std::string& folder : {(dir / "skeds").string(), (dir / "skeds/").string()}) {
    const Outcome r = Schedule(dir.path(), folder);
    EXPECT_EQ(r.status, 1) << folder;
    // The message repeats the name exactly as typed, trailing slash included.
    EXPECT_EQ(r.err, "tavorin: " + folder + ": is a folder, not a schedule file\n");
    EXPECT_EQ(ScheduleBase::Open(dir.path())->Season().name, "B26");
  }
  std::ostringstream out, err;
  // Leaving out the file is a usage error (status 2), kept apart from a failed load (status 1).
  EXPECT_EQ(RunCommandLine(CommandLine{{"schedule"}, dir.path(), "1.12", 0}, out, err), 2);
}

TEST(ScheduleCommand, ATenMegabyteFileLoads) {
  TempDir dir;
  const fs::path big = dir / "sked-B27.csv";
  {
    std::ofstream f(big, std::ios::binary);
    f << "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;Stop:60;\r\n";
    char window[16];
    // Writes lines until the stream reaches 10L << 20 = 10485760 bytes. Hours cycle with n, so n =
    // 25 writes "0100-0200" and n = 23 writes "2300-2400".
    for (long n = 0; f.tellp() < 10L << 20; ++n) {
      std::snprintf(window, sizeof window, "%02ld00-%02ld00", n % 24, n % 24 + 1);
      f << 2300 + n % 23000 << ";" << window << ";Mo-Fr;USA;Station number " << n << ";E;NAm;;1;;;\r\n";
    }
  }
  const Outcome r = Schedule(dir.path(), big.string());
  EXPECT_EQ(r.status, 0) << r.err;
  const auto b = ScheduleBase::Open(dir.path());
  ASSERT_TRUE(b.has_value());
  EXPECT_GT(b->Season().lines, 150000);
  EXPECT_NE(r.out.find(std::to_string(b->Season().lines) + " loaded, 0 skipped"), std::string::npos) << r.out;
  // Monday 1 June 2026, 05:30: one line in 24 is in its hour.
  EXPECT_NEAR(static_cast<double>(b->OnAir({2026, 6, 1, 330}).size()), b->Season().lines / 24.0, 2);
}

// Util, Schedule: a season loaded from the screen, what it did shown, and
// a file that is not there named without touching the season loaded.
TEST(ScheduleDialog, LoadsAFileAndSaysWhatItRead) {
  Harness h;
  const std::string sked = std::string(TAVORIN_TEST_SOURCE_DIR) + "/tests/store/sked/";
  // The script types a full path and Enter before the command runs, and the dialog reads them as
  // it opens.
  h.plat.Keys(sked + "sked-B26.csv\r");
  h.RunUntilScriptEnds([&] { RunCommand(h.s, "Schedule"); });
  EXPECT_NE(h.plat.Dump().find("sked-B26.csv: 3 lines read, 3 loaded, 0 skipped"), std::string::npos)
      << h.plat.Dump();
  EXPECT_NE(h.plat.Dump().find("README.TXT: 14 codes and sites"), std::string::npos) << h.plat.Dump();
  ASSERT_TRUE(ScheduleBase::Open(h.dir.path()).has_value());
  EXPECT_EQ(ScheduleBase::Open(h.dir.path())->Season().name, "B26");

  Harness again;
  // Loads A26 directly, so the failed dialog load must leave A26 in place.
  LoadScheduleFile(again.dir.path(), sked + "sked-A26.csv");
  again.plat.Keys(sked + "nothing-here.csv\r");
  again.RunUntilScriptEnds([&] { RunCommand(again.s, "Schedule"); });
  EXPECT_NE(again.plat.Dump().find("file not found"), std::string::npos) << again.plat.Dump();
  ASSERT_TRUE(ScheduleBase::Open(again.dir.path()).has_value());
  EXPECT_EQ(ScheduleBase::Open(again.dir.path())->Season().name, "A26");
}

}  // namespace
}  // namespace tav::test
