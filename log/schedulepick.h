#pragma once
// The broadcast schedule in the log form: the rows the schedule lists show,
// what a chosen broadcast fills in, and F3's pick list of the broadcasts
// near the form's frequency at its UTC date and time.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/schedulebase.h"
#include "ui/toolkit.h"

namespace tav {

struct Clock;
struct LogDesk;
class Receiver;

// A key a schedule list passes on with the broadcast under the cursor
// (the receiver's F5 tunes to it).
struct ScheduleKey {
  Event key = Event::None;
  std::function<void(const ScheduleLine&)> act;
};

// F5: tunes the receiver to the broadcast (its frequency, AM), the status
// line showing how it went; a beep when the receiver is off.
ScheduleKey TuneKey(Ui& ui, Clock& clock, Receiver& receiver);

// One row: kHz, window (with "?" when the days are not sure), station,
// language names, target, then rest (a site or a path's state), in width
// characters.
std::string ScheduleRow(const ScheduleLine& l, const ScheduleCodes& codes, const std::string& rest, size_t width);

// What the log form takes from a broadcast: its station, its first
// language's name, its country as the country list names it (empty where no
// table knows the code) and the mode AM.
struct ScheduleFill {
  std::string stationId, language, country, mode = "AM";
};
ScheduleFill FillOf(const ScheduleLine& l, const ScheduleCodes& codes);

// The UTC minute of the log's date and time texts ("MM-DD-YY", "HH:MM");
// nothing when they are not a date and a time.
std::optional<ScheduleMoment> MomentOfLogTexts(const std::string& date, const std::string& time);

// The pick list of lines, in the pick-list colours: the index chosen, or
// nothing. keys run on the marked line and leave the list open.
std::optional<size_t> PickScheduleLine(Ui& ui, const std::vector<ScheduleLine>& lines, const ScheduleCodes& codes,
                                       const std::string& title, const std::vector<ScheduleKey>& keys);

// The one-line hint shown where a list needs a schedule and none is loaded.
void ShowNoSchedule(Ui& ui);

// The schedule of the working folder, or nothing (a hint shown when none is
// loaded, the problem when the file cannot be used).
std::optional<ScheduleBase> OpenScheduleOrSay(Ui& ui, const std::filesystem::path& workDir);

// The log form for a new entry, the working record filled from the
// broadcast and the frequency, at the current UTC date and time.
void LogScheduledBroadcast(const LogDesk& desk, const ScheduleLine& l, const ScheduleCodes& codes);

}  // namespace tav
