#include "ui/dialog.h"

#include <algorithm>

#include "ui/listbox.h"
#include "ui/slots.h"
#include "util/basic.h"

namespace tav {

// ---- Window

Window::Window(Ui& ui, const WindowSpec& spec) : ui_(ui) {
  const int handle = FreeWindowHandle(ui);
  slot_ = handle ? OpenWindowSlot(ui, handle, spec) : 0;
  if (slot_) serial_ = ui.windows[slot_].serial;
}

Window::~Window() { Close(); }

bool Window::IsOpen() const { return SlotHolds(ui_, slot_, serial_); }

void Window::Close() {
  if (IsOpen()) CloseSlot(ui_, slot_);
  slot_ = 0;
}

void Window::Print(int row, int col, std::string_view text, PrintMode mode) {
  SetPrintPositionIn(ui_, slot_, row, col);
  PrintInWindowIn(ui_, slot_, mode, text);
}

void Window::Print(std::string_view text, PrintMode mode) { PrintInWindowIn(ui_, slot_, mode, text); }

void Window::MoveTo(int row, int col) { SetPrintPositionIn(ui_, slot_, row, col); }

void Window::SetTextColors(int fore, int back) { SetTextColorIn(ui_, slot_, fore, back); }

Colors Window::TextColors() const {
  if (!IsOpen()) return {};
  const WindowRec& w = ui_.windows[slot_];
  return {w.textFore, w.textBack};
}

void Window::Draw(const Box& b) { DrawWindowBoxIn(ui_, slot_, b.row1, b.col1, b.row2, b.col2); }

void Window::Line(int row) { DrawWindowLineIn(ui_, slot_, row); }

void Window::Clear() { ClearWindowIn(ui_, slot_); }

void Window::Put(int row, int col, std::string_view text, Attr attr) {
  if (!IsOpen()) return;
  const WindowRec& w = ui_.windows[slot_];
  HideMouse(ui_);
  PutText(ui_, w.row1 + row - 1, w.col1 + col - 1, text, attr);
  ShowMouse(ui_);
}

int Window::Top() const { return IsOpen() ? ui_.windows[slot_].row1 : 0; }
int Window::Left() const { return IsOpen() ? ui_.windows[slot_].col1 : 0; }
int Window::Width() const { return IsOpen() ? ui_.windows[slot_].Width() : 0; }
int Window::Height() const { return IsOpen() ? ui_.windows[slot_].Height() : 0; }
bool Window::IsCurrent() const { return IsOpen() && CurrentSlot(ui_) == slot_; }

// ---- Dialog internals

DialogBase::DialogBase(Ui& ui, const WindowSpec& spec) : Window(ui, spec) {}

DialogBase::~DialogBase() = default;

int DialogBase::Add(Kind kind) {
  items_.emplace_back();
  items_.back().kind = kind;
  return static_cast<int>(items_.size()) - 1;
}

bool DialogBase::TakesFocus(const Item& it) const {
  switch (it.kind) {
    case Kind::Field:
    case Kind::Push:
    case Kind::Check:
    case Kind::Option:
    case Kind::List: return !it.hidden;
    default: return false;
  }
}

void DialogBase::OpenField(Item& it) {
  it.field.text = it.text;
  it.field.allowed = it.allowed;
  it.field.mask = it.mask;
  OpenEditFieldIn(ui_, slot_, it.handle, it.field);
}

EditField DialogBase::AddField(const FieldSpec& spec) {
  const int i = Add(Kind::Field);
  Item& it = At(i);
  it.handle = nextField_++;
  it.field = spec;
  it.text = std::string(spec.text);
  it.allowed = std::string(spec.allowed);
  it.mask = std::string(spec.mask);
  OpenField(it);
  if (focus_ < 0) focus_ = i;
  return EditField(this, i);
}

Button DialogBase::AddButton(std::string_view text, int row, int col, Look look) {
  const int i = Add(Kind::Push);
  Item& it = At(i);
  it.handle = nextButton_++;
  it.text = std::string(text);
  it.button = {.kind = ButtonKind::Command, .row = row, .col = col, .look = look};
  it.button.text = it.text;
  OpenButtonIn(ui_, slot_, it.handle, it.button);
  if (focus_ < 0) focus_ = i;
  return Button(this, i);
}

CheckBox DialogBase::AddCheck(std::string_view text, int row, int col, bool on) {
  const int i = Add(Kind::Check);
  Item& it = At(i);
  it.handle = nextButton_++;
  it.text = std::string(text);
  it.button = {.kind = ButtonKind::Check, .row = row, .col = col, .look = on ? Look::On : Look::Off};
  it.button.text = it.text;
  OpenButtonIn(ui_, slot_, it.handle, it.button);
  if (focus_ < 0) focus_ = i;
  return CheckBox(this, i);
}

RadioGroup DialogBase::AddRadio(const std::vector<RadioItem>& members, int on, RadioStyle style) {
  const int group = static_cast<int>(groups_.size());
  groups_.emplace_back();
  groupChanged_.emplace_back();
  groupStyle_.push_back(style);
  const bool checkLook = style.checkLook;
  for (size_t m = 0; m < members.size(); ++m) {
    const int i = Add(Kind::Option);
    Item& it = At(i);
    it.handle = nextButton_++;
    it.group = group;
    it.text = std::string(members[m].text);
    const bool isOn = static_cast<int>(m) == on;
    it.button = {.kind = checkLook ? ButtonKind::Check : ButtonKind::Option, .row = members[m].row,
                 .col = members[m].col, .look = isOn ? Look::On : Look::Off};
    it.button.text = it.text;
    OpenButtonIn(ui_, slot_, it.handle, it.button);
    groups_.back().push_back(i);
    if (focus_ < 0) focus_ = i;
  }
  return RadioGroup(this, group);
}

ScrollBar DialogBase::AddVScroll(int col, int row1, int row2, int position) {
  const int i = Add(Kind::VScroll);
  Item& it = At(i);
  it.handle = nextButton_++;
  it.button = VScrollBar(col, row1, row2, position);
  OpenButtonIn(ui_, slot_, it.handle, it.button);
  return ScrollBar(this, i);
}

ScrollBar DialogBase::AddHScroll(int row, int col1, int col2, int position) {
  const int i = Add(Kind::HScroll);
  Item& it = At(i);
  it.handle = nextButton_++;
  it.button = HScrollBar(row, col1, col2, position);
  OpenButtonIn(ui_, slot_, it.handle, it.button);
  return ScrollBar(this, i);
}

Area DialogBase::AddArea(int row1, int col1, int row2, int col2) {
  const int i = Add(Kind::Area);
  Item& it = At(i);
  it.handle = nextButton_++;
  it.button = AreaButton(row1, col1, row2, col2);
  OpenButtonIn(ui_, slot_, it.handle, it.button);
  return Area(this, i);
}

// ---- the list box

ListBox DialogBase::AddList(const ListSpec& spec, std::vector<std::string> entries) {
  const int i = Add(Kind::List);
  At(i).list = static_cast<int>(lists_.size());
  lists_.emplace_back();
  lists_.back().spec = spec;
  lists_.back().entries = std::move(entries);
  const int r = spec.row, c = spec.col, last = r + kListRows + 1, right = c + spec.width + 3;
  Draw({r, c, last, right});
  lists_.back().bar = AddVScroll(right, r + 1, last - 1).index_;
  At(lists_.back().bar).onScroll = [this, i](int place) {
    if (place == -1) {
      ListKey(i, Event::Up);
    } else if (place == -2) {
      ListKey(i, Event::Down);
    } else {
      List& l = ListOf(i);
      ListJump(l.pos, l.Count(), place);
      DrawList(i);
    }
  };
  At(AddArea(r, c + 2, r, c + spec.width + 1).index_).onClick = [this, i](int, int) { ListKey(i, Event::Up); };
  At(AddArea(r + 1, c + 1, last - 1, c + spec.width + 2).index_).onClick = [this, i](int row, int) {
    ListClick(i, row);
  };
  At(AddArea(last, c + 2, last, c + spec.width + 1).index_).onClick = [this, i](int, int) {
    ListKey(i, Event::Down);
  };
  if (focus_ < 0) focus_ = i;
  DrawList(i);
  return ListBox(this, i);
}

DialogBase::List& DialogBase::ListOf(int index) { return lists_[static_cast<size_t>(At(index).list)]; }

int DialogBase::FirstList() const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].kind == Kind::List) return static_cast<int>(i);
  return -1;
}

