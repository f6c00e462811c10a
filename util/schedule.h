#pragma once
// Broadcast schedules in the EiBi form: a season's lines of frequency, UTC
// window, days, station, languages, target and validity, read from the
// semicolon file users download, and the rule of when a line is on the air.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// One broadcast line, texts in code page 437.
struct ScheduleLine {
  double khz = 0;
  int start = 0;  // minutes after 00:00 UTC, 0-1439
  int stop = 0;   // 1-1440; below start when the window passes midnight
  // The days a window starts on: bit 0 Monday ... bit 6 Sunday.
  std::uint8_t days = 0x7F;
  bool unsure = false;   // days the file gives only in words ("irr", "alt", "15Sep")
  std::string daysText;  // as the file has it; blank for daily
  std::string itu, station, languages, target, remarks;
  int persistence = 0;  // 1-8; 0 when blank
  int validFrom = 0;    // month * 100 + day; 0 when open
  int validTo = 0;
  std::string note;  // a "[MMYY]" or other bracketed note at the line's end
  int line = 0;      // in the file, from 1 (the header)
};

struct ScheduleSkip {
  int line;
  std::string why;
};

struct ParsedSchedule {
  std::vector<ScheduleLine> lines;
  std::vector<ScheduleSkip> skipped;
  int read = 0;  // lines read, the header and blank lines not counted
};

// Reads a schedule file's bytes: Windows-1252 (or UTF-8, when the whole file
// is valid UTF-8), CR LF or LF, a "kHz..." header line.
ParsedSchedule ParseSchedule(std::string_view bytes);

// Windows-1252 text in code page 437 ("?" for what it lacks).
std::string Windows1252ToCp437(std::string_view text);

// The days field: blank daily, "Mo-Fr", "Sa,Su", "We-Mo" (round the week),
// "1245" (1 Monday); false for anything else.
bool ParseScheduleDays(std::string_view text, std::uint8_t& mask);

// A UTC minute of a date.
struct ScheduleMoment {
  int year = 2000, month = 1, day = 1;
  int minute = 0;  // 0-1439
  int Weekday() const;  // 0 Monday ... 6 Sunday
  ScheduleMoment DayBefore() const;
};

// Whether the line is on the air at that minute: inside its window, on one
// of its days (the day the window started, for a window past midnight),
// within its validity dates, and not marked inactive (persistence 8).
bool OnAirAt(const ScheduleLine& l, const ScheduleMoment& m);

// The season a file name names ("sked-B26.csv" -> "B26"), else the name.
std::string SeasonOfFileName(std::string_view fileName);

}  // namespace tav
