#pragma once
// Edit-field internals shared by the toolkit's files.
#include <string>

#include "ui/toolkit.h"

namespace tav {

void DrawEditField(Ui& ui, int handle);
// Handles one key in the field with the cursor; false when the key is not
// the field's (it then ends the wait or is ignored).
bool EditFieldKey(Ui& ui, int handle, const std::string& key);
void PlaceFieldCursor(Ui& ui, int handle);

}  // namespace tav
