/*
 * Turns broadcast schedule lines into what the log form shows and fills: fixed-width list rows,
 * the fields a chosen broadcast supplies, and a schedule moment parsed from the form's date and
 * time texts. PickScheduleLine builds a modal list of those rows and returns the chosen line's
 * index, while keys such as TuneKey's act on the marked line and leave the list open.
 * OpenScheduleOrSay turns a missing schedule or a file problem into a message and an empty result.
 * LogScheduledBroadcast fills the logbook's working reception from a broadcast and opens the log
 * entry form on it.
 */
#include "log/schedulepick.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "log/band.h"
#include "log/logform.h"
#include "state/ownfiles.h"
#include "state/state.h"
#include "state/statusline.h"
#include "ui/dialog.h"
#include "util/basic.h"

namespace tav {

namespace {

constexpr int kListBack = 5, kListFore = 14;  // the pick lists' yellow on magenta
constexpr size_t kStationColumn = 35, kLanguageColumn = 15;

// Whole values print with no decimals and others with one, both right-aligned in at least seven
// characters: 6070 gives "   6070", 9420.5 gives " 9420.5".
std::string KhzText(double khz) {
  char buf[16];
  if (khz == std::floor(khz)) std::snprintf(buf, sizeof buf, "%7.0f", khz);
  else std::snprintf(buf, sizeof buf, "%7.1f", khz);
  return buf;
}

// Minutes past midnight become hours and minutes with no separator: 90 splits into 1 and 30, each
// through TwoDigits.
std::string HhMm(int minutes) { return TwoDigits(minutes / 60) + TwoDigits(minutes % 60); }

// The cast to unsigned char keeps isdigit defined for bytes above 127. A string that is too short
// or has a non-digit gives -1, which the range checks of callers reject.
int DigitPair(const std::string& s, size_t at) {
  if (s.size() < at + 2 || !std::isdigit(static_cast<unsigned char>(s[at])) ||
      !std::isdigit(static_cast<unsigned char>(s[at + 1])))
    return -1;
  return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

}  // namespace

// The returned key holds references to ui, clock and receiver, so it must not outlive them. The
// status line is redrawn after every attempt, whether the tuning worked or not.
ScheduleKey TuneKey(Ui& ui, Clock& clock, Receiver& receiver) {
  return {Event::F5, [&ui, &clock, &receiver](const ScheduleLine& l) {
            if (!receiver.TuneTo(l.khz, "AM")) ui.plat.Beep();
            DrawStatusLine(ui, clock, receiver.StatusText());
          }};
}

std::string ScheduleRow(const ScheduleLine& l, const ScheduleCodes& codes, const std::string& rest, size_t width) {
  std::string row = KhzText(l.khz) + " " + HhMm(l.start) + "-" + HhMm(l.stop) + (l.unsure ? "?" : " ") + " ";
  row += PadTo(l.station, 20) + " " + PadTo(codes.LanguageNames(l.languages), 11) + " " +
         PadTo(codes.TargetName(l.target), 12) + " " + rest;
  return PadTo(row, width);
}

// Country stays empty for an unknown code, so callers keep the country they already have; mode
// keeps the struct's default.
ScheduleFill FillOf(const ScheduleLine& l, const ScheduleCodes& codes) {
  ScheduleFill f;
  f.stationId = l.station.substr(0, kStationColumn);
  f.language = codes.FirstLanguage(l.languages).substr(0, kLanguageColumn);
  if (codes.KnowsCountry(l.itu)) f.country = codes.CountryName(l.itu);
  return f;
}

std::optional<ScheduleMoment> MomentOfLogTexts(const std::string& date, const std::string& time) {
  // DigitPair returns -1 on texts that are too short, so it is called before the length and
  // separator checks without reading past the end. For example, "03-15-24" and "14:05" give 2024,
  // month 3, day 15, minute 845.
  const int month = DigitPair(date, 0), day = DigitPair(date, 3), year = DigitPair(date, 6);
  const int hour = DigitPair(time, 0), minute = DigitPair(time, 3);
  if (date.size() < 8 || date[2] != '-' || date[5] != '-' || time.size() < 5 || time[2] != ':' || month < 1 ||
      month > 12 || day < 1 || day > 31 || year < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
    return std::nullopt;
  // The logbook's two-digit years: 70-99 the 1900s, 00-69 the 2000s.
  return ScheduleMoment{year >= 70 ? 1900 + year : 2000 + year, month, day, hour * 60 + minute};
}

std::optional<size_t> PickScheduleLine(Ui& ui, const std::vector<ScheduleLine>& lines, const ScheduleCodes& codes,
                                       const std::string& title, const std::vector<ScheduleKey>& keys) {
  constexpr int kWidth = 72;
  std::vector<std::string> rows;
  // Each row ends with the transmitter's site, padded or cut to the list width.
  for (const ScheduleLine& l : lines) rows.push_back(ScheduleRow(l, codes, codes.TransmitterOf(l).where, kWidth));
  Dialog<int> d(ui, {.rows = {5, 22}, .cols = {2, 79}, .text = {kListFore, kListBack}, .frame = {kListFore, kListBack},
                     .highlight = 15, .modal = true, .border = Border::Single, .title = title});
  d.Print(1, 3, "    kHz UTC        Station              Language    Target       Transmitter");
  const ListBox list = d.AddList({.row = 2, .col = 1, .width = kWidth}, rows);
  const Button ok = d.AddButton("OK", 17, 6, Look::Default);
  d.AddButton("Cancel", 17, 15, 0);
  // Marked is read as 1-based, so a value of 0 or less means no line is marked.
  auto chosen = [&] { return list.Marked(); };
  list.OnChoose([&] { d.End(chosen()); });
  ok.OnPress([&] { d.End(chosen()); });
  for (const ScheduleKey& k : keys)
    d.OnKey(k.key, [&, act = k.act] {
      // The guard keeps a key from acting when nothing is marked, and the index is shifted back to
      // 0-based.
      if (const int m = chosen(); m >= 1) act(lines[static_cast<size_t>(m - 1)]);
    });
  const int r = d.Execute();
  if (r < 1) return std::nullopt;
  return static_cast<size_t>(r - 1);
}

void ShowNoSchedule(Ui& ui) {
  ShowAlert(ui, {.style = PrintMode::Centre,
                 .text = "No broadcast schedule: load EiBi's sked-B26.csv with Util, Schedule.|",
                 .rows = {10, 12}, .cols = {5, 76}, .colors = {0, 4}});
}

// Only FileProblem is caught here, and callers see just the empty result. Any other exception
// passes through.
std::optional<ScheduleBase> OpenScheduleOrSay(Ui& ui, const std::filesystem::path& workDir) {
  try {
    std::optional<ScheduleBase> b = ScheduleBase::Open(workDir);
    if (!b) ShowNoSchedule(ui);
    return b;
  } catch (const FileProblem& p) {
    ShowFileProblem(ui, p);
    return std::nullopt;
  }
}

// The working reception is overwritten, so anything the caller left there is lost. The band is set
// here because the form derives it only when the frequency is entered or saved. The unpadded
// frequency is right-aligned when it is copied back on save.
void LogScheduledBroadcast(const LogDesk& desk, const ScheduleLine& l, const ScheduleCodes& codes) {
  Reception& w = desk.logbook.work;
  w = Reception::Blank();
  w.startTime = w.endTime = desk.clock.utcTime;
  w.date = desk.clock.utcDate;
  char khz[16];
  if (l.khz == std::floor(l.khz)) std::snprintf(khz, sizeof khz, "%.0f", l.khz);
  else std::snprintf(khz, sizeof khz, "%.1f", l.khz);
  w.frequency = khz;
  w.band = BandText(BandFromFrequency(l.khz));
  const ScheduleFill f = FillOf(l, codes);
  w.stationId = f.stationId;
  if (!f.language.empty()) w.language = f.language;
  if (!f.country.empty()) w.country = f.country;
  w.mode = f.mode;
  LogEntryForm(desk);
}

}  // namespace tav
