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

bool ClockIsCurrent(const Ui& ui) {
  return CurrentWindow(ui) == kWindow && ui.windows[kWindow].title == kTitle;
}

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

// Takes a button off the window, and off the screen too.
void RemoveButton(Ui& ui, int handle) {
  const Button b = ui.buttons[handle];
  CloseButton(ui, handle);
  if (b.open) PrintAt(ui, b.row1, b.col1, -1, std::string(b.text.size() + 4, ' '));
}

void ShowFocus(Ui& ui, int focus) {
  for (int b : {kExit, kHelp, kPageUp, kPageDown}) SetButtonState(ui, b, b == focus ? 2 : 1);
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
  OpenWindow(ui, kWindow, 4, 2, 23, 79, 0, 2, 0, 2, 15, false, false, false, false, 2, kTitle);
  DrawWindowLine(ui, 19);
  OpenButton(ui, kExit, 1, "Exit", 20, 5, 0, 0, btn::kCommand);
  OpenButton(ui, kHelp, 1, "Help", 20, 15, 0, 0, btn::kCommand);
  OpenButton(ui, kSummer, 2, "Summer", 20, 27, 0, 0, btn::kCheck);
  OpenButton(ui, kWinter, 1, "Winter", 20, 40, 0, 0, btn::kCheck);
  OpenButton(ui, kPageUp, 1, "P. Up", 20, 54, 0, 0, btn::kCommand);
  OpenButton(ui, kPageDown, 1, "P. Down", 20, 64, 0, 0, btn::kCommand);
  RemoveButton(ui, kPageUp);
  SetButtonState(ui, kPageDown, 2);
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
    WaitForEvent(ui, focus, 0, -1);
    const int event = LastEvent(ui, 0);
    switch (event) {
      case ev::kButton:
        pressed = LastEvent(ui, 1);
        break;
      case ev::kTab:
        focus = NextFocus(focus, page);
        break;
      case ev::kShiftTab:
        focus = PreviousFocus(focus, page);
        break;
      case ev::kEnter:
      case ev::kSpace:
        pressed = focus;
        break;
      case ev::kEsc: {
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
        if (ButtonState(ui, kSummer) == 1) {
          SetButtonState(ui, kSummer, 2);
          SetButtonState(ui, kWinter, 1);
          winter = false;
        }
        break;
      case kWinter:
        if (ButtonState(ui, kWinter) == 1) {
          SetButtonState(ui, kWinter, 2);
          SetButtonState(ui, kSummer, 1);
          winter = true;
        }
        break;
      case kPageUp:
        page = 1;
        ClearList(ui);
        RemoveButton(ui, kPageUp);
        OpenButton(ui, kPageDown, 2, "P. Down", 20, 64, 0, 0, btn::kCommand);
        focus = kPageDown;
        break;
      case kPageDown:
        page = 2;
        ClearList(ui);
        RemoveButton(ui, kPageDown);
        OpenButton(ui, kPageUp, 2, "P. Up", 20, 54, 0, 0, btn::kCommand);
        focus = kPageUp;
        break;
      default:
        break;
    }
    // After the button's action, so that a page change made with the mouse
    // leaves only the new focus in the default state.
    if (focus != before) ShowFocus(ui, focus);

    if ((pressed >= kSummer && pressed <= kPageDown) || event == ev::kEnter || s.plat.Now().second == 1) redraw();
  }
}

}  // namespace tav
