#pragma once
// The program-wide error trap. A printer that is not ready may be retried;
// any other error closes the files, repairs and compacts the logbook,
// shows the error screen and ends the program.
#include <exception>
#include <string>

#include "state/state.h"

namespace tav {

// Thrown once the trap has shown its screen: the program ends. The report
// is the error line of that screen (and what the repair found), to be shown
// again once the terminal is given back.
class ProgramEnded : public RunEnded {
 public:
  explicit ProgramEnded(std::string report = {}) : report_(std::move(report)) {}
  const char* what() const noexcept override { return "program ended by the error trap"; }
  const std::string& report() const { return report_; }

 private:
  std::string report_;
};

// The text for an error number from ERRCHK.DAT, "Error Unknown!" when the
// file has none (at most 64 entries are read).
std::string ErrorMessage(State& s, int code);

// True when the interrupted operation should be tried again (the printer
// case answered "YES"); otherwise ends the program with ProgramEnded. notes
// are the error's own lines for the screen (RunError::notes).
bool HandleError(State& s, int code, const std::vector<std::string>& notes = {});

// Sends bytes to the printer; while it is not ready the trap asks whether
// to go on, and the write is tried again where it stopped.
void PrinterPrint(State& s, std::string_view bytes);

// Ends the printed document, handing it to the print spooler; while it is
// not taken the trap asks whether to go on, and the hand-over is tried again.
void PrinterFinish(State& s);

}  // namespace tav
