#pragma once
// The broadcast schedule: one season's lines in "SCHEDULE.DAT" in the
// working folder, a file of its own so that loading or losing a schedule
// never touches the logbook. Indexed by frequency and by time; a load
// replaces the season in one transaction, so a failed load leaves the old
// one whole.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/schedule.h"
#include "util/schedulecodes.h"

struct sqlite3;

namespace tav {

inline constexpr const char* kScheduleFile = "SCHEDULE.DAT";

struct ScheduleSeason {
  std::string name;  // "B26"
  std::string file;  // the file it came from
  long lines = 0;
};

class ScheduleBase {
 public:
  // The schedule in workDir, or nothing when none was ever loaded. A file
  // that is not a schedule (damaged, another program's) throws FileProblem.
  static std::optional<ScheduleBase> Open(const std::filesystem::path& workDir);
  // Replaces the season in workDir's schedule (made when missing), with the
  // code tables of the README that came with it (if any).
  static void Replace(const std::filesystem::path& workDir, const ScheduleSeason& season,
                      const std::vector<ScheduleLine>& lines, const std::vector<ScheduleCode>& readme = {});

  ScheduleBase(ScheduleBase&&) noexcept;
  ScheduleBase& operator=(ScheduleBase&&) noexcept;
  ~ScheduleBase();

  const ScheduleSeason& Season() const { return season_; }
  // The shipped code tables (SKEDCODE.DAT, workDir's own copy first) with
  // the season's README on top.
  ScheduleCodes Codes(const std::filesystem::path& workDir) const;
  // Every line on the air at that minute, by frequency, then start.
  std::vector<ScheduleLine> OnAir(const ScheduleMoment& m) const;
  // Lines on the air at that minute within kHz +-5 below 2 MHz, +-2 above;
  // the exact frequency first, then the nearest.
  std::vector<ScheduleLine> Near(double khz, const ScheduleMoment& m) const;

 private:
  explicit ScheduleBase(sqlite3* db);
  std::vector<ScheduleLine> Select(const char* where, double lo, double hi, const ScheduleMoment& m) const;
  sqlite3* db_ = nullptr;
  ScheduleSeason season_;
};

}  // namespace tav
