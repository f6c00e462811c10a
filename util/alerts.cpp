#include "util/alerts.h"

#include "ui/toolkit.h"

namespace tav {

int AskCancel(Ui& ui) {
  return ShowAlert(ui, 1, "               CANCEL||   Are you Sure you Want to CANCEL?|", 7, 16, 12, 52, "NO", "YES", "",
                   0, 3, "");
}

int AskExit(Ui& ui) {
  return ShowAlert(ui, 1, "           EXIT| Are you Sure you want EXIT?|", 7, 16, 11, 44, "NO", "YES", "", 0, 14, "");
}

int AskSave(Ui& ui) {
  return ShowAlert(ui, 1, "               SAVE||   Are you Sure you Want to SAVE?|", 7, 16, 12, 52, "NO", "YES", "", 0,
                   4, "");
}

int AskEscape(Ui& ui) {
  return ShowAlert(ui, 1, "               ESCAPE||   Are you Sure you Want to ESCAPE?|", 7, 16, 12, 52, "NO", "YES", "",
                   14, 5, "");
}

int ShowInvalidValue(Ui& ui) {
  ui.plat.Beep();
  return ShowAlert(ui, 1,
                   "                 Invalid|| Make sure your entering a correct value| for the field your in now. ||",
                   7, 16, 14, 57, "OK", "", "", 0, 4, "");
}

int ShowNothingFound(Ui& ui) {
  ui.plat.Beep();
  return ShowAlert(ui, 1, " | Nothing Was Found In The Search||", 7, 16, 11, 48, "OK", "", "", 0, 2, "");
}

int ShowMissingString(Ui& ui) {
  return ShowAlert(ui, 1, "             Missing String||  Cannot continue without a string |  to search for.|", 7, 16, 12,
                   55, "OK", "", "", 0, 3, "HELP");
}

}  // namespace tav
