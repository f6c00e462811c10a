// Handing the terminal to the user's command interpreter and back.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal.h"
#include "platform/terminal_caps.h"

namespace tav {
namespace {

// The banner asks for "EXIT", as the command interpreter of old took it;
// Unix shells know only "exit". A small start-up file gives the shell an
// EXIT of its own, after the user's own start-up file, where the shell
// reads one that we can name.
class ExitWord {
 public:
  ExitWord() {
    char tmpl[] = "/tmp/tavorin-shell-XXXXXX";
    if (!mkdtemp(tmpl)) return;
    dir_ = tmpl;
    const char* define = "EXIT() { exit \"$@\"; }\n";
    Write("env.sh", std::string("if [ -n \"$TAVORIN_USER_ENV\" ]; then . \"$TAVORIN_USER_ENV\"; fi\n") + define);
    Write("bashrc", std::string("if [ -f \"$HOME/.bashrc\" ]; then . \"$HOME/.bashrc\"; fi\n") + define);
    Write(".zshenv", "if [ -f \"$TAVORIN_USER_ZDOTDIR/.zshenv\" ]; then . \"$TAVORIN_USER_ZDOTDIR/.zshenv\"; fi\n");
    Write(".zshrc", std::string("if [ -f \"$TAVORIN_USER_ZDOTDIR/.zshrc\" ]; then . \"$TAVORIN_USER_ZDOTDIR/.zshrc\"; fi\n") +
                        "ZDOTDIR=\"$TAVORIN_USER_ZDOTDIR\"\n" + define);
  }
  ~ExitWord() {
    if (dir_.empty()) return;
    for (const char* f : {"env.sh", "bashrc", ".zshenv", ".zshrc"}) unlink((dir_ + "/" + f).c_str());
    rmdir(dir_.c_str());
  }
  ExitWord(const ExitWord&) = delete;
  ExitWord& operator=(const ExitWord&) = delete;

  // In the child, just before exec: the arguments and environment that make
  // this shell read the file.
  std::vector<std::string> Prepare(const std::string& name) const {
    if (dir_.empty()) return {};
    if (name == "bash") return {"--rcfile", dir_ + "/bashrc"};
    if (name == "zsh") {
      const char* z = std::getenv("ZDOTDIR");
      const char* home = std::getenv("HOME");
      setenv("TAVORIN_USER_ZDOTDIR", z && *z ? z : (home ? home : ""), 1);
      setenv("ZDOTDIR", dir_.c_str(), 1);
      return {};
    }
    if (name == "fish") return {"-C", "function EXIT; exit $argv; end"};
    // sh, dash, ksh, mksh and the like read the file named by ENV.
    if (const char* env = std::getenv("ENV")) setenv("TAVORIN_USER_ENV", env, 1);
    setenv("ENV", (dir_ + "/env.sh").c_str(), 1);
    return {};
  }

 private:
  void Write(const char* name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "w")) {
      std::fputs(text.c_str(), f);
      std::fclose(f);
    }
  }
  std::string dir_;
};

[[noreturn]] void ExecShell(const ExitWord& exitWord) {
  // The child starts with the signal settings a shell expects.
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGTTOU, SIGTTIN, SIGPIPE}) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const char* env = std::getenv("SHELL");
  const std::string shell = env && *env ? env : "/bin/sh";
  const std::string::size_type slash = shell.rfind('/');
  const std::string name = slash == std::string::npos ? shell : shell.substr(slash + 1);
  const std::vector<std::string> extra = exitWord.Prepare(name);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(name.c_str()));
  for (const std::string& a : extra) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(shell.c_str(), argv.data());
  exitWord.Prepare("sh");
  execl("/bin/sh", "sh", static_cast<char*>(nullptr));
  _exit(127);
}

// Runs the shell and waits for it. Ctrl-C in the shell is the shell's
// business, so this process ignores it meanwhile, as system() does.
void RunShellAndWait() {
  struct sigaction ignore {}, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  const ExitWord exitWord;
  const pid_t pid = fork();
  if (pid == 0) ExecShell(exitWord);
  if (pid > 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // A job-control shell may have left another process group in the
  // foreground; take the terminal back without being stopped for it.
  struct sigaction oldTtou{};
  sigaction(SIGTTOU, &ignore, &oldTtou);
  tcsetpgrp(STDIN_FILENO, getpgrp());
  sigaction(SIGTTOU, &oldTtou, nullptr);
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
}

}  // namespace

void TerminalPlatform::RunInteractiveShell(std::string_view banner) {
  if (!active_) return;
  LeaveScreen();
  term::Emit(term::StringCap("clear"));
  term::Emit(Cp437ToUtf8(banner) + "\n");
  RunShellAndWait();
  reset_prog_mode();
  EnterScreen();
}

}  // namespace tav
