#pragma once
// Signals for the terminal backend. A window size change only sets a flag
// and wakes the input wait; the screen is redrawn outside the handler.
// Every signal that would end the program and can be caught (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT, SIGPIPE, the fatal ones...) gives the terminal
// back first (mouse reporting off, cursor and attributes reset, main screen,
// saved line settings) and then ends the program as the signal would. Normal exit does the same, in
// case the program ends without destroying the terminal backend.
#include <termios.h>

#include <string>

namespace tav::term {

// The sequence that resets the terminal and the line settings to put back.
void InstallSignalHandlers(int ttyFd, const termios& saved, const std::string& restoreSequence);
// Puts the previous handlers back; the program no longer owns the terminal.
void RemoveSignalHandlers();

// The SIGWINCH handler itself; installed before curses starts so that curses
// does not install its own.
void InstallResizeHandler();

// True once after each size change.
bool TakeResize();
// Readable after a signal; poll it beside the input.
int WakeFd();
void DrainWake();

// Async-signal-safe: writes the restore sequence and puts the saved line
// settings back. Does nothing when the handlers are not installed.
void RestoreTerminalNow();

}  // namespace tav::term
