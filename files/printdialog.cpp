// The print dialog: the layout, the ready question and the printer test,
// then the listing on the printer.
#include "files/filesforms.h"
#include "state/ownfiles.h"
#include "ui/dialog.h"

namespace tav {

namespace {

// True to go on printing; "ABORT" or Esc stop.
bool PrinterMadeReady(Ui& ui, const std::filesystem::path& workDir) {
  if (const std::string file = ui.plat.PrinterFile(); !file.empty() && RefuseOwnFile(ui, workDir, file)) return false;
  const int ready = ShowAlert(ui, {.style = PrintMode::Centre, .text = " Make sure your printer is|turned on and online.|",
                                   .rows = {7, 10}, .cols = {16, 52}, .buttons = {"OK", "ABORT"}, .colors = {0, 5}});
  if (ready != 1) return false;
  while (!ui.plat.PrinterReady()) {
    const int answer = ShowAlert(
        ui, {.style = PrintMode::Centre, .text = " Your printer is turned off| or off line.| Please place it online| to print.|",
             .rows = {7, 12}, .cols = {16, 52}, .buttons = {"OK", "ABORT"}, .colors = {0, 5}, .title = "ERROR"});
    if (answer != 1) return false;
  }
  return true;
}

}  // namespace

void PrintDialog(const LogDesk& desk, const FindPace& pace, const std::string& versionText, const ErrorTrap& trap) {
  enum class Choice { Leave, Print };
  Dialog<Choice> d(desk.ui, {.rows = {10, 14}, .cols = {6, 44}, .text = {0, 3}, .frame = {14, 3}, .highlight = 15,
                          .border = Border::Double, .title = "Print"});
  d.ClickFocusesButtons();
  d.Line(4);
  const CheckBox big = d.AddCheck("Big Format", 2, 3, true);
  const CheckBox small = d.AddCheck("Small Format", 2, 20);
  // The two boxes always change places.
  big.OnChange([=] { small.Set(!big.On()); });
  small.OnChange([=] { big.Set(!small.On()); });
  d.AddButton("Print", 5, 6, Choice::Print);
  d.AddButton("View", 5, 17).OnPress([&] { ViewTagged(desk, pace); });
  d.AddButton("Help", 5, 27);
  if (d.Execute() == Choice::Print && PrinterMadeReady(desk.ui, desk.workDir))
    WriteLogText({desk.ui, desk.logbook, desk.workDir, versionText}, big.On() ? LogLayout::Big : LogLayout::Small,
                 kPrinterName, &trap);
}

}  // namespace tav
