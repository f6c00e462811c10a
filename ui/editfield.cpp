/*
 * Keeps each edit field's text, cursor and scroll in its slot record and draws it on the screen.
 * OpenEditFieldIn fills a slot from a FieldSpec and draws it. While the field has the cursor, each
 * key goes through EditFieldKey, which edits the text or moves the cursor, then recomputes the
 * scroll, redraws and places the cursor. A mask sets the literals that follow typed characters and
 * blocks cursor keys that would edit inside it; after its '@' it holds a hint, drawn while the
 * text is empty.
 */
#include "ui/editfield.h"

#include <algorithm>

#include "platform/keys.h"
#include "ui/slots.h"

namespace tav {
namespace {

// Fore and back both 0 mean the field has no colours of its own, so it takes the window's text
// colours.
Attr FieldAttr(const Ui& ui, const FieldRec& f) {
  const WindowRec& w = ui.windows[f.window];
  return f.fore == 0 && f.back == 0 ? MakeAttr(w.textFore, w.textBack) : MakeAttr(f.fore, f.back);
}

// Only fields without a mask overwrite, and only while the platform's insert lock differs from its
// state when the field got the cursor, so every field starts in insert mode.
bool Overwriting(const Ui& ui, const FieldRec& f) {
  return f.mask.empty() && ui.plat.insertLock != ui.focusInsertLock;
}

// The positions a mask lays out, without its hint.
int MaskLength(const FieldRec& f) {
  const size_t at = f.mask.find('@');
  return static_cast<int>(at == std::string::npos ? f.mask.size() : at);
}

// A mask with room for the cursor after it shows its whole text in place:
// the end mark typing appends ("12:34@") is never shown and never scrolls
// the first character out.
bool MaskFits(const FieldRec& f) { return !f.mask.empty() && MaskLength(f) < f.visible; }

// With visible 10, cursor 15 and scroll 0, scroll becomes 6 and the cursor sits in the last
// visible cell.
void KeepCursorVisible(FieldRec& f) {
  if (MaskFits(f)) {
    f.scroll = 0;
    return;
  }
  if (f.cursor < f.scroll) f.scroll = f.cursor;
  if (f.cursor - f.scroll > f.visible - 1) f.scroll = f.cursor - f.visible + 1;
  if (f.scroll < 0) f.scroll = 0;
}

void TypeChar(Ui& ui, FieldRec& f, char c) {
  const bool allowed = f.allowed.find(c) != std::string::npos;
  const int len = static_cast<int>(f.text.size());
  // Overwriting replaces a character, so it needs no check against maxLen.
  if (allowed && Overwriting(ui, f) && f.cursor < len) {
    f.text[f.cursor++] = c;
    return;
  }
  if (!allowed || len >= f.maxLen) {
    ui.plat.Beep();
    return;
  }
  f.text.insert(f.text.begin() + f.cursor, c);
  ++f.cursor;
  // A literal of the mask right after the text is added by itself.
  if (!f.mask.empty() && f.text.size() < f.mask.size() && f.mask[f.text.size()] != '#') {
    // With mask "##:##", the second digit makes "12", mask[2] is ':', so the text becomes "12:"
    // with the cursor at 3; one literal at most per key.
    f.text.push_back(f.mask[f.text.size()]);
    f.cursor = static_cast<int>(f.text.size());
  }
}

}  // namespace

// Takes a slot. A short text is padded to visible - 1 cells, leaving the last cell for the cursor,
// and a long one is cut to visible: with visible 8, "abc" takes 7 cells. The hint keeps the
// field's background bits with foreground 7.
void DrawEditField(Ui& ui, int handle) {
  FieldRec& f = ui.fields[handle];
  if (!f.open) return;
  const WindowRec& w = ui.windows[f.window];
  const int row = w.row1 + f.row - 1, col = w.col1 + f.col - 1;
  const Attr attr = FieldAttr(ui, f);
  HideMouse(ui);
  std::string shown;
  if (f.text.empty() && !f.hint.empty()) {
    shown = f.hint.substr(0, std::max(0, f.visible - 1));
    shown.resize(std::max(0, f.visible - 1), ' ');
    PutText(ui, row, col, shown, static_cast<Attr>((attr & 0xF0) | 7));
  } else {
    shown = f.scroll < static_cast<int>(f.text.size()) ? f.text.substr(f.scroll) : std::string();
    if (MaskFits(f)) shown = shown.substr(0, static_cast<size_t>(MaskLength(f)));
    if (static_cast<int>(shown.size()) >= f.visible)
      shown.resize(f.visible);
    else
      shown.resize(std::max(0, f.visible - 1), ' ');
    PutText(ui, row, col, shown, attr);
  }
  // A text that filled the whole width before leaves no stray character.
  if (f.drawn > static_cast<int>(shown.size())) FillCells(ui, row, col + static_cast<int>(shown.size()), f.drawn - static_cast<int>(shown.size()), ' ', attr);
  // Remembered so the next draw can blank the cells this one wrote beyond the new width.
  f.drawn = static_cast<int>(shown.size());
  ShowMouse(ui);
}

void PlaceFieldCursor(Ui& ui, int handle) {
  FieldRec& f = ui.fields[handle];
  const WindowRec& w = ui.windows[f.window];
  const int scroll = f.scroll;
  KeepCursorVisible(f);
  if (f.scroll != scroll) DrawEditField(ui, handle);
  ui.plat.cursorRow = w.row1 + f.row - 1;
  // The cursor stops at the mask's length, so the appended end mark never moves it on.
  const int cursor = MaskFits(f) ? std::min(f.cursor, MaskLength(f)) : f.cursor;
  ui.plat.cursorCol = w.col1 + f.col - 1 + cursor - f.scroll;
  ui.plat.cursorVisible = true;
  const bool block = Overwriting(ui, f);
  ui.plat.cursorStart = block ? 0 : 6;
  ui.plat.cursorEnd = 7;
}

bool EditFieldKey(Ui& ui, int handle, const std::string& k) {
  FieldRec& f = ui.fields[handle];
  const bool masked = !f.mask.empty();
  const int len = static_cast<int>(f.text.size());
  if (key::IsExt(k)) {
    switch (key::Scan(k)) {
      case key::kLeft:
        // In a masked field, Left and Backspace clear the whole text, and Right and Del do
        // nothing, so typing always starts from the mask's first position.
        if (masked) {
          f.text.clear();
          f.cursor = 0;
        } else if (f.cursor > 0) {
          --f.cursor;
        }
        break;
      case key::kRight:
        if (!masked && f.cursor < len) ++f.cursor;
        break;
      case key::kHome: f.cursor = 0; break;
      case key::kEnd: f.cursor = len; break;
      case key::kDel:
        if (!masked && f.cursor < len) f.text.erase(f.cursor, 1);
        break;
      case key::kCtrlEnd: f.text.erase(f.cursor); break;
      case key::kIns: break;  // the platform flipped the lock; only the cursor changes
      case key::kPgUp:
      case key::kPgDn: break;
      case 0:  // key::kUntypable
        ui.plat.Beep();
        return true;
      default: return false;
    }
  } else if (k == key::kBackspace) {
    if (masked) {
      if (f.cursor > 0) {
        f.text.clear();
        f.cursor = 0;
      }
    } else if (f.cursor > 0) {
      f.text.erase(--f.cursor, 1);
    }
  } else if (k.size() == 1 && static_cast<unsigned char>(k[0]) >= 32) {
    TypeChar(ui, f, k[0]);
  } else {
    return k.size() == 1;  // other control characters are ignored
  }
  KeepCursorVisible(f);
  DrawEditField(ui, handle);
  PlaceFieldCursor(ui, handle);
  return true;
}

void OpenEditFieldIn(Ui& ui, int win, int handle, const FieldSpec& spec) {
  if (win < 1 || win > kMaxWindows || !ui.windows[win].open || handle < 1 || handle > kMaxFields) return;
  if (ui.windows[win].resizable) {
    PrintInWindowIn(ui, win, PrintMode::Cut, "EditField cannot be opened on a window that can be re-sized!");
    return;
  }
  const int slot = NewFieldSlot(ui, win, handle);
  if (slot == 0) return;
  FieldRec& f = ui.fields[slot];
  f = FieldRec{};
  f.open = true;
  f.handle = handle;
  f.window = win;
  // Text and allowed are kept to 255 characters, and the mask with its hint to 20.
  f.text = std::string(spec.text.substr(0, 255));
  f.row = spec.row;
  f.col = spec.col;
  f.fore = spec.colors.fore;
  f.back = spec.colors.back;
  f.visible = std::max(1, spec.visible);
  f.maxLen = spec.maxLen;
  f.allowed = std::string(spec.allowed.substr(0, 255));
  std::string m(spec.mask.substr(0, 20));
  if (auto at = m.find('@'); at != std::string::npos) f.hint = m.substr(at + 1);
  f.mask = m;
  f.freeText = spec.freeText;
  // A field opens showing its first characters; it scrolls to the cursor
  // once it has the cursor.
  f.cursor = static_cast<int>(f.text.size());
  f.scroll = 0;
  // Clearing the record makes the next WaitForEvent treat the field as newly focused: the cursor
  // goes to the end and the insert lock is read afresh.
  if (ui.focusField == slot) ui.focusField = 0;
  DrawEditField(ui, slot);
}

void OpenEditField(Ui& ui, int handle, const FieldSpec& spec) { OpenEditFieldIn(ui, CurrentSlot(ui), handle, spec); }

void CloseEditField(Ui& ui, int handle) {
  if (const int slot = FieldSlot(ui, handle)) {
    ui.fields[slot] = FieldRec{};
    if (ui.focusField == slot) ui.focusField = 0;
  }
}

std::string EditFieldTextIn(const Ui& ui, int win, int handle) {
  const int slot = FieldSlotIn(ui, win, handle);
  return slot ? ui.fields[slot].text : std::string();
}

std::string EditFieldText(const Ui& ui, int handle) { return EditFieldTextIn(ui, CurrentSlot(ui), handle); }

std::string DigitCharacters() { return "1234567890"; }

std::string AllCharacters() {
  std::string all;
  for (int c = 32; c <= 255; ++c) all.push_back(static_cast<char>(c));
  return all;
}

// Its 265 characters pass the 255 a field keeps, and the cut drops only the trailing digits, which
// AllCharacters already has.
std::string AnyCharacters() { return AllCharacters() + "~!@#$%^&*()_+|{}:?><`-=\\][;'/.," + DigitCharacters(); }

}  // namespace tav
