#include "suntime/worldclock.h"

#include <cmath>

#include "platform/files.h"
#include "state/statusline.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"
#include "util/listfile.h"

namespace tav {
namespace {

constexpr const char* kTitle = "WorldTime Clock";
constexpr const char* kPlacesFile = "TIMLST.ARR";
constexpr int kPlacesPerPage = 48;
constexpr int kRowsPerColumn = 16;


// Where a column's ":" and time stand, and how many characters of a name fit
// left of the ":" (one blank kept after the previous column's time).
struct Column {
  int colon, time, room;
};
constexpr Column kColumns[3] = {{18, 20, 17}, {45, 47, 19}, {69, 71, 16}};

void DrawPlaces(Clock& clock, Window& w, const std::vector<WorldPlace>& places, int page, bool winter) {
  // Every place's time from the UTC clock, minutes too: the listener's own
  // zone may be half an hour off whole hours.
  const ZoneTime now = w.ui().plat.ZonedNow();
  RefreshUtcTexts(clock, now);
  for (int c = 0; c < 3; ++c) {
    const Column& col = kColumns[c];
    for (int k = 1; k <= kRowsPerColumn; ++k) {
      const size_t index = (page - 1) * kPlacesPerPage + c * kRowsPerColumn + k;
      if (index > places.size()) return;
      const WorldPlace& p = places[index - 1];
      const std::string name = TrimRight(p.name).substr(0, col.room);
      w.Print(k + 1, col.colon - static_cast<int>(name.size()), name + ":");
      w.SetTextColors(6, 2);
      w.Print(k + 1, col.time, PlaceTimeText(winter ? p.winter : p.summer, now.utc.hour, now.utc.minute));
      w.SetTextColors(0, 2);
    }
  }
}

void ClearList(Window& w) {
  for (int r = 1; r <= 18; ++r) w.Print(r, 1, std::string(75, ' '));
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

namespace {

// The clock's window: the places of one page with their times, redrawn by
// the minute tick, and the buttons that page, switch summer and winter
// time and leave.
class WorldClock {
 public:
  WorldClock(Ui& ui, Clock& clock, const std::filesystem::path& workDir)
      : ui_(ui), clock_(clock), places_(ReadWorldPlaces(DataFile(workDir, kPlacesFile))) {}

  void Run() {
    Dialog<bool> d(ui_, {.rows = {4, 23}, .cols = {2, 79}, .text = {0, 2}, .frame = {0, 2}, .border = Border::Double,
                         .title = kTitle});
    d_ = &d;
    Build();
    Redraw();
    // The clock tick redraws at each minute's first second, while nothing
    // stands over the clock.
    const TimerFollower minute(ui_, [this] {
      if (ui_.plat.Now().second == 1 && d_->IsCurrent()) Redraw();
    });
    d.Execute();
  }

 private:
  void Build() {
    Dialog<bool>& d = *d_;
    d.Line(19);
    d.AddButton("Exit", 20, 5).OnPress([this] { OnExit(); });
    d.AddButton("Help", 20, 15).OnPress([this] { OnHelp(); });
    // Summer and winter time exclude each other.
    season_ = d.AddRadio({{"Summer", 20, 27}, {"Winter", 20, 40}}, 0, {.checkLook = true});
    season_.OnChange([this] {
      winter_ = season_.Selected() == 1;
      Redraw();
    });
    for (int m = 0; m < 2; ++m) season_.Member(m).OnKey(Event::Enter, [this, m] { Choose(m); });
    pageUp_ = d.AddButton("P. Up", 20, 54);
    pageDown_ = d.AddButton("P. Down", 20, 64);
    pageUp_.OnPress([this] { ShowPage(1); });
    pageDown_.OnPress([this] { ShowPage(2); });
    pageUp_.Hide();
    pageDown_.Focus();
    d.OnKey(Event::Esc, [this] { OnEscape(); });
    // After an event the clock shows the time again: on Enter, and at the
    // minute's first second.
    d.Preview([this](const UiEvent& e) {
      afterEvent_ = e.code;
      return false;
    });
    d.BeforeWait([this] {
      if (afterEvent_ != Event::None && (afterEvent_ == Event::Enter || ui_.plat.Now().second == 1)) Redraw();
    });
  }

  void Redraw() { DrawPlaces(clock_, *d_, places_, page_, winter_); }

  // The question's window stands over the clock: no tick redraw under it.
  void OnEscape() {
    if (AskEscape(ui_)) d_->End(false);
  }

  void OnExit() {
    if (AskExit(ui_)) d_->End(false);
  }

  // There is no help text: the screen is only refreshed.
  void OnHelp() { Redraw(); }

  // Enter on a season chooses it as Space does.
  void Choose(int member) {
    if (season_.Selected() == member) return;
    season_.Select(member);
    winter_ = member == 1;
    Redraw();
  }

  void ShowPage(int page) {
    page_ = page;
    ClearList(*d_);
    const Button pressed = page == 1 ? pageUp_ : pageDown_, next = page == 1 ? pageDown_ : pageUp_;
    pressed.Hide();
    next.Show();
    next.Focus();
    Redraw();
  }

  Ui& ui_;
  Clock& clock_;
  const std::vector<WorldPlace> places_;
  Dialog<bool>* d_ = nullptr;
  RadioGroup season_;
  Button pageUp_, pageDown_;
  Event afterEvent_ = Event::None;
  int page_ = 1;
  bool winter_ = false;
};

}  // namespace

void WorldTimeClock(Ui& ui, Clock& clock, const std::filesystem::path& workDir) {
  WorldClock(ui, clock, workDir).Run();
}

}  // namespace tav
