#include "ui/slots.h"

namespace tav {
namespace {

template <typename Table>
int SlotIn(const Table& t, int window, int handle) {
  for (size_t i = 1; i < t.size(); ++i)
    if (t[i].open && t[i].window == window && t[i].handle == handle) return static_cast<int>(i);
  return 0;
}

template <typename Table>
int FreeSlot(const Table& t, int handle) {
  const int n = static_cast<int>(t.size()) - 1;
  if (handle >= 1 && handle <= n && !t[static_cast<size_t>(handle)].open) return handle;
  for (int i = n; i >= 1; --i)
    if (!t[static_cast<size_t>(i)].open) return i;
  return 0;
}

}  // namespace

int CurrentSlot(const Ui& ui) { return ui.stack.empty() ? 0 : ui.stack.back(); }

int WindowSlot(const Ui& ui, int handle) {
  for (auto it = ui.stack.rbegin(); it != ui.stack.rend(); ++it)
    if (ui.windows[*it].handle == handle) return *it;
  return 0;
}

int ButtonSlot(const Ui& ui, int handle) {
  const int win = CurrentSlot(ui);
  return win ? SlotIn(ui.buttons, win, handle) : 0;
}

int FieldSlot(const Ui& ui, int handle) {
  const int win = CurrentSlot(ui);
  return win ? SlotIn(ui.fields, win, handle) : 0;
}
int ButtonSlotIn(const Ui& ui, int window, int handle) { return SlotIn(ui.buttons, window, handle); }
int FieldSlotIn(const Ui& ui, int window, int handle) { return SlotIn(ui.fields, window, handle); }

int NewWindowSlot(const Ui& ui, int handle) { return FreeSlot(ui.windows, handle); }

int NewButtonSlot(const Ui& ui, int window, int handle) {
  if (const int slot = ButtonSlotIn(ui, window, handle)) return slot;
  return FreeSlot(ui.buttons, handle);
}

int NewFieldSlot(const Ui& ui, int window, int handle) {
  if (const int slot = FieldSlotIn(ui, window, handle)) return slot;
  return FreeSlot(ui.fields, handle);
}

}  // namespace tav