void DialogBase::DrawList(int index) {
  if (!IsOpen()) return;
  const List& l = ListOf(index);
  const WindowRec& w = ui_.windows[slot_];
  const Attr normal = MakeAttr(w.textFore, w.textBack);  // with the blink bit
  const size_t width = static_cast<size_t>(l.spec.width);
  HideMouse(ui_);
  for (int k = 1; k <= kListRows; ++k) {
    const int entry = l.pos.top + k - 1;
    const bool exists = entry >= 1 && entry <= l.Count();
    const std::string text = exists ? PadTo(l.entries[static_cast<size_t>(entry - 1)], width) : std::string(width, ' ');
    PutText(ui_, w.row1 + l.spec.row + k - 1, w.col1 + l.spec.col + 1, text,
            exists && k == l.pos.row ? MakeAttr(0, 7) : normal);
  }
  if (l.spec.wholeRow > 0 && l.spec.wholeWidth > 0) {
    const int marked = l.pos.Marked();
    const std::string whole = marked >= 1 && marked <= l.Count() ? l.entries[static_cast<size_t>(marked - 1)] : "";
    PutText(ui_, w.row1 + l.spec.wholeRow - 1, w.col1 + l.spec.wholeCol - 1,
            PadTo(whole.substr(0, static_cast<size_t>(l.spec.wholeWidth)), static_cast<size_t>(l.spec.wholeWidth)),
            normal);
  }
  ShowMouse(ui_);
  SetButtonStateIn(ui_, slot_, At(l.bar).handle, ListScrollPosition(l.pos, l.Count()));
}

