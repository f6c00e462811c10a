/*
 * Turns the platform's raw keys and mouse presses into toolkit events and runs the loop that waits
 * for them. RunLoop polls input; when none is queued, it does idle work, presents the screen and
 * waits. WaitForEvent drives RunLoop with a handler that offers each input to the menu, the mouse
 * and key mappings and the focused field in turn, until one yields an event. An event's details
 * gather in ui.pending, reset at each wait, and the left button's last state lives in
 * ui.mouseLeftWasDown, so a press counts once across waits.
 */
#include <chrono>

#include "platform/keys.h"
#include "ui/editfield.h"
#include "ui/slots.h"
#include "ui/toolkit.h"

namespace tav {
namespace {

// Whole seconds of the UTC clock: a timer runs on through a change of the
// local clock (daylight saving) as through midnight.
long long EpochSeconds(Platform& p) {
  return std::chrono::floor<std::chrono::seconds>(p.Clock()).time_since_epoch().count();
}

// Inside a field, only Enter, Tab, Esc, +, -, the function keys, Shift-Tab, Up and Down become
// events, so the field gets Space, Left, Right, Home, End and the page keys for editing.
Event KeyEvent(const std::string& k, bool inField) {
  if (k == key::kEnter) return Event::Enter;
  if (k == key::kTab) return Event::Tab;
  if (k == key::kEsc) return Event::Esc;
  if (k == "+") return Event::Plus;
  if (k == "-") return Event::Minus;
  if (k == " " && !inField) return Event::Space;
  const int scan = key::Scan(k);
  if (scan >= key::kF1 && scan <= key::kF10) return FunctionKey(scan - key::kF1 + 1);
  switch (scan) {
    case key::kShiftTab: return Event::ShiftTab;
    case key::kUp: return Event::Up;
    case key::kDown: return Event::Down;
    default: break;
  }
  if (inField) return Event::None;
  switch (scan) {
    case key::kLeft: return Event::Left;
    case key::kRight: return Event::Right;
    case key::kHome: return Event::Home;
    case key::kEnd: return Event::End;
    case key::kPgUp: return Event::PgUp;
    case key::kPgDn: return Event::PgDn;
    default: return Event::None;
  }
}

bool Inside(int row, int col, int r1, int c1, int r2, int c2) {
  return row >= r1 && row <= r2 && col >= c1 && col <= c2;
}

// A press on button b of window w: the event it makes (details into
// pending), or None when it missed.
Event HitButton(const WindowRec& w, const ButtonRec& b, int row, int col, EventDetails& pending) {
  const int r = w.row1 + b.row1 - 1, c = w.col1 + b.col1 - 1;
  switch (static_cast<ButtonKind>(b.type)) {
    case ButtonKind::Command:
    case ButtonKind::Check:
    case ButtonKind::Option:
      // The hit covers one row, from the button's column through four cells past its text: "Print"
      // starting at screen column 15 answers at columns 15 to 23.
      if (!Inside(row, col, r, c, r, c + static_cast<int>(b.text.size()) + 3)) return Event::None;
      pending.button = b.handle;
      return Event::Button;
    case ButtonKind::Area:
      if (!Inside(row, col, r, c, w.row1 + b.row2 - 1, w.col1 + b.col2 - 1)) return Event::None;
      pending.button = b.handle;
      return Event::Area;
    case ButtonKind::VScroll: {
      const int r2 = w.row1 + b.row2 - 1;
      if (!Inside(row, col, r, c, r2, c)) return Event::None;
      pending.button = b.handle;
      // With the bar on screen rows 3 to 12, row 3 gives -1, row 12 gives -2 and row 7 gives 4.
      pending.scroll = row == r ? -1 : row == r2 ? -2 : row - r;
      return Event::Button;
    }
    case ButtonKind::HScroll: {
      const int c2 = w.col1 + b.col2 - 1;
      if (!Inside(row, col, r, c, r, c2)) return Event::None;
      pending.button = b.handle;
      pending.scroll = col == c ? -1 : col == c2 ? -2 : col - c;
      return Event::Button;
    }
    default: return Event::None;
  }
}

// A left-button press at (row, col): the event it makes, or None. Only the
// current window's buttons and fields answer.
Event ClickEvent(Ui& ui, int row, int col) {
  const int win = CurrentSlot(ui);
  if (win == 0) return Event::None;
  const WindowRec& w = ui.windows[win];
  // Buttons are searched before fields, in handle order, and the first hit wins.
  for (int h = 1; h <= kMaxButtons; ++h) {
    const ButtonRec& b = ui.buttons[h];
    if (!b.open || b.window != win) continue;
    if (const Event e = HitButton(w, b, row, col, ui.pending); e != Event::None) return e;
  }
  for (int h = 1; h <= kMaxFields; ++h) {
    const FieldRec& f = ui.fields[h];
    if (!f.open || f.window != win) continue;
    const int r = w.row1 + f.row - 1, c = w.col1 + f.col - 1;
    if (Inside(row, col, r, c, r, c + f.visible - 1)) {
      ui.pending.field = f.handle;
      return Event::Field;
    }
  }
  // The close mark is the cell on the top frame line above the first interior column.
  if (w.closable && row == w.row1 - 1 && col == w.col1) return Event::Close;
  if (Inside(row, col, w.row1 - 1, w.col1 - 1, w.row2 + 1, w.col2 + 1) || w.modal) return Event::None;
  // A click outside a non-modal window goes to the first window whose frame holds it, searching
  // from the stack's second-to-last entry toward its first.
  for (auto it = ui.stack.rbegin() + 1; it < ui.stack.rend(); ++it) {
    const WindowRec& o = ui.windows[*it];
    if (Inside(row, col, o.row1 - 1, o.col1 - 1, o.row2 + 1, o.col2 + 1)) {
      ui.pending.window = o.handle;
      return Event::OtherWindow;
    }
  }
  return Event::None;
}

// The keyboard focus on a button shows as the cursor inside it.
void ShowButtonFocus(Ui& ui, int handle, int win) {
  // Hidden first, so every early return leaves no cursor on the screen.
  ui.plat.cursorVisible = false;
  const int slot = win ? ButtonSlotIn(ui, win, handle) : 0;
  if (slot == 0) return;
  const ButtonRec& b = ui.buttons[slot];
  const auto kind = static_cast<ButtonKind>(b.type);
  if (kind != ButtonKind::Command && kind != ButtonKind::Check && kind != ButtonKind::Option) return;
  const WindowRec& w = ui.windows[win];
  ui.plat.cursorRow = w.row1 + b.row1 - 1;
  ui.plat.cursorCol = w.col1 + b.col1 - 1 + (kind == ButtonKind::Command ? 2 : 1);
  ui.plat.cursorStart = 6;
  ui.plat.cursorEnd = 7;
  ui.plat.cursorVisible = true;
}

int MillisToNextSecond(Platform& p) {
  // The clock's count is taken as milliseconds: a count ending in 250 gives a wait of 750, so the
  // loop wakes as each second turns and the timer can fire on time.
  const auto ms = static_cast<int>(1000 - p.Clock().time_since_epoch().count() % 1000);
  return ms < 1 ? 1 : ms;
}

}  // namespace

void RunLoop(Ui& ui, const std::function<bool(const Input&)>& onInput, const LoopHooks& hooks) {
  for (;;) {
    if (hooks.eachRound) hooks.eachRound();
    if (hooks.timers) CheckTimer(ui);
    if (hooks.proceed && !hooks.proceed()) return;
    std::optional<Input> in = ui.plat.PollInput();
    // Queued inputs are handled one after another without presenting or waiting in between.
    if (in) {
      if (!onInput(*in)) return;
      continue;
    }
    // With idle work to do, a slice of it and a look for input in place of
    // the wait.
    const bool busy = ui.idle && ui.idle();
    if (hooks.present) hooks.present();
    else ui.plat.Present(true);
    // No wait when idle work remains; otherwise hooks.idleMs if it is positive, else up to the
    // next whole second.
    ui.plat.WaitInput(busy ? 0 : hooks.idleMs > 0 ? hooks.idleMs : MillisToNextSecond(ui.plat));
    if (hooks.afterWait) hooks.afterWait();
  }
}

bool KeyPending(Ui& ui, std::string_view key) {
  bool found = false;
  // Every queued input is consumed, whether it matches or not.
  while (std::optional<Input> in = ui.plat.PollInput())
    if (in->kind == Input::Kind::Key && in->key == key) found = true;
  return found;
}

UiEvent WaitForEvent(Ui& ui, Focus focus) {
  ui.pending = EventDetails{};
  const int win = CurrentSlot(ui);
  const int field = win ? FieldSlotIn(ui, win, focus.field) : 0;
  // Only a change of focused field moves its cursor to the end and records the insert lock that
  // Overwriting compares with.
  if (field != ui.focusField) {
    if (field) {
      ui.fields[field].cursor = static_cast<int>(ui.fields[field].text.size());
      ui.focusInsertLock = ui.plat.insertLock;
    }
    ui.focusField = field;
  }
  const bool modal = win == 0 || ui.windows[win].modal;

  Event code = Event::None;
  const auto place = [&] {
    if (field) PlaceFieldCursor(ui, field);
    else ShowButtonFocus(ui, focus.button, win);
  };
  RunLoop(
      ui,
      [&](const Input& in) {
        bool pressed = false;
        if (in.kind == Input::Kind::Mouse) {
          // Holding the button down yields no further presses, because only the change from up to
          // down counts.
          pressed = in.mouse.left && !ui.mouseLeftWasDown;
          ui.mouseLeftWasDown = in.mouse.left;
        }
        // The menu sees input first, outside modal windows, and ends the wait only when it has a
        // selection pending.
        if (!modal && ui.menu.on && MenuHandleInput(ui, in)) {
          if (MenuSelectionPending(ui)) code = Event::Menu;
          return code == Event::None;
        }
        if (in.kind == Input::Kind::Mouse) {
          if (pressed) {
            ui.pending.mouseRow = in.mouse.row;
            ui.pending.mouseCol = in.mouse.col;
            code = ClickEvent(ui, in.mouse.row, in.mouse.col);
            // A press that hit nothing leaves no stale mouse position in the details.
            if (code == Event::None) ui.pending = EventDetails{};
          }
          return code == Event::None;
        }
        const std::string& k = in.key;
        // Free-text fields type + and - as text instead of turning them into Plus and Minus
        // events.
        if (field && ui.fields[field].freeText && (k == "+" || k == "-")) {
          EditFieldKey(ui, field, k);
          return true;
        }
        code = KeyEvent(k, field != 0);
        if (code == Event::None && !field && focus.typed && k.size() == 1 && static_cast<unsigned char>(k[0]) > ' ' &&
            k[0] != '\x7f') {
          code = Event::Typed;
          ui.pending.typed = k[0];
        }
        if (code == Event::None && field) EditFieldKey(ui, field, k);
        return code == Event::None;
      },
      {.eachRound = place});
  ui.plat.cursorVisible = false;
  const EventDetails& d = ui.pending;
  return UiEvent{code, d.button, d.field, d.window, d.mouseRow, d.mouseCol, d.scroll, d.typed};
}

void InstallTimer(Ui& ui, int intervalSeconds, std::function<void()> handler) {
  ui.timer.installed = true;
  ui.timer.running = false;
  // Intervals below one second become one.
  ui.timer.intervalSeconds = intervalSeconds < 1 ? 1 : intervalSeconds;
  ui.timer.handler = std::move(handler);
}

void StartTimer(Ui& ui) {
  if (!ui.timer.installed) return;
  ui.timer.running = true;
  ui.timer.lastFired = EpochSeconds(ui.plat);
}

void StopTimer(Ui& ui) { ui.timer.running = false; }

void CheckTimer(Ui& ui) {
  Timer& t = ui.timer;
  if (!t.installed || !t.running || t.inHandler || !t.handler) return;
  const long long now = EpochSeconds(ui.plat);
  // The timer fires once the interval has passed, or when the clock reads earlier than the last
  // firing; both cases restart the count. With interval 5 and last 100, it fires at 105 or at 90.
  if (now < t.lastFired + t.intervalSeconds && now >= t.lastFired) return;
  t.lastFired = now;
  // The flag stops a nested call from firing the timer again while its handler runs. It is cleared
  // before an exception is rethrown, so a handler that throws does not stop the timer for good.
  t.inHandler = true;
  try {
    t.handler();
    if (t.follower) t.follower();
  } catch (...) {
    t.inHandler = false;
    throw;
  }
  t.inHandler = false;
}

// Lets the timer fire and the screen update without waiting for input.
void Breathe(Ui& ui) {
  CheckTimer(ui);
  ui.plat.Present(false);
}

}  // namespace tav
