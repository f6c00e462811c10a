// The import dialog ("Tavorin Import") and the import of an exchange file.
#include "files/exchange.h"
#include "files/filesforms.h"
#include "files/progress.h"
#include "platform/files.h"
#include "state/ownfiles.h"
#include "search/startsearch.h"
#include "ui/alerts.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {

void ImportExchangeFile(Ui& ui, LogbookSession& logbook, const std::filesystem::path& workDir,
                        const std::string& name) {
  const std::filesystem::path file = ResolveFile(workDir, Trim(name));
  switch (InspectExchangeFile(file)) {
    case ExchangeFileKind::Missing:
      ShowAlert(ui, {.style = PrintMode::Centre, .text = "Warning ! File doesn't Exist.|Please check the correct file name.|",
                     .rows = {7, 10}, .cols = {5, 55}, .colors = {0, 4}});
      return;
    case ExchangeFileKind::NotExchange:
      // Opening it would end in the error trap; a mistyped name is no
      // reason to end the program.
      ShowAlert(ui, {.style = PrintMode::Centre, .text = "Warning ! Not a Tavorin Export File.|It holds no IMPORT table of receptions.|",
                     .rows = {7, 10}, .cols = {5, 55}, .colors = {0, 4}});
      return;
    case ExchangeFileKind::Exchange: break;
  }
  const int h = logbook.handle;
  ImportCount count;
  try {
    ProgressWindow progress(ui, 12);
    progress.Print(1, 2, "Importing ...");
    progress.SetTextColors(15, 10);
    count = ImportExchangeFile(logbook.store, h, file, [&](long long i, long long n) { progress.Percent(i, n); });
  } catch (const FileProblem& p) {
    // Nothing was added; the dialog stays for another file.
    ShowFileProblem(ui, p);
    logbook.store.MoveFirst(h);
    return;
  }
  if (count.rows == 0) {
    ShowNothingFoundInSearch(ui);
    return;
  }
  ShowAlert(ui, {.style = PrintMode::Centre, .text = " " + NumText(static_cast<long>(count.added)) + " records imported OK.",
                 .rows = {7, 9}, .cols = {16, 43}, .colors = {0, 5}});
  logbook.store.MoveFirst(h);
}

void ImportDialog(Ui& ui, LogbookSession& logbook, const std::filesystem::path& workDir) {
  Dialog<bool> d(ui, {.rows = {10, 14}, .cols = {6, 35}, .text = {0, 3}, .frame = {14, 3}, .highlight = 15,
                      .border = Border::Double, .title = "Tavorin Import"});
  d.ClickFocusesButtons();
  d.Line(4);
  d.Print(2, 3, "File Name:");
  d.Draw({1, 13, 3, 26});
  const EditField name = d.AddField({.text = "", .row = 2, .col = 14, .colors = {0, 3}, .visible = 13, .maxLen = 12,
                                     .allowed = AllCharacters(), .freeText = true});
  const Button import = d.AddButton("Import", 5, 2);
  d.AddButton("Exit", 5, 13).OnPress([&] {
    if (AskExit(ui)) d.End(false);
  });
  d.AddButton("Help", 5, 22);
  name.OnEnter([&] {
    if (IsPlainFileName(Trim(name.Text())))
      import.Focus();
    else
      ShowIncorrectFileName(ui);
  });
  import.OnPress([&] {
    const std::string file = Trim(name.Text());
    if (IsPlainFileName(file)) {
      ImportExchangeFile(ui, logbook, workDir, file);
    } else {
      ShowIncorrectFileName(ui);
      name.Focus();
    }
  });
  d.Execute();
}

}  // namespace tav
