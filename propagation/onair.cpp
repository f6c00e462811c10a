/*
 * Lists every schedule line on the air at the current UTC minute, rating each by the propagation
 * model's MUF and LUF for the path from its transmitter to the user, and narrows the list by the
 * words typed. OnTheAir loops: it builds a fresh OnAirList dialog, and when the dialog ends with
 * Log or Graph it logs or graphs the chosen line, then shows the list again. Kept carries the
 * typed words and the marked broadcast across these showings. Inside the dialog, Refresh rebuilds
 * onAir_ and states_ for the minute. Refilter rebuilds shown_, which holds indexes into onAir_,
 * together with the visible rows. ShowDetail describes the line that UnderCursor finds.
 */
#include "propagation/onair.h"

#include <cctype>
#include <cstdio>
#include <optional>

#include "log/band.h"
#include "platform/files.h"
#include "display/display.h"
#include "propagation/mapinput.h"
#include "propagation/mufdata.h"
#include "log/logform.h"
#include "propagation/mufgraph.h"
#include "ui/dialog.h"
#include "util/basic.h"

namespace tav {

namespace {

// Row width, used by both ScheduleRow and the list box.
constexpr int kWidth = 72;

std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The dates a broadcast keeps to (month * 100 + day, 0 where open), as
// the schedule writes them: day first.
std::string DayMonth(int mmdd) {
  char v[16];
  // The day is mmdd % 100 and the month mmdd / 100, each written as two digits followed by a
  // point.
  std::snprintf(v, sizeof v, "%02d.%02d.", mmdd % 100, mmdd / 100);
  return v;
}

std::string ValidityText(int from, int to) {
  // Zero means open-ended, so the four cases give a range, only a start, only an end, or nothing.
  if (from && to) return ", " + DayMonth(from) + "-" + DayMonth(to);
  if (from) return ", from " + DayMonth(from);
  if (to) return ", until " + DayMonth(to);
  return {};
}

// Splits on blanks and commas, drops the empty pieces that runs of separators make, and folds each
// word to lower case.
std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  std::string w;
  for (char c : s) {
    if (c == ' ' || c == ',') {
      if (!w.empty()) out.push_back(Folded(w));
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) out.push_back(Folded(w));
  return out;
}

// "31" or "31m" as metres, else 0.
int BandWord(const std::string& w) {
  std::string digits = w;
  // One trailing m is dropped. Any other character, or more than three digits, gives 0, so "31m"
  // is 31 but "m" and "1000" are 0.
  if (!digits.empty() && digits.back() == 'm') digits.pop_back();
  if (digits.empty() || digits.size() > 3) return 0;
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  return std::stoi(digits);
}

// Unknown, and any value not listed, falls through to "?".
const char* StateText(PathState p) {
  switch (p) {
    case PathState::Open: return "open";
    case PathState::AboveMuf: return "> MUF";
    case PathState::BelowLuf: return "< LUF";
    case PathState::Unknown: break;
  }
  return "?";
}

// Minutes since midnight become hh:mm; 605 gives 10:05.
std::string Clock4(int minutes) { return TwoDigits(minutes / 60) + ":" + TwoDigits(minutes % 60); }

// This month's predicted sunspot number, by the UTC date.
std::optional<float> PredictedSunspots(const PictureDesk& s) {
  const LocalTime utc = s.plat.ZonedNow().utc;
  // The lookup key is the UTC date written as MM-DD-YYYY.
  const auto predicted = LookupPredictedSunspots(DataFile(s.workDir, kSunspotFile), TwoDigits(utc.month) + "-" +
                                                                                       TwoDigits(utc.day) + "-" +
                                                                                       std::to_string(utc.year));
  // No entry, or a blank one, gives no figure, and Refresh then marks every path Unknown.
  if (!predicted || Trim(*predicted).empty()) return std::nullopt;
  return static_cast<float>(Val(*predicted));
}

// What the list leaves the command to do.
enum class Action { Exit, Log, Graph };
// Defaults to Exit, which is what the Exit button's Outcome{} returns.
struct Outcome {
  Action action = Action::Exit;
  ScheduleLine line;
};

// What the list keeps from one showing to the next (after the log form or
// the graph): the words typed and the broadcast marked.
struct Kept {
  std::string filter;
  // The marked broadcast is found again by frequency and station together when the rows are
  // rebuilt.
  double khz = 0;
  std::string station;
};

class OnAirList {
 public:
  // The codes and the sunspot prediction are read once per OnAirList, so one showing keeps the
  // same figure throughout. The next showing reads them again.
  OnAirList(const PictureDesk& s, const ScheduleBase& base, const std::vector<ScheduleKey>& keys, Kept& kept)
      : ui_(s.ui), base_(base), keys_(keys), kept_(kept), codes_(base.Codes(s.workDir)),
        user_(UserPlaceOf(s.profile)), sunspots_(PredictedSunspots(s)) {}