namespace {
// A pause this long between two characters starts the search over.
constexpr long long kTypingPauseMs = 1000;
}  // namespace

bool DialogBase::ListTyping(int index) {
  const List& l = ListOf(index);
  const long long ms = ui_.plat.Clock().time_since_epoch().count();
  return !l.typed.empty() && ms >= l.typedAt && ms - l.typedAt < kTypingPauseMs;
}

void DialogBase::ListTyped(int index, char c) {
  List& l = ListOf(index);
  const long long ms = ui_.plat.Clock().time_since_epoch().count();
  if (ms - l.typedAt >= kTypingPauseMs || ms < l.typedAt) l.typed.clear();
  l.typedAt = ms;
  l.typed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int e = 1; e <= l.Count(); ++e) {
    const std::string& text = l.entries[static_cast<size_t>(e - 1)];
    if (text.size() < l.typed.size()) continue;
    bool starts = true;
    for (size_t i = 0; i < l.typed.size() && starts; ++i)
      starts = std::toupper(static_cast<unsigned char>(text[i])) == static_cast<unsigned char>(l.typed[i]);
    if (!starts) continue;
    ListShow(l.pos, l.Count(), e);
    break;
  }
  DrawList(index);
}

bool DialogBase::ListKey(int index, Event e) {
  List& l = ListOf(index);
  const int n = l.Count();
  switch (e) {
    case Event::Up: ListUp(l.pos); break;
    case Event::Down: ListDown(l.pos, n); break;
    case Event::PgUp: ListPageUp(l.pos); break;
    case Event::PgDn: ListPageDown(l.pos, n); break;
    case Event::Home: ListJump(l.pos, n, 1); break;
    case Event::End: ListJump(l.pos, n, 10); break;
    default: return false;
  }
  DrawList(index);
  return true;
}

