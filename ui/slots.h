#pragma once
// The toolkit's own operations on its slot tables: windows, buttons and
// edit fields by handle, the wait for one event, raw screen writes. The
// dialogs (dialog.h) are built on them; forms do not use them.
#include <string>

#include "ui/toolkit.h"

namespace tav {

inline ButtonSpec CommandButton(std::string_view text, int row, int col, Look look = Look::Normal) {
  return {.kind = ButtonKind::Command, .text = text, .row = row, .col = col, .look = look};
}
inline ButtonSpec CheckBoxSpec(std::string_view text, int row, int col, Look look = Look::Off) {
  return {.kind = ButtonKind::Check, .text = text, .row = row, .col = col, .look = look};
}
inline ButtonSpec OptionButton(std::string_view text, int row, int col, Look look = Look::Off) {
  return {.kind = ButtonKind::Option, .text = text, .row = row, .col = col, .look = look};
}
inline ButtonSpec AreaButton(int row1, int col1, int row2, int col2) {
  return {.kind = ButtonKind::Area, .row = row1, .col = col1, .row2 = row2, .col2 = col2};
}
// A vertical bar in column col from row1 to row2; a horizontal one in row
// from col1 to col2.
inline ButtonSpec VScrollBar(int col, int row1, int row2, int position = 1) {
  return {.kind = ButtonKind::VScroll, .row = row1, .col = col, .row2 = row2, .col2 = col, .position = position};
}
inline ButtonSpec HScrollBar(int row, int col1, int col2, int position = 1) {
  return {.kind = ButtonKind::HScroll, .row = row, .col = col1, .row2 = row, .col2 = col2, .position = position};
}

// Windows. The handle is the form's number for the window (1-20). False
// when the window lies outside the allowed area and was not opened.
bool OpenWindow(Ui& ui, int handle, const WindowSpec& spec);
// Closes the topmost window the form numbered handle; 0 closes all.
void CloseWindow(Ui& ui, int handle);
// The form's number of the current window, 0 when none is open.
int CurrentWindow(const Ui& ui);
// The topmost open window numbered handle, or nullptr.
const WindowRec* FindWindow(const Ui& ui, int handle);
// The current window, or nullptr.
const WindowRec* TopWindow(const Ui& ui);
void SetPrintPosition(Ui& ui, int row, int col);
void PrintInWindow(Ui& ui, PrintMode mode, std::string_view text);
void PrintLabel(Ui& ui, const Label& label);
void SetTextColor(Ui& ui, int fore, int back);
void DrawWindowLine(Ui& ui, int row);
void DrawWindowBox(Ui& ui, int row1, int col1, int row2, int col2);
void DrawBox(Ui& ui, const Box& box);
// Clears the current window's interior in its text colours.
void ClearWindow(Ui& ui);
// Text at a place in the current window.
void PrintAt(Ui& ui, int row, int col, PrintMode mode, std::string_view text);

// Buttons, on the current window.
void OpenButton(Ui& ui, int handle, const ButtonSpec& spec);
void CloseButton(Ui& ui, int handle);
// Closes a command, check or option button and blanks where it was drawn.
void RemoveButton(Ui& ui, int handle);
void SetButtonState(Ui& ui, int handle, Look look);
void ToggleButton(Ui& ui, int handle);
Look ButtonState(const Ui& ui, int handle);
void SetScrollPosition(Ui& ui, int handle, int position);
int ScrollPosition(const Ui& ui, int handle);

// Edit fields, on the current window.
void OpenEditField(Ui& ui, int handle, const FieldSpec& spec);
void CloseEditField(Ui& ui, int handle);
std::string EditFieldText(const Ui& ui, int handle);

// Waits for the next event of the current window, with the focus on a
// button or the cursor in a field, and returns it with its details.
UiEvent WaitForEvent(Ui& ui, Focus focus = {});

// Raw screen writes, clipped to the screen (1-based), in one attribute.
void PutText(Ui& ui, int row, int col, std::string_view text, Attr attr);
void FillCells(Ui& ui, int row, int col, int len, unsigned char ch, Attr attr);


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

// Windows by slot: opened (0 when not), closed, and whether the slot still
// holds the opening of that serial.
int OpenWindowSlot(Ui& ui, int handle, const WindowSpec& spec);
void CloseSlot(Ui& ui, int slot);
bool SlotHolds(const Ui& ui, int slot, long serial);
int FreeWindowHandle(const Ui& ui);

// The window operations on the window in slot, current or not.
void SetPrintPositionIn(Ui& ui, int slot, int row, int col);
void SetTextColorIn(Ui& ui, int slot, int fore, int back);
void PrintInWindowIn(Ui& ui, int slot, PrintMode mode, std::string_view text);
void ClearWindowIn(Ui& ui, int slot);
void DrawWindowLineIn(Ui& ui, int slot, int row);
void DrawWindowBoxIn(Ui& ui, int slot, int row1, int col1, int row2, int col2);

// Buttons and fields on the window in slot.
void OpenButtonIn(Ui& ui, int window, int handle, const ButtonSpec& spec);
void SetButtonStateIn(Ui& ui, int window, int handle, int state);
int ButtonStateIn(const Ui& ui, int window, int handle);
void RemoveButtonIn(Ui& ui, int window, int handle);
void CloseButtonIn(Ui& ui, int window, int handle);
void OpenEditFieldIn(Ui& ui, int window, int handle, const FieldSpec& spec);
std::string EditFieldTextIn(const Ui& ui, int window, int handle);

}  // namespace tav
