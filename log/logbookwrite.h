#pragma once
// Writing to the logbook from a form: a logbook that another program holds
// locked is waited for (the user sees that it is busy and may wait again or
// give up); a write that fails for any other reason keeps the reception in
// UNSAVED.TXT (or, failing that, shows it for the user to copy). A logbook
// that may not be written is no damage: the user is told and the form keeps
// what was typed; any other failure then goes on to the error trap, with
// where the reception went among the error's notes.
#include <filesystem>
#include <functional>

namespace tav {

struct Ui;
struct LogbookSession;

// What a form's writes use: the screen, the logbook with its working
// reception, and the working folder, where a reception that could not be
// written is kept.
struct LogbookWriter {
  Ui& ui;
  LogbookSession& logbook;
  const std::filesystem::path& workDir;

  // A reception saved from the log form. True when the write was done;
  // false when the user gave up waiting for a locked logbook or the logbook
  // may not be written (nothing was written, the form keeps what was typed).
  bool Save(const std::function<void()>& write) const;
  // A change to a record from a browsing form (a tag, a mark, a deletion). A
  // logbook that may not be written gets an alert saying so, and false:
  // nothing changed and the form goes on. Other failures go on to the error
  // trap.
  bool Change(const std::function<void()>& write) const;
};


}  // namespace tav
