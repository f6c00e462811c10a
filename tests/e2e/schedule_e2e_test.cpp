// Schedules in the real program: a season loaded with `tavorin schedule`,
// a station picked from "On The Air" in a terminal and logged.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/tmux_session.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using test::ShellQuote;
using test::TmuxSession;

// Runs a command through the shell, with stderr folded into stdout, and returns everything it
// printed. If popen fails, the result is empty, so a caller's search of the output fails its
// assertion instead of crashing. The exit status from pclose is dropped, so only the printed text
// can be checked.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

TEST(ScheduleInATerminal, AStationPickedFromOnTheAirIsLogged) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  test::Harness h;
  h.WriteProfile();
  const std::filesystem::path dir = h.dir.path();
  const std::string env = "TAVORIN_DATA_DIR=" + ShellQuote(std::string(TAVORIN_TEST_SOURCE_DIR) + "/data") + " ";
  // One command prefix is reused for loading the schedule, for the interactive run and for the
  // export. Each of them points at the test folder through --dir.
  const std::string tavorin = env + ShellQuote(TAVORIN_BINARY) + " --dir " + ShellQuote(dir.string());
  // Deutsche Welle's line of the fixture is on the air all day, every day.
  const std::string loaded =
      Shell(tavorin + " schedule " + ShellQuote(std::string(TAVORIN_TEST_SOURCE_DIR) + "/tests/store/sked/sked-A26.csv"));
  // "15 loaded" is the count the loader prints for this fixture. A different number means the file
  // was not read as expected.
  ASSERT_NE(loaded.find("15 loaded"), std::string::npos) << loaded;
  {
    TmuxSession tmux("cd " + ShellQuote(dir.string()) + " && env TERM=xterm-256color " + tavorin);
    ASSERT_TRUE(tmux.WaitForRow(25, "<Ctrl-X>Exit")) << tmux.Screen();
    tmux.Keys("M-m");
    ASSERT_TRUE(tmux.WaitForText("On The Air")) << tmux.Screen();
    tmux.Keys("o");
    ASSERT_TRUE(tmux.WaitForText("Deutsche Welle")) << tmux.Screen();
    // Typing filters the list, and "1 shown" confirms that only one line is left to pick.
    tmux.Literal("deutsche");
    ASSERT_TRUE(tmux.WaitForText("1 shown")) << tmux.Screen();
    tmux.Keys("Enter");
    // Enter on the remaining line opens the log form, filled from the schedule line: the station
    // name and the country are already in it.
    ASSERT_TRUE(tmux.WaitForText("StationID:")) << tmux.Screen();
    EXPECT_TRUE(tmux.WaitForText("│Deutsche Welle")) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find("↓Germany"), std::string::npos) << tmux.Screen();
    // On to SINPO, which a reception must have, then through the fields
    // to SAVE.
    for (int i = 0; i < 9; ++i) tmux.Keys("Tab");
    tmux.Literal("44444");
    // After SINPO, nine more Tabs reach SAVE, and Enter presses it.
    for (int i = 0; i < 9; ++i) tmux.Keys("Tab");
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText("LOG has been saved")) << tmux.Screen();
    tmux.Keys("Enter");
    tmux.Keys("Escape");
    // Escape on the form asks for confirmation. Tab Enter chooses YES, and the still-filtered list
    // returns, showing "1 shown".
    ASSERT_TRUE(tmux.WaitForText("YES")) << tmux.Screen();
    tmux.Keys("Tab Enter");
    ASSERT_TRUE(tmux.WaitForText("1 shown")) << tmux.Screen();
    tmux.Keys("Escape");
    ASSERT_TRUE(tmux.WaitUntil([&] { return tmux.Screen().find("On The Air") == std::string::npos; }))
        << tmux.Screen();
    tmux.Keys("C-x");
    EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  }
  const std::string csv = dir.string() + "/all.csv";
  // --all exports every reception, not only the tagged ones. Shell's output is ignored here, so a
  // failed export shows up as the checks below failing.
  Shell(tavorin + " export-csv " + ShellQuote(csv) + " --all");
  std::ifstream in(csv);
  std::stringstream text;
  text << in.rdbuf();
  // Only the SINPO was typed, so finding the frequency, station and country in the CSV shows that
  // they came from the schedule line and were saved.
  EXPECT_NE(text.str().find("6000"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Deutsche Welle"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Germany"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace tav
