// No writer lands on one of the program's own files, however its name is
// spelled: letter case, "./" and "..", an absolute path, a symbolic or a
// hard link. The refusal names the file, and every own file stays as it
// was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "files/cli.h"
#include "files/filesforms.h"
#include "platform/keys.h"
#include "qsl/reportdialogs.h"
#include "shell/shell.h"
#include "state/ownfiles.h"
#include "store/addressbase.h"
#include "tests/files/files_fixture.h"
#include "tests/support/harness.h"

namespace tav::test {
namespace {

// A working folder with every kind of own file, and two links to the
// logbook.
struct OwnFolder {
  Harness h;
  OwnFolder() {
    h.WriteProfile();
    Startup(h.s);
    h.s.logbook.store.Insert(h.s.logbook.handle, ReceptionOf("9500", "03-12-94", true).ToRecord());
    TableStore addresses;
    OpenAddressBase(addresses, h.dir.path(), 1);
    addresses.Insert(1, AddressRecord::Blank().ToRecord());
    addresses.CloseAll();
    for (const char* name : {"ENGLISH.QSL", "World.VGA", "UNSAVED.TXT", "DirecLst.ARR", "Tavorin-20261213-025012.Dat"})
      std::ofstream(h.dir / name) << name << " as it was\n";
    fs::create_symlink(h.dir / "Tavorin.Dat", h.dir / "LINK.ADI");
    fs::create_hard_link(h.dir / "Tavorin.Dat", h.dir / "HARD.ADI");
  }
  // Every file of the folder with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(h.dir.path()))
      if (!fs::is_symlink(e.path())) out[e.path().filename().string()] = ReadFile(e.path());
    return out;
  }
};

struct Spelling {
  std::string name;  // as typed; "@" stands for the folder's absolute path
  std::string own;   // the file the refusal names
  bool dialogs;      // a plain DOS name the file dialogs take
};

const Spelling kSpellings[] = {
    {"tavorin.dat", "Tavorin.Dat", true},
    {"TAVORIN.DAT", "Tavorin.Dat", true},
    {"./Tavorin.Dat", "Tavorin.Dat", false},
    {"sub/../Tavorin.Dat", "Tavorin.Dat", false},
    {"@/Tavorin.Dat", "Tavorin.Dat", false},
    {"Tavorin.Dat-wal", "Tavorin.Dat", false},
    {"LINK.ADI", "Tavorin.Dat", true},
    {"HARD.ADI", "Tavorin.Dat", true},
    {"userinfo.dat", "UserInfo.Dat", true},
    {"Address.Dat", "ADDRESS.DAT", true},
    {"english.qsl", "ENGLISH.QSL", true},
    {"world.vga", "World.VGA", true},
    {"unsaved.txt", "UNSAVED.TXT", true},
    {"DIRECLST.ARR", "DirecLst.ARR", true},
    {"tavorin-20261213-025012.dat", "Tavorin-20261213-025012.Dat", false},
};

std::string Typed(const Spelling& sp, const fs::path& dir) {
  std::string n = sp.name;
  if (n[0] == '@') n = dir.string() + n.substr(1);
  return n;
}

// Types a name into an export dialog's field and presses "Export".
void TypeAndExport(Harness& h, const std::string& name) {
  h.plat.Key(key::kShiftTabKey);
  for (int i = 0; i < 12; ++i) h.plat.Key(key::kBackspace);
  h.plat.Keys(name).Key(key::kTab).Key(key::kEnter);
}

struct Writer {
  const char* name;
  bool dialog;
  // Runs the writer on the name; what it said.
  std::string (*run)(OwnFolder& f, const std::string& name);
};

std::string Cli(OwnFolder& f, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CommandLine cl{args, f.h.dir.path(), "1.12", 1700000000};
  EXPECT_EQ(RunCommandLine(cl, out, err), 1) << args[1];
  return err.str();
}

std::string Screen(OwnFolder& f, void (*form)(State&)) {
  f.h.RunUntilScriptEnds([&] { form(f.h.s); });
  return f.h.plat.Dump();
}

const Writer kWriters[] = {
    {"export-csv", false, [](OwnFolder& f, const std::string& n) { return Cli(f, {"export-csv", n, "--all"}); }},
    {"export-adif", false,
     [](OwnFolder& f, const std::string& n) {
       // ADIF wants its own extension: the links carry it.
       if (n.find(".ADI") == std::string::npos) return std::string("skip");
       return Cli(f, {"export-adif", n, "--all"});
     }},
    {"text export", true,
     [](OwnFolder& f, const std::string& n) {
       TypeAndExport(f.h, n);
       return Screen(f, [](State& s) { AsciiExportDialog(DeskOf(s), s.findPace, s.versionText); });
     }},
    {"exchange export", true,
     [](OwnFolder& f, const std::string& n) {
       TypeAndExport(f.h, n);
       return Screen(f, [](State& s) { TavorinExportDialog(DeskOf(s), s.findPace); });
     }},
    {"report file", true,
     [](OwnFolder& f, const std::string& n) {
       f.h.plat.Keys(n).Key(key::kEnter);
       bool wrote = false;
       f.h.RunUntilScriptEnds([&] { ReportFileDialog(f.h.s.ui, f.h.s.workDir, [&](const std::string&) { wrote = true; }); });
       EXPECT_FALSE(wrote) << n;
       return f.h.plat.Dump();
     }},
    {"print to a file", true,
     [](OwnFolder& f, const std::string& n) {
       f.h.plat.printerFile = n;
       f.h.plat.Key(key::kTab).Key(key::kTab).Key(key::kEnter);  // "Print"
       const std::string said = Screen(f, [](State& s) { PrintDialog(DeskOf(s), s.findPace, s.versionText, s.errorTrap); });
       EXPECT_EQ(f.h.plat.printed, "") << n;
       return said;
     }},
};

TEST(OwnFiles, EveryWriterRefusesEverySpellingOfAnOwnFileAndChangesNothing) {
  for (const Writer& w : kWriters) {
    for (const Spelling& sp : kSpellings) {
      if (w.dialog && !sp.dialogs) continue;
      OwnFolder f;
      const auto before = f.Files();
      const std::string said = w.run(f, Typed(sp, f.h.dir.path()));
      if (said == "skip") continue;
      const std::string where = std::string(w.name) + " to " + sp.name;
      EXPECT_NE(said.find(sp.own), std::string::npos) << where << "\n" << said;
      EXPECT_NE(said.find(w.dialog ? "is Tavorin's own file" : "refused"), std::string::npos) << where << "\n" << said;
      EXPECT_EQ(f.Files(), before) << where;
    }
  }
}

TEST(OwnFiles, OtherNamesAreNotOwnFiles) {
  OwnFolder f;
  fs::create_directory(f.h.dir / "sub");
  for (const char* name : {"EXPORT.ASC", "sub/Tavorin.Dat", "TAVORIN.DA", "MY.QSL.TXT", "Tavorin-2026.Dat", "."})
    EXPECT_FALSE(OwnFileAt(f.h.dir.path(), name).has_value()) << name;
}

}  // namespace
}  // namespace tav::test
