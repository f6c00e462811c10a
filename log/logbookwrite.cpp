#include "log/logbookwrite.h"

#include <optional>

#include "log/unsaved.h"
#include "platform/files.h"
#include "ui/dialog.h"
#include "ui/notice.h"
#include "state/state.h"
#include "util/basic.h"
#include "util/runerror.h"

namespace tav {
namespace {

// How long one round of waiting for a locked logbook lasts before the user
// is asked whether to wait again.
constexpr long long kWaitRoundMs = 30000;
constexpr int kPollMs = 250;

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The reception on screen, for the user to copy, when no file could take it.
void ShowReceptionToCopy(const LogbookWriter& s) {
  std::vector<std::string> lines = {"No file could take the reception being saved.", "Please copy it before going on:",
                                    ""};
  for (const std::string& line : SmallLayoutLines(s.logbook.work))
    if (!TrimRight(line).empty()) lines.push_back(TrimRight(line));
  ShowNotice(s.ui, lines, {15, 4});
}

// Keeps the reception that could not be written; where it went, as the
// user is to be told, or nullopt when it was shown on screen instead.
std::optional<std::string> KeepAside(const LogbookWriter& s) {
  const LocalTime t = s.ui.plat.Now();
  const std::string header = std::string("Created using Tavorin ") + kVersionText + ", on the " + Two(t.month) + "-" + Two(t.day) +
                             "-" + std::to_string(t.year) + " at " + Two(t.hour) + ":" + Two(t.minute) + ":" +
                             Two(t.second) + ".";
  const auto kept = KeepUnsaved(s.workDir, s.logbook.work, header, *s.ui.plat.files);
  if (!kept) {
    ShowReceptionToCopy(s);
    return std::nullopt;
  }
  std::error_code ec;
  return std::filesystem::equivalent(kept->parent_path(), s.workDir, ec) ? kept->filename().string() : kept->string();
}

// One round of tries while the logbook stays locked, with a window that
// says so; true once the write went through.
bool WaitRound(const LogbookWriter& s, const std::function<void()>& write) {
  Window busy(s.ui, {.rows = {10, 13}, .cols = {18, 61}, .text = {15, 1}, .frame = {14, 1}, .modal = true,
                     .border = Border::Double});
  busy.Print(1, 2, "The logbook is busy: another program is", PrintMode::CutStay);
  busy.Print(2, 2, "using it. Waiting for it to finish...", PrintMode::CutStay);
  for (long long waited = 0;; waited += kPollMs) {
    busy.Print(4, 2,
               "Waited " + std::to_string(waited / 1000) + " of " + std::to_string(kWaitRoundMs / 1000) + " seconds.  ",
               PrintMode::CutStay);
    ShowScreen(s.ui);
    if (waited >= kWaitRoundMs) return false;
    s.ui.plat.Sleep(kPollMs);
    CheckTimer(s.ui);
    try {
      write();
      return true;
    } catch (const RunError& e) {
      if (e.code() != err::kFileLocked) throw;
    }
  }
}

// Why the logbook may not be written, in the user's words.
std::string WhyNotWritable(const LogbookWriter& s) {
  std::string why = s.logbook.store.IsOpen(s.logbook.handle) ? s.logbook.store.WriteProblem(s.logbook.handle) : "";
  return why.empty() ? "permission denied" : why;
}

std::string LogbookName(const LogbookWriter& s) { return ResolveFile(s.workDir, kLogbookFile).filename().string(); }

}  // namespace


bool LogbookWriter::Change(const std::function<void()>& write) const {
  const LogbookWriter& s = *this;
  try {
    write();
    return true;
  } catch (const RunError& e) {
    if (e.code() != err::kPermissionDenied) throw;
  }
  ShowNotice(s.ui, {"The logbook " + LogbookName(s) + " cannot be changed:", WhyNotWritable(s) + ".", "",
                    "Nothing was changed."},
             {15, 4});
  return false;
}

bool LogbookWriter::Save(const std::function<void()>& write) const {
  const LogbookWriter& s = *this;
  // The waiting is done here, where the user can see it, not inside the store.
  s.logbook.store.SetBusyTimeout(0);
  struct Restore {
    TableStore& store;
    ~Restore() { store.SetBusyTimeout(2000); }
  } restore{s.logbook.store};
  try {
    try {
      write();
      return true;
    } catch (const RunError& e) {
      if (e.code() != err::kFileLocked) throw;
    }
    for (;;) {
      if (WaitRound(s, write)) return true;
      const int answer = ShowAlert(s.ui, {.text = "  The logbook is still locked by another|  program. Wait for it "
                                                  "again, or give up|  and keep the reception in the form?|",
                                          .rows = {8, 14},
                                          .cols = {16, 60},
                                          .buttons = {"WAIT", "GIVE UP"},
                                          .colors = {15, 4}});
      if (answer != 1) return false;
    }
  } catch (RunError& e) {
    const auto kept = KeepAside(s);
    if (e.code() == err::kPermissionDenied) {
      // The logbook may not be written here: nothing is damaged, and the
      // form keeps what was typed.
      std::vector<std::string> lines = {"The logbook " + LogbookName(s) + " cannot be written:",
                                        WhyNotWritable(s) + "."};
      if (kept) lines.insert(lines.end(), {"", "The reception was kept in", *kept + "."});
      ShowNotice(s.ui, lines, {15, 4});
      return false;
    }
    if (kept) {
      const bool here = kept->find('/') == std::string::npos;
      e.AddNote("The reception being saved was not lost: it is in" + (here ? " " + *kept + "." : ""));
      if (!here) e.AddNote("  " + *kept + ".");
    } else {
      e.AddNote("The reception being saved could not be kept in a file; it was shown on screen.");
    }
    throw;
  }
}

}  // namespace tav
