#pragma once
// The text window toolkit: its types, the state it keeps (Ui), the one
// event loop, the alert box, the timer and the screen's layers. Forms build
// their windows with dialog.h; the slot-level operations beneath are the
// toolkit's own (slots.h).
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "ui/menubar.h"

namespace tav {

constexpr int kMaxWindows = 20;
constexpr int kMaxButtons = 50;
constexpr int kMaxFields = 50;
constexpr size_t kMaxWindowTitle = 30;

// What ended a wait.
enum class Event : int {
  None = 0, Button = 1, Field = 2, OtherWindow = 3, Area = 4, Moved = 5,
  Enter = 6, Tab = 7, ShiftTab = 8, Esc = 9, Up = 10, Down = 11, Left = 12, Right = 13,
  Space = 14, Close = 15, Home = 16, End = 17, PgUp = 18, PgDn = 19, Menu = 20,
  F1 = 21, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  Plus = 31, Minus = 32,
  Typed = 33,  // a character typed where no field takes it, for a wait that asks (Focus::typed)
};
constexpr int Code(Event e) { return static_cast<int>(e); }
// F1..F10 by number.
constexpr Event FunctionKey(int n) { return static_cast<Event>(Code(Event::F1) + n - 1); }

enum class ButtonKind : int { Command = 1, Check = 2, Option = 3, Area = 4, VScroll = 6, HScroll = 7 };

// How a command, check or option button is drawn. Scroll bars keep a
// position in place of a look (ScrollPosition/SetScrollPosition).
enum class Look : int {
  Closed = 0,  // what ButtonState answers for a handle that is not open
  Normal = 1, Default = 2, Selected = 3,  // command buttons
  Off = 1, On = 2,                        // check boxes and option buttons
};

enum class Border : int { None = 0, Single = 1, Double = 2 };

// A pair of screen rows or columns, first to last.
struct Span {
  int first = 0, last = 0;
};

struct Colors {
  int fore = 7, back = 0;
};

// A window as a form lays it out: interior rows and columns on the screen,
// text and frame colours, the highlight of default buttons, its flags and
// title. Written with designated initialisers:
//   OpenWindow(ui, kWindow, {.rows = {6, 20}, .cols = {5, 75}, .text = {1, 3},
//                            .frame = {1, 3}, .modal = true, .title = "Found"});
struct WindowSpec {
  Span rows{}, cols{};
  Colors text{}, frame{};
  int highlight = 15;
  bool movable = false, closable = false, resizable = false, modal = false;
  Border border = Border::Single;
  std::string_view title{};
};

// A button at interior row and column; areas and scroll bars also have a
// far corner (row2, col2).
struct ButtonSpec {
  ButtonKind kind = ButtonKind::Command;
  std::string_view text{};
  int row = 0, col = 0;
  int row2 = 0, col2 = 0;
  Look look = Look::Normal;
  int position = 1;  // scroll bars only
};

// The character sets a field allows (FieldSpec::allowed): the digits,
// every character from code 32 to 255, and a text field's set, which is all
// of them with the punctuation and the digits after (a field keeps the
// first 255).
std::string DigitCharacters();
std::string AllCharacters();
std::string AnyCharacters();

// An edit field at interior row and column. Colours {0, 0} take the
// window's text colours. "+" and "-" end the wait as events, even inside a
// field, unless the field takes free text: there they are typed like any
// other character (if the allowed set holds them).
struct FieldSpec {
  std::string_view text{};
  int row = 0, col = 0;
  Colors colors{0, 0};
  int visible = 1, maxLen = 1;
  std::string_view allowed{}, mask{};
  bool freeText = false;
};

// How PrintInWindow writes from the print position, in the text colours:
// cut at the right edge, wrapped at any character, or wrapped at blanks,
// then on to column 1 of the next row (the ...Stay modes stay on the row);
// Centre centres the text on the row and goes on to the next. Moving below
// the last row scrolls the interior up one row.
enum class PrintMode : int {
  Cut = 1, CutStay = -1, Wrap = 2, WrapStay = -2, Words = 3, WordsStay = -3, Centre = 4,
};

// A text at an interior row and column, and a single-line box at interior
// rows and columns: what the forms' layout tables are made of.
struct Label {
  int row = 0, col = 0;
  std::string_view text{};
  PrintMode mode = PrintMode::Wrap;
};
struct Box {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
};

// The alert box: how its lines are printed, text with "|"
// between lines, interior rows and columns, up to three button texts (none
// gives "OK"), colours and title.
struct AlertSpec {
  PrintMode style = PrintMode::Cut;
  std::string_view text{};
  Span rows{}, cols{};
  std::array<std::string_view, 3> buttons{};
  Colors colors{};
  std::string_view title{};
};

// What a wait returns: the event and its details (button, field and window
// by the handles the form gave them).
struct UiEvent {
  Event code = Event::None;
  int button = 0, field = 0, window = 0, mouseRow = 0, mouseCol = 0, scroll = 0;
  char typed = 0;  // the character of Event::Typed
};

// Where the wait starts: the button with the focus, or the edit field with
// the cursor (by the form's handles).
struct Focus {
  int button = 0, field = 0;
  bool typed = false;  // characters typed come back as Event::Typed
};

// Handles. A form names its windows, buttons and fields by the numbers it
// was laid out with. Those are only preferences: the toolkit keeps the
// slots in fixed tables, and when the preferred slot belongs to a window
// beneath (a dialog over the results browser asking for window 14, or for
// the browser's button 41), the new one gets a free slot instead. Buttons
// and fields belong to the window that was current when they were opened;
// every call and event names them by the form's number, looked up among
// the current window's. Closing a window closes what belongs to it. So a
// dialog can never close or take over what a window beneath it holds, and
// no form has to look for free handles itself.

struct WindowRec {
  bool open = false;
  long serial = 0;  // which opening of the slot this is
  int handle = 0;  // the form's number for it
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  int textFore = 7, textBack = 0, frameFore = 7, frameBack = 0, highlight = 15;
  bool movable = false, closable = false, resizable = false, modal = false;
  Border border = Border::Single;
  std::string title;
  int printRow = 1, printCol = 1;
  // What the window covers (frame and shadow), restored when it closes.
  int saveRow1 = 0, saveCol1 = 0, saveRow2 = 0, saveCol2 = 0;
  std::vector<Cell> saved;
  int Width() const { return col2 - col1 + 1; }
  int Height() const { return row2 - row1 + 1; }
};

struct ButtonRec {
  bool open = false;
  int handle = 0;  // the form's number for it
  int window = 0;  // slot of the owning window
  int type = 0, state = 0;
  std::string text;
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
};

struct FieldRec {
  bool open = false;
  int handle = 0;  // the form's number for it
  int window = 0;  // slot of the owning window
  std::string text;
  int row = 0, col = 0, fore = 0, back = 0;
  int visible = 1, maxLen = 1;
  std::string allowed, mask, hint;
  bool freeText = false;
  int cursor = 0, scroll = 0;
  int drawn = 0;  // cells the last drawing covered
};

// A periodic event checked between the program's steps: the one-second
// clock tick, or the grey-line map's redraw.
struct Timer {
  bool installed = false, running = false;
  int intervalSeconds = 1;
  long long lastFired = -1;  // seconds since the epoch of the local clock
  std::function<void()> handler;
  std::function<void()> follower;  // a window that follows the clock, after the handler
  bool inHandler = false;
};

struct EventDetails {
  int button = 0, field = 0, window = 0, mouseRow = 0, mouseCol = 0, scroll = 0;
  char typed = 0;
};

// The status line on the last row, above every window once it is drawn.
struct StatusLayer {
  bool on = false;
  std::array<Cell, kScreenCols> cells{};
};

struct Ui {
  explicit Ui(Platform& p) : plat(p) {}
  Platform& plat;
  long windowSerials = 0;
  StatusLayer status;
  // Slots; a slot's number is the form's number unless that was taken.
  std::array<WindowRec, kMaxWindows + 1> windows{};
  std::vector<int> stack;  // slots of the open windows, bottom first
  std::array<ButtonRec, kMaxButtons + 1> buttons{};
  std::array<FieldRec, kMaxFields + 1> fields{};
  EventDetails pending;
  int focusField = 0;        // slot of the field that had the cursor in the last wait
  bool focusInsertLock = false;
  // Work the event loop does between keys (a count going on behind a
  // list), a slice at a time whenever no input is pending; it answers
  // whether more is to do. IdleWork sets it.
  std::function<bool()> idle;
  bool mouseLeftWasDown = false;
  Timer timer;
  MenuBar menu;
};

// The one event loop, which every wait for input runs. Each round it
// places the cursor (eachRound), runs the timer when due (unless the view
// waits without it: a picture, the error screen), asks the view whether
// to go on (proceed) and hands one piece of input to it; with no input
// pending it shows the screen (present; the text screen by default), waits
// idleMs or till the next whole second, and tells the view (afterWait);
// while the Ui has idle work, a slice of it runs and the wait only looks.
// onInput returns false to end the loop.
struct LoopHooks {
  bool timers = true;
  std::function<void()> eachRound{};
  std::function<bool()> proceed{};
  std::function<void()> present{};
  std::function<void()> afterWait{};
  int idleMs = 0;
};
void RunLoop(Ui& ui, const std::function<bool(const Input&)>& onInput, const LoopHooks& hooks = {});

// Idle work of the event loop for as long as the object lives; what was
// there before comes back after it.
class IdleWork {
 public:
  IdleWork(Ui& ui, std::function<bool()> work) : ui_(ui), before_(std::exchange(ui.idle, std::move(work))) {}
  ~IdleWork() { ui_.idle = std::move(before_); }
  IdleWork(const IdleWork&) = delete;
  IdleWork& operator=(const IdleWork&) = delete;

