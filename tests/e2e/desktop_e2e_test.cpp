// The real program in a real terminal (tmux): the desktop, a menu opened
// from the keyboard, and Ctrl-X giving the terminal back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "tests/platform/tmux_session.h"
#include "tests/platform/xvfb_session.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using test::ShellQuote;
using test::TmuxSession;

std::string Field(const std::string& text, size_t width) {
  std::string f = text.substr(0, width);
  return f + std::string(width - f.size(), ' ');
}

std::string Int16(int v) {
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

// A saved profile, byte by byte, so that the program starts without the
// first-run questions.
void WriteUserInfo(const std::filesystem::path& dir) {
  std::string rec = Field("1.12", 6) + Field("Pat Listener", 25);
  for (int i = 0; i < 5; ++i) rec += Field(i == 0 ? "12 Main Street" : "", 25);
  rec += Field("Drake R8", 20) + Field("Toronto", 20) + Field("79.40", 6) + "W" + Field("43.70", 6) + "N" +
         Int16(-5) + std::string(15, ' ') + "VGA" + Int16(0);
  ASSERT_EQ(rec.size(), 232u);
  std::ofstream(dir / "UserInfo.Dat", std::ios::binary) << rec;
}

// The command that starts the program in dir on an xterm with the shipped data.
std::string ProgramIn(const test::TempDir& dir) {
  return "cd " + ShellQuote(dir.path().string()) + " && env TERM=xterm-256color TAVORIN_DATA_DIR=" +
         ShellQuote(std::string(TAVORIN_TEST_SOURCE_DIR) + "/data") + " " + ShellQuote(TAVORIN_BINARY);
}

std::string Trimmed(std::string s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

TEST(EndToEnd, DesktopMenuAndExitInATerminal) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir work;
  WriteUserInfo(work.path());
  TmuxSession tmux(ProgramIn(work));

  ASSERT_TRUE(tmux.WaitForRow(25, "<Ctrl-X>Exit <Esc>Abort")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitUntil([&] { return tmux.Screen().find("One Moment") == std::string::npos; }))
      << "start-up window still open:\n" << tmux.Screen();
  EXPECT_EQ(Trimmed(tmux.Row(1)), std::string(33, ' ') + "Tavorin" + std::string(34, ' ') + "1.12");
  EXPECT_EQ(tmux.Row(3).rfind("╔══", 0), 0u) << tmux.Row(3);
  EXPECT_NE(tmux.Row(2).find("Log  Find/Edit"), std::string::npos) << tmux.Row(2);
  EXPECT_EQ(tmux.Display("#{alternate_on}"), "1");

  // F10 stands for the Alt key: it marks the first title, Enter opens it.
  tmux.Keys("F10");
  tmux.Keys("Enter");
  EXPECT_TRUE(tmux.WaitForText("Tavorin Log Book  F2")) << tmux.Screen();
  tmux.Keys("Escape");
  EXPECT_TRUE(tmux.WaitUntil([&] { return tmux.Screen().find("Tavorin Log Book") == std::string::npos; }))
      << tmux.Screen();
  tmux.Keys("Escape");

  // Alt with a hot letter opens that menu directly.
  tmux.Keys("M-x");
  EXPECT_TRUE(tmux.WaitForText("EXit       Ctrl-X")) << tmux.Screen();
  tmux.Keys("Escape");
  EXPECT_TRUE(tmux.WaitUntil([&] { return tmux.Screen().find("EXit       Ctrl-X") == std::string::npos; }))
      << tmux.Screen();
  tmux.Keys("Escape");

  tmux.Keys("C-x");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_EQ(tmux.Display("#{alternate_on} #{mouse_sgr_flag} #{mouse_button_flag} #{cursor_flag}"), "0 0 0 1");
}

// The error screen lives on the program's screen, which goes when the
// program ends: the error is said again on the terminal's own screen, and
// the exit status tells a script that something went wrong.
TEST(EndToEnd, TrappedErrorIsSaidAgainAfterTheScreenIsGone) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir work;
  WriteUserInfo(work.path());
  std::ofstream(work.path() / "Tavorin.Dat", std::ios::binary) << "not a logbook at all\n";
  TmuxSession tmux(ProgramIn(work));
  ASSERT_TRUE(tmux.WaitForRow(25, "<Ctrl-X>Exit <Esc>Abort")) << tmux.Screen();
  tmux.Keys("Enter");  // past a notice about the logbook, where there is one
  tmux.Keys("C-F8");
  ASSERT_TRUE(tmux.WaitForText("Press AnyKey To Continue.")) << tmux.Screen();
  tmux.Keys("x");
  EXPECT_EQ(tmux.WaitForExit(), 1) << tmux.Screen();
  EXPECT_EQ(tmux.Display("#{alternate_on}"), "0");
  EXPECT_NE(tmux.Screen().find("Error : #88   Message :"), std::string::npos) << tmux.Screen();
}