  Outcome Run() {
    Dialog<Outcome> d(ui_, {.rows = {4, 23}, .cols = {2, 79}, .text = {1, 3}, .frame = {1, 3}, .highlight = 15,
                            .border = Border::Double, .title = " On The Air "});
    // d_ points at this local dialog and is valid only while Run executes. Every callback below
    // goes through it.
    d_ = &d;
    d.Print(1, 2, "Find:");
    // The field starts with the words kept from the previous showing.
    filter_ = d.AddField({.text = kept_.filter, .row = 1, .col = 8, .colors = {15, 1}, .visible = 30, .maxLen = 40,
                          .allowed = AllCharacters(), .freeText = true});
    d.Print(2, 3, "    kHz UTC        Station              Language    Target       Path");
    list_ = d.AddList({.row = 3, .col = 1, .width = kWidth}, {});
    d.Line(19);
    d.AddButton("Log F2", 20, 4).OnPress([this] { Choose(Action::Log); });
    d.AddButton("Graph F6", 20, 16).OnPress([this] { Choose(Action::Graph); });
    d.AddButton("Exit", 20, 30, Outcome{});
    // Choosing in the list and Enter in the field both log the marked broadcast. Enter refilters
    // first so the mark matches the words just typed.
    list_.OnChoose([this] { Choose(Action::Log); });
    filter_.OnEnter([this] {
      Refilter();
      Choose(Action::Log);
    });
    d.OnKey(Event::F2, [this] { Choose(Action::Log); });
    d.OnKey(Event::F6, [this] { Choose(Action::Graph); });
    // Each extra key acts on the broadcast under the cursor and does nothing when none is marked.
    for (const ScheduleKey& k : keys_)
      d.OnKey(k.key, [this, act = k.act] {
        if (const ScheduleLine* l = UnderCursor()) act(*l);
      });
    // The arrows move the list while the cursor stays in the words typed.
    d.Preview([this](const UiEvent& e) {
      // The arrows are taken over only while the field has focus. Otherwise false lets the list
      // handle them itself.
      const bool move = e.code == Event::Up || e.code == Event::Down || e.code == Event::PgUp || e.code == Event::PgDn;
      if (move && filter_.HasFocus()) {
        list_.Move(e.code);
        ShowDetail();
        return true;
      }
      return false;
    });
    // Before each wait the rows catch up with the typing and the detail line follows the mark.
    d.BeforeWait([this] {
      if (filter_.Text() != kept_.filter) Refilter();
      ShowDetail();
    });
    Refresh();
    filter_.Focus();
    // The clock tick: a new minute brings the list of that minute, words
    // typed narrow it within the second; not under another window.
    const TimerFollower tick(ui_, [this] {
      if (!d_->IsCurrent()) return;
      // Refresh has set minute_ before Execute, so a tick rebuilds the list only when the UTC
      // minute has really changed.
      if (MinuteNow() != minute_) Refresh();
      else if (filter_.Text() != kept_.filter) Refilter();
    });
    return d.Execute();
  }

  // The one place that knows the broadcast under the cursor.
  const ScheduleLine* UnderCursor() const {
    // Marked is 1-based, and 0 or anything past shown_ gives null. shown_ maps a row to its onAir_
    // index, so row 2 with shown_ {0, 4} is onAir_[4].
    const int m = list_.Marked();
    return m >= 1 && static_cast<size_t>(m) <= shown_.size() ? &onAir_[shown_[static_cast<size_t>(m - 1)]] : nullptr;
  }