// A click on the entries marks the one clicked; clicks in a row on the
// marked one choose it.
void DialogBase::ListClick(int index, int row) {
  List& l = ListOf(index);
  const int n = l.Count();
  if (n < 1) return;
  const int at = std::clamp(row - (Top() + l.spec.row - 1), 1, kListRows);
  const int target = std::min(at, n - l.pos.top + 1);
  clickGoesOn_ = true;
  if (l.pos.top + target - 1 == l.pos.Marked()) {
    clickRun_ = lastClicked_ == index ? clickRun_ + 1 : 1;
    lastClicked_ = index;
    if (clickRun_ > l.spec.clicksToChoose) {
      clickRun_ = 0;
      lastClicked_ = -1;
      if (l.onChoose) l.onChoose();
    }
  } else {
    clickRun_ = 0;
    lastClicked_ = index;
    l.pos.row = target;
  }
  if (Running()) DrawList(index);
}

// ---- focus

bool DialogBase::TakesFocusAt(int index) const {
  return index >= 0 && index < static_cast<int>(items_.size()) && TakesFocus(At(index));
}

void DialogBase::SetFocus(int index) {
  if (index == focus_ || !TakesFocusAt(index)) return;
  const int left = focus_;
  focus_ = index;
  if (left >= 0 && At(left).kind == Kind::Field && At(left).onLeave) At(left).onLeave();
}

bool DialogBase::LeaveFocus(Leaving way) {
  if (focus_ < 0 || At(focus_).kind != Kind::Field || !At(focus_).canLeave) return true;
  return At(focus_).canLeave(way);
}

void DialogBase::Step(int by) {
  if (!LeaveFocus(by > 0 ? Leaving::Forward : Leaving::Backward)) return;
  const int n = static_cast<int>(items_.size());
  for (int k = 1, i = focus_; k <= n; ++k) {
    i = ((i + by) % n + n) % n;
    if (TakesFocus(At(i))) {
      SetFocus(i);
      return;
    }
  }
}

void DialogBase::FocusNext() { Step(1); }
void DialogBase::FocusPrevious() { Step(-1); }

Widget DialogBase::Focused() const {
  return focus_ >= 0 ? Widget(const_cast<DialogBase*>(this), focus_) : Widget();
}

// The focused command button shows the focus look; while the focus is on
// no command button, the default button shows as default.
void DialogBase::ShowFocusLooks() {
  const bool onCommand = TakesFocusAt(focus_) && At(focus_).kind == Kind::Push;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (it.kind != Kind::Push || it.hidden) continue;
    const int index = static_cast<int>(i);
    const Look want = index == focus_ ? focusLook_ : !onCommand && index == default_ ? Look::Default : Look::Normal;
    if (ButtonStateIn(ui_, slot_, it.handle) != static_cast<int>(want))
      SetButtonStateIn(ui_, slot_, it.handle, static_cast<int>(want));
  }
}

Focus DialogBase::WaitFocus() const {
  if (!TakesFocusAt(focus_)) return {};
  const Item& it = At(focus_);
  switch (it.kind) {
    case Kind::Field: return {.field = it.handle};
    case Kind::Push:
    case Kind::Check:
    case Kind::Option: return {.button = it.handle};
    case Kind::List: return {.typed = true};
    default: return {};
  }
}

// ---- the loop

void DialogBase::OnKey(Event key, std::function<void()> handler) {
  for (auto& k : keys_)
    if (k.first == key) {
      k.second = std::move(handler);
      return;
    }
  keys_.emplace_back(key, std::move(handler));
}

void DialogBase::Run() {
  running_ = true;
  while (running_ && IsOpen()) {
    ShowFocusLooks();
    if (beforeWait_) beforeWait_();
    if (!running_ || !IsOpen()) break;
    Dispatch(WaitForEvent(ui_, WaitFocus()));
  }
  running_ = false;
  // What follows over the dialog (a question, a progress window) finds the
  // focus shown where the last event left it.
  if (IsOpen()) ShowFocusLooks();
}

int DialogBase::ByButton(int handle) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].kind != Kind::Field && items_[i].kind != Kind::List && items_[i].handle == handle)
      return static_cast<int>(i);
  return -1;
}

