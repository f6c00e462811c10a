// The terminal backend on a real terminal: this test program starts itself
// again inside tmux as a small screen program, then reads what tmux shows.
#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/keys.h"
#include "tests/platform/tmux_session.h"
#include "tests/support/selfchild.h"

namespace tav {
namespace {

constexpr const char* kChildVar = "TAVORIN_TERMINAL_CHILD";

// Writes one byte per cell, moving rightward from col; the cast keeps bytes above 127 from
// becoming negative, so they reach Put as code-page cell values.
void Print(ScreenBuffer& s, int row, int col, std::string_view text, Attr attr) {
  for (char c : text) s.Put(row, col++, static_cast<unsigned char>(c), attr);
}

// Builds the token the tests compare: a mouse input becomes "M<row>,<col>" plus L or R for held
// buttons, an extended key becomes "0+<scan>", and any other key becomes the decimal value of its
// first byte, e.g. F1 logs "0+59" and Enter "13".
std::string Describe(const Input& in) {
  if (in.kind == Input::Kind::Mouse)
    return "M" + std::to_string(in.mouse.row) + "," + std::to_string(in.mouse.col) + (in.mouse.left ? "L" : "") +
           (in.mouse.right ? "R" : "");
  if (key::IsExt(in.key)) return "0+" + std::to_string(key::Scan(in.key));
  return std::to_string(static_cast<unsigned char>(in.key[0]));
}

// The program tmux runs: a fixed picture, and every input read written
// out on rows 10-13. F12 clears that log, F9 runs the shell, Ctrl-X ends.
int RunChild() {
  auto p = MakeTerminalPlatform();
  ScreenBuffer& s = p->screen;
  s.Clear(0x07);
  Print(s, 1, 1, "TERMTEST", 0x1E);
  Print(s, 2, 1, "\x04\x19\xC9\xCD\xBB\xDB\xB0\x82", 0x07);
  Print(s, 3, 1, "Blink", MakeAttr(12 + 16, 0));
  // Positions are 1-based, so this is the bottom-right cell of an 80 x 25 screen; the test finds
  // the Z at byte 79 of tmux's row 25.
  s.Put(25, 80, 'Z', 0x70);
  // The child shows its own PID so that the signal test can kill this process rather than the
  // shell that tmux wraps around it.
  Print(s, 15, 1, "PID:" + std::to_string(getpid()) + ";", 0x07);
  // The cursor is set at row 5, column 10 in 1-based terms; tmux reports it 0-based, as cursor_x 9
  // and cursor_y 4.
  p->cursorVisible = true;
  p->cursorRow = 5;
  p->cursorCol = 10;
  std::string log;
  for (;;) {
    // The wait is capped at 1000 ms, and then all queued inputs are drained; rows 10-14 are
    // redrawn on every pass, even when nothing arrived.
    p->WaitInput(1000);
    while (auto in = p->PollInput()) {
      if (in->kind == Input::Kind::Key && in->key == key::Ctrl('X')) {
        // Shutdown comes before printf so that RESTORED lands on the normal screen, where
        // WaitForText looks for it.
        p->Shutdown();
        // Back on the plain terminal: a line typed now is echoed and read
        // whole only if the line settings came back.
        std::printf("RESTORED\n");
        std::fflush(stdout);
        std::string line;
        for (int c; (c = std::getchar()) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
        // The exit status is 0 only when exactly "done" was read up to a newline, so a zero status
        // from WaitForExit shows that line input works again.
        return line == "done" ? 0 : 3;
      }
      if (in->kind == Input::Kind::Key && in->key == key::F(9)) {
        p->RunInteractiveShell("Shelling to DOS from Tavorin. Enter 'EXIT' to Return to Tavorin");
        // F9 and F12 are handled here and skip the log, so neither ever appears in an expected log
        // string.
        continue;
      }
      if (in->kind == Input::Kind::Key && in->key == key::Ext(key::kF12)) {
        log.clear();
        continue;
      }
      log += Describe(*in) + " ";
    }
    for (int r = 0; r < 4; ++r) {
      // The log is cut into 80-character slices for rows 10-13. A 170-character log fills 80, 80
      // and 10 characters, and the fourth row stays blank. Text past 320 characters is not shown.
      // Padding each slice to 80 characters blanks out older, longer text.
      const std::string part = log.size() > r * 80u ? log.substr(r * 80, 80) : "";
      Print(s, 10 + r, 1, part + std::string(80 - part.size(), ' '), 0x07);
    }
    Print(s, 14, 1, p->insertLock ? "INS:1" : "INS:0", 0x07);
  }
}

// Before main(): when started as the child, be the child and nothing else.
const bool kRanAsChild = test::RunAsChildIf(kChildVar, RunChild);
using test::SelfPath;

using test::ShellQuote;
using test::TmuxSession;

class TerminalInTmux : public ::testing::Test {
 protected:
  // Tests that need another environment call Start again; assigning session_ destroys the previous
  // TmuxSession, whose destructor kills its tmux server.
  void SetUp() override { Start("TERM=xterm-256color"); }
  // env: the terminal type and locale the child runs with.
  void Start(const std::string& env) {
    if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    // env applies its assignments in order, so a SHELL= given in env overrides the /bin/sh default
    // placed before it.
    session_ = std::make_unique<TmuxSession>("env " + std::string(kChildVar) + "=1 SHELL=/bin/sh " + env + " " +
                                             ShellQuote(SelfPath()));
    // Each test begins only once the child has drawn its picture.
    ASSERT_TRUE(session_->WaitForRow(1, "TERMTEST")) << session_->Screen();
  }
  TmuxSession& tmux() { return *session_; }
  std::string LogRow() {
    std::string r = tmux().Row(10);
    // Trailing blanks are trimmed; on an all-blank row find_last_not_of gives npos, and npos + 1
    // wraps to 0, which yields an empty string.
    return r.substr(0, r.find_last_not_of(' ') + 1);
  }
  // The inputs read since the last check, then a fresh log.
  void ExpectLog(const std::string& expected) {
    // The comparison is exact, so any extra or missing input fails. Only row 10 is read, so the
    // expected string must fit in 80 characters.
    EXPECT_TRUE(tmux().WaitUntil([&] { return LogRow() == expected; })) << "expected \"" << expected << "\" got \""
                                                                        << LogRow() << "\"\n" << tmux().Screen();
    tmux().Keys("F12");
    // Waiting for row 10 to go blank ensures the next ExpectLog sees only inputs sent after this
    // point.
    EXPECT_TRUE(tmux().WaitUntil([&] { return tmux().Row(10).find_first_not_of(' ') == std::string::npos; }));
  }
  void ExitAndExpectRestored() {
    tmux().Keys("C-x");
    ASSERT_TRUE(tmux().WaitForText("RESTORED")) << tmux().Screen();
    // After Shutdown, the alternate screen and both mouse modes must be off and the cursor must be
    // visible.
    EXPECT_EQ(tmux().Display("#{alternate_on} #{mouse_sgr_flag} #{mouse_button_flag} #{cursor_flag}"), "0 0 0 1");
    tmux().Literal("done");
    // The typed word shows up only if the terminal echoes again; the Enter that follows completes
    // the line for getchar.
    EXPECT_TRUE(tmux().WaitForText("done")) << "echo is back";
    tmux().Keys("Enter");
    EXPECT_EQ(tmux().WaitForExit(), 0) << tmux().Screen();
  }

  std::unique_ptr<TmuxSession> session_;
};

TEST_F(TerminalInTmux, ShowsCodePageGlyphsColoursAndTheCursor) {
  // substr counts bytes, so the length of the UTF-8 string is used to cut the same number of bytes
  // from the row.
  EXPECT_EQ(tmux().Row(2).substr(0, std::string("♦↓╔═╗█░é").size()), "♦↓╔═╗█░é");
  const std::string row1 = tmux().Row(1, true);
  // With escapes on, the row carries the colour codes, and the test looks for the numbers of the
  // bright yellow foreground and the blue background.
  EXPECT_NE(row1.find("93"), std::string::npos) << "bright yellow: " << row1;
  EXPECT_NE(row1.find("44"), std::string::npos) << "blue background: " << row1;
  EXPECT_NE(tmux().Row(3, true).find("\x1b[5m"), std::string::npos) << "blink: " << tmux().Row(3, true);
  EXPECT_EQ(tmux().Row(25).substr(79, 1), "Z");
  EXPECT_EQ(tmux().Display("#{alternate_on} #{cursor_flag} #{cursor_x} #{cursor_y}"), "1 1 9 4");
  EXPECT_EQ(tmux().Display("#{mouse_sgr_flag} #{mouse_button_flag}"), "1 1");
  ExitAndExpectRestored();
}

TEST_F(TerminalInTmux, EightColourTerminalShowsBrightColoursAsBold) {
  Start("TERM=xterm");
  const std::string row1 = tmux().Row(1, true);
  EXPECT_NE(row1.find("\x1b[1m"), std::string::npos) << row1;
  EXPECT_NE(row1.find("33"), std::string::npos) << "yellow: " << row1;
  EXPECT_NE(row1.find("44"), std::string::npos) << "blue background: " << row1;
  ExitAndExpectRestored();
}

// Without colours, mouse or an alternate screen, and with a locale that is
// not UTF-8: the glyphs still show, grey backgrounds are reverse video.
TEST_F(TerminalInTmux, PlainTerminalWithoutColourOrMouse) {
  Start("TERM=vt100 LC_ALL=C LANG=C");
  EXPECT_EQ(tmux().Row(2).substr(0, std::string("♦↓╔═╗█░é").size()), "♦↓╔═╗█░é");
  // Attribute 0x70 at the bottom-right cell is expected to come out as reverse video, ESC [7m,
  // directly before the Z.
  EXPECT_NE(tmux().Row(25, true).find("\x1b[7mZ"), std::string::npos) << tmux().Row(25, true);
  EXPECT_EQ(tmux().Display("#{mouse_sgr_flag} #{mouse_button_flag}"), "0 0");
  tmux().Keys("F1 Up");
  ExpectLog("0+59 0+72");
  tmux().Keys("C-x");
  EXPECT_TRUE(tmux().WaitForText("RESTORED")) << tmux().Screen();
}

TEST_F(TerminalInTmux, KeysArriveInTheClassicForm) {
  tmux().Keys("F1 C-F5 Up Home End DC PPage BTab C-End F10");
  ExpectLog("0+59 0+98 0+72 0+71 0+79 0+83 0+73 0+15 0+117 0+68");
  // Raw mode: flow control, suspend and interrupt keys are ordinary keys.
  tmux().Keys("C-s C-z C-c C-q M-l Enter BSpace Tab");
  // In raw mode, Ctrl-S, Ctrl-Z, Ctrl-C and Ctrl-Q arrive as their control codes 19, 26, 3 and 17.
  ExpectLog("19 26 3 17 0+38 13 8 9");
  tmux().Literal("aé");
  tmux().Keys("Escape");
  // The é, sent as UTF-8, arrives as a single key with value 130; a lone Escape gives 27.
  ExpectLog("97 130 27");
  tmux().Keys("IC");
  EXPECT_TRUE(tmux().WaitForRow(14, "INS:1")) << tmux().Screen();
  tmux().Tmux("send-keys -t t -H 1b 5b 3c 30 3b 31 30 3b 33 4d");  // SGR press, column 10 row 3
  // The 0+82 entry is the IC key sent above, which is logged ahead of the mouse press.
  ExpectLog("0+82 M3,10L");
  ExitAndExpectRestored();
}

TEST_F(TerminalInTmux, SmallTerminalAsksToEnlargeAndRedrawsAfterResize) {
  tmux().Resize(70, 20);
  const std::string message =
      "Tavorin needs a terminal of at least 80 x 25 characters (this one is 70 x 20). Please enlarge it: drag "
      "the window's corner, or make the font smaller (Ctrl and minus in most terminals).";
  EXPECT_TRUE(tmux().WaitUntil([&] {
    std::string joined;
    // Each row is trimmed and the rows are joined with single spaces, so the message matches
    // however tmux wrapped it.
    for (const auto& r : tmux().Rows()) joined += r.substr(0, r.find_last_not_of(' ') + 1) + " ";
    return joined.find(message) != std::string::npos;
  })) << tmux().Screen();
  // If F1 had been kept, the log would start with 0+59; the later ExpectLog("0+60") shows it was
  // dropped.
  tmux().Keys("F1");  // typed at the message: dropped
  tmux().Resize(80, 25);
  EXPECT_TRUE(tmux().WaitForRow(1, "TERMTEST")) << tmux().Screen();
  EXPECT_EQ(tmux().Row(2).substr(0, std::string("♦↓╔").size()), "♦↓╔");
  tmux().Keys("F2");
  ExpectLog("0+60");
  ExitAndExpectRestored();
}

TEST_F(TerminalInTmux, ShellRunsInTheTerminalAndTheScreenComesBack) {
  tmux().Keys("F9");
  ASSERT_TRUE(tmux().WaitForText("Shelling to DOS from Tavorin. Enter 'EXIT' to Return to Tavorin")) << tmux().Screen();
  // While the shell runs, the alternate screen and button mouse mode are both off.
  EXPECT_EQ(tmux().Display("#{alternate_on} #{mouse_button_flag}"), "0 0");
  tmux().Literal("echo RESULT-$((6*7))");
  tmux().Keys("Enter");
  ASSERT_TRUE(tmux().WaitForText("RESULT-42")) << tmux().Screen();
  tmux().Literal("exit");
  tmux().Keys("Enter");
  ASSERT_TRUE(tmux().WaitForRow(1, "TERMTEST")) << tmux().Screen();
  EXPECT_EQ(tmux().Display("#{alternate_on} #{mouse_button_flag}"), "1 1");
  // Ctrl-S is logged as 19 only if flow control is disabled again.
  tmux().Keys("C-s");  // raw mode is back
  ExpectLog("19");
  ExitAndExpectRestored();
}

// The banner says "EXIT": it ends the shell as "exit" does, in the shells
// a listener is likely to have.
TEST_F(TerminalInTmux, ShellEndsOnExitInEitherLetterCase) {
  for (const char* shell : {"/bin/sh", "/bin/bash"}) {
    // A later SHELL= overrides the /bin/sh that Start puts first; each loop ends the child with
    // ExitAndExpectRestored before the next Start.
    Start(std::string("TERM=xterm-256color SHELL=") + shell);
    for (const char* word : {"EXIT", "exit"}) {
      SCOPED_TRACE(std::string(shell) + " " + word);
      tmux().Keys("F9");
      ASSERT_TRUE(tmux().WaitForText("Enter 'EXIT' to Return")) << tmux().Screen();
      tmux().Literal("echo READY-$((6*7))");
      tmux().Keys("Enter");
      ASSERT_TRUE(tmux().WaitForText("READY-42")) << tmux().Screen();
      tmux().Literal(word);
      tmux().Keys("Enter");
      ASSERT_TRUE(tmux().WaitForRow(1, "TERMTEST")) << tmux().Screen();
    }
    ExitAndExpectRestored();
  }
}

TEST_F(TerminalInTmux, EndingSignalsGiveTheTerminalBack) {
  for (int sig : {SIGTERM, SIGINT, SIGQUIT, SIGPIPE, SIGHUP, SIGUSR1}) {
    SCOPED_TRACE(strsignal(sig));
    Start("TERM=xterm-256color");
    const std::string row = tmux().Row(15);
    // rfind from position 0 matches only when the row starts with PID:, and the number runs from
    // there up to the semicolon.
    ASSERT_EQ(row.rfind("PID:", 0), 0u) << row;
    ASSERT_EQ(kill(std::stoi(row.substr(4, row.find(';') - 4)), sig), 0);
    // After a death by signal the wrapping shell prints 128 + the signal number, and the modes on
    // the next line must already be restored.
    EXPECT_EQ(tmux().WaitForExit(), 128 + sig) << tmux().Screen();
    EXPECT_EQ(tmux().Display("#{alternate_on} #{mouse_sgr_flag} #{mouse_button_flag} #{cursor_flag}"), "0 0 0 1");
  }
}

}  // namespace
}  // namespace tav
