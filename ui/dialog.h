#pragma once
// Windows and dialogs as objects.
//
// A Window is on the screen for as long as the object lives: the
// constructor opens it over whatever is shown, the destructor closes it and
// puts back what it covered, also when an exception passes. A Dialog is a
// window that owns its widgets: labels and boxes are drawn once, edit
// fields, check boxes, radio groups, buttons, scroll bars, click areas and
// list boxes live in it until it closes. The focus goes round the widgets
// in the order they were added; Tab, Shift-Tab, Enter, Space and the mouse
// are handled here, once, and a dialog adds handlers only where it does
// something of its own. Execute() runs the dialog's modal loop and returns
// its typed result:
//
//   enum class Choice { Cancel, Print };
//   Dialog<Choice> d(ui, {.rows = {10, 14}, .cols = {6, 44}, ...});
//   CheckBox big = d.AddCheck("Big Format", 2, 3, true);
//   d.AddButton("Print", 5, 6, Choice::Print);
//   if (d.Execute() == Choice::Print) Print(big.On());
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/listbox.h"
#include "ui/toolkit.h"

namespace tav {

class Window {
 public:
  // The window opens only inside the screen's allowed area (IsOpen tells).
  Window(Ui& ui, const WindowSpec& spec);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool IsOpen() const;
  // Closes it before its end, as the destructor would.
  void Close();
  Ui& ui() const { return ui_; }

  // Writing at interior rows and columns, in the text colours.
  void Print(int row, int col, std::string_view text, PrintMode mode = PrintMode::Wrap);
  void Print(const Label& label) { Print(label.row, label.col, label.text, label.mode); }
  // From the print position.
  void Print(std::string_view text, PrintMode mode);
  void MoveTo(int row, int col);
  void SetTextColors(int fore, int back);
  Colors TextColors() const;
  void Draw(const Box& box);
  void Line(int row);
  void Clear();
  // Characters in colours of their own at an interior row and column; row 0
  // is the top frame line.
  void Put(int row, int col, std::string_view text, Attr attr);

  // The interior on the screen.
  int Top() const;
  int Left() const;
  int Width() const;
  int Height() const;
  // True while no window has opened over it.
  bool IsCurrent() const;

 protected:
  Ui& ui_;
  int slot_ = 0;  // the toolkit's slot of the window

 private:
  long serial_ = 0;
};

class DialogBase;

// A widget of a dialog, named by a small value that stays valid while the
// dialog lives.
class Widget {
 public:
  Widget() = default;
  bool operator==(const Widget& o) const { return d_ == o.d_ && index_ == o.index_; }
  explicit operator bool() const { return d_ != nullptr; }
  // Gives it the focus (the widgets that take none ignore this).
  void Focus() const;
  bool HasFocus() const;
  // What a key does while the widget has the focus, in place of what the
  // toolkit would do.
  void OnKey(Event key, std::function<void()> handler) const;

 protected:
  friend class DialogBase;
  friend class RadioGroup;
  Widget(DialogBase* d, int index) : d_(d), index_(index) {}
  DialogBase* d_ = nullptr;
  int index_ = -1;
};

// Which way a keyboard move leaves a field.
enum class Leaving { Forward, Backward };

class EditField : public Widget {
 public:
  EditField() = default;
  std::string Text() const;
  // Shows text from its first character, as a field opens (in new colours).
  void SetText(std::string_view text) const;
  void SetText(std::string_view text, Colors colors) const;
  void SetColors(Colors colors) const;
  // A new mask, with the text to show under it.
  void SetMask(std::string_view mask, std::string_view text) const;
  // Enter in the field; without a handler it moves on as Tab does.
  void OnEnter(std::function<void()> handler) const;
  // Asked before Tab, Shift-Tab or Enter take the cursor out of the field
  // (a click is not asked): false keeps it there.
  void CanLeave(std::function<bool(Leaving)> check) const;
  // Runs after the focus has gone elsewhere.
  void OnLeave(std::function<void()> handler) const;
  // A field with a list: Down opens it, and so do `clicks` clicks in a row
  // on the field while it has the cursor.
  void OnPick(std::function<void()> handler, int clicks) const;

 private:
  friend class DialogBase;
  using Widget::Widget;
};

class Button : public Widget {
 public:
  Button() = default;
  // Clicked, or Enter or Space while it has the focus.
  void OnPress(std::function<void()> handler) const;
  // Takes the button off the window (blanking where it was drawn), or puts
  // it back; a hidden button takes no focus and no clicks.
  void Hide() const;
  void Show() const;
  bool Shown() const;
  void SetText(std::string_view text) const;