// A terminal that cannot show the screen is refused with a plain message,
// before anything is drawn.
TEST(EndToEnd, TerminalsThatCannotPlaceTheCursorAreRefused) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  for (const char* term : {"dumb", "no-such-terminal"}) {
    SCOPED_TRACE(term);
    test::TempDir work;
    WriteUserInfo(work.path());
    TmuxSession tmux("cd " + ShellQuote(work.path().string()) + " && env TERM=" + term + " " + ShellQuote(TAVORIN_BINARY));
    EXPECT_EQ(tmux.WaitForExit(), 1) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find(std::string("Tavorin cannot use this terminal (TERM=") + term + ")"), std::string::npos)
        << tmux.Screen();
    EXPECT_FALSE(std::filesystem::exists(work.path() / "Tavorin.Dat"));
  }
}

// At the request to enlarge a small terminal, Ctrl-X still ends the program,
// over the desktop or a picture, and leaves nothing the terminal might
// still answer to be typed at the shell.
TEST(EndToEnd, CtrlXEndsTheProgramAtTheRequestToEnlarge) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  for (const bool picture : {false, true}) {
    SCOPED_TRACE(picture ? "over a picture" : "over the desktop");
    test::TempDir work;
    WriteUserInfo(work.path());
    TmuxSession tmux(ProgramIn(work));
    ASSERT_TRUE(tmux.WaitForRow(25, "<Ctrl-X>Exit <Esc>Abort")) << tmux.Screen();
    if (picture) {
      tmux.Keys("C-s");
      tmux.Keys("Enter");
      ASSERT_TRUE(tmux.WaitForText("Press ESCape to Exit")) << tmux.Screen();
    }
    tmux.Resize(70, 20);
    ASSERT_TRUE(tmux.WaitForText("Please enlarge it:")) << tmux.Screen();
    tmux.Keys("F2 C-x");
    EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
    EXPECT_EQ(tmux.Display("#{alternate_on} #{mouse_sgr_flag} #{mouse_button_flag} #{cursor_flag}"), "0 0 0 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time for a late answer
    EXPECT_EQ(tmux.Screen().find("^["), std::string::npos) << tmux.Screen();
  }
}

// An xterm that opens a row short, as most do, is asked to grow to 80 x 25
// (its window operations allowed here, as a user may set them) and the
// desktop shows whole: the title bar on the first row, the status line on
// the 25th.
TEST(EndToEnd, AShortXtermGrowsToShowTheDesktop) {
  test::TempDir work, xfiles;
  WriteUserInfo(work.path());
  test::XvfbSession x(xfiles.path());
  if (!x.Ok()) GTEST_SKIP() << "Xvfb could not start";
  // 9 x 15 cells inside xterm's border: the middle of row r is at y = 9 + 15 (r - 1).
  x.StartXterm("-fn 9x15 -xrm 'XTerm*allowWindowOps: true' -geometry 80x24+0+0",
               "sh -c " + ShellQuote(ProgramIn(work)));
  auto rowColour = [&](const std::vector<uint8_t>& shot, int row) {
    return test::XvfbSession::At(shot, 3 + 9 * 2, 9 + 15 * (row - 1));
  };
  // In xterm's own palette: blue is 0,0,238 and light grey 229,229,229.
  auto blue = [](test::Rgb8 c) { return c.r < 60 && c.g < 60 && c.b > 150; };
  auto grey = [](test::Rgb8 c) { return c.r > 150 && c.g > 150 && c.b > 150; };
  std::vector<uint8_t> shot;
  const bool grown = TmuxSession::WaitUntil(
      [&] {
        shot = x.Screenshot();
        return !shot.empty() && grey(rowColour(shot, 25));
      },
      20000);
  ASSERT_FALSE(shot.empty()) << "import gave no screenshot";
  EXPECT_TRUE(grown) << "row 25: " << test::Show(rowColour(shot, 25));
  EXPECT_TRUE(blue(rowColour(shot, 1))) << "row 1: " << test::Show(rowColour(shot, 1));
  EXPECT_TRUE(test::Near(rowColour(shot, 26), 0, 0, 0)) << "no 26th row: " << test::Show(rowColour(shot, 26));
}

