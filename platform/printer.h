#pragma once
// The printer. No listener has a parallel port any more: printed text goes
// to the system's print spooler (CUPS `lp` to the default destination, as
// UTF-8 text), unless TAVORIN_PRINTER names another place:
//   a path      appends to that file;
//   |command    pipes each document into that command (split into words,
//               run without a command interpreter).
#include <string>
#include <string_view>
#include <vector>

namespace tav {

struct PrinterSetting {
  enum class Kind { Spooler, File, Command } kind = Kind::Spooler;
  std::string path;                  // File
  std::vector<std::string> command;  // Command: program and arguments
};

// The setting for a TAVORIN_PRINTER value (null or empty: the spooler).
PrinterSetting PrinterSettingFrom(const char* value);

// The spooler's default destination when lpstat reports one that is enabled
// and accepting jobs; empty otherwise.
std::string ReadySpoolerDestination();

// One printer: a document is written piece by piece and handed over as a
// whole at its end, so the spooler gets one job per document. A file is
// written at once, as a printer port would be.
class Printer {
 public:
  explicit Printer(PrinterSetting setting) : setting_(std::move(setting)) {}

  // The status test: the spooler has a ready default destination, the file
  // can be written, the command exists.
  bool Ready();
  // Code page 437 bytes; false (nothing taken) when the printer is not
  // ready as the document starts, or a file write fails.
  bool Write(std::string_view bytes);
  // Hands the document over; false when it was not taken, in which case it
  // is kept for another try.
  bool EndJob();
  // Forgets a document that is not to be printed after all.
  void DropJob() { job_.clear(), open_ = false; }
  // The file printed to, empty for the spooler or a command.
  std::string File() const { return setting_.kind == PrinterSetting::Kind::File ? setting_.path : std::string(); }

 private:
  bool Submit();
  PrinterSetting setting_;
  std::string job_;  // UTF-8 text of the document so far
  bool open_ = false;
};

}  // namespace tav