 private:
  friend class DialogBase;
  using Widget::Widget;
};

class CheckBox : public Widget {
 public:
  CheckBox() = default;
  bool On() const;
  void Set(bool on) const;
  // After a click or Space switched it.
  void OnChange(std::function<void()> handler) const;

 private:
  friend class DialogBase;
  using Widget::Widget;
};

// Buttons of which exactly one is on: option buttons "( )", or boxes
// drawn as check boxes "[ ]". Each member takes the focus on its own.
class RadioGroup {
 public:
  RadioGroup() = default;
  // The member that is on (0 first), -1 when none is.
  int Selected() const;
  void Select(int member) const;
  Widget Member(int member) const;
  int Size() const;
  // After a click or Space chose a member.
  void OnChange(std::function<void()> handler) const;

 private:
  friend class DialogBase;
  RadioGroup(DialogBase* d, int group) : d_(d), group_(group) {}
  DialogBase* d_ = nullptr;
  int group_ = -1;
};

struct RadioItem {
  std::string_view text{};
  int row = 0, col = 0;
};

struct RadioStyle {
  bool checkLook = false;  // drawn as check boxes
  bool clearable = false;  // choosing the member that is on turns it off
};

class ScrollBar : public Widget {
 public:
  ScrollBar() = default;
  int Position() const;
  void SetPosition(int position) const;
  // A click: -1 on the first arrow, -2 on the second, else the place on
  // the track.
  void OnClick(std::function<void(int place)> handler) const;

 private:
  friend class DialogBase;
  using Widget::Widget;
};

// An invisible rectangle that answers clicks with the screen row and
// column clicked.
class Area : public Widget {
 public:
  Area() = default;
  void OnClick(std::function<void(int row, int col)> handler) const;

 private:
  friend class DialogBase;
  using Widget::Widget;
};

// A framed column of entries with a mark and a scroll bar; it takes the
// focus, moves the mark with the arrows, Page Up/Down, Home and End and
// with clicks, and is chosen with Enter, Space or a run of clicks on the
// marked entry.
// Twelve entries are shown (kListRows).
// Typing while the list has the focus marks the first entry that starts
// with what was typed (any letter case); a pause of a second starts over.
struct ListSpec {
  int row = 1, col = 1;    // the frame's top-left, interior of the window
  int width = 15;          // characters of an entry
  int clicksToChoose = 5;  // clicks on the marked entry beyond this many choose it
  // Where the marked entry shows whole, cut only to this width (row 0:
  // nowhere): interior row and columns.
  int wholeRow = 0, wholeCol = 1, wholeWidth = 0;
};

class ListBox : public Widget {
 public:
  ListBox() = default;
  // The chosen entry, 1-based; 0 when there are none.
  int Marked() const;
  void OnChoose(std::function<void()> handler) const;
  // Puts entries in place of the list's and marks entry mark (1-based, kept
  // within them) in view, where the mark stood on the screen if it can.
  void SetEntries(std::vector<std::string> entries, int mark) const;
  // Moves the mark as the key does with the focus on the list (Up, Down,
  // Page Up, Page Down, Home, End); false for another key.
  bool Move(Event key) const;

 private:
  friend class DialogBase;
  using Widget::Widget;
};

// The part of a dialog that does not depend on its result.
class DialogBase : public Window {
 public:
  DialogBase(Ui& ui, const WindowSpec& spec);
  ~DialogBase();

  EditField AddField(const FieldSpec& spec);
  Button AddButton(std::string_view text, int row, int col, Look look = Look::Normal);
  CheckBox AddCheck(std::string_view text, int row, int col, bool on = false);
  // Option buttons, member `on` on at first (none when on < 0).
  RadioGroup AddRadio(const std::vector<RadioItem>& items, int on = 0, RadioStyle style = {});
  ScrollBar AddVScroll(int col, int row1, int row2, int position = 1);
  ScrollBar AddHScroll(int row, int col1, int col2, int position = 1);
  Area AddArea(int row1, int col1, int row2, int col2);
  ListBox AddList(const ListSpec& spec, std::vector<std::string> entries);

  // How the focused command button is drawn (Default, or Selected), and
  // the button drawn as default while the focus is on no command button.
  void SetFocusLook(Look look) { focusLook_ = look; }
  void SetDefault(Button b) { default_ = b.index_; }
  // A click on a command button presses it where the focus is; with this,
  // the button takes the focus first (as a click on any other widget does).
  void ClickFocusesButtons() { clickFocuses_ = true; }

