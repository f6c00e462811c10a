#include "log/logform.h"

#include <optional>
#include <string>

#include "log/logbookwrite.h"
#include "util/runerror.h"

#include "log/checks.h"
#include "log/decor.h"
#include "log/formfields.h"
#include "log/formpicks.h"
#include "log/schedulepick.h"
#include "log/sinpo.h"
#include "rig/rigmodes.h"
#include "state/state.h"
#include "state/statusline.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

enum { kSave = 1, kExit = 2, kHelp = 3 };
constexpr int kFrequency = 1, kStartTime = 2, kDate = 4, kMode = 5, kCountry = 6, kCall = 7, kStationId = 8,
              kLanguage = 9, kSinpoField = 10, kComment1 = 11, kComment6 = 16,
              kReportSent = 17,
              kReportRecv = 18, kBand = 19;
constexpr int kClicksToOpen = 5;

const Label kLabels[] = {
    {2, 1, "Frequency:"}, {1, 22, "Khz"},        {2, 24, "StartTime:"}, {1, 41, "UTC"},   {2, 46, "EndTime:"},
    {2, 62, "Date:"},     {5, 19, "Mode:"},      {5, 36, "Country:"},   {5, 61, "Call:"}, {8, 1, "StationID:"},
    {8, 38, "Language:"}, {8, 65, "SINPO:"},     {11, 1, "Comments:"},  {11, 47, "Report"}, {12, 49, "Sent:"},
    {11, 59, "   QSL"},   {12, 61, "Recv:"},     {5, 6, "Band:"},       {4, 18, "M"},
};

const Box kBoxes[] = {
    {1, 11, 3, 21}, {1, 34, 3, 40}, {1, 54, 3, 60}, {1, 67, 3, 76}, {4, 24, 6, 34}, {4, 44, 6, 59},
    {4, 66, 6, 75}, {7, 11, 9, 36}, {7, 47, 9, 63}, {7, 71, 9, 77}, {10, 11, 17, 45}, {11, 54, 13, 56},
    {11, 66, 13, 68}, {4, 11, 6, 17},
};

struct Place {
  int row, col;
};

// The ↓ marks on both edges of the boxes of Mode, Country, Language and SINPO.
const Place kPickMarks[] = {{5, 24}, {5, 34}, {5, 44}, {5, 59}, {8, 47}, {8, 63}, {8, 71}, {8, 77}};

bool IsPickField(int f) { return f == 5 || f == 6 || f == 9; }

// Once round the form ends in one of these: Again opens it afresh (a new
// reception saved, or an edited one neither updated nor saved).
enum class Outcome { Done, Again };

class Form {
 public:
  Form(const LogDesk& desk, std::optional<RowId> edited)
      : desk_(desk),
        ui_(desk.ui),
        work_(desk.logbook.work),
        edited_(edited),
        editing_(edited.has_value()),
        scheduleKeys_{TuneKey(desk.ui, desk.clock, desk.receiver)} {}

  Outcome Run() {
    Dialog<Outcome> d(ui_, {.rows = {4, 23}, .cols = {2, 79}, .text = {15, 1}, .frame = {14, 1}, .highlight = 12,
                            .border = Border::Double});
    LogFormFields fields(d);
    d_ = &d;
    f_ = &fields;
    Build();
    // The frequency is shown right-aligned once entered (and so stored);
    // with the cursor in it the blanks go, so a whole new value fits.
    d.BeforeWait([this] {
      const std::string t = Text(kFrequency);
      if (FieldFocused() == kFrequency && !t.empty() && t.front() == ' ') f_->Show(kFrequency, Trim(t));
    });
    // The form keeps its own way through the fields: checks on leaving,
    // the band derived, the lists opened.
    d.Preview([this](const UiEvent& e) {
      OnEvent(e);
      return true;
    });
    return d.Execute();
  }

 private:
  std::string Text(int f) const { return f_->Text(f); }
  // The field with the cursor, 0 when a button has the focus.
  int FieldFocused() const { return f_->Number(d_->Focused()); }
  int ButtonFocused() const {
    const Widget w = d_->Focused();
    return w == save_ ? kSave : w == exit_ ? kExit : w == help_ ? kHelp : 0;
  }
  Button ButtonOf(int b) const { return b == kSave ? save_ : b == kExit ? exit_ : help_; }