 private:
  ScheduleMoment MomentNow() const {
    const LocalTime utc = ui_.plat.ZonedNow().utc;
    return {utc.year, utc.month, utc.day, utc.hour * 60 + utc.minute};
  }
  long MinuteNow() const {
    const ScheduleMoment m = MomentNow();
    // Packs the moment into one number that differs for every distinct minute. Months get 13 slots
    // and days 32, so neighbouring dates never collide. The number is only compared for equality.
    return ((m.year * 13L + m.month) * 32 + m.day) * 1440 + m.minute;
  }

  void Choose(Action a) {
    // With nothing marked the key is ignored and the dialog stays open.
    if (const ScheduleLine* l = UnderCursor()) {
      // The mark is remembered first so the next showing marks this broadcast again.
      Remember();
      d_->End({a, *l});
    }
  }

  void Remember() {
    if (const ScheduleLine* l = UnderCursor()) {
      kept_.khz = l->khz;
      kept_.station = l->station;
    }
  }

  // The broadcasts of this minute with their paths.
  void Refresh() {
    // The mark is remembered before onAir_ is replaced, because UnderCursor reads the old vectors.
    Remember();
    minute_ = MinuteNow();
    const ScheduleMoment m = MomentNow();
    shown_.clear();
    onAir_ = base_.OnAir(m);
    // states_ is rebuilt in step with onAir_, one entry per line, because Refilter reads both with
    // the same index i.
    states_.clear();
    for (const ScheduleLine& l : onAir_) {
      const Transmitter tx = codes_.TransmitterOf(l);
      // A transmitter with no known place, or no sunspot figure, leaves the path Unknown.
      if (!tx.at || !sunspots_) {
        states_.push_back(PathState::Unknown);
        continue;
      }
      const MufLuf p = PredictMufLuf(static_cast<float>(tx.at->lat), static_cast<float>(tx.at->lon), user_.latitude,
                                     user_.longitude, static_cast<float>(m.month), static_cast<float>(m.day),
                                     static_cast<float>(m.minute) / 60.0f, *sunspots_);
      states_.push_back(PathStateOf(l.khz, p));
    }
    // SSN shows " ?" when there is no prediction.
    std::string head = "UTC " + Clock4(m.minute) + "  " + base_.Season().name + "  SSN " +
                       (sunspots_ ? NumText(Cint(*sunspots_)) : std::string(" ?"));
    // The heading is placed so that it ends just before column 76, whatever its length.
    d_->Print(1, 76 - static_cast<int>(head.size()), head, PrintMode::CutStay);
    Refilter();
  }

  // The broadcasts that match what is typed, the one marked before kept
  // marked where it is still shown.
  void Refilter() {
    Remember();
    kept_.filter = filter_.Text();
    shown_.clear();
    std::vector<std::string> rows;
    // The first row is marked when the kept broadcast is no longer shown.
    int mark = 1;
    for (size_t i = 0; i < onAir_.size(); ++i) {
      const ScheduleLine& l = onAir_[i];
      if (!MatchesOnAirFilter(l, codes_, kept_.filter)) continue;
      shown_.push_back(i);
      rows.push_back(ScheduleRow(l, codes_, StateText(states_[i]), kWidth));
      // If two shown lines share frequency and station, the later one is marked.
      if (l.khz == kept_.khz && l.station == kept_.station) mark = static_cast<int>(rows.size());
    }
    list_.SetEntries(std::move(rows), mark);
    char count[64];
    std::snprintf(count, sizeof count, "%zu on the air, %zu shown", onAir_.size(), shown_.size());
    // Padded to 30 so a shorter count overwrites the longer one before it.
    d_->Print(18, 2, PadTo(count, 30), PrintMode::CutStay);
    ShowDetail();
  }

  // The marked broadcast in full: its days, dates, site and path.
  void ShowDetail() {
    std::string text;
    if (const ScheduleLine* l = UnderCursor()) {
      const Transmitter tx = codes_.TransmitterOf(*l);
      // Without the capital flag the transmitter's own site is named. With it, the path is drawn
      // from the capital if that has a place, and otherwise there is no path.
      text = codes_.CountryName(l->itu) + (!tx.capital ? ", from " + tx.where
                                           : tx.at   ? ", site not known: the path from the capital"
                                                     : ", site not known: no path");
      if (!l->daysText.empty()) text += ", days " + l->daysText + (l->unsure ? " (not sure)" : "");
      text += ValidityText(l->validFrom, l->validTo);
      if (!l->note.empty()) text += " " + l->note;
    } else if (onAir_.empty()) {
      text = "Nothing of the schedule is on the air at this minute.";
    } else {
      text = "Nothing on the air matches what is typed.";
    }
    // Padded to 74 so a shorter text fully replaces the previous one.
    d_->Print(17, 2, PadTo(text, 74), PrintMode::CutStay);
  }

