#include "ui/alerts.h"

#include "ui/slots.h"
#include "ui/toolkit.h"

namespace tav {

bool AskYesNo(Ui& ui, AlertSpec spec) {
  spec.buttons = {"NO", "YES"};
  return ShowAlert(ui, spec) == 2;
}

bool AskCancel(Ui& ui) {
  return AskYesNo(ui, {.text = "               CANCEL||   Are you Sure you Want to CANCEL?|",
                        .rows = {7, 12},
                        .cols = {16, 52},
                        .colors = {0, 3}});
}

bool AskExit(Ui& ui) {
  return AskYesNo(ui, {.text = "           EXIT| Are you Sure you want EXIT?|",
                        .rows = {7, 11},
                        .cols = {16, 44},
                        .colors = {0, 14}});
}

bool AskSave(Ui& ui) {
  return AskYesNo(ui, {.text = "               SAVE||   Are you Sure you Want to SAVE?|",
                        .rows = {7, 12},
                        .cols = {16, 52},
                        .colors = {0, 4}});
}

bool AskEscape(Ui& ui) {
  return AskYesNo(ui, {.text = "               ESCAPE||   Are you Sure you Want to ESCAPE?|",
                        .rows = {7, 12},
                        .cols = {16, 52},
                        .colors = {14, 5}});
}

void ShowInvalidValue(Ui& ui) {
  ui.plat.Beep();
  ShowAlert(
      ui, {.text = "                 Invalid|| Make sure your entering a correct value| for the field your in now. ||",
           .rows = {7, 14},
           .cols = {16, 57},
           .buttons = {"OK"},
           .colors = {0, 4}});
}

void ShowNothingFound(Ui& ui) {
  ui.plat.Beep();
  ShowAlert(ui, {.text = " | Nothing Was Found In The Search||",
                        .rows = {7, 11},
                        .cols = {16, 48},
                        .buttons = {"OK"},
                        .colors = {0, 2}});
}

void ShowMissingString(Ui& ui) {
  ShowAlert(ui, {.text = "             Missing String||  Cannot continue without a string |  to search for.|",
                        .rows = {7, 12},
                        .cols = {16, 55},
                        .buttons = {"OK"},
                        .colors = {0, 3},
                        .title = "HELP"});
}

}  // namespace tav
