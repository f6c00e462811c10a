#pragma once
// The standard questions and messages. The questions return 2 for "YES";
// callers act only on 2.
namespace tav {

struct Ui;

int AskCancel(Ui& ui);
int AskExit(Ui& ui);
int AskSave(Ui& ui);
int AskEscape(Ui& ui);
int ShowInvalidValue(Ui& ui);
int ShowNothingFound(Ui& ui);
int ShowMissingString(Ui& ui);

}  // namespace tav