  void Build() {
    Dialog<Outcome>& d = *d_;
    d.Line(19);
    for (const Label& l : kLabels) d.Print(l);
    for (const Box& b : kBoxes) d.Draw(b);
    for (const Place& m : kPickMarks) f_->Mark(m.row, m.col);
    PrintOnTopFrame(d, 35, " Tavorin ");
    DrawLogFormLogo(d);
    if (!editing_) work_.reportSent = work_.reportRecv = "N";
    for (int f = 1; f <= kComment6; ++f) f_->Add(f, TrimRight(work_.*FormFieldColumn(f).member));
    f_->Add(kReportSent, PadTo(work_.reportSent, 1));
    f_->Add(kReportRecv, PadTo(work_.reportRecv, 1));
    f_->Add(kBand, PadTo(work_.band, 5));
    save_ = d.AddButton("SAVE", 20, 14);
    exit_ = d.AddButton("EXIT", 20, 24);
    help_ = d.AddButton("HELP", 20, 34);
    (*f_)[kFrequency].Focus();
    // A new reception is what the receiver is tuned to, unless the caller
    // already knows the frequency.
    if (!editing_ && Trim(Text(kFrequency)).empty()) FillFromReceiver();
  }

  // The receiver's frequency (kHz) and mode into the form, the band
  // following; every other field stays as typed. False when the receiver
  // is off or not understood: the form is left as it was.
  bool FillFromReceiver() {
    if (!desk_.receiver.Configured()) return false;
    const std::optional<RigReading> r = desk_.receiver.Read();
    DrawStatusLine(ui_, desk_.clock, desk_.receiver.StatusText());
    if (!r) return false;
    const std::string khz = KhzText(r->hz);
    if (khz.size() > static_cast<size_t>(LogFieldAt(kFrequency).maxLen)) return false;
    f_->Show(kFrequency, khz);
    f_->Show(kMode, ListModeOf(r->mode).substr(0, static_cast<size_t>(LogFieldAt(kMode).maxLen)));
    ComputeBand(work_, *f_);
    return true;
  }

  void OnEvent(const UiEvent& e) {
    const int left = FieldFocused();
    switch (e.code) {
      case Event::Enter: OnEnter(); break;
      case Event::Tab: OnTab(); break;
      case Event::ShiftTab: OnShiftTab(); break;
      case Event::Down: OnDown(); break;
      case Event::Field: OnFieldClick(e.field); break;
      case Event::Button: OnButton(e.button); break;
      case Event::Esc:
        if (AskEscape(ui_)) d_->End(Outcome::Done);
        break;
      case Event::F3:
      case Event::F4: OnFunctionKey(e.code); break;
      default: break;  // F1, "+", "-" and the rest
    }
    const bool moved =
        e.code == Event::Enter || e.code == Event::Tab || e.code == Event::ShiftTab || e.code == Event::Field;
    if (d_->Running() && moved && left) RedrawLeftField(left);
  }

  // The form's function keys, side by side: F3 the broadcasts scheduled
  // on the frequency, F4 the receiver's frequency and mode.
  void OnFunctionKey(Event key) {
    switch (key) {
      case Event::F3: PickScheduled(); break;
      case Event::F4:
        if (!FillFromReceiver()) ui_.plat.Beep();
        break;
      default: break;
    }
  }

