#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace tav {
namespace {

void Touch(const fs::path& p, const std::string& text = "x") { std::ofstream(p, std::ios::binary) << text; }

TEST(Files, ResolveFindsTheFileWhateverTheLetterCase) {
  test::TempDir dir;
  Touch(dir.path() / "userinfo.dat");
  EXPECT_EQ(ResolveFile(dir.path(), "UserInfo.Dat"), dir.path() / "userinfo.dat");
  EXPECT_TRUE(FileExists(dir.path(), "USERINFO.DAT"));
  // A missing file resolves to the name as given, for creating it.
  EXPECT_EQ(ResolveFile(dir.path(), "Tavorin.Dat"), dir.path() / "Tavorin.Dat");
  EXPECT_FALSE(FileExists(dir.path(), "Tavorin.Dat"));
}

TEST(Files, AnExactNameWinsOverOtherCases) {
  test::TempDir dir;
  Touch(dir.path() / "USERINFO.DAT");
  Touch(dir.path() / "UserInfo.Dat");
  EXPECT_EQ(ResolveFile(dir.path(), "UserInfo.Dat"), dir.path() / "UserInfo.Dat");
}

TEST(Files, ListFilesMatchesDosWildcardsSorted) {
  test::TempDir dir;
  for (const char* n : {"english.qsl", "GERMAN.QSL", "notes.txt", "qsl", "World.VGA", "WorldOc.VGA", "World.EGA"})
    Touch(dir.path() / n);
  fs::create_directory(dir.path() / "old.qsl");  // directories are not files
  EXPECT_EQ(ListFiles(dir.path(), "*.QSL"), (std::vector<std::string>{"GERMAN.QSL", "english.qsl"}));
  EXPECT_EQ(ListFiles(dir.path(), "*.vga"), (std::vector<std::string>{"World.VGA", "WorldOc.VGA"}));
  EXPECT_EQ(ListFiles(dir.path(), "World.?GA"), (std::vector<std::string>{"World.EGA", "World.VGA"}));
  EXPECT_TRUE(ListFiles(dir.path() / "nowhere", "*.*").empty());
}

TEST(Files, DataFilePrefersTheWorkingDirectory) {
  test::TempDir work, shipped;
  test::EnvGuard dataDir("TAVORIN_DATA_DIR", shipped.path().string());
  Touch(shipped.path() / "CTRYLST.ARR", "shipped");
  EXPECT_EQ(DataFile(work.path(), "CTRYLST.ARR"), shipped.path() / "CTRYLST.ARR");
  Touch(work.path() / "ctrylst.arr", "own");
  EXPECT_EQ(DataFile(work.path(), "CTRYLST.ARR"), work.path() / "ctrylst.arr");
  std::string text;
  EXPECT_TRUE(ReadWholeFile(DataFile(work.path(), "CTRYLST.ARR"), text));
  EXPECT_EQ(text, "own");
  EXPECT_FALSE(ReadWholeFile(work.path() / "absent", text));
}

}  // namespace
}  // namespace tav
