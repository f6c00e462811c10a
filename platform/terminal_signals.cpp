#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tav::term {
namespace {

// Signal handlers reach only static storage, so this is where the terminal
// backend keeps what they need. One terminal backend exists at a time.
struct Shared {
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t owned = 0;  // restore on a signal or at exit
  int wake[2] = {-1, -1};
  int ttyFd = -1;
  termios saved{};
  char restore[1024] = {};
  size_t restoreLen = 0;
  bool atexitDone = false;
  bool resizeInstalled = false;
  bool endingInstalled = false;
  struct sigaction oldWinch {};
};
Shared shared;

// Every signal that ends the program by default and can be caught: the
// terminal is given back before it ends. (Ctrl-C and Ctrl-\ are keys in raw
// mode, so SIGINT and SIGQUIT come only from another process.)
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE, SIGALRM,   SIGUSR1,
                                  SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSEGV, SIGBUS,
                                  SIGFPE,  SIGILL,  SIGABRT, SIGSYS,  SIGTRAP};
struct sigaction oldEnding[sizeof kEndingSignals / sizeof kEndingSignals[0]];

void Wake() {
  if (shared.wake[1] >= 0) {
    const int saved = errno;
    const char b = 1;
    [[maybe_unused]] ssize_t n = write(shared.wake[1], &b, 1);
    errno = saved;
  }
}

void OnResize(int) {
  shared.resized = 1;
  Wake();
}

void OnEnding(int sig) {
  RestoreTerminalNow();
  signal(sig, SIG_DFL);
  raise(sig);  // delivered when the handler returns
}

void AtExit() { RestoreTerminalNow(); }

void EnsureWakePipe() {
  if (shared.wake[0] >= 0) return;
  if (pipe2(shared.wake, O_CLOEXEC | O_NONBLOCK) != 0) shared.wake[0] = shared.wake[1] = -1;
}

}  // namespace

void InstallResizeHandler() {
  EnsureWakePipe();
  if (shared.resizeInstalled) return;
  struct sigaction sa {};
  sa.sa_handler = OnResize;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, &shared.oldWinch);
  shared.resizeInstalled = true;
}

void InstallSignalHandlers(int ttyFd, const termios& saved, const std::string& restoreSequence) {
  InstallResizeHandler();
  shared.ttyFd = ttyFd;
  shared.saved = saved;
  shared.restoreLen = std::min(restoreSequence.size(), sizeof shared.restore);
  std::memcpy(shared.restore, restoreSequence.data(), shared.restoreLen);
  struct sigaction sa {};
  sa.sa_handler = OnEnding;
  sigemptyset(&sa.sa_mask);
  for (size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i)
    sigaction(kEndingSignals[i], &sa, &oldEnding[i]);
  if (!shared.atexitDone) shared.atexitDone = std::atexit(AtExit) == 0;
  shared.endingInstalled = true;
  shared.owned = 1;
}

void RemoveSignalHandlers() {
  shared.owned = 0;
  if (shared.endingInstalled) {
    shared.endingInstalled = false;
    for (size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i)
      sigaction(kEndingSignals[i], &oldEnding[i], nullptr);
  }
  if (shared.resizeInstalled) {
    sigaction(SIGWINCH, &shared.oldWinch, nullptr);
    shared.resizeInstalled = false;
  }
}

bool TakeResize() {
  if (!shared.resized) return false;
  shared.resized = 0;
  return true;
}

int WakeFd() { return shared.wake[0]; }

void DrainWake() {
  char buf[64];
  while (shared.wake[0] >= 0 && read(shared.wake[0], buf, sizeof buf) > 0) {
  }
}

void RestoreTerminalNow() {
  if (!shared.owned) return;
  shared.owned = 0;
  size_t done = 0;
  while (done < shared.restoreLen) {
    const ssize_t n = write(shared.ttyFd, shared.restore + done, shared.restoreLen - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  tcsetattr(shared.ttyFd, TCSANOW, &shared.saved);
}

}  // namespace tav::term
