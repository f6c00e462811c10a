#pragma once
// A detached tmux session on a private server for driving a full-screen
// program: send keys, read the rendered screen, query the pane's state.
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tav::test {

inline std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline std::string RunCommand(const std::string& cmd, int* status = nullptr) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int st = pclose(p);
    if (status) *status = st;
  }
  return out;
}

inline bool TmuxAvailable() {
  int status = -1;
  RunCommand("tmux -V >/dev/null 2>&1", &status);
  return status == 0;
}

class TmuxSession {
 public:
  static constexpr const char* kExitMark = "TAVTEST-EXIT:";

  // Starts command (a shell command line) in an 80 x 25 pane by default. A
  // shell around it prints its exit status afterwards and keeps the pane
  // open, so that the terminal's final modes can be read (tmux hides the
  // cursor of a dead pane, and is slow to notice that its process ended).
  explicit TmuxSession(const std::string& command, int cols = 80, int rows = 25)
      : socket_("tavtest-" + std::to_string(getpid()) + "-" + std::to_string(++Counter())) {
    Tmux("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
         " -s t 'sleep 600' \\; set-option -g remain-on-exit on \\; respawn-pane -k -t t " +
         ShellQuote(command + "; echo " + kExitMark + "$?; exec sleep 600"));
  }
  ~TmuxSession() { Tmux("kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  std::string Tmux(const std::string& args) const {
    return RunCommand("tmux -L " + socket_ + " " + args + " 2>/dev/null");
  }

  // The pane's rows as UTF-8 text, trailing blanks kept as tmux gives them.
  std::vector<std::string> Rows(bool escapes = false) const {
    std::vector<std::string> rows;
    std::istringstream in(Tmux(std::string("capture-pane -p -N ") + (escapes ? "-e " : "") + "-t t"));
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
  }
  std::string Row(int row, bool escapes = false) const {
    const auto rows = Rows(escapes);
    return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string();
  }
  std::string Screen() const {
    std::string s;
    for (const auto& r : Rows()) s += r + "\n";
    return s;
  }
  std::string Display(const std::string& format) const {
    std::string s = Tmux("display-message -p -t t " + ShellQuote(format));
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }

  // Keys by tmux's names ("F10", "C-x", "Enter", "M-l"), space separated.
  void Keys(const std::string& names) const { Tmux("send-keys -t t " + names); }
  void Literal(const std::string& text) const { Tmux("send-keys -t t -l " + ShellQuote(text)); }
  void Resize(int cols, int rows) const {
    Tmux("resize-window -t t -x " + std::to_string(cols) + " -y " + std::to_string(rows));
  }

  // Polls cond every 20 ms until it holds or the deadline passes.
  static bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (cond()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  bool WaitForText(const std::string& text, int timeoutMs = 10000) const {
    return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, timeoutMs);
  }
  bool WaitForRow(int row, const std::string& text, int timeoutMs = 10000) const {
    return WaitUntil([&] { return Row(row).find(text) != std::string::npos; }, timeoutMs);
  }
  // The command's exit status (128 + n after signal n), -1 when it has not
  // ended within the time.
  int WaitForExit(int timeoutMs = 10000) const {
    std::string screen;
    if (!WaitUntil([&] { return (screen = Screen()).find(kExitMark) != std::string::npos; }, timeoutMs)) return -1;
    return std::atoi(screen.c_str() + screen.find(kExitMark) + std::string(kExitMark).size());
  }

 private:
  static int& Counter() {
    static int n = 0;
    return n;
  }
  std::string socket_;
};

}  // namespace tav::test
