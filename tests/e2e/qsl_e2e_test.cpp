// The QSL menu in the real program: an address added through the terminal is
// in ADDRESS.DAT when the program is started again, and the report writer
// opens over it.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/tmux_session.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using test::ShellQuote;
using test::TmuxSession;

// Builds the shell command that starts the program in dir with an xterm-256color TERM and the
// source tree's data folder. It returns a unique_ptr so the test can end one session inside an
// inner scope and then start a second one on the same folder.
std::unique_ptr<TmuxSession> StartProgram(const std::filesystem::path& dir) {
  return std::make_unique<TmuxSession>("cd " + ShellQuote(dir.string()) + " && env TERM=xterm-256color " +
                                       "TAVORIN_DATA_DIR=" +
                                       ShellQuote(std::string(TAVORIN_TEST_SOURCE_DIR) + "/data") + " " +
                                       ShellQuote(TAVORIN_BINARY));
}

// The first session, in the braces, is destroyed before the second starts on the same folder.
// Whatever the second session lists must therefore come from the file written by the first.
TEST(QslInATerminal, AnAddedAddressOutlivesTheProgramAndTheWriterOpens) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  test::Harness h;
  h.WriteProfile();
  const std::filesystem::path dir = h.dir.path();
  {
    auto tmux = StartProgram(dir);
    // Row 25's status line is the sign that the desktop is drawn, so no key is sent before it
    // appears.
    ASSERT_TRUE(tmux->WaitForRow(25, "<Ctrl-X>Exit")) << tmux->Screen();
    tmux->Keys("C-d");
    ASSERT_TRUE(tmux->WaitForText("QSL Address's")) << tmux->Screen();
    // The counter reads [0/0] here because the harness folder holds only the profile written
    // above, with no addresses yet.
    EXPECT_TRUE(tmux->WaitForText("[0/0]")) << tmux->Screen();
    tmux->Keys("Tab Tab Tab Tab Enter");  // OK, Exit, Help, Edit, on to Add
    ASSERT_TRUE(tmux->WaitForText("Add New Address")) << tmux->Screen();
    tmux->Literal("Radio Canada International");
    tmux->Keys("Enter");
    tmux->Literal("PO Box 6000");
    tmux->Keys("Enter");
    tmux->Literal("Montreal QC H3C 3A8");
    tmux->Keys("Enter Enter Enter Enter Enter Enter Enter Enter Enter");  // past field 10 to Save
    ASSERT_TRUE(tmux->WaitForText("Are you Sure you Want to SAVE?")) << tmux->Screen();
    tmux->Keys("Tab Enter");  // YES
    // [1/1] shows that the YES added exactly one address and that the list now shows it.
    ASSERT_TRUE(tmux->WaitForText("[1/1]")) << tmux->Screen();
    EXPECT_NE(tmux->Screen().find("│PO Box 6000 "), std::string::npos) << tmux->Screen();
    tmux->Keys("Escape");
    ASSERT_TRUE(tmux->WaitUntil([&] { return tmux->Screen().find("QSL Address's") == std::string::npos; }))
        << tmux->Screen();
    tmux->Keys("C-x");
    EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->Screen();
  }
  // A new process on the same folder, so the address can only have come from what the first run
  // saved.
  auto tmux = StartProgram(dir);
  ASSERT_TRUE(tmux->WaitForRow(25, "<Ctrl-X>Exit")) << tmux->Screen();
  tmux->Keys("C-d");
  ASSERT_TRUE(tmux->WaitForText("[1/1]")) << tmux->Screen();
  EXPECT_NE(tmux->Screen().find("│Radio Canada International "), std::string::npos) << tmux->Screen();
  EXPECT_NE(tmux->Screen().find("│Montreal QC H3C 3A8 "), std::string::npos) << tmux->Screen();
  tmux->Keys("Escape");
  // The report writer is one entry down in the menu opened by M-q. Opening it with an address
  // stored is the second half of the test.
  tmux->Keys("M-q");
  ASSERT_TRUE(tmux->WaitForText("Write Report")) << tmux->Screen();
  tmux->Keys("Down Enter");
  ASSERT_TRUE(tmux->WaitForText("Report Writer")) << tmux->Screen();
  EXPECT_TRUE(tmux->WaitForText("Station Address")) << tmux->Screen();
  tmux->Keys("Escape");
  tmux->Keys("C-x");
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->Screen();
}

}  // namespace
}  // namespace tav
