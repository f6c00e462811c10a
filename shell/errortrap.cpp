/*
 * Looks up error texts in ERRCHK.DAT and runs the program-wide error trap. HandleError returns at
 * once for a locked logbook (false) or for a printer fault the user chose to go on from (true).
 * Every other case stops the clock, closes the files, repairs and compacts the logbook where that
 * is allowed, prints a report, waits for a key and throws ProgramEnded with the report text.
 * PrinterPrint and PrinterFinish repeat their platform call through HandleError until it succeeds
 * or the trap ends the program.
 */
#include "shell/errortrap.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/files.h"
#include "store/maintenance.h"
#include "ui/console.h"
#include "util/listfile.h"
#include "util/runerror.h"

namespace tav {
namespace {

// "20261213-025012": when a damaged file was put aside.
std::string FileStamp(const LocalTime& t) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

void WaitForAnyKey(State& s) {
  RunLoop(s.ui, [](const Input& in) { return in.kind != Input::Kind::Key; }, {.timers = false, .idleMs = 1000});
}

}  // namespace

std::string ErrorMessage(State& s, int code) {
  try {
    FieldReader reader = OpenFieldFile(DataFile(s.workDir, "ERRCHK.DAT"));
    // Entries are read as number-then-text pairs; the number is truncated to an int before
    // comparing, so 12.0 matches code 12. Reading stops after 64 pairs or at the end of the file,
    // and the first matching pair wins.
    for (int n = 0; n < 64 && !reader.AtEnd(); ++n) {
      const double number = reader.NextNumber();
      const std::string text = reader.NextText();
      if (static_cast<int>(number) == code) return text;
    }
  } catch (const RunError&) {
    // A missing or short file leaves the message unknown.
  }
  return "Error Unknown!";
}

bool HandleError(State& s, int code, const std::vector<std::string>& notes) {
  std::string message = ErrorMessage(s, code);
  // Returning false here means a caller that retries on true, like the printer loops, does not
  // retry a locked file.
  if (code == err::kFileLocked) {
    // Another program holds the logbook for a moment: nothing is damaged,
    // the command stops and the program goes on.
    ShowAlert(s.ui, {.text = "  The logbook is locked by another|  program, so this command stopped.||  Try again "
                             "in a moment.|",
                     .rows = {7, 13},
                     .cols = {18, 58},
                     .buttons = {"OK"},
                     .colors = {15, 4}});
    return false;
  }
  if (code == err::kDeviceFault) {
    const int answer = ShowAlert(s.ui, {.text = "               ERROR!!||  Your Printer is NOT READY. Continue ?",
                                        .rows = {7, 12},
                                        .cols = {16, 55},
                                        .buttons = {"NO", "YES"},
                                        .colors = {0, 3}});
    // Answer 2 is the second button, "YES". Any other answer falls through to the full error
    // screen, with the message replaced by "Device fault".
    if (answer == 2) return true;
    message = "Device fault";
  }
  // The clock is stopped so its tick does not redraw over the console text, and the files are
  // closed before the logbook file is repaired and compacted below.
  StopTimer(s.ui);
  s.logbook.store.CloseAll();
  Console out(s.ui, MakeAttr(7, 0));
  s.plat.cursorVisible = false;
  out.Line("ERROR!");
  out.Line("");
  out.Line("Repair DataBase Files");
  const std::filesystem::path logbook = ResolveFile(s.workDir, kLogbookFile);
  // Another program's file under the logbook's name is not ours to change.
  const bool foreign = LogbookFileExists(s.workDir) && IsForeignDatabase(logbook, kLogbookTable);
  // A logbook that may not be written is not damaged for that: it is
  // neither repaired nor called damaged.
  const bool writable = s.plat.files->Access(logbook, W_OK) == 0 && s.plat.files->Access(s.workDir, W_OK) == 0 &&
                        code != err::kPermissionDenied;
  // The logbook is touched only if it exists, is not foreign, and both it and the folder are
  // writable; a kPermissionDenied code skips repair even when Access succeeds.
  const bool logbookThere = LogbookFileExists(s.workDir) && !foreign && writable;
  RepairResult repair;
  if (logbookThere) repair = RepairDatabase(logbook, FileStamp(s.plat.Now()));
  out.Line("Packing Database Files");
  if (logbookThere) CompactDatabase(logbook);
  out.Line("");
  std::vector<std::string> report = {"Error : #" + std::to_string(code) + "   Message :" + message};
  report.insert(report.end(), notes.begin(), notes.end());
  const std::string name = logbook.filename().string();
  // Only the first matching case is reported: a rebuild outranks an unwritable file, which
  // outranks a foreign one.
  if (repair.rebuilt) {
    report.push_back("The logbook " + name + " was damaged: " + std::to_string(repair.rowsSaved) +
                     " receptions were saved.");
    report.push_back("The damaged file is kept as " + repair.keptAs.filename().string() + ".");
  } else if (!writable && LogbookFileExists(s.workDir) && !foreign) {
    report.push_back("The logbook " + name + " cannot be written here; it is left as it is.");
  } else if (foreign) {
    report.push_back(name + " is another program's database, not a logbook; it is left as it is.");
  } else if (logbookThere && (repair.damaged || (code == err::kDatabaseNeedsRepair && !repair.ok))) {
    report.push_back("The logbook " + name + " is damaged and could not be rebuilt; it is left as it is.");
  }
  // The same lines are gathered, each ending in a newline, so that ProgramEnded can carry them out
  // after the screen is gone.
  std::string reportText;
  for (const std::string& line : report) {
    out.Line(line);
    reportText += line + "\n";
  }
  out.Line("");
  out.Line("Try to restart Tavorin. If the problem continues.");
  out.Line("Please report this error to the author of this program.");
  s.plat.Beep();
  out.Line("");
  out.Line("Press AnyKey To Continue.");
  // Timers stay off while waiting, so the clock cannot draw over the screen; the loop ends on the
  // first key.
  WaitForAnyKey(s);
  s.logbook.store.CloseAll();
  throw ProgramEnded(reportText);
}

void PrinterPrint(State& s, std::string_view bytes) {
  while (!s.plat.PrinterWrite(bytes)) HandleError(s, err::kDeviceFault);
}

void PrinterFinish(State& s) {
  while (!s.plat.PrinterEndJob()) HandleError(s, err::kDeviceFault);
}

}  // namespace tav
