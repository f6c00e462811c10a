#pragma once
// The pick lists of the Mode, Country and Language find dialogs.
#include <string>

#include "ui/dialog.h"

namespace tav {

struct State;

// Runs the list of kind 4, 5 or 6 for the dialog's field and shows the
// choice there (or the text as it was). typed is the free-entry window's
// remembered text, updated when the window is used.
void PickIntoDialogField(State& s, int kind, std::string& typed, const EditField& field);

}  // namespace tav