  // The schedule's broadcasts near the frequency at the form's UTC date and
  // time; the one chosen fills station, language, country and mode.
  void PickScheduled() {
    const double khz = Val(Text(kFrequency));
    if (khz < 10 || khz >= 30000) {
      ShowFrequencyRequired(ui_);
      return;
    }
    const std::optional<ScheduleBase> base = OpenScheduleOrSay(ui_, desk_.workDir);
    if (!base) return;
    const std::string date = Text(kDate), time = Text(kStartTime);
    const std::optional<ScheduleMoment> at = MomentOfLogTexts(date, time);
    if (!at) {
      ShowAlert(ui_, {.style = PrintMode::Centre, .text = "The date and start time are needed|to look up the schedule.|",
                      .rows = {10, 13}, .cols = {20, 60}, .colors = {0, 4}});
      return;
    }
    const std::vector<ScheduleLine> lines = base->Near(khz, *at);
    if (lines.empty()) {
      ShowAlert(ui_, {.style = PrintMode::Centre,
                      .text = "Nothing of season " + base->Season().name + " is scheduled|within " +
                              (khz < 2000 ? "5" : "2") + " kHz of " + Trim(Text(kFrequency)) + " at " + time + " UTC, " +
                              date + ".|",
                      .rows = {10, 13}, .cols = {18, 62}, .colors = {0, 4}});
      return;
    }
    const ScheduleCodes codes = base->Codes(desk_.workDir);
    const std::optional<size_t> chosen =
        PickScheduleLine(ui_, lines, codes, " " + Trim(Text(kFrequency)) + " kHz at " + time + " UTC ", scheduleKeys_);
    if (!chosen) return;
    const ScheduleFill fill = FillOf(lines[*chosen], codes);
    f_->Show(kStationId, fill.stationId);
    if (!fill.language.empty()) f_->Show(kLanguage, fill.language);
    if (!fill.country.empty()) f_->Show(kCountry, fill.country);
    f_->Show(kMode, fill.mode);
  }

  void FocusField(int f) { (*f_)[f].Focus(); }
  void FocusButton(int b) { ButtonOf(b).Focus(); }

  // Forward from the field with the cursor; Tab also derives the band on
  // arriving in StartTime and insists on a frequency.
  void TabMove(bool isTab) {
    const int from = FieldFocused();
    if (CheckOnLeave(ui_, *f_, from, Direction::Forward)) {
      if (from >= kReportRecv) FocusButton(kSave);
      else FocusField(from + 1);
    }
    if (!isTab) return;
    const int to = FieldFocused();
    if (from == kFrequency && to == kStartTime && !Text(kFrequency).empty()) ComputeBand(work_, *f_);
    if (to == kFrequency && Text(kFrequency).empty()) ShowFrequencyRequired(ui_);
  }

  void OnEnter() {
    const int field = FieldFocused();
    if (field) {
      switch (field) {
        case kFrequency: {
          const std::string t = Text(kFrequency);
          const double v = Val(t);
          if (!t.empty() && v >= 10 && v < 30000) {
            ComputeBand(work_, *f_);
            f_->Show(kFrequency, RightAlign(t, 9));
          } else {
            ShowFrequencyRequired(ui_);
          }
          break;
        }
        case kCall:
          if (Trim(Text(kCall)).empty()) {
            work_.call = "None";
            f_->Show(kCall, "None");
          }
          break;
        case kReportSent:
        case kReportRecv: f_->Show(field, ToUpper(Text(field))); break;
        default: break;
      }
      TabMove(false);
      return;
    }
    OnButton(ButtonFocused());
  }

  void OnTab() {
    if (FieldFocused()) {
      TabMove(true);
      return;
    }
    const int b = ButtonFocused();
    if (b == kSave || b == kExit) FocusButton(b + 1);
    else if (b == kHelp) FocusField(kFrequency);
  }

  void OnShiftTab() {
    if (const int field = FieldFocused()) {
      if (!CheckOnLeave(ui_, *f_, field, Direction::Backward)) return;
      if (field == kFrequency) FocusButton(kHelp);
      else FocusField(field - 1);
      return;
    }
    const int b = ButtonFocused();
    if (b == kSave) FocusField(kReportRecv);
    else if (b) FocusButton(b - 1);
  }

  void OpenFieldTool(int f) {
    if (IsPickField(f)) {
      PickIntoField(ui_, desk_.workDir, work_, *f_, f);
    } else if (f == kSinpoField) {
      SinpoDialog(ui_, (*f_)[kSinpoField]);
      f_->Mark(8, 77);
    }
  }

  void OnDown() {
    const int f = FieldFocused();
    if (!IsPickField(f) && f != kSinpoField) return;
    OpenFieldTool(f);
    FocusField(f == kSinpoField ? kComment1 : f + 1);
  }

  // Repeated clicks on the field that has the cursor open its list.
  void OnFieldClick(int handle) {
    const int f = handle;
    if (f < 1 || f > kLogFormFields) return;
    if (f == clickedBefore_ && f == FieldFocused()) ++clickRepeat_;
    else clickRepeat_ = 0;
    clickedBefore_ = f;
    FocusField(f);
    if (clickRepeat_ > kClicksToOpen) {
      OpenFieldTool(f);
      clickRepeat_ = 0;
      clickedBefore_ = 0;
    }
  }

