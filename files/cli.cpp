#include "files/cli.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>

#include "files/logfiles.h"
#include "platform/cp437.h"
#include "platform/fileio.h"
#include "platform/files.h"
#include "state/ownfiles.h"
#include "store/logbook.h"
#include "files/scheduleload.h"
#include "store/schedulebase.h"
#include "store/tablestore.h"
#include "util/runerror.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: tavorin [--dir DIR]                   start the logbook program\n"
    "       tavorin [--dir DIR] --png PICDIR      the same, saving every finished picture in PICDIR as PNG\n"
    "       tavorin [--dir DIR] export-adif FILE [--all]\n"
    "                                             write the tagged receptions (or all) as ADIF;\n"
    "                                             FILE.adi is the text form, FILE.adx the XML form\n"
    "       tavorin [--dir DIR] import-adif FILE  add the receptions of an ADIF file (.adi or .adx)\n"
    "       tavorin [--dir DIR] export-csv FILE [--all]\n"
    "                                             write the tagged receptions (or all) as CSV\n"
    "       tavorin [--dir DIR] schedule FILE     load a broadcast schedule (EiBi's sked-A26.csv, ...),\n"
    "                                             replacing the season loaded before\n"
    "       tavorin --version                     show the version\n"
    "       tavorin --help                        show this text\n"
    "The logbook is Tavorin.Dat in the working folder: DIR, else $TAVORIN_HOME,\n"
    "else the current folder. A FILE without a folder is in the current folder.\n"
    "See man tavorin.\n";

int Usage(std::ostream& err, const std::string& problem) {
  err << "tavorin: " << problem << "\n" << kUsage;
  return 2;
}

