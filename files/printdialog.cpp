// The print dialog: the layout, the ready question and the printer test,
// then the listing on the printer.
#include "files/filesforms.h"
#include "search/finddialogs.h"
#include "search/searchkind.h"

namespace tav {

namespace {

// True to go on printing; "ABORT" or Esc stop.
bool PrinterMadeReady(State& s) {
  Ui& ui = s.ui;
  const int ready = ShowAlert(ui, {.style = 4, .text = " Make sure your printer is|turned on and online.|",
                                   .rows = {7, 10}, .cols = {16, 52}, .buttons = {"OK", "ABORT"}, .colors = {0, 5}});
  if (ready != 1) return false;
  while (!s.plat.PrinterReady()) {
    const int answer = ShowAlert(
        ui, {.style = 4, .text = " Your printer is turned off| or off line.| Please place it online| to print.|",
             .rows = {7, 12}, .cols = {16, 52}, .buttons = {"OK", "ABORT"}, .colors = {0, 5}, .title = "ERROR"});
    if (answer != 1) return false;
  }
  return true;
}

}  // namespace

void PrintDialog(State& s) {
  constexpr int kDialogWindow = 10, kBig = 1, kSmall = 2, kPrint = 3, kView = 4, kHelp = 5;
  Ui& ui = s.ui;
  OpenWindow(ui, kDialogWindow, {.rows = {10, 14}, .cols = {6, 44}, .text = {0, 3}, .frame = {14, 3}, .highlight = 15,
                                 .border = Border::Double, .title = "Print"});
  DrawWindowLine(ui, 4);
  OpenButton(ui, kBig, CheckBox("Big Format", 2, 3, Look::On));
  OpenButton(ui, kSmall, CheckBox("Small Format", 2, 20, Look::Off));
  OpenButton(ui, kPrint, CommandButton("Print", 5, 6));
  OpenButton(ui, kView, CommandButton("View", 5, 17));
  OpenButton(ui, kHelp, CommandButton("Help", 5, 27));
  // The focus goes round the buttons 1-5 in their order.
  int focus = kBig;
  bool print = false;
  auto showFocus = [&] {
    for (int b = kPrint; b <= kHelp; ++b) SetButtonState(ui, b, b == focus ? Look::Default : Look::Normal);
  };
  for (;;) {
    showFocus();
    const UiEvent e = WaitForEvent(ui, {.button = focus});
    int pressed = 0;
    bool toggle = false, done = false;
    switch (e.code) {
      case Event::Tab: focus = focus % 5 + 1; break;
      case Event::ShiftTab: focus = (focus + 3) % 5 + 1; break;
      case Event::Button:
        focus = e.button;
        if (e.button == kBig || e.button == kSmall)
          toggle = true;
        else
          pressed = e.button;
        break;
      case Event::Space: toggle = focus == kBig || focus == kSmall; break;
      case Event::Enter:
        if (focus == kPrint || focus == kView) pressed = focus;
        break;
      case Event::Esc: done = true; break;
      default: break;
    }
    // The two boxes always change places.
    if (toggle) {
      ToggleButton(ui, kBig);
      ToggleButton(ui, kSmall);
    }
    if (pressed == kPrint) {
      print = true;
      done = true;
    }
    if (pressed == kView) {
      RunDirectSearch(s, kind::kTagged);
      FieldsToRecord(s.logFields, s.work);
    }
    if (done) break;
  }
  showFocus();
  if (print && PrinterMadeReady(s))
    WriteLogText(s, ButtonState(ui, kBig) == Look::On ? LogLayout::Big : LogLayout::Small, kPrinterName, true);
  CloseWindow(ui, kDialogWindow);
}

}  // namespace tav
