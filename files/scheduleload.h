#pragma once
// Loading a broadcast schedule season, for `tavorin schedule FILE` and the
// Schedule dialog of the Util menu.
#include <filesystem>
#include <string>
#include <vector>

#include "util/schedule.h"

namespace tav {

struct ScheduleLoad {
  ParsedSchedule parsed;  // the lines read, loaded and skipped
  std::string readme;     // the README's name when one came along
  size_t readmeCodes = 0;
  bool loaded = false;    // false: no usable line, the season before is kept
};

// Reads file and, when it holds a schedule line, replaces the season in
// workDir's schedule with it (with the code tables of a README.TXT beside
// it). A file that cannot be read, or a schedule file that cannot be
// written, throws FileProblem; the season before is then kept.
ScheduleLoad LoadScheduleFile(const std::filesystem::path& workDir, const std::filesystem::path& file);

// What a load did, in lines of text: the counts, the numbers of the lines
// skipped (at most `shown` of them named, with why when `why`), the README.
std::vector<std::string> ScheduleLoadReport(const std::string& name, const ScheduleLoad& r, size_t shown, bool why);

struct Ui;
// Util, Schedule: the season loaded, and a file to load in its place.
void ScheduleDialog(Ui& ui, const std::filesystem::path& workDir);

}  // namespace tav