  // A click acts on the button without taking the cursor from the field.
  void OnButton(int b) {
    if (b == kSave) SaveAttempt();
    else if (b == kExit && AskExit(ui_)) d_->End(Outcome::Done);
  }

  // Frequency and comment lines are shown again from their first character;
  // the pick fields get their ↓ back. A time or date loses the end mark its
  // mask appended ("12:34@"), so the field holds what is stored.
  void RedrawLeftField(int f) {
    if (f == kFrequency || (f >= kComment1 && f <= kComment6)) {
      f_->Show(f, Text(f));
    } else if (f >= kStartTime && f <= kDate) {
      const size_t width = static_cast<size_t>(FormFieldColumn(f).width);
      if (Text(f).size() > width) f_->Show(f, Text(f).substr(0, width));
    } else if (IsPickField(f)) {
      f_->RepaintEdge(f);
    }
  }

  void SaveAttempt() {
    if (!CheckBeforeSave(ui_, *f_)) {
      FocusButton(kSave);
      return;
    }
    // BAND always follows the frequency that is stored with it, however
    // the cursor left the frequency.
    ComputeBand(work_, *f_);
    CopyFormToRecord(*f_, work_);
    if (!editing_) {
      work_.tag = " ";
      if (!Write([&] { desk_.logbook.Book().Insert(work_); })) {
        FocusButton(kSave);
        return;
      }
      ShowAlert(ui_, {.text = " LOG has been saved ", .rows = {17, 19}, .cols = {13, 32}, .colors = {15, 4}});
      work_ = Reception::Blank();
      work_.startTime = work_.endTime = desk_.clock.utcTime;
      work_.date = desk_.clock.utcDate;
      d_->End(Outcome::Again);
      return;
    }
    const int choice = ShowAlert(ui_, {.text = "  Would you like to UPDATE this current|"
                                               "      Log, or save as a NEW record ? |",
                                       .rows = {15, 19},
                                       .cols = {13, 52},
                                       .buttons = {"UPDATE", "NEW", "CANCEL"},
                                       .colors = {15, 5}});
    if (choice == 1) {
      if (!Write([&] { desk_.logbook.Book().Update(*edited_, work_); })) return FocusButton(kSave);
      d_->End(Outcome::Done);
    } else if (choice == 2) {
      work_.tag = " ";
      if (!Write([&] { desk_.logbook.Book().Insert(work_); })) return FocusButton(kSave);
      d_->End(Outcome::Done);
    } else {
      d_->End(Outcome::Again);
    }
  }

  // False when the user gave up waiting for a locked logbook: the form
  // goes on with what was typed.
  template <typename F>
  bool Write(F&& write) {
    return desk_.Writer().Save(write);
  }

  const LogDesk& desk_;
  Ui& ui_;
  Reception& work_;  // the working record the form shows and saves
  const std::optional<RowId> edited_;  // the row the reception was read from
  const bool editing_;
  Dialog<Outcome>* d_ = nullptr;
  LogFormFields* f_ = nullptr;
  Button save_, exit_, help_;
  // Keys the schedule list passes on with the broadcast under its cursor.
  std::vector<ScheduleKey> scheduleKeys_;
  int clickedBefore_ = 0;
  int clickRepeat_ = 0;
};

}  // namespace

void CopyFormToRecord(const LogFormFields& fields, Reception& work) {
  work.frequency = RightAlign(fields.Text(kFrequency), static_cast<size_t>(ColumnWidth(LogCol::Frequency)));
  for (int f = kFrequency + 1; f <= kReportRecv; ++f) {
    const ReceptionColumn& c = FormFieldColumn(f);
    work.*c.member = PadTo(fields.Text(f), static_cast<size_t>(c.width));
  }
}

LogDesk DeskOf(State& s) { return {s.ui, s.clock, s.logbook, s.receiver, s.workDir}; }

void LogEntryForm(const LogDesk& desk) {
  while (Form(desk, std::nullopt).Run() == Outcome::Again) {
  }
}

void LogEntryForm(const LogDesk& desk, RowId edited) {
  while (Form(desk, edited).Run() == Outcome::Again) {
  }
}

}  // namespace tav
