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
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal.h"
#include "platform/terminal_caps.h"

namespace tav {
namespace {

[[noreturn]] void ExecShell() {
  // The child starts with the signal settings a shell expects.
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGTTOU, SIGTTIN, SIGPIPE}) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const char* env = std::getenv("SHELL");
  const std::string shell = env && *env ? env : "/bin/sh";
  const std::string::size_type slash = shell.rfind('/');
  const std::string name = slash == std::string::npos ? shell : shell.substr(slash + 1);
  execl(shell.c_str(), name.c_str(), static_cast<char*>(nullptr));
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
  const pid_t pid = fork();
  if (pid == 0) ExecShell();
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