  // Focus. Forward and back go round the widgets that take the focus.
  Widget Focused() const;
  void FocusNext();
  void FocusPrevious();

  // What a key does when the focused widget has no handler of its own for
  // it, in place of the toolkit's way.
  void OnKey(Event key, std::function<void()> handler);
  // Runs before every wait for input.
  void BeforeWait(std::function<void()> handler) { beforeWait_ = std::move(handler); }
  // Sees every event before the widgets and the toolkit do: true when it
  // has dealt with the event.
  void Preview(std::function<bool(const UiEvent&)> handler) { preview_ = std::move(handler); }

  // The modal loop, until Stop().
  void Run();
  void Stop() { running_ = false; }
  bool Running() const { return running_; }

 private:
  friend class Widget;
  friend class EditField;
  friend class Button;
  friend class CheckBox;
  friend class RadioGroup;
  friend class ScrollBar;
  friend class Area;
  friend class ListBox;

  enum class Kind { Field, Push, Check, Option, VScroll, HScroll, Area, List };
  struct Item {
    Kind kind = Kind::Field;
    int handle = 0;  // the toolkit's number of the button or field on the window
    bool hidden = false;
    // What the widget was opened with, to open it again.
    std::string text, allowed, mask;
    FieldSpec field;
    ButtonSpec button;
    int group = -1, list = -1;
    std::vector<std::pair<Event, std::function<void()>>> keys;
    std::function<void()> onPress, onLeave, onChange, onPick;
    int pickClicks = 0;
    std::function<bool(Leaving)> canLeave;
    std::function<void(int)> onScroll;
    std::function<void(int, int)> onClick;
  };

  struct List {
    ListSpec spec;
    std::vector<std::string> entries;
    ListPosition pos;
    int bar = -1;  // its scroll bar
    std::function<void()> onChoose;
    std::string typed;      // what was typed to find an entry
    long long typedAt = 0;  // when, in milliseconds
    int Count() const { return static_cast<int>(entries.size()); }
  };

  Item& At(int index) { return items_[static_cast<size_t>(index)]; }
  const Item& At(int index) const { return items_[static_cast<size_t>(index)]; }
  int Add(Kind kind);
  bool TakesFocus(const Item& it) const;
  bool TakesFocusAt(int index) const;
  void SetFocus(int index);
  bool LeaveFocus(Leaving way);
  void Step(int by);
  void ShowFocusLooks();
  Focus WaitFocus() const;
  void Dispatch(const UiEvent& e);
  bool Default(const UiEvent& e);
  void ButtonEvent(const UiEvent& e);
  void Press(int index);
  void Toggle(int index);
  void Choose(int index);
  void FieldClicked(int index);
  int ByButton(int handle) const;
  int ByField(int handle) const;
  void OpenField(Item& it);
  List& ListOf(int index);
  void DrawList(int index);
  bool ListKey(int index, Event e);
  void ListTyped(int index, char c);
  bool ListTyping(int index);
  void ListClick(int index, int row);
  int FirstList() const;

  std::deque<Item> items_;
  std::deque<List> lists_;
  std::vector<std::vector<int>> groups_;
  std::vector<std::function<void()>> groupChanged_;
  std::vector<RadioStyle> groupStyle_;
  std::vector<std::pair<Event, std::function<void()>>> keys_;
  std::function<void()> beforeWait_;
  std::function<bool(const UiEvent&)> preview_;
  int focus_ = -1;
  int default_ = -1;
  Look focusLook_ = Look::Default;
  int nextButton_ = 1, nextField_ = 1;
  int lastClicked_ = -1, clickRun_ = 0;
  bool clickGoesOn_ = false;
  bool clickFocuses_ = false;
  bool running_ = false;
};

// A dialog with its result: a button may end it with a result, Esc ends
// it with Result{} unless a handler for Esc says otherwise.
template <typename Result>
class Dialog : public DialogBase {
 public:
  Dialog(Ui& ui, const WindowSpec& spec) : DialogBase(ui, spec) {
    OnKey(Event::Esc, [this] { End(Result{}); });
  }
  using DialogBase::AddButton;
  Button AddButton(std::string_view text, int row, int col, Result result, Look look = Look::Normal) {
    Button b = DialogBase::AddButton(text, row, col, look);
    b.OnPress([this, result] { End(result); });
    return b;
  }
  void End(Result r) {
    result_ = r;
    Stop();
  }
  // Runs the modal loop; Result{} when the window could not open.
  Result Execute() {
    if (IsOpen()) Run();
    return result_;
  }

 private:
  Result result_{};
};

}  // namespace tav
