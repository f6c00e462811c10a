#include "suntime/worldclock.h"

#include <cmath>

#include "platform/files.h"
#include "shell/desktop.h"
#include "util/alerts.h"
#include "util/basic.h"
#include "util/datetime.h"
#include "util/listfile.h"

namespace tav {
namespace {

constexpr int kWindow = 1;
constexpr const char* kTitle = "WorldTime Clock";
constexpr const char* kPlacesFile = "TIMLST.ARR";
constexpr int kPlacesPerPage = 48;
constexpr int kRowsPerColumn = 16;

enum Buttons : int { kExit = 1, kHelp = 2, kSummer = 3, kWinter = 4, kPageUp = 5, kPageDown = 6 };

// Where a column's ":" and time stand, and how many characters of a name fit
// left of the ":" (one blank kept after the previous column's time).
struct Column {
  int colon, time, room;
};
constexpr Column kColumns[3] = {{18, 20, 17}, {45, 47, 19}, {69, 71, 16}};

bool ClockIsCurrent(const Ui& ui) { return CurrentWindow(ui) == kWindow && TopWindow(ui)->title == kTitle; }

void DrawPlaces(State& s, const std::vector<WorldPlace>& places, int page, bool winter) {
  Ui& ui = s.ui;
  const LocalTime now = s.plat.Now();
  const UtcText utc = UtcNow(SystemDate(now), SystemTime(now), s.effectiveUtcOffset);
  s.utcTimeText = utc.time;
  s.utcDateText = utc.date;
  const int utcHour = static_cast<int>(Val(utc.time.substr(0, 2)));
  for (int c = 0; c < 3; ++c) {
    const Column& col = kColumns[c];
    for (int k = 1; k <= kRowsPerColumn; ++k) {
      const size_t index = (page - 1) * kPlacesPerPage + c * kRowsPerColumn + k;
      if (index > places.size()) return;
      const WorldPlace& p = places[index - 1];
      const std::string name = TrimRight(p.name).substr(0, col.room);
      PrintAt(ui, k + 1, col.colon - static_cast<int>(name.size()), 2, name + ":");
      SetTextColor(ui, 6, 2);
      PrintAt(ui, k + 1, col.time, 2, PlaceTimeText(winter ? p.winter : p.summer, utcHour, now.minute));
      SetTextColor(ui, 0, 2);
    }
  }
}

void ClearList(Ui& ui) {
  for (int r = 1; r <= 18; ++r) PrintAt(ui, r, 1, 2, std::string(75, ' '));
}

void ShowFocus(Ui& ui, int focus) {
  for (int b : {kExit, kHelp, kPageUp, kPageDown}) SetButtonState(ui, b, b == focus ? Look::Default : Look::Normal);
}

int NextFocus(int focus, int page) {
  focus = focus % 6 + 1;
  if (page == 1 && focus == kPageUp) focus = kPageDown;
  if (page == 2 && focus == kPageDown) focus = kExit;
  return focus;
}

int PreviousFocus(int focus, int page) {
  if (--focus < 1) focus = page == 1 ? kPageDown : kPageUp;
  if (page == 1 && focus == kPageUp) focus = kWinter;
  if (page == 2 && focus == kPageDown) focus = kWinter;
  return focus;
}

}  // namespace

std::vector<WorldPlace> ReadWorldPlaces(const std::filesystem::path& file) {
  FieldReader in = OpenFieldFile(file);
  long count = Cint(in.NextNumber());
  if (count > kMaxWorldPlaces) count = kMaxWorldPlaces;
  std::vector<WorldPlace> places;
  for (long i = 0; i < count; ++i) {
    WorldPlace p;
    p.name = in.NextText();
    // Offsets are single-precision numbers in the file's format.
    p.summer = static_cast<float>(in.NextNumber());
    p.winter = static_cast<float>(in.NextNumber());
    places.push_back(std::move(p));
  }
  return places;
}

std::string PlaceTimeText(double offset, int utcHour, int minute) {
  if (!std::isfinite(offset)) offset = 0;
  const double whole = std::floor(offset);
  int hour = static_cast<int>(std::fmod(whole, 24.0)) + utcHour;
  if (hour <= 0) hour += 24;
  // The part of the offset beyond its whole hours, in minutes: 30 for
  // New Delhi, 45 for Kathmandu and the Chatham Islands.
  int shownMinute = minute + static_cast<int>(std::lround((offset - whole) * 60));
  if (shownMinute >= 60) {
    shownMinute -= 60;
    ++hour;
  }
  // Wrapped all the way into 0-23, so that an offset beyond a day still
  // gives a time of day.
  hour = ((hour % 24) + 24) % 24;
  return TwoDigits(hour) + ":" + TwoDigits(shownMinute);
}

void RefreshWorldClock(State& s) {
  if (s.worldClockRedraw && ClockIsCurrent(s.ui)) s.worldClockRedraw();
}

void WorldTimeClock(State& s) {
  Ui& ui = s.ui;
  const std::vector<WorldPlace> places = ReadWorldPlaces(DataFile(s.workDir, kPlacesFile));
  OpenWindow(
      ui, kWindow,
      {.rows = {4, 23}, .cols = {2, 79}, .text = {0, 2}, .frame = {0, 2}, .border = Border::Double, .title = kTitle});
  DrawWindowLine(ui, 19);
  OpenButton(ui, kExit, CommandButton("Exit", 20, 5));
  OpenButton(ui, kHelp, CommandButton("Help", 20, 15));
  OpenButton(ui, kSummer, CheckBox("Summer", 20, 27, Look::On));
  OpenButton(ui, kWinter, CheckBox("Winter", 20, 40));
  OpenButton(ui, kPageUp, CommandButton("P. Up", 20, 54));
  OpenButton(ui, kPageDown, CommandButton("P. Down", 20, 64));
  RemoveButton(ui, kPageUp);
  SetButtonState(ui, kPageDown, Look::Default);
  int focus = kPageDown, page = 1;
  bool winter = false;
  // The window's shadow falls on the status line.
  DrawStatusLine(s);
  const auto redraw = [&] { DrawPlaces(s, places, page, winter); };
  redraw();
  // The minute tick redraws from the places and page held here.
  s.worldClockRedraw = redraw;
  struct Forget {
    State& s;
    ~Forget() { s.worldClockRedraw = nullptr; }
  } forget{s};

  for (;;) {
    const int before = focus;
    int pressed = 0;
    const UiEvent e = WaitForEvent(ui, {.button = focus});
    const Event event = e.code;
    switch (event) {
      case Event::Button: pressed = e.button; break;
      case Event::Tab: focus = NextFocus(focus, page); break;
      case Event::ShiftTab: focus = PreviousFocus(focus, page); break;
      case Event::Enter:
      case Event::Space: pressed = focus; break;
      case Event::Esc: {
        // No tick redraw over the question.
        s.worldClockShown = false;
        const bool leave = AskEscape(ui) == 2;
        s.worldClockShown = true;
        DrawStatusLine(s);
        if (leave) {
          CloseWindow(ui, kWindow);
          return;
        }
        redraw();
        break;
      }
      default:
        break;
    }

    switch (pressed) {
      case kExit: {
        s.worldClockShown = false;
        const bool leave = AskExit(ui) == 2;
        s.worldClockShown = true;
        if (leave) {
          CloseWindow(ui, kWindow);
          return;
        }
        DrawStatusLine(s);
        redraw();
        break;
      }
      case kHelp:  // there is no help text: the screen is only refreshed
        s.worldClockShown = false;
        DrawStatusLine(s);
        redraw();
        s.worldClockShown = true;
        break;
      case kSummer:
        if (ButtonState(ui, kSummer) == Look::Off) {
          SetButtonState(ui, kSummer, Look::Default);
          SetButtonState(ui, kWinter, Look::Normal);
          winter = false;
        }
        break;
      case kWinter:
        if (ButtonState(ui, kWinter) == Look::Off) {
          SetButtonState(ui, kWinter, Look::Default);
          SetButtonState(ui, kSummer, Look::Normal);
          winter = true;
        }
        break;
      case kPageUp:
        page = 1;
        ClearList(ui);
        RemoveButton(ui, kPageUp);
        OpenButton(ui, kPageDown, CommandButton("P. Down", 20, 64, Look::Default));
        focus = kPageDown;
        break;
      case kPageDown:
        page = 2;
        ClearList(ui);
        RemoveButton(ui, kPageDown);
        OpenButton(ui, kPageUp, CommandButton("P. Up", 20, 54, Look::Default));
        focus = kPageUp;
        break;
      default:
        break;
    }
    // After the button's action, so that a page change made with the mouse
    // leaves only the new focus in the default state.
    if (focus != before) ShowFocus(ui, focus);

    if ((pressed >= kSummer && pressed <= kPageDown) || event == Event::Enter || s.plat.Now().second == 1) redraw();
  }
}

}  // namespace tav