// Each picture at 80 x 25 in tmux, which shows pictures in half blocks:
// every read-out whole on the pane, nothing of the graphics queries in the
// pane's title, and the text screen back after the picture.
TEST(EndToEnd, PicturesInTmuxShowEveryReadoutWhole) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir work;
  WriteUserInfo(work.path());
  TmuxSession tmux(ProgramIn(work));
  ASSERT_TRUE(tmux.WaitForRow(25, "<Ctrl-X>Exit <Esc>Abort")) << tmux.Screen();
  struct Case {
    const char* what;
    std::vector<std::string> keys, readouts;
    const char* done;  // a read-out drawn last, or a pattern of it
    const char* leave;
  } const cases[] = {
      {"grey line",
       {"C-s", "Enter"},
       {"Sun Rise/Set: ", "Local Time: ", "UTC Time: ", "Date: ", "Dusk Terminator: 6\u00b0 (On)",
        "Screen Updated: 1 (min)", "Sun: Lon -", "Lat -", "Ctrl-P Save PNG"},
       "Press ESCape to Exit", "Escape"},
      {"MUF graph",
       {"C-g", "Down", "Enter", "Enter"},
       {"MUF", "35,000", "5,000", "Date :", "From: Toronto", "Latitude", "Longitude", "To: Abu Dhabi, UAE",
        "Sunspot Number", "Range =", "KMs", "MILEs", "Azimuth =", "LUF", "Time (UTC)", "Ctrl-P Save PNG"},
       "Press ESCape to Exit", "Escape"},
      {"MUF map",
       {"C-w", "Enter"},
       {"Frequency Color Code:", "\u2588 Below 1 Mhz", "\u2588 1-4 Mhz", "\u2588 5-8 Mhz", "\u2588 9-12 Mhz",
        "\u2588 13-16 Mhz", "\u2588 17-20 Mhz", "\u2588 21-24 Mhz", "\u2588 25-28 Mhz", "\u2588 Above 28 Mhz",
        "Resolution - 10\u00b0", "SunSpot #  -", "Ctrl-P Save PNG"},
       "Press ESCape to Exit", "Escape"},
      {"mouse map",
       {"M-m", "m", "Enter"},
       {"Frequency Color Code:", "\u2588 Above 28 Mhz", "SunSpot #  -", "LUF/MUF    - ?\?\?/?\?\?", "Ctrl-P Save PNG"},
       "Press Any Key To Exit", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& k : c.keys) tmux.Keys(k);
    ASSERT_TRUE(tmux.WaitForText(c.done, 30000)) << tmux.Screen();
    const std::string screen = tmux.Screen();
    for (const std::string& r : c.readouts) EXPECT_NE(screen.find(r), std::string::npos) << r << "\n" << screen;
    if (std::string(c.what) == "MUF map") {
      EXPECT_TRUE(std::regex_search(screen, std::regex("LUF/MUF    - +[0-9.]+/ +[0-9.]+ Mhz"))) << screen;
    }
    EXPECT_EQ(tmux.Display("#{pane_title}").find("Gi="), std::string::npos) << tmux.Display("#{pane_title}");
    tmux.Keys(c.leave);
    ASSERT_TRUE(tmux.WaitForRow(25, "<Ctrl-X>Exit <Esc>Abort")) << tmux.Screen();
    EXPECT_TRUE(tmux.WaitForRow(1, "Tavorin")) << tmux.Screen();
  }
  tmux.Keys("C-x");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
}

// A picture follows the terminal's size: too small, the notice in its
// place; larger, the picture again at the new size, its read-outs whole.
TEST(EndToEnd, PictureFollowsTheTerminalsSize) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir work;
  WriteUserInfo(work.path());
  TmuxSession tmux(ProgramIn(work));
  ASSERT_TRUE(tmux.WaitForRow(25, "<Ctrl-X>Exit <Esc>Abort")) << tmux.Screen();
  tmux.Keys("C-s");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Press ESCape to Exit")) << tmux.Screen();
  tmux.Resize(60, 18);
  ASSERT_TRUE(tmux.WaitForText("Please enlarge it:")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("Press ESCape"), std::string::npos) << tmux.Screen();
  tmux.Resize(100, 30);
  ASSERT_TRUE(tmux.WaitForText("Press ESCape to Exit")) << tmux.Screen();
  const std::string screen = tmux.Screen();
  for (const char* r : {"Sun Rise/Set: ", "Local Time: ", "Dusk Terminator: 6\u00b0 (On)", "Screen Updated: 1 (min)"})
    EXPECT_NE(screen.find(r), std::string::npos) << r << "\n" << screen;
  EXPECT_EQ(screen.find("Please enlarge"), std::string::npos) << screen;
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("<Ctrl-X>Exit <Esc>Abort")) << tmux.Screen();
  tmux.Keys("C-x");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
}

}  // namespace
}  // namespace tav
