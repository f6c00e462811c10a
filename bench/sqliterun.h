#pragma once
// Timing helpers the benchmarks share.
#include <chrono>
#include <filesystem>
#include <string>

namespace tav::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Runs Debian's sqlite3 shell on the query; its output and the wall time,
// or -1 when the shell could not be started.
double RunSqlite(const std::filesystem::path& file, const std::string& sql, std::string& out);

// The yardstick of both benchmarks: sqlite3 counting the receptions from
// Canada over index FindCountry. Best of three runs after one that warms the
// page cache for both contenders; the count it printed goes to count.
double SqliteCountryScan(const std::filesystem::path& file, long long& count);

}  // namespace tav::bench
