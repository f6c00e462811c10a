#pragma once
// Edit-field internals shared by the toolkit's files.
#include <string>

#include "ui/toolkit.h"

namespace tav {

// These take slots, not the forms' handles.
void DrawEditField(Ui& ui, int slot);
// Handles one key in the field with the cursor; false when the key is not
// the field's (it then ends the wait or is ignored).
bool EditFieldKey(Ui& ui, int handle, const std::string& key);
void PlaceFieldCursor(Ui& ui, int handle);

}  // namespace tav
