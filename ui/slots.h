#pragma once
// How the forms' handles map to the toolkit's slots (see toolkit.h).
#include "ui/toolkit.h"

namespace tav {

// Slot of the current window, 0 when none is open.
int CurrentSlot(const Ui& ui);
// Slot of the topmost open window numbered handle, 0 when none.
int WindowSlot(const Ui& ui, int handle);
// Slot of the current window's button or field numbered handle; 0 when
// none. A window beneath is never reached this way.
int ButtonSlot(const Ui& ui, int handle);
int FieldSlot(const Ui& ui, int handle);
// The same, only among those of the window in slot window.
int ButtonSlotIn(const Ui& ui, int window, int handle);
int FieldSlotIn(const Ui& ui, int window, int handle);

// Slots for something new numbered handle: the one it has already on that
// window, else the slot of its own number when free, else the highest free
// slot; 0 when the table is full.
int NewWindowSlot(const Ui& ui, int handle);
int NewButtonSlot(const Ui& ui, int window, int handle);
int NewFieldSlot(const Ui& ui, int window, int handle);

}  // namespace tav
