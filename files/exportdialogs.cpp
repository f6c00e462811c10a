// The two export dialogs: text ("Ascii Export") and exchange file
// ("Tavorin Export").
#include "files/exchange.h"
#include "files/filesforms.h"
#include "files/progress.h"
#include "platform/files.h"
#include "state/ownfiles.h"
#include "search/finddialogs.h"
#include "search/searchkind.h"
#include "search/startsearch.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {

void ViewTagged(const LogDesk& desk, const FindPace& pace) {
  RunDirectSearch(desk, pace, kind::kTagged);
  desk.logbook.work = Reception::Blank();
}

void AsciiExportDialog(const LogDesk& desk, const FindPace& pace, const std::string& versionText) {
  Ui& ui = desk.ui;
  Dialog<bool> d(ui, {.rows = {10, 16}, .cols = {6, 44}, .text = {0, 3}, .frame = {14, 3}, .highlight = 15,
                      .border = Border::Double, .title = "Ascii Export"});
  d.ClickFocusesButtons();
  d.Line(6);
  d.Print(4, 3, "File Name:");
  d.Draw({3, 13, 5, 26});
  const RadioGroup format = d.AddRadio({{"Big Format", 2, 3}, {"Small Format", 2, 20}}, 0, {.checkLook = true});
  const EditField name = d.AddField({.text = kTextExportFile, .row = 4, .col = 14, .colors = {0, 3}, .visible = 13,
                                     .maxLen = 12, .allowed = AllCharacters(), .freeText = true});
  const Button exportButton = d.AddButton("Export", 7, 5, Look::Default);
  d.AddButton("View", 7, 17).OnPress([&] { ViewTagged(desk, pace); });
  d.AddButton("Help", 7, 27);
  name.OnEnter([&] {
    if (AcceptExportName(ui, desk.workDir, Trim(name.Text()))) exportButton.Focus();
  });
  // The dialog closes once the export ran.
  exportButton.OnPress([&] {
    const std::string file = Trim(name.Text());
    if (!AcceptExportName(ui, desk.workDir, file)) return;
    WriteLogText({ui, desk.logbook, desk.workDir, versionText}, format.Selected() == 0 ? LogLayout::Big : LogLayout::Small,
                 file);
    d.End(true);
  });
  exportButton.Focus();
  d.Execute();
}

void ExportExchangeFile(Ui& ui, LogbookSession& logbook, const std::filesystem::path& workDir,
                        const std::string& name) {
  const std::string file = Trim(name);
  if (FileExists(workDir, file)) {
    const int answer = ShowAlert(ui, {.style = PrintMode::Centre, .text = "  Warning ! File Exists | Do you want to OVERWRITE.|",
                                      .rows = {7, 10}, .cols = {16, 45}, .buttons = {"Skip", "Overwrite"},
                                      .colors = {0, 4}});
    // Esc chooses neither button and leaves the old file, as "Skip" does.
    if (answer != 2) return;
  }
  const int h = logbook.handle;
  long written = 0;
  try {
    ProgressWindow progress(ui, 13);
    progress.Print(1, 2, "Searching...");
    progress.SetTextColors(15, 10);
    ExchangeExportHooks hooks;
    hooks.found = [&](long t) {
      progress.Print(3, 2, "Found [" + std::to_string(t) + "]", PrintMode::Cut);
      if (t % 256 == 0) Breathe(ui);
    };
    hooks.writing = [&](long) {
      Breathe(ui);  // the final count is shown before it makes way
      progress.SetTextColors(20, 10);
      progress.Print(1, 2, "Exporting ... ", PrintMode::Cut);
      progress.Print(3, 2, std::string(17, ' '), PrintMode::Cut);
      progress.SetTextColors(15, 10);
    };
    hooks.written = [&](long w, long t) { progress.Percent(w, t); };
    written = ExportExchangeFile(logbook.store, h, workDir / file, hooks, *ui.plat.files);
  } catch (const FileProblem& p) {
    ShowFileProblem(ui, p);
    logbook.store.MoveFirst(h);
    return;
  }
  if (written == 0) {
    ShowNothingFoundInSearch(ui);
    return;
  }
  ShowAlert(ui, {.style = PrintMode::Centre, .text = " " + NumText(written) + " records exported OK.", .rows = {7, 9}, .cols = {17, 50},
                 .colors = {0, 5}});
  logbook.store.MoveFirst(h);
}

void TavorinExportDialog(const LogDesk& desk, const FindPace& pace) {
  Ui& ui = desk.ui;
  Dialog<bool> d(ui, {.rows = {10, 14}, .cols = {6, 44}, .text = {0, 3}, .frame = {14, 3}, .highlight = 15,
                      .border = Border::Double, .title = "Tavorin Export"});
  d.ClickFocusesButtons();
  d.Line(4);
  d.Print(2, 3, "File Name:");
  d.Draw({1, 13, 3, 26});
  // The focus goes from the buttons to the name.
  const Button exportButton = d.AddButton("Export", 5, 2, Look::Default);
  d.AddButton("View", 5, 13).OnPress([&] { ViewTagged(desk, pace); });
  d.AddButton("Exit", 5, 22).OnPress([&] {
    if (AskExit(ui)) d.End(false);
  });
  d.AddButton("Help", 5, 31);
  const EditField name = d.AddField({.text = kExchangeFile, .row = 2, .col = 14, .colors = {0, 3}, .visible = 13,
                                     .maxLen = 12, .allowed = AllCharacters(), .freeText = true});
  name.OnEnter([&] {
    if (AcceptExportName(ui, desk.workDir, Trim(name.Text()))) exportButton.Focus();
  });
  exportButton.OnPress([&] {
    const std::string file = Trim(name.Text());
    if (AcceptExportName(ui, desk.workDir, file))
      ExportExchangeFile(ui, desk.logbook, desk.workDir, file);
    else
      name.Focus();
  });
  d.Execute();
}

}  // namespace tav