int DialogBase::ByField(int handle) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].kind == Kind::Field && items_[i].handle == handle) return static_cast<int>(i);
  return -1;
}

void DialogBase::Dispatch(const UiEvent& e) {
  clickGoesOn_ = false;
  if (preview_ && preview_(e)) {
  } else if (e.code == Event::Field) {
    FieldClicked(ByField(e.field));
  } else if (e.code == Event::Button || e.code == Event::Area) {
    ButtonEvent(e);
  } else {
    bool done = false;
    if (TakesFocusAt(focus_))
      for (auto& k : At(focus_).keys)
        if (k.first == e.code && k.second) {
          const auto handler = k.second;
          handler();
          done = true;
          break;
        }
    if (!done)
      for (auto& k : keys_)
        if (k.first == e.code && k.second) {
          const auto handler = k.second;
          handler();
          done = true;
          break;
        }
    if (!done) Default(e);
  }
  if (!clickGoesOn_) {
    clickRun_ = 0;
    lastClicked_ = -1;
  }
}

bool DialogBase::Default(const UiEvent& e) {
  const int f = TakesFocusAt(focus_) ? focus_ : -1;
  const Kind kind = f >= 0 ? At(f).kind : Kind::Area;
  switch (e.code) {
    case Event::Tab: Step(1); return true;
    case Event::ShiftTab: Step(-1); return true;
    case Event::Enter:
      if (kind == Kind::Field) Step(1);
      else if (kind == Kind::Push) Press(f);
      else if (kind == Kind::List && ListOf(f).onChoose) ListOf(f).onChoose();
      return true;
    case Event::Space:
      // A blank in a name being typed goes on finding.
      if (kind == Kind::List && ListTyping(f)) {
        ListTyped(f, ' ');
        return true;
      }
      if (kind == Kind::Push) Press(f);
      else if (kind == Kind::Check) Toggle(f);
      else if (kind == Kind::Option) Choose(f);
      else if (kind == Kind::List && ListOf(f).onChoose) ListOf(f).onChoose();
      return true;
    case Event::Esc: Stop(); return true;
    case Event::Down:
      if (kind == Kind::Field && At(f).onPick) {
        const auto pick = At(f).onPick;
        pick();
        return true;
      }
      [[fallthrough]];
    case Event::Up:
    case Event::Left:
    case Event::Right:
      if (kind == Kind::List) {
        const Event move = e.code == Event::Left ? Event::Up : e.code == Event::Right ? Event::Down : e.code;
        return ListKey(f, move);
      }
      return false;
    case Event::Typed:
      if (kind != Kind::List) return false;
      ListTyped(f, e.typed);
      return true;
    case Event::PgUp:
    case Event::PgDn:
    case Event::Home:
    case Event::End:
      // The page keys move the dialog's list wherever the focus is.
      if (const int l = FirstList(); l >= 0) return ListKey(l, e.code);
      return false;
    default: return false;
  }
}

void DialogBase::ButtonEvent(const UiEvent& e) {
  const int i = ByButton(e.button);
  if (i < 0 || At(i).hidden) return;
  switch (At(i).kind) {
    case Kind::Push:
      if (clickFocuses_) SetFocus(i);
      Press(i);
      break;
    case Kind::Check:
      SetFocus(i);
      Toggle(i);
      break;
    case Kind::Option:
      SetFocus(i);
      Choose(i);
      break;
    case Kind::VScroll:
    case Kind::HScroll:
      if (const auto h = At(i).onScroll) h(e.scroll);
      break;
    case Kind::Area:
      if (const auto h = At(i).onClick) h(e.mouseRow, e.mouseCol);
      break;
    default: break;
  }
}

void DialogBase::Press(int index) {
  if (const auto h = At(index).onPress) h();
}

void DialogBase::Toggle(int index) {
  Item& it = At(index);
  const bool on = ButtonStateIn(ui_, slot_, it.handle) == static_cast<int>(Look::On);
  SetButtonStateIn(ui_, slot_, it.handle, static_cast<int>(on ? Look::Off : Look::On));
  if (const auto h = it.onChange) h();
}

