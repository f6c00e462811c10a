#include "log/checks.h"

#include "log/band.h"
#include "log/formfields.h"
#include "state/state.h"
#include "ui/alerts.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

// Characters i-j (from 1) of t, as far as they exist.
std::string_view Chars(std::string_view t, size_t i, size_t j) {
  if (i > t.size()) return {};
  return t.substr(i - 1, j - i + 1);
}

bool FrequencyInRange(double v) { return v > 9 && v <= 30000; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A digit's value; anything else, or a missing character, is 0.
double CharValue(std::string_view t, size_t i) { return Val(Chars(t, i, i)); }

// Characters i and i+1 are both digits. Every part of a time or a date is
// two digits: the masks insert their ":" and "-" after whatever was typed, so
// "1::30", "12:" or "1--31-94" would otherwise reach the logbook.
bool TwoDigits(std::string_view t, size_t i) {
  const std::string_view d = Chars(t, i, i + 1);
  return d.size() == 2 && IsDigit(d[0]) && IsDigit(d[1]);
}

bool TimeIncomplete(std::string_view t) { return !TwoDigits(t, 1) || !TwoDigits(t, 4); }

bool TimeFailsOnLeave(std::string_view t) {
  return Val(Chars(t, 1, 2)) >= 24 || Chars(t, 3, 3) != ":" || Val(Chars(t, 4, 5)) >= 60 || TimeIncomplete(t);
}

bool DateFailsOnLeave(std::string_view t) {
  // Text comparisons, character by character.
  return Chars(t, 1, 2) >= "13" || Chars(t, 3, 3) != "-" || Chars(t, 6, 6) != "-" || Chars(t, 4, 5) >= "32" ||
         !TwoDigits(t, 1) || !TwoDigits(t, 4) || !TwoDigits(t, 7) || !DayFitsMonth(t);
}

bool SinpoFailsOnLeave(std::string_view t) {
  for (size_t i = 1; i <= 5; ++i)
    if (CharValue(t, i) >= 6) return true;
  return false;
}

bool TimeFailsOnSave(std::string_view t) {
  // The mask leaves its "@" behind the minutes; only what is stored counts.
  t = t.substr(0, 5);
  const std::string_view last = t.size() >= 2 ? t.substr(t.size() - 2) : t;
  return Val(Chars(t, 1, 2)) >= 25 || Val(last) >= 60 || Chars(t, 3, 3) != ":" || TimeIncomplete(t);
}

bool SinpoFailsOnSave(std::string_view t) {
  for (size_t i = 1; i <= 5; ++i) {
    const double v = CharValue(t, i);
    if (v < 1 || v > 5) return true;
  }
  return false;
}

}  // namespace

LeaveResult LeaveCheck(int field, std::string_view t, Direction direction) {
  switch (field) {
    case 1:
      if (t.empty()) return direction == Direction::Forward ? LeaveResult::FailSilently : LeaveResult::Pass;
      return FrequencyInRange(Val(t)) ? LeaveResult::Pass : LeaveResult::Invalid;
    case 2:
    case 3: return TimeFailsOnLeave(t) ? LeaveResult::Invalid : LeaveResult::Pass;
    case 4: return DateFailsOnLeave(t) ? LeaveResult::Invalid : LeaveResult::Pass;
    case 10: return SinpoFailsOnLeave(t) ? LeaveResult::Invalid : LeaveResult::Pass;
    default: return LeaveResult::Pass;
  }
}

bool SaveCheckPasses(const Reception& entered) {
  const Reception& r = entered;
  // A frequency the leave check would refuse can still arrive by mouse,
  // which skips that check; it is refused here too.
  if (r.frequency.empty() || !FrequencyInRange(Val(r.frequency))) return false;
  if (TimeFailsOnSave(r.startTime) || TimeFailsOnSave(r.endTime)) return false;
  if (SinpoFailsOnSave(r.sinpo)) return false;
  if (!DayFitsMonth(r.date)) return false;  // 02-30 or 04-31 would be stored as typed
  if (Trim(r.reportRecv).empty() || Trim(r.band).empty()) return false;
  return true;
}

void ComputeBand(Reception& work, LogFormFields& fields) {
  work.band = BandText(BandFromFrequency(Val(fields.Text(1))));
  fields.Show(19, work.band);
}

bool CheckOnLeave(Ui& ui, const LogFormFields& fields, int field, Direction direction) {
  switch (LeaveCheck(field, fields.Text(field), direction)) {
    case LeaveResult::Pass: return true;
    case LeaveResult::FailSilently: return false;
    case LeaveResult::Invalid: break;
  }
  ShowInvalidValue(ui);
  return false;
}

bool CheckBeforeSave(Ui& ui, const LogFormFields& fields) {
  if (SaveCheckPasses(EnteredReception(fields))) return true;
  ui.plat.Beep();
  ShowSaveError(ui);
  return false;
}

void ShowFrequencyRequired(Ui& ui) {
  ShowAlert(ui, {.style = PrintMode::Centre,
                 .text = " You can not leave this field blank,|"
                         " please enter a frequency in the range|"
                         " of 10 khz to 299999 Khz.|",
                 .rows = {7, 12},
                 .cols = {13, 51},
                 .colors = {15, 4},
                 .title = "Error"});
}

void ShowSaveError(Ui& ui) {
  ShowAlert(ui, {.text = "                 Error||"
                         " Your trying to Save this log but your|"
                         " missing or have entered a incorrect |"
                         " value that's needed to save correctly|"
                         " double check your input.|",
                 .rows = {7, 15},
                 .cols = {13, 51},
                 .colors = {15, 4},
                 .title = "Error"});
}

}  // namespace tav