std::string Timestamp(std::time_t now) {
  std::tm t{};
  gmtime_r(&now, &t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d %H%M%S", &t);
  return buf;
}

std::string Problem(const RunError& e) {
  switch (e.code()) {
    case err::kFileNotFound: return "file not found";
    case err::kDiskFull: return "disk full";
    case err::kPermissionDenied: return "permission denied";
    case err::kPathNotFound: return "path not found";
    default: return e.detail().empty() ? "error " + std::to_string(e.code()) : e.detail();
  }
}

// A bar on the terminal for a pass that takes more than a moment:
//   log.adi [################........................]  42%
// drawn over itself, ended with a line break once the pass is done.
class TerminalBar {
 public:
  TerminalBar(const CommandLine& cl, std::ostream& err, std::string label)
      : on_(cl.errIsTerminal), delayMs_(cl.progressDelayMs), err_(err), label_(std::move(label)),
        start_(std::chrono::steady_clock::now()) {}
  ~TerminalBar() {
    if (shown_ >= 0) err_ << "\n" << std::flush;
  }
  TerminalBar(const TerminalBar&) = delete;
  TerminalBar& operator=(const TerminalBar&) = delete;

  void Show(double done) {
    if (!on_) return;
    const int percent = static_cast<int>(std::clamp(done, 0.0, 1.0) * 100);
    if (percent == shown_) return;
    if (shown_ < 0 && std::chrono::steady_clock::now() - start_ < std::chrono::milliseconds(delayMs_)) return;
    shown_ = percent;
    constexpr int kWidth = 40;
    const int full = percent * kWidth / 100;
    err_ << "\r" << label_ << " [" << std::string(static_cast<size_t>(full), '#')
         << std::string(static_cast<size_t>(kWidth - full), '.') << "] " << std::setw(3) << percent << "%"
         << std::flush;
  }
  std::function<void(double)> Callback() {
    return [this](double d) { Show(d); };
  }

 private:
  bool on_;
  int delayMs_;
  std::ostream& err_;
  std::string label_;
  std::chrono::steady_clock::time_point start_;
  int shown_ = -1;
};

fs::path Target(const CommandLine& cl, const std::string& name) {
  const fs::path p(name);
  return p.is_absolute() ? p : (cl.fileDir.empty() ? cl.workDir : cl.fileDir) / p;
}

int LoadSchedule(const CommandLine& cl, const std::string& file, std::ostream& out, std::ostream& err) {
  try {
    const ScheduleLoad r = LoadScheduleFile(cl.workDir, Target(cl, file));
    // At most 50 skipped lines named: a wrong file would fill the terminal.
    for (const std::string& line : ScheduleLoadReport(Utf8ToCp437(file), r, 50, true)) out << Cp437ToUtf8(line) << "\n";
    if (!r.loaded) {
      // An empty or foreign file must not wipe the season the user has.
      err << "tavorin: no schedule lines in " << file << "; the schedule loaded before is kept\n";
      return 1;
    }
  } catch (const FileProblem& e) {
    err << "tavorin: " << (e.file() == kScheduleFile ? e.file() : file) << ": " << e.problem() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

StartOptions ParseStartOptions(const std::vector<std::string>& args, const char* home, const fs::path& cwd,
                               std::ostream& err) {
  StartOptions o;
  std::string dir = home && *home ? home : "";
  std::string from = "TAVORIN_HOME";
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string* value = a == "--dir" ? &dir : a == "--png" ? &o.pngDir : nullptr;
    if (!value) break;
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      o.exitStatus = Usage(err, a + " needs a folder");
      return o;
    }
    *value = args[++i];
    if (a == "--dir") from = "--dir";
  }
  o.command.assign(args.begin() + static_cast<long>(i), args.end());
  if (!o.pngDir.empty() && !o.command.empty()) {
    o.exitStatus = Usage(err, "--png is for the screen, not for " + o.command[0]);
    return o;
  }
  if (dir.empty()) {
    o.workDir = cwd;
    return o;
  }
  // A folder that is not there is not made: a mistyped name would start a
  // new, empty logbook in it.
  std::error_code ec;
  const fs::path p = fs::absolute(cwd / fs::path(dir), ec).lexically_normal();
  if (ec || !fs::is_directory(p, ec)) {
    err << "tavorin: " << dir << " (" << from << "): " << (fs::exists(p, ec) ? "not a folder" : "no such folder")
        << "\n";
    o.exitStatus = 1;
    return o;
  }
  o.workDir = fs::canonical(p, ec);
  if (ec) o.workDir = p;
  return o;
}

int RunCommandLine(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  const auto& a = cl.args;
  if (a.empty()) return Usage(err, "no subcommand");
  const std::string& cmd = a[0];
  if (cmd == "--help" || cmd == "-h" || cmd == "help") {
    if (a.size() != 1) return Usage(err, "--help takes no arguments");
    out << kUsage;
    return 0;
  }
  if (cmd == "--version" || cmd == "-V") {
    if (a.size() != 1) return Usage(err, "--version takes no arguments");
    out << "tavorin " << cl.versionText << "\n";
    return 0;
  }
  const bool exporting = cmd == "export-adif" || cmd == "export-csv";
  if (!exporting && cmd != "import-adif" && cmd != "schedule")
    return Usage(err, "unknown subcommand \"" + cmd + "\"");

  std::string file;
  bool all = false;
  for (size_t i = 1; i < a.size(); ++i) {
    if (a[i] == "--all" && exporting && !all) {
      all = true;
    } else if (!a[i].empty() && a[i][0] == '-' && a[i] != "-") {
      return Usage(err, "unknown option \"" + a[i] + "\" for " + cmd);
    } else if (file.empty() && !a[i].empty()) {
      file = a[i];
    } else {
      return Usage(err, "too many arguments for " + cmd);
    }
  }
  if (file.empty()) return Usage(err, cmd + " needs a FILE");
  if (cmd == "schedule") return LoadSchedule(cl, file, out, err);
  adif::Form form = adif::Form::Adi;
  if (cmd == "export-adif" && !AdifFormForName(file, form))
    return Usage(err, "the ADIF file name must end in .adi or .adx");

  const fs::path path = Target(cl, file);
  if (exporting) {
    if (const auto own = OwnFileAt(cl.workDir, path)) {
      err << "tavorin: " << file << ": refused: it is " << own->name << ", " << own->what
          << " of Tavorin; nothing is written over it\n";
      return 1;
    }
  } else {
    // A file that cannot be read leaves the folder as it was: no logbook
    // is made for it.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
      err << "tavorin: " << file << ": file not found\n";
      return 1;
    }
  }
  RemoveLeftoverTemporaries(cl.workDir);
  if (exporting && !LogbookFileExists(cl.workDir)) {
    err << "tavorin: no logbook " << kLogbookFile << " in " << cl.workDir.string() << "\n";
    return 1;
  }
  TableStore store;
  const int h = store.FreeHandle();
  if (!OpenLogbookTable(store, cl.workDir, h)) {
    err << "tavorin: the logbook " << kLogbookFile << " in " << cl.workDir.string() << " cannot be opened\n";
    return 1;
  }
  try {
    if (cmd == "import-adif") {
      AdifImportReport r;
      {
        TerminalBar bar(cl, err, file);
        r = ImportAdif(store, h, path, bar.Callback());
      }
      out << file << ": " << r.read << " read, " << r.imported << " imported, " << r.skippedCount << " skipped\n";
      for (const auto& s : r.skipped) out << "  line " << s.line << ": " << s.field << ": " << s.why << "\n";
      if (r.skippedCount > static_cast<long>(r.skipped.size()))
        out << "  ... and " << r.skippedCount - static_cast<long>(r.skipped.size()) << " more\n";
      if (r.read == 0) {
        err << "tavorin: no ADIF records in " << file << "\n";
        return 1;
      }
      return 0;
    }
    FileIo& io = cl.io ? *cl.io : SystemFileIo();
    long n = 0;
    {
      TerminalBar bar(cl, err, file);
      n = cmd == "export-csv"
              ? ExportCsv(store, h, path, all, io, bar.Callback())
              : ExportAdif(store, h, path, form, all, cl.versionText, Timestamp(cl.now), io, bar.Callback());
    }
    out << file << ": " << n << (all ? " reception" : " tagged reception") << (n == 1 ? "" : "s") << " written\n";
    if (n == 0 && !all) out << "  (no reception is tagged; --all writes every reception)\n";
    return 0;
  } catch (const FileProblem& e) {
    err << "tavorin: " << file << ": " << e.problem() << (e.writing() ? "; the file is as it was before" : "") << "\n";
    return 1;
  } catch (const RunError& e) {
    err << "tavorin: " << file << ": " << Problem(e) << "\n";
    return 1;
  }
}

}  // namespace tav