void DialogBase::Choose(int index) {
  const int group = At(index).group;
  if (group < 0) return;
  const bool wasOn = ButtonStateIn(ui_, slot_, At(index).handle) == static_cast<int>(Look::On);
  const bool on = !(wasOn && groupStyle_[static_cast<size_t>(group)].clearable);
  for (const int m : groups_[static_cast<size_t>(group)])
    if (m != index) SetButtonStateIn(ui_, slot_, At(m).handle, static_cast<int>(Look::Off));
  SetButtonStateIn(ui_, slot_, At(index).handle, static_cast<int>(on ? Look::On : Look::Off));
  if (const auto h = groupChanged_[static_cast<size_t>(group)]) h();
}

void DialogBase::FieldClicked(int index) {
  if (index < 0) return;
  SetFocus(index);
  clickGoesOn_ = true;
  clickRun_ = lastClicked_ == index ? clickRun_ + 1 : 1;
  lastClicked_ = index;
  Item& it = At(index);
  if (it.onPick && clickRun_ >= it.pickClicks) {
    clickRun_ = 0;
    lastClicked_ = -1;
    const auto pick = it.onPick;
    pick();
  }
}

// ---- the widgets

void Widget::Focus() const {
  if (d_) d_->SetFocus(index_);
}

bool Widget::HasFocus() const { return d_ && d_->focus_ == index_; }

void Widget::OnKey(Event key, std::function<void()> handler) const {
  if (!d_) return;
  auto& keys = d_->At(index_).keys;
  for (auto& k : keys)
    if (k.first == key) {
      k.second = std::move(handler);
      return;
    }
  keys.emplace_back(key, std::move(handler));
}

std::string EditField::Text() const {
  return d_ ? EditFieldTextIn(d_->ui_, d_->slot_, d_->At(index_).handle) : std::string();
}

void EditField::SetText(std::string_view text) const {
  if (!d_) return;
  auto& it = d_->At(index_);
  it.text = std::string(text);
  d_->OpenField(it);
}

void EditField::SetText(std::string_view text, Colors colors) const {
  if (!d_) return;
  auto& it = d_->At(index_);
  it.field.colors = colors;
  it.text = std::string(text);
  d_->OpenField(it);
}

void EditField::SetColors(Colors colors) const {
  if (!d_) return;
  auto& it = d_->At(index_);
  it.field.colors = colors;
  it.text = Text();
  d_->OpenField(it);
}

void EditField::SetMask(std::string_view mask, std::string_view text) const {
  if (!d_) return;
  auto& it = d_->At(index_);
  it.mask = std::string(mask);
  it.text = std::string(text);
  d_->OpenField(it);
}

void EditField::OnEnter(std::function<void()> handler) const { OnKey(Event::Enter, std::move(handler)); }

void EditField::CanLeave(std::function<bool(Leaving)> check) const {
  if (d_) d_->At(index_).canLeave = std::move(check);
}

void EditField::OnLeave(std::function<void()> handler) const {
  if (d_) d_->At(index_).onLeave = std::move(handler);
}

void EditField::OnPick(std::function<void()> handler, int clicks) const {
  if (!d_) return;
  d_->At(index_).onPick = std::move(handler);
  d_->At(index_).pickClicks = clicks;
}

void Button::OnPress(std::function<void()> handler) const {
  if (d_) d_->At(index_).onPress = std::move(handler);
}

void Button::Hide() const {
  if (!d_ || d_->At(index_).hidden) return;
  d_->At(index_).hidden = true;
  RemoveButtonIn(d_->ui_, d_->slot_, d_->At(index_).handle);
}

void Button::Show() const {
  if (!d_ || !d_->At(index_).hidden) return;
  auto& it = d_->At(index_);
  it.hidden = false;
  it.button.text = it.text;
  OpenButtonIn(d_->ui_, d_->slot_, it.handle, it.button);
}

