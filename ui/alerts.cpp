#include "ui/alerts.h"

#include "ui/toolkit.h"

namespace tav {

int AskCancel(Ui& ui) {
  return ShowAlert(ui, {.text = "               CANCEL||   Are you Sure you Want to CANCEL?|",
                        .rows = {7, 12},
                        .cols = {16, 52},
                        .buttons = {"NO", "YES"},
                        .colors = {0, 3}});
}

int AskExit(Ui& ui) {
  return ShowAlert(ui, {.text = "           EXIT| Are you Sure you want EXIT?|",
                        .rows = {7, 11},
                        .cols = {16, 44},
                        .buttons = {"NO", "YES"},
                        .colors = {0, 14}});
}

int AskSave(Ui& ui) {
  return ShowAlert(ui, {.text = "               SAVE||   Are you Sure you Want to SAVE?|",
                        .rows = {7, 12},
                        .cols = {16, 52},
                        .buttons = {"NO", "YES"},
                        .colors = {0, 4}});
}

int AskEscape(Ui& ui) {
  return ShowAlert(ui, {.text = "               ESCAPE||   Are you Sure you Want to ESCAPE?|",
                        .rows = {7, 12},
                        .cols = {16, 52},
                        .buttons = {"NO", "YES"},
                        .colors = {14, 5}});
}

int ShowInvalidValue(Ui& ui) {
  ui.plat.Beep();
  return ShowAlert(
      ui, {.text = "                 Invalid|| Make sure your entering a correct value| for the field your in now. ||",
           .rows = {7, 14},
           .cols = {16, 57},
           .buttons = {"OK"},
           .colors = {0, 4}});
}

int ShowNothingFound(Ui& ui) {
  ui.plat.Beep();
  return ShowAlert(ui, {.text = " | Nothing Was Found In The Search||",
                        .rows = {7, 11},
                        .cols = {16, 48},
                        .buttons = {"OK"},
                        .colors = {0, 2}});
}

int ShowMissingString(Ui& ui) {
  return ShowAlert(ui, {.text = "             Missing String||  Cannot continue without a string |  to search for.|",
                        .rows = {7, 12},
                        .cols = {16, 55},
                        .buttons = {"OK"},
                        .colors = {0, 3},
                        .title = "HELP"});
}

}  // namespace tav
