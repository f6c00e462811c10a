#pragma once
// The pick lists of the Mode, Country and Language find dialogs.
#include <string>

namespace tav {

struct State;

// Runs the list of kind 4, 5 or 6 for the dialog's edit field 1 and reopens
// the field with the choice (or unchanged). typed is the free-entry
// window's remembered text, updated when the window is used.
void PickIntoDialogField(State& s, int kind, std::string& typed);

}  // namespace tav
