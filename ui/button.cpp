#include "ui/slots.h"
#include "ui/toolkit.h"

namespace tav {
namespace {

Window* Owner(Ui& ui, const Button& b) {
  return b.window >= 1 && b.window <= kMaxWindows && ui.windows[b.window].open ? &ui.windows[b.window] : nullptr;
}

void DrawButton(Ui& ui, const Button& b) {
  Window* w = Owner(ui, b);
  if (!w) return;
  const int row = w->row1 + b.row1 - 1;
  const int col = w->col1 + b.col1 - 1;
  const Attr text = MakeAttr(w->textFore, w->textBack);
  HideMouse(ui);
  switch (static_cast<ButtonKind>(b.type)) {
    case ButtonKind::Command: {
      const Attr body = b.state == 3 ? MakeAttr(w->textBack, w->textFore & 7) : text;
      PutText(ui, row, col, "< " + b.text + " >", body);
      if (b.state == 2) {
        const Attr hi = MakeAttr(w->highlight, w->textBack);
        ui.plat.screen.Put(row, col, '<', hi);
        ui.plat.screen.Put(row, col + static_cast<int>(b.text.size()) + 3, '>', hi);
      }
      break;
    }
    case ButtonKind::Check:
      PutText(ui, row, col, std::string(b.state == 2 ? "[X] " : "[ ] ") + b.text, text);
      break;
    case ButtonKind::Option:
      PutText(ui, row, col, std::string(b.state == 2 ? "(\x04) " : "( ) ") + b.text, text);
      break;
    case ButtonKind::VScroll: {
      const int top = w->row1 + b.row1 - 1, bottom = w->row1 + b.row2 - 1;
      ui.plat.screen.Put(top, col, 0x18, text);
      for (int r = top + 1; r < bottom; ++r) ui.plat.screen.Put(r, col, r - top == b.state ? 0xDB : 0xB0, text);
      ui.plat.screen.Put(bottom, col, 0x19, text);
      break;
    }
    case ButtonKind::HScroll: {
      const int left = col, right = w->col1 + b.col2 - 1;
      ui.plat.screen.Put(row, left, 0x1B, text);
      for (int c = left + 1; c < right; ++c) ui.plat.screen.Put(row, c, c - left == b.state ? 0xDB : 0xB0, text);
      ui.plat.screen.Put(row, right, 0x1A, text);
      break;
    }
    default:
      break;
  }
  ShowMouse(ui);
}

}  // namespace

void OpenButton(Ui& ui, int handle, const ButtonSpec& spec) {
  const int win = CurrentSlot(ui);
  if (win == 0) return;
  const int type = static_cast<int>(spec.kind);
  if (ui.windows[win].resizable && type >= 1 && type <= 5)
    throw FatalExit("Cannot open button on window that can be re-sized!");
  const bool typeOk = type == 1 || type == 2 || type == 3 || type == 4 || type == 6 || type == 7;
  const int slot = handle >= 1 && handle <= kMaxButtons ? NewButtonSlot(ui, win, handle) : 0;
  if (slot == 0 || !typeOk || spec.text.size() > 30) {
    PrintInWindow(ui, 1, "Error in Button Parameter");
    return;
  }
  const bool bar = spec.kind == ButtonKind::VScroll || spec.kind == ButtonKind::HScroll;
  const int state = bar ? spec.position : static_cast<int>(spec.look);
  Button& b = ui.buttons[slot];
  b = Button{true, handle, win, type, state, std::string(spec.text), spec.row, spec.col, spec.row2, spec.col2};
  DrawButton(ui, b);
}

void CloseButton(Ui& ui, int handle) {
  if (const int slot = ButtonSlot(ui, handle)) ui.buttons[slot] = Button{};
}

void RemoveButton(Ui& ui, int handle) {
  const int slot = ButtonSlot(ui, handle);
  if (slot == 0) return;
  const Button b = ui.buttons[slot];
  ui.buttons[slot] = Button{};
  SetPrintPosition(ui, b.row1, b.col1);
  PrintInWindow(ui, -1, std::string(b.text.size() + 4, ' '));
}

namespace {

void SetState(Ui& ui, int handle, int state) {
  const int slot = ButtonSlot(ui, handle);
  if (slot == 0) return;
  ui.buttons[slot].state = state;
  DrawButton(ui, ui.buttons[slot]);
}

int StateOf(const Ui& ui, int handle) {
  const int slot = ButtonSlot(ui, handle);
  return slot ? ui.buttons[slot].state : 0;
}

}  // namespace

void SetButtonState(Ui& ui, int handle, Look look) { SetState(ui, handle, static_cast<int>(look)); }

void SetScrollPosition(Ui& ui, int handle, int position) { SetState(ui, handle, position); }

void ToggleButton(Ui& ui, int handle) {
  const int slot = ButtonSlot(ui, handle);
  if (slot == 0) return;
  const Button& b = ui.buttons[slot];
  const auto kind = static_cast<ButtonKind>(b.type);
  if (kind == ButtonKind::Check || kind == ButtonKind::Option) SetState(ui, handle, b.state == 2 ? 1 : 2);
}

Look ButtonState(const Ui& ui, int handle) { return static_cast<Look>(StateOf(ui, handle)); }

int ScrollPosition(const Ui& ui, int handle) { return StateOf(ui, handle); }

}  // namespace tav
