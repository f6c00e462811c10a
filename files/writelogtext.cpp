// The text listing with its progress window and messages, shared by the
// text export and printing; the file names the dialogs accept.
#include "files/filesforms.h"
#include "files/progress.h"
#include "platform/files.h"
#include "state/ownfiles.h"
#include "search/startsearch.h"
#include "util/basic.h"
#include "util/datetime.h"
#include "util/runerror.h"

namespace tav {

namespace fs = std::filesystem;

bool AcceptExportName(Ui& ui, const std::filesystem::path& workDir, const std::string& name) {
  if (!IsPlainFileName(name)) {
    ShowIncorrectFileName(ui);
    return false;
  }
  return !RefuseOwnFile(ui, workDir, Trim(name));
}

bool IsPlainFileName(const std::string& name) {
  return IsValidFileName(name) && name.find_first_of("/\\") == std::string::npos && Trim(name) != "." &&
         Trim(name) != "..";
}

void ShowIncorrectFileName(Ui& ui) {
  ShowAlert(ui, {.style = PrintMode::Cut, .text = "           Warning||   Incorrect file format.|", .rows = {7, 11},
                 .cols = {16, 45}, .colors = {0, 4}});
}

ProgressWindow::ProgressWindow(Ui& ui, int lastRow)
    : Window(ui, {.rows = {10, lastRow}, .cols = {8, 25}, .text = {20, 10}, .frame = {0, 10}, .highlight = 12,
                  .border = Border::Double}) {}

void ProgressWindow::Percent(long long done, long long total) {
  const int percent = static_cast<int>(done * 100 / total);
  if (percent == shown_) return;
  shown_ = percent;
  Print(3, 6, NumText(percent) + "%", PrintMode::CutStay);
  Breathe(ui_);
}

long WriteLogText(const TextListing& listing, LogLayout layout, const std::string& destination,
                  const ErrorTrap* printer) {
  Ui& ui = listing.ui;
  Platform& plat = ui.plat;
  LogbookSession& logbook = listing.logbook;
  const int h = logbook.handle;
  const bool printing = printer != nullptr;
  const std::string header = LogHeaderLine(listing.versionText, plat.Now());
  long steps = 0;
  auto breathe = [&] {
    if (++steps % 256 == 0) Breathe(ui);
  };
  long n = 0;
  try {
    ProgressWindow progress(ui, 11);
    progress.Print(1, 2, layout == LogLayout::Big ? "Printing ..." : "Searching...");
    if (printing) {
      LogTextHooks hooks;
      // A printer that fails part way gets the error trap's question; on
      // "YES" the write is tried again where it stopped.
      auto retry = [&] {
        if (!*printer || !(*printer)(err::kDeviceFault)) throw RunError(err::kDeviceFault, "printer not ready");
      };
      hooks.line = [&](const std::string& line) {
        while (!plat.PrinterWrite(line + "\r\n")) retry();
      };
      hooks.pageEnd = [&] {
        while (!plat.PrinterWrite(std::string(1, kFormFeed))) retry();
      };
      hooks.breathe = breathe;
      n = WriteTaggedText(logbook.store, h, layout, true, header, hooks);
      if (n > 0)
        while (!plat.PrinterEndJob()) retry();
    } else {
      n = WriteLogTextFile(logbook.store, h, layout, ResolveFile(listing.workDir, Trim(destination)), header, breathe,
                           *plat.files);
    }
  } catch (const FileProblem& p) {
    ShowFileProblem(ui, p);
    logbook.store.MoveFirst(h);
    return 0;
  }
  if (n == 0) {
    ShowNothingFoundInSearch(ui);
    return 0;
  }
  ShowAlert(ui, {.style = PrintMode::Centre, .text = " " + NumText(n) + " records " + (printing ? "printed" : "exported") + " OK.",
                 .rows = {7, 9}, .cols = {16, 43}, .colors = {0, 5}});
  logbook.store.MoveFirst(h);
  return n;
}

}  // namespace tav
