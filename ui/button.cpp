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
  switch (b.type) {
    case btn::kCommand: {
      const Attr body = b.state == 3 ? MakeAttr(w->textBack, w->textFore & 7) : text;
      PutText(ui, row, col, "< " + b.text + " >", body);
      if (b.state == 2) {
        const Attr hi = MakeAttr(w->highlight, w->textBack);
        ui.plat.screen.Put(row, col, '<', hi);
        ui.plat.screen.Put(row, col + static_cast<int>(b.text.size()) + 3, '>', hi);
      }
      break;
    }
    case btn::kCheck:
      PutText(ui, row, col, std::string(b.state == 2 ? "[X] " : "[ ] ") + b.text, text);
      break;
    case btn::kOption:
      PutText(ui, row, col, std::string(b.state == 2 ? "(\x04) " : "( ) ") + b.text, text);
      break;
    case btn::kVScroll: {
      const int top = w->row1 + b.row1 - 1, bottom = w->row1 + b.row2 - 1;
      ui.plat.screen.Put(top, col, 0x18, text);
      for (int r = top + 1; r < bottom; ++r) ui.plat.screen.Put(r, col, r - top == b.state ? 0xDB : 0xB0, text);
      ui.plat.screen.Put(bottom, col, 0x19, text);
      break;
    }
    case btn::kHScroll: {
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

void OpenButton(Ui& ui, int handle, int state, std::string_view text, int row1, int col1, int row2, int col2,
                int type) {
  const int win = CurrentWindow(ui);
  if (win == 0) return;
  if (ui.windows[win].resizable && type >= 1 && type <= 5)
    throw FatalExit("Cannot open button on window that can be re-sized!");
  const bool typeOk = type == 1 || type == 2 || type == 3 || type == 4 || type == 6 || type == 7;
  if (handle < 1 || handle > kMaxButtons || !typeOk || text.size() > 30) {
    PrintInWindow(ui, 1, "Error in Button Parameter");
    return;
  }
  Button& b = ui.buttons[handle];
  b = Button{true, win, type, state, std::string(text), row1, col1, row2, col2};
  DrawButton(ui, b);
}

void CloseButton(Ui& ui, int handle) {
  if (handle >= 1 && handle <= kMaxButtons) ui.buttons[handle] = Button{};
}

void SetButtonState(Ui& ui, int handle, int state) {
  if (handle < 1 || handle > kMaxButtons || !ui.buttons[handle].open) return;
  ui.buttons[handle].state = state;
  DrawButton(ui, ui.buttons[handle]);
}

void ToggleButton(Ui& ui, int handle) {
  if (handle < 1 || handle > kMaxButtons || !ui.buttons[handle].open) return;
  Button& b = ui.buttons[handle];
  if (b.type == btn::kCheck || b.type == btn::kOption) SetButtonState(ui, handle, b.state == 2 ? 1 : 2);
}

int ButtonState(const Ui& ui, int handle) {
  if (handle < 1 || handle > kMaxButtons || !ui.buttons[handle].open) return 0;
  return ui.buttons[handle].state;
}

}  // namespace tav
