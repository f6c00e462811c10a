#pragma once
// The text window toolkit: framed windows with shadows that restore what
// was under them, buttons, single-line edit fields with masks, the event loop
// that turns keys and clicks into numbered events, and the alert box.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "ui/menubar.h"

namespace tav {

constexpr int kMaxWindows = 20;
constexpr int kMaxButtons = 50;
constexpr int kMaxFields = 50;

namespace ev {
enum : int {
  kNone = 0, kButton = 1, kField = 2, kOtherWindow = 3, kArea = 4, kMoved = 5,
  kEnter = 6, kTab = 7, kShiftTab = 8, kEsc = 9, kUp = 10, kDown = 11, kLeft = 12, kRight = 13,
  kSpace = 14, kClose = 15, kHome = 16, kEnd = 17, kPgUp = 18, kPgDn = 19, kMenu = 20,
  kF1 = 21,  // .. kF10 = 30
  kPlus = 31, kMinus = 32,
};
}  // namespace ev

namespace btn {
enum : int { kCommand = 1, kCheck = 2, kOption = 3, kArea = 4, kVScroll = 6, kHScroll = 7 };
}

struct Window {
  bool open = false;
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  int textFore = 7, textBack = 0, frameFore = 7, frameBack = 0, highlight = 15;
  bool movable = false, closable = false, resizable = false, modal = false;
  int border = 1;
  std::string title;
  int printRow = 1, printCol = 1;
  // What the window covers (frame and shadow), restored when it closes.
  int saveRow1 = 0, saveCol1 = 0, saveRow2 = 0, saveCol2 = 0;
  std::vector<Cell> saved;
  int Width() const { return col2 - col1 + 1; }
  int Height() const { return row2 - row1 + 1; }
};

struct Button {
  bool open = false;
  int window = 0, type = 0, state = 0;
  std::string text;
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
};

struct EditField {
  bool open = false;
  int window = 0;
  std::string text;
  int row = 0, col = 0, fore = 0, back = 0;
  int visible = 1, maxLen = 1;
  std::string allowed, mask, hint;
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
  bool inHandler = false;
};

struct EventDetails {
  int button = 0, field = 0, window = 0, mouseRow = 0, mouseCol = 0, scroll = 0;
};

struct Ui {
  explicit Ui(Platform& p) : plat(p) {}
  Platform& plat;
  std::array<Window, kMaxWindows + 1> windows{};
  std::vector<int> stack;  // open windows, bottom first
  std::array<Button, kMaxButtons + 1> buttons{};
  std::array<EditField, kMaxFields + 1> fields{};
  int lastEvent = 0;
  EventDetails pending, taken;
  int focusField = 0;        // field that had the cursor in the last wait
  bool focusInsertLock = false;
  bool mouseLeftWasDown = false;
  Timer timer;
  MenuBar menu;
};

// Windows.
void OpenWindow(Ui& ui, int handle, int row1, int col1, int row2, int col2, int textFore, int textBack,
                int frameFore, int frameBack, int highlight, bool movable, bool closable, bool resizable,
                bool modal, int border, std::string_view title);
void CloseWindow(Ui& ui, int handle);
int CurrentWindow(const Ui& ui);
void SetPrintPosition(Ui& ui, int row, int col);
void PrintInWindow(Ui& ui, int mode, std::string_view text);
void SetTextColor(Ui& ui, int fore, int back);
void DrawWindowLine(Ui& ui, int row);
void DrawWindowBox(Ui& ui, int row1, int col1, int row2, int col2);
// Clears the current window's interior in its text colours.
void ClearWindow(Ui& ui);

// Buttons.
void OpenButton(Ui& ui, int handle, int state, std::string_view text, int row1, int col1, int row2, int col2,
                int type);
void CloseButton(Ui& ui, int handle);
void SetButtonState(Ui& ui, int handle, int state);
void ToggleButton(Ui& ui, int handle);
int ButtonState(const Ui& ui, int handle);

// Edit fields.
void OpenEditField(Ui& ui, int handle, std::string_view text, int row, int col, int fore, int back,
                   int visibleLength, int maxLength, std::string_view allowed, std::string_view mask = {});
void CloseEditField(Ui& ui, int handle);
std::string EditFieldText(const Ui& ui, int handle);

// Events.
void WaitForEvent(Ui& ui, int focusButton, int focusEditField, int untilEvent);
int LastEvent(Ui& ui, int what);

// Alert box: returns the number (1-3) of the button chosen, or 0.
int ShowAlert(Ui& ui, int style, std::string_view text, int row1, int col1, int row2, int col2,
              std::string_view button1, std::string_view button2, std::string_view button3, int fore, int back,
              std::string_view title);

// Mouse pointer.
void ShowMouse(Ui& ui);
void HideMouse(Ui& ui);

// The periodic timer. CheckTimer runs the handler when it is due; waits and
// long operations call it between their steps.
void InstallTimer(Ui& ui, int intervalSeconds, std::function<void()> handler);
void StartTimer(Ui& ui);
void StopTimer(Ui& ui);
void CheckTimer(Ui& ui);
// A step of a long operation: runs the timer when due and lets the screen show.
void Breathe(Ui& ui);

// Raw screen writes, clipped to the screen (1-based), in one attribute.
void PutText(Ui& ui, int row, int col, std::string_view text, Attr attr);
void FillCells(Ui& ui, int row, int col, int len, unsigned char ch, Attr attr);

// Ends the program with a message (the toolkit's fatal misuse cases).
class FatalExit : public std::exception {
 public:
  explicit FatalExit(std::string msg) : msg_(std::move(msg)) {}
  const char* what() const noexcept override { return msg_.c_str(); }

 private:
  std::string msg_;
};

}  // namespace tav
