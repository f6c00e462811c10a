#pragma once
// The pick lists of the log entry form: mode, country and language. The
// find dialogs offer the same lists and the same free-entry window.
#include <filesystem>
#include <string>
#include <vector>

#include "log/formfields.h"

namespace tav {

struct State;

// Offers entries 1..n in the pick-list colours and returns the choice (0 when
// cancelled). In a list whose last entry opens the free-entry window
// (typed), the entry before the last but one is a separator: choosing it
// asks again.
int PickListEntry(Ui& ui, const std::vector<std::string>& entries, int n, int offset, const char* title,
                  bool typed);

// The window in which a country or language that is not in its list is
// typed, over the form; returns what was typed, starting from text.
enum class FreeEntry { Country, Language };
std::string TypeFreeEntry(Ui& ui, FreeEntry what, const std::string& text, const std::string& allowed);

// Runs the pick list of field 5 (Mode), 6 (Country) or 9 (Language) from
// the working folder and puts the choice into the field (a typed country or
// language into the working record too). The list files are read on every
// call; one that cannot be used is named in an alert and the field stays.
void PickIntoField(Ui& ui, const std::filesystem::path& workDir, Reception& work, LogFormFields& fields, int field);

}  // namespace tav
