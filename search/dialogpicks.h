#pragma once
// The pick lists of the Mode, Country and Language find dialogs.
#include <filesystem>
#include <string>

#include "ui/dialog.h"

namespace tav {

// Runs the list of kind 4, 5 or 6 for the dialog's field and shows the
// choice there (or the text as it was). typed is the free-entry window's
// remembered text, updated when the window is used.
// The lists are read from the working folder.
void PickIntoDialogField(Ui& ui, const std::filesystem::path& workDir, int kind, std::string& typed,
                         const EditField& field);

}  // namespace tav
