// What a Debian user meets beside the program: the manual page, the bash
// completion and the package, each checked against the program's own
// --help so that a subcommand added later cannot go undocumented.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "state/state.h"
#include "tests/support/tempdir.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

const fs::path kBuildDir = fs::path(TAVORIN_BINARY).parent_path();
const fs::path kSourceDir = TAVORIN_TEST_SOURCE_DIR;

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command; its standard output, and its status.
std::string Shell(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int rc = pclose(p);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The subcommands and options the program itself lists.
struct Usage {
  std::set<std::string> subcommands, options;
};

Usage ProgramUsage() {
  const std::string help = Shell(std::string(TAVORIN_BINARY) + " --help");
  Usage u;
  const std::regex sub(R"(tavorin (?:\[--dir DIR\] )?([a-z][a-z-]+))"), opt(R"(--[a-z]+)");
  for (std::sregex_iterator it(help.begin(), help.end(), sub), end; it != end; ++it) u.subcommands.insert((*it)[1]);
  for (std::sregex_iterator it(help.begin(), help.end(), opt), end; it != end; ++it) u.options.insert((*it)[0]);
  return u;
}

TEST(ManualPage, HasItsSectionsAndNamesEverySubcommandOptionAndVariable) {
  const std::string page = ReadText(kBuildDir / "tavorin.1");
  ASSERT_NE(page.find(".TH \"tavorin\" \"1\""), std::string::npos) << page.substr(0, 400);
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "SUBCOMMANDS", "KEYS", "ENVIRONMENT",
                              "FILES", "EXIT STATUS", "EXAMPLES"})
    EXPECT_NE(page.find(".SH " + std::string(section) + "\n"), std::string::npos) << section;

  // Read as man shows it, so that roff escapes do not hide a name.
  int status = 0;
  const std::string shown =
      Shell("MANWIDTH=100 man -l " + Quote((kBuildDir / "tavorin.1.gz").string()) + " 2>&1 | col -b", &status);
  ASSERT_EQ(status, 0) << shown;
  const Usage u = ProgramUsage();
  ASSERT_GE(u.subcommands.size(), 3u);
  for (const std::string& s : u.subcommands) EXPECT_NE(shown.find("       " + s), std::string::npos) << s;
  for (const std::string& o : u.options) EXPECT_NE(shown.find(o), std::string::npos) << o;
  for (const char* v : {"TAVORIN_HOME", "TAVORIN_DATA_DIR", "TAVORIN_GRAPHICS", "TAVORIN_PRINTER", "TAVORIN_RIG", "TZ",
                        "XDG_STATE_HOME", "Tavorin.Dat", "UserInfo.Dat", "RECEIVER.DAT", "last-folder"})
    EXPECT_NE(shown.find(v), std::string::npos) << v;
}

// What bash offers after the words typed so far, in a folder holding
// a.adi, B.ADX, c.txt, d.csv and the folder sub.
TEST(BashCompletion, OffersSubcommandsOptionsAndTheRightFiles) {
  TempDir dir;
  for (const char* f : {"a.adi", "B.ADX", "c.txt", "d.csv"}) std::ofstream(dir / f) << "x";
  fs::create_directory(dir / "sub");
  const std::string script = (kSourceDir / "dist" / "tavorin.bash-completion").string();
  auto complete = [&](const std::string& words) {
    const std::string prog = "cd " + Quote(dir.path().string()) + " && source " + Quote(script) +
                             " && COMP_WORDS=(" + words + ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _tavorin;" +
                             " printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | tr '\\n' ' '";
    return Shell("bash -c " + Quote(prog) + " 2>&1");
  };
  Usage u = ProgramUsage();
  u.options.erase("--all");  // the exports' own, offered after them
  std::string all;
  for (const auto* set : {&u.options, &u.subcommands})
    for (const std::string& w : *set) all += w + " ";
  const std::string everything = Shell("printf '%s\\n' " + all + " | LC_ALL=C sort | tr '\\n' ' '");
  ASSERT_FALSE(everything.empty());
  const struct {
    std::string words, offered;
  } cases[] = {
      {"tavorin ''", everything},
      {"tavorin ex", "export-adif export-csv "},
      {"tavorin import-adif ''", "B.ADX a.adi sub "},
      {"tavorin export-adif ''", "B.ADX a.adi sub "},
      {"tavorin export-csv ''", "d.csv sub "},
      {"tavorin export-adif log.adi ''", "--all "},
      {"tavorin export-csv --", "--all "},
      {"tavorin import-adif a.adi ''", " "},
      {"tavorin schedule ''", "d.csv sub "},
      {"tavorin schedule d.csv ''", " "},
      {"tavorin --dir ''", "sub "},
      {"tavorin --dir sub import-adif ''", "B.ADX a.adi sub "},
      {"tavorin --png sub e", "export-adif export-csv "},
  };
  for (const auto& c : cases) EXPECT_EQ(complete(c.words), c.offered) << c.words;
}

// The package as `make deb` makes it (here from the test build): its file
// list, its fields, and the program started from it in an empty folder.
TEST(DebianPackage, HoldsTheProgramItsDataManualAndCompletionAndStarts) {
  TempDir out;
  int status = 0;
  const std::string made = Shell("cpack -G DEB --config " + Quote((kBuildDir / "CPackConfig.cmake").string()) + " -B " +
                                   Quote(out.path().string()) + " 2>&1",
                               &status);
  ASSERT_EQ(status, 0) << made;
  fs::path deb;
  for (const auto& e : fs::directory_iterator(out.path()))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << made;
  EXPECT_EQ(deb.filename().string().rfind(std::string("tavorin_") + kVersionText + "_", 0), 0u) << deb;

  const std::string files = Shell("dpkg-deb -c " + Quote(deb.string()));
  for (const char* f : {"./usr/bin/tavorin", "./usr/share/man/man1/tavorin.1.gz",
                        "./usr/share/bash-completion/completions/tavorin", "./usr/share/doc/tavorin/copyright",
                        "./usr/share/doc/tavorin/changelog.gz", "./usr/share/tavorin/CTRYLST.ARR",
                        "./usr/share/tavorin/WORLDS.DAT", "./usr/share/tavorin/ENGLISH.QSL"})
    EXPECT_NE(files.find(std::string(" ") + f + "\n"), std::string::npos) << f << "\n" << files;
  EXPECT_EQ(files.find("README.md"), std::string::npos) << files;
  EXPECT_EQ(files.find("/usr/local"), std::string::npos) << files;
  EXPECT_EQ(Shell("dpkg-deb -f " + Quote(deb.string()) + " Version"), std::string(kVersionText) + "\n");
  const std::string depends = Shell("dpkg-deb -f " + Quote(deb.string()) + " Depends");
  for (const char* d : {"libsqlite3-0", "libncursesw6", "libpng16-16", "tzdata"})
    EXPECT_NE(depends.find(d), std::string::npos) << d << ": " << depends;

  // Unpacked as apt would put it, started from a folder with nothing in it
  // and no hint where its data is.
  TempDir root, empty;
  ASSERT_EQ(std::system(("dpkg-deb -x " + Quote(deb.string()) + " " + Quote(root.path().string())).c_str()), 0);
  const std::string version = Shell("cd " + Quote(empty.path().string()) + " && env -u TAVORIN_DATA_DIR -u TAVORIN_HOME " +
                                      Quote((root / "usr/bin/tavorin").string()) + " --version",
                                  &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(version, std::string("tavorin ") + kVersionText + "\n");
  EXPECT_TRUE(fs::is_empty(empty.path()));
}

}  // namespace
}  // namespace tav::test