bool Button::Shown() const { return d_ && !d_->At(index_).hidden; }

void Button::SetText(std::string_view text) const {
  if (!d_) return;
  auto& it = d_->At(index_);
  it.text = std::string(text);
  it.button.text = it.text;
  if (!it.hidden) {
    it.button.look = static_cast<Look>(ButtonStateIn(d_->ui_, d_->slot_, it.handle));
    OpenButtonIn(d_->ui_, d_->slot_, it.handle, it.button);
  }
}

bool CheckBox::On() const {
  return d_ && ButtonStateIn(d_->ui_, d_->slot_, d_->At(index_).handle) == static_cast<int>(Look::On);
}

void CheckBox::Set(bool on) const {
  if (d_) SetButtonStateIn(d_->ui_, d_->slot_, d_->At(index_).handle, static_cast<int>(on ? Look::On : Look::Off));
}

void CheckBox::OnChange(std::function<void()> handler) const {
  if (d_) d_->At(index_).onChange = std::move(handler);
}

int RadioGroup::Selected() const {
  if (!d_) return -1;
  const auto& members = d_->groups_[static_cast<size_t>(group_)];
  for (size_t m = 0; m < members.size(); ++m)
    if (ButtonStateIn(d_->ui_, d_->slot_, d_->At(members[m]).handle) == static_cast<int>(Look::On))
      return static_cast<int>(m);
  return -1;
}

void RadioGroup::Select(int member) const {
  if (!d_) return;
  const auto& members = d_->groups_[static_cast<size_t>(group_)];
  for (size_t m = 0; m < members.size(); ++m)
    SetButtonStateIn(d_->ui_, d_->slot_, d_->At(members[m]).handle,
                     static_cast<int>(static_cast<int>(m) == member ? Look::On : Look::Off));
}

Widget RadioGroup::Member(int member) const {
  return d_ ? Widget(d_, d_->groups_[static_cast<size_t>(group_)][static_cast<size_t>(member)]) : Widget();
}

int RadioGroup::Size() const { return d_ ? static_cast<int>(d_->groups_[static_cast<size_t>(group_)].size()) : 0; }

void RadioGroup::OnChange(std::function<void()> handler) const {
  if (d_) d_->groupChanged_[static_cast<size_t>(group_)] = std::move(handler);
}

int ScrollBar::Position() const { return d_ ? ButtonStateIn(d_->ui_, d_->slot_, d_->At(index_).handle) : 0; }

void ScrollBar::SetPosition(int position) const {
  if (d_) SetButtonStateIn(d_->ui_, d_->slot_, d_->At(index_).handle, position);
}

void ScrollBar::OnClick(std::function<void(int place)> handler) const {
  if (d_) d_->At(index_).onScroll = std::move(handler);
}

void Area::OnClick(std::function<void(int row, int col)> handler) const {
  if (d_) d_->At(index_).onClick = std::move(handler);
}

int ListBox::Marked() const {
  if (!d_) return 0;
  const auto& l = d_->ListOf(index_);
  return l.Count() >= 1 ? std::clamp(l.pos.Marked(), 1, l.Count()) : 0;
}

void ListBox::OnChoose(std::function<void()> handler) const {
  if (d_) d_->ListOf(index_).onChoose = std::move(handler);
}

void ListBox::SetEntries(std::vector<std::string> entries, int mark) const {
  if (!d_) return;
  auto& l = d_->ListOf(index_);
  l.entries = std::move(entries);
  const int n = l.Count();
  mark = std::clamp(mark, 1, std::max(n, 1));
  // The mark keeps its row where the entries allow; no blank rows below
  // the last entry while there are entries above the first shown.
  int top = mark - std::clamp(l.pos.row, 1, kListRows) + 1;
  top = std::clamp(top, 1, std::max(1, n - kListRows + 1));
  top = std::min(top, mark);
  l.pos.top = top;
  l.pos.row = mark - top + 1;
  d_->DrawList(index_);
}

bool ListBox::Move(Event key) const { return d_ && d_->ListKey(index_, key); }

}  // namespace tav
