#include "log/logbookwrite.h"

#include "log/unsaved.h"
#include "state/state.h"
#include "util/basic.h"
#include "util/runerror.h"

namespace tav {
namespace {

// How long one round of waiting for a locked logbook lasts before the user
// is asked whether to wait again.
constexpr long long kWaitRoundMs = 30000;
constexpr int kPollMs = 250;
// Above the log form (window 1) and the alerts it may have shown.
constexpr int kBusyWindow = 17;

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

void KeepUnsaved(State& s) {
  const LocalTime t = s.plat.Now();
  const std::string header = "Created using Tavorin " + s.versionText + ", on the " + Two(t.month) + "-" + Two(t.day) +
                             "-" + std::to_string(t.year) + " at " + Two(t.hour) + ":" + Two(t.minute) + ":" +
                             Two(t.second) + ".";
  s.trapNotes.push_back(AppendUnsaved(s.workDir, s.work, header)
                            ? "The reception being saved was not lost: it is in UNSAVED.TXT."
                            : "The reception being saved could not be kept in UNSAVED.TXT.");
}

// One round of tries while the logbook stays locked, with a window that
// says so; true once the write went through.
bool WaitRound(State& s, const std::function<void()>& write) {
  const int win = kBusyWindow;
  OpenWindow(s.ui, win,
             {.rows = {10, 13}, .cols = {18, 61}, .text = {15, 1}, .frame = {14, 1}, .modal = true,
              .border = Border::Double});
  PrintAt(s.ui, 1, 2, -1, "The logbook is busy: another program is");
  PrintAt(s.ui, 2, 2, -1, "using it. Waiting for it to finish...");
  bool done = false;
  for (long long waited = 0;; waited += kPollMs) {
    PrintAt(s.ui, 4, 2, -1, "Waited " + std::to_string(waited / 1000) + " of " + std::to_string(kWaitRoundMs / 1000) +
                               " seconds.  ");
    s.plat.Present(true);
    if (waited >= kWaitRoundMs) break;
    s.plat.Sleep(kPollMs);
    CheckTimer(s.ui);
    try {
      write();
      done = true;
      break;
    } catch (const RunError& e) {
      if (e.code() != err::kFileLocked) {
        CloseWindow(s.ui, win);
        throw;
      }
    }
  }
  CloseWindow(s.ui, win);
  return done;
}

}  // namespace

bool WriteToLogbook(State& s, const std::function<void()>& write) {
  // The waiting is done here, where the user can see it, not inside the store.
  s.store.SetBusyTimeout(0);
  struct Restore {
    TableStore& store;
    ~Restore() { store.SetBusyTimeout(2000); }
  } restore{s.store};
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
  } catch (const RunError&) {
    KeepUnsaved(s);
    throw;
  }
}

}  // namespace tav