  Ui& ui_;
  const ScheduleBase& base_;
  const std::vector<ScheduleKey>& keys_;
  Kept& kept_;
  ScheduleCodes codes_;
  UserPlace user_;
  std::optional<float> sunspots_;
  Dialog<Outcome>* d_ = nullptr;
  EditField filter_;
  ListBox list_;
  std::vector<ScheduleLine> onAir_;
  std::vector<PathState> states_;
  std::vector<size_t> shown_;
  long minute_ = -1;
};

void ShowPathGraph(const PictureDesk& s, const ScheduleLine& l, const ScheduleCodes& codes, std::optional<float> sunspots) {
  const Transmitter tx = codes.TransmitterOf(l);
  // With no place for the transmitter there is nothing to graph, and the user is told why.
  if (!tx.at) {
    ShowAlert(s.ui, {.style = PrintMode::Centre,
                     .text = "Where " + l.station + " stands is not known:|no path to draw.|",
                     .rows = {9, 12}, .cols = {12, 68}, .colors = {0, 4}});
    return;
  }
  const LocalTime utc = s.plat.ZonedNow().utc;
  // The graph's target is the transmitter; it keeps longitudes west positive.
  ShowMufGraph(s, tx.where, -tx.at->lon, tx.at->lat, TwoDigits(utc.month), TwoDigits(utc.day), sunspots.value_or(0));
  ShowMouse(s.ui);
}

}  // namespace

PathState PathStateOf(double khz, const MufLuf& path) {
  // 9500 kHz is 9.5 MHz. With MUF 12 and LUF 5 it is Open; with MUF 9.5 it is AboveMuf, because
  // equality counts as outside.
  const double mhz = khz / 1000.0;
  if (mhz >= path.muf) return PathState::AboveMuf;
  if (mhz <= path.luf) return PathState::BelowLuf;
  return PathState::Open;
}

bool MatchesOnAirFilter(const ScheduleLine& l, const ScheduleCodes& codes, std::string_view filter) {
  // The searchable names and codes are joined into one folded text, so a word may match any of
  // them.
  const std::string text = Folded(l.station + "|" + codes.LanguageNames(l.languages) + "|" + l.languages + "|" +
                                  codes.TargetName(l.target) + "|" + l.target + "|" + codes.CountryName(l.itu) + "|" +
                                  codes.TransmitterOf(l).where);
  for (const std::string& w : Words(filter)) {
    // A band word matches only by band: "31" never falls back to the text search, so a station
    // whose name contains 31 is not found by it.
    const int band = BandWord(w);
    if (band && BandFromFrequency(l.khz) == band) continue;
    if (!band && text.find(w) != std::string::npos) continue;
    // Every word must match. An empty filter has no words and so matches every line.
    return false;
  }
  return true;
}

void OnTheAir(const PictureDesk& pictures, const LogDesk& desk) {
  // The default keys are only the tuning key built from the desk's ui, clock and receiver.
  OnTheAir(pictures, desk, {TuneKey(desk.ui, desk.clock, desk.receiver)});
}

void OnTheAir(const PictureDesk& pictures, const LogDesk& desk, const std::vector<ScheduleKey>& keys) {
  // Without a schedule the command ends at once.
  const std::optional<ScheduleBase> base = OpenScheduleOrSay(pictures.ui, pictures.workDir);
  if (!base) return;
  Kept kept;
  for (;;) {
    Outcome o;
    {
      // The list is scoped so that its dialog is destroyed before the log form or the graph is
      // shown.
      OnAirList list(pictures, *base, keys, kept);
      o = list.Run();
    }
    if (o.action == Action::Exit) return;
    // The codes are read again here because the list's own copy was destroyed with it.
    const ScheduleCodes codes = base->Codes(pictures.workDir);
    if (o.action == Action::Log) LogScheduledBroadcast(desk, o.line, codes);
    else ShowPathGraph(pictures, o.line, codes, PredictedSunspots(pictures));
  }
}

}  // namespace tav
