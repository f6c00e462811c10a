#pragma once
// A private CUPS scheduler for tests of the real print path: its own
// configuration and spool in a temporary directory, listening on 127.0.0.1
// only, with one cups-pdf queue as the default destination. CUPS_SERVER
// points the lp tools at it while the rig lives; the scheduler is stopped
// and the queue's cups-pdf settings removed when it goes.
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/subprocess.h"
#include "tests/support/harness.h"

namespace tav::test {

class CupsRig {
 public:
  // Why the rig cannot run here, or empty when it can: cups-pdf writes its
  // files as the job's owner and so must run as root.
  static std::string Unavailable() {
    if (geteuid() != 0) return "a private CUPS scheduler with cups-pdf needs root";
    return "";
  }

  CupsRig() : queue_("tavtest" + std::to_string(getpid())) {
    namespace fs = std::filesystem;
    const fs::path root = dir_.path();
    for (const char* d : {"etc", "spool", "cache", "state", "log", "out"}) fs::create_directory(root / d);
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    port_ = FreePort();
    std::ofstream(root / "etc/cupsd.conf") << "Listen 127.0.0.1:" << port_ << "\n"
                                           << "LogLevel info\nBrowsing Off\nDefaultAuthType None\nWebInterface No\n"
                                           << "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
                                           << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                           << "</Policy>\n";
    std::ofstream(root / "etc/cups-files.conf") << "ServerRoot " << (root / "etc").string() << "\n"
                                                << "RequestRoot " << (root / "spool").string() << "\n"
                                                << "CacheDir " << (root / "cache").string() << "\n"
                                                << "StateDir " << (root / "state").string() << "\n"
                                                << "ErrorLog " << (root / "log/error_log").string() << "\n"
                                                << "AccessLog " << (root / "log/access_log").string() << "\n"
                                                << "PageLog " << (root / "log/page_log").string() << "\n"
                                                << "SystemGroup root\n";
    // cups-pdf reads the settings of queue Q from its fixed place.
    pdfConf_ = "/etc/cups/cups-pdf-" + queue_ + ".conf";
    std::ofstream(pdfConf_) << "Out " << (root / "out").string() << "\nAnonDirName " << (root / "out").string()
                            << "\nLog " << (root / "log").string() << "\n";

    server_.emplace("CUPS_SERVER", "127.0.0.1:" + std::to_string(port_));

    pid_ = fork();
    if (pid_ == 0) {
      const std::string conf = (root / "etc/cupsd.conf").string(), files = (root / "etc/cups-files.conf").string();
      execlp("cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 200 && !Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ready_ = Running() && Run({"lpadmin", "-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P",
                               "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"}) &&
             Run({"lpadmin", "-d", queue_});
  }

  ~CupsRig() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    std::filesystem::remove(pdfConf_, ec);
  }

  bool ready() const { return ready_; }
  const std::string& queue() const { return queue_; }
  bool Run(const std::vector<std::string>& argv) {
    const ProgramRun r = RunProgram(argv, "", false);
    return r.started && r.exitCode == 0;
  }

  // The text of the next PDF the queue writes (pdftotext -layout), waiting
  // up to a minute for the job to finish; empty when none came.
  std::string NextPdfText() {
    namespace fs = std::filesystem;
    for (int i = 0; i < 600; ++i) {
      for (const auto& e : fs::directory_iterator(dir_.path() / "out")) {
        if (e.path().extension() != ".pdf" || seen_.count(e.path().string())) continue;
        if (!JobsDone()) break;
        seen_.insert(e.path().string());
        const ProgramRun text = RunProgram({"pdftotext", "-layout", e.path().string(), "-"}, "", true);
        return text.output;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
  }

  std::string ErrorLog() {
    std::string text;
    ReadWholeFile(dir_.path() / "log/error_log", text);
    return text;
  }

 private:
  static int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
  }
  bool Running() {
    const ProgramRun r = RunProgram({"lpstat", "-r"}, "", true, {"LC_ALL=C"});
    return r.started && r.output.find("scheduler is running") != std::string::npos;
  }
  bool JobsDone() {
    const ProgramRun r = RunProgram({"lpstat", "-o", queue_}, "", true, {"LC_ALL=C"});
    return r.started && r.output.empty();
  }

  TempDir dir_;
  std::string queue_;
  std::string pdfConf_;
  int port_ = 0;
  pid_t pid_ = -1;
  bool ready_ = false;
  std::optional<EnvGuard> server_;
  std::set<std::string> seen_;
};

// CUPS's text filter embeds its font without a map back to characters, so
// pdftotext gives one stand-in character per distinct glyph, and the first
// glyph of a document comes out as a blank. A document printed with a key
// line first -- a character it never uses, then every character it does
// use -- is read back through that line. Blank runs and empty lines do not
// survive the layout, so the text comes back with blanks collapsed and
// empty lines dropped (see Condensed).
constexpr const char* kKeyLead = "~";

inline std::vector<std::string> CodePoints(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Blank runs made one blank, lines trimmed, empty lines dropped.
inline std::string Condensed(const std::string& text) {
  std::string out, line;
  auto flush = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) out += line + "\n";
    line.clear();
  };
  for (char c : text) {
    if (c == '\n') flush();
    else if (c == ' ' || c == '\f' || c == '\t') {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  flush();
  return out;
}

// The key line for a UTF-8 text that does not use kKeyLead.
inline std::string KeyLineFor(const std::string& utf8) {
  std::string out = kKeyLead;
  std::set<std::string> seen;
  for (const std::string& cp : CodePoints(utf8)) {
    if (cp == " " || cp == "\n" || seen.count(cp)) continue;
    seen.insert(cp);
    out += cp;
  }
  return out;
}

// The text after the key line, condensed.
inline std::string DecodeWithKeyLine(const std::string& pdfText, const std::string& keyLine) {
  const std::string condensed = Condensed(pdfText);
  const size_t firstEnd = condensed.find('\n');
  if (firstEnd == std::string::npos) return "";
  const std::vector<std::string> coded = CodePoints(condensed.substr(0, firstEnd));
  const std::vector<std::string> real = CodePoints(keyLine.substr(1));
  std::map<std::string, std::string> key;
  for (size_t i = 0; i < coded.size() && i < real.size(); ++i) key[coded[i]] = real[i];
  std::string out;
  for (const std::string& cp : CodePoints(condensed.substr(firstEnd + 1)))
    out += cp == " " || cp == "\n" ? cp : key.count(cp) ? key[cp] : "?";
  return out;
}

}  // namespace tav::test