 private:
  Ui& ui_;
  std::function<bool()> before_;
};
// Takes the input that is pending, without waiting: true when key was among it.
bool KeyPending(Ui& ui, std::string_view key);

// Alert box: returns the number (1-3) of the button chosen, or 0.
int ShowAlert(Ui& ui, const AlertSpec& spec);

// Mouse pointer.
void ShowMouse(Ui& ui);
void HideMouse(Ui& ui);

// The periodic timer. CheckTimer runs the handler when it is due; waits and
// long operations call it between their steps.
void InstallTimer(Ui& ui, int intervalSeconds, std::function<void()> handler);
void StartTimer(Ui& ui);
void StopTimer(Ui& ui);
void CheckTimer(Ui& ui);
// While it lives, follow runs after each tick of the timer, whatever handler
// is installed: a window that shows the time (the world time clock).
class TimerFollower {
 public:
  TimerFollower(Ui& ui, std::function<void()> follow) : ui_(ui) { ui.timer.follower = std::move(follow); }
  ~TimerFollower() { ui_.timer.follower = nullptr; }
  TimerFollower(const TimerFollower&) = delete;
  TimerFollower& operator=(const TimerFollower&) = delete;

 private:
  Ui& ui_;
};
// A step of a long operation: runs the timer when due and lets the screen show.
void Breathe(Ui& ui);

// The screen beneath the windows (the desktop): a text written there goes
// under every open window, which shows it again when it closes.
void PaintBackground(Ui& ui, int row, int col, std::string_view text, Attr attr);
// Clears the whole screen; the windows open on it are gone with it, and so
// is the status line until it is written again.
void ClearScreen(Ui& ui, Attr attr);
// Text on the status line (row 25), which stays above every window.
void PutStatus(Ui& ui, int col, std::string_view text, Attr attr);

// Shows the screen now, as it stands (before a step that takes a while).
void ShowScreen(Ui& ui);


// Ends the program with a message (the toolkit's fatal misuse cases).
class FatalExit : public std::exception {
 public:
  explicit FatalExit(std::string msg) : msg_(std::move(msg)) {}
  const char* what() const noexcept override { return msg_.c_str(); }

 private:
  std::string msg_;
};

}  // namespace tav
