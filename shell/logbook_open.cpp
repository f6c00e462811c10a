#include "shell/logbook_open.h"

#include <memory>
#include <optional>

#include "ui/dialog.h"
#include "ui/progressbar.h"
#include "util/runerror.h"

namespace tav {

void OpenLogbook(State& s) {
  std::optional<Window> creating;
  if (!LogbookFileExists(s.workDir)) {
    creating.emplace(s.ui, WindowSpec{.rows = {10, 13}, .cols = {15, 40}, .text = {15, 4}, .frame = {14, 4},
                                      .modal = true, .border = Border::Double});
    creating->MoveTo(2, 1);
    creating->Print("    One Moment while", PrintMode::Centre);
    creating->Print(" creating DataBase File", PrintMode::Centre);
    ShowScreen(s.ui);
  }
  if (s.logbook.handle && s.logbook.store.IsOpen(s.logbook.handle)) s.logbook.store.CloseTable(s.logbook.handle);
  try {
    s.logbook.handle = s.logbook.store.FreeHandle();
  } catch (const RunError&) {
    s.logbook.handle = 1;
  }
  // A logbook of an older installation is converted once, which takes a
  // while on a large one: the bar shows how far it is.
  std::unique_ptr<ProgressBar> bar;
  if (!creating && LogbookNeedsConversion(s.workDir))
    bar = std::make_unique<ProgressBar>(s.ui, "Converting the logbook, once only");
  OpenLogbookTable(s.logbook.store, s.workDir, s.logbook.handle, [&](double done) {
    if (bar) bar->Show(done);
  });
}

void CloseLogbook(State& s) {
  if (s.logbook.handle && s.logbook.store.IsOpen(s.logbook.handle)) s.logbook.store.CloseTable(s.logbook.handle);
}

}  // namespace tav
