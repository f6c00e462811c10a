// A logbook the user cannot write, found at start-up: the program says which
// file and why, browsing goes on, and a reception that cannot be saved is
// kept in UNSAVED.TXT. Runs the real program as the unprivileged user
// "nobody", since root may write anywhere.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/shell.h"
#include "tests/platform/tmux_session.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

using test::ShellQuote;
using test::TmuxSession;
namespace fs = std::filesystem;

bool CanRunAsNobody() {
  int status = -1;
  test::RunCommand("setpriv --reuid 65534 --regid 65534 --clear-groups true", &status);
  return status == 0 && getuid() == 0;
}

// A logbook with one tagged reception, and a profile.
void MakeWork(test::Harness& h) {
  h.WriteProfile();
  Startup(h.s);
  Record r(kLogColumns, "");
  r[Col(LogCol::Frequency)] = "     9500";
  r[Col(LogCol::Date)] = "12-20-94";
  r[Col(LogCol::Call)] = "CKZN";
  r[Col(LogCol::Tag)] = "*";
  h.s.logbook.store.Insert(h.s.logbook.handle, r);
  h.s.logbook.store.CloseAll();
}

std::unique_ptr<TmuxSession> StartAsNobody(const fs::path& dir, const std::string& env = "") {
  return std::make_unique<TmuxSession>(
      "cd " + ShellQuote(dir.string()) + " && setpriv --reuid 65534 --regid 65534 --clear-groups env TERM=xterm-256color " +
      "TAVORIN_DATA_DIR=" + ShellQuote(std::string(TAVORIN_TEST_SOURCE_DIR) + "/data") + " " + env + " " +
      ShellQuote(TAVORIN_BINARY));
}

// F2, a reception typed, SAVE.
void TypeAndSave(TmuxSession& tmux) {
  tmux.Keys("F2");
  ASSERT_TRUE(tmux.WaitForText("Frequency:")) << tmux.Screen();
  tmux.Literal("15400");
  tmux.Keys("Enter Tab Tab Tab Tab Tab");
  tmux.Literal("CBC");
  tmux.Keys("Tab Tab Tab");
  tmux.Literal("45444");
  tmux.Keys("Tab Tab Tab Tab Tab Tab Tab Tab Tab Enter");  // on to SAVE
}

TEST(ReadOnlyLogbook, ReadOnlyFileIsNamedAndAReceptionGoesToUnsavedTxt) {
  if (!test::TmuxAvailable() || !CanRunAsNobody()) GTEST_SKIP() << "needs tmux, root and setpriv";
  test::Harness h;
  MakeWork(h);
  const fs::path dir = h.dir.path();
  chmod(dir.c_str(), 0777);
  chmod((dir / "Tavorin.Dat").c_str(), 0444);
  auto tmux = StartAsNobody(dir);
  ASSERT_TRUE(tmux->WaitForText("The logbook Tavorin.Dat cannot be")) << tmux->Screen();
  EXPECT_TRUE(tmux->WaitForText("written: the file is read-only.")) << tmux->Screen();
  tmux->Keys("Enter");
  // Browsing goes on: the tagged reception is listed.
  tmux->Keys("C-F8");
  EXPECT_TRUE(tmux->WaitForText("12-20-94")) << tmux->Screen();
  tmux->Keys("Escape");
  ASSERT_TRUE(tmux->WaitUntil([&] { return tmux->Screen().find("12-20-94") == std::string::npos; })) << tmux->Screen();
  // A tag cannot be set: the program says so and goes on.
  tmux->Keys("C-F8");
  ASSERT_TRUE(tmux->WaitForText("12-20-94")) << tmux->Screen();
  tmux->Keys("Space");
  EXPECT_TRUE(tmux->WaitForText("cannot be changed:")) << tmux->Screen();
  tmux->Keys("Enter");
  tmux->Keys("Escape");
  ASSERT_TRUE(tmux->WaitUntil([&] { return tmux->Screen().find("12-20-94") == std::string::npos; })) << tmux->Screen();
  // A new reception cannot be saved, but it is kept, nothing is called
  // damaged, and the program goes on.
  TypeAndSave(*tmux);
  ASSERT_TRUE(tmux->WaitForText("The reception was kept in")) << tmux->Screen();
  EXPECT_NE(tmux->Screen().find("UNSAVED.TXT."), std::string::npos) << tmux->Screen();
  EXPECT_EQ(tmux->Screen().find("damaged"), std::string::npos) << tmux->Screen();
  tmux->Keys("Enter");
  tmux->Keys("Escape");  // leave the form: "YES"
  ASSERT_TRUE(tmux->WaitForText("YES")) << tmux->Screen();
  tmux->Keys("Tab Enter");
  ASSERT_TRUE(tmux->WaitUntil([&] { return tmux->Screen().find("Frequency:") == std::string::npos; })) << tmux->Screen();
  tmux->Keys("C-x");
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->Screen();
  std::ifstream in(dir / "UNSAVED.TXT", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find(" Frequency :    15400"), std::string::npos) << text;
}

TEST(ReadOnlyLogbook, FolderThatCannotBeWrittenIsNamedAndAReceptionGoesToTheStateFolder) {
  if (!test::TmuxAvailable() || !CanRunAsNobody()) GTEST_SKIP() << "needs tmux, root and setpriv";
  test::Harness h;
  MakeWork(h);
  const fs::path dir = h.dir.path();
  chmod(dir.c_str(), 0755);
  chmod((dir / "Tavorin.Dat").c_str(), 0666);
  // The user's state folder takes what the working folder cannot.
  test::TempDir state;
  chmod(state.path().c_str(), 0777);
  auto tmux = StartAsNobody(dir, "XDG_STATE_HOME=" + ShellQuote(state.path().string()));
  ASSERT_TRUE(tmux->WaitForText("The folder " + dir.string())) << tmux->Screen();
  EXPECT_TRUE(tmux->WaitForText("cannot be written.")) << tmux->Screen();
  tmux->Keys("Enter");
  tmux->Keys("C-F8");
  EXPECT_TRUE(tmux->WaitForText("12-20-94")) << tmux->Screen();
  tmux->Keys("Escape");
  ASSERT_TRUE(tmux->WaitUntil([&] { return tmux->Screen().find("12-20-94") == std::string::npos; })) << tmux->Screen();
  TypeAndSave(*tmux);
  ASSERT_TRUE(tmux->WaitForText("The reception was kept in")) << tmux->Screen();
  EXPECT_NE(tmux->Screen().find((state.path() / "tavorin").string()), std::string::npos) << tmux->Screen();
  tmux->Keys("Enter");
  tmux->Keys("Escape");  // leave the form: "YES"
  ASSERT_TRUE(tmux->WaitForText("YES")) << tmux->Screen();
  tmux->Keys("Tab Enter");
  ASSERT_TRUE(tmux->WaitUntil([&] { return tmux->Screen().find("Frequency:") == std::string::npos; })) << tmux->Screen();
  tmux->Keys("C-x");
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->Screen();
  std::ifstream in(state.path() / "tavorin" / "UNSAVED.TXT", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find(" Frequency :    15400"), std::string::npos) << text;
}

}  // namespace
}  // namespace tav
